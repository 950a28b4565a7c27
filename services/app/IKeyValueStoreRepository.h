#pragma once
// Where key-value stores come from, by key.

#include <string_view>

namespace Lumetta::Storages {

class KeyValueStore;

class IKeyValueStoreRepository {
public:
    virtual ~IKeyValueStoreRepository() = default;
    virtual KeyValueStore& Get(std::string_view key) = 0;
};

}  // namespace Lumetta::Storages
