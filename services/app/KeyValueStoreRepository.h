#pragma once
// Makes each key's store of one object storage once, loaded at once, and keeps it
// until it is released.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "services/app/IKeyValueStoreRepository.h"
#include "services/app/KeyValueStore.h"
#include "services/app/ObjectStorage.h"

namespace Lumetta::Storages {

class KeyValueStoreRepository final : public IKeyValueStoreRepository {
public:
    explicit KeyValueStoreRepository(std::shared_ptr<ObjectStorage> storage);
    KeyValueStore& Get(std::string_view key) override;
    // Saves the store first when it has unsaved changes.
    void Release(std::string_view key) override;

private:
    std::shared_ptr<ObjectStorage> storage_;
    std::unordered_map<std::string, std::unique_ptr<KeyValueStore>> stores_;
};

}  // namespace Lumetta::Storages
