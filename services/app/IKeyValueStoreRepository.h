#pragma once
// Where key-value stores come from, by key.

#include <string_view>

namespace Lumetta::Storages {

class KeyValueStore;

class IKeyValueStoreRepository {
public:
    virtual ~IKeyValueStoreRepository() = default;
    virtual KeyValueStore& Get(std::string_view key) = 0;
    // Lets a saved store go from memory; the next Get loads it again.
    virtual void Release(std::string_view /*key*/) {}
};

}  // namespace Lumetta::Storages
