/*
 * Keeps one heap-allocated store per key, so repeated Get calls share the same object and its
 * unsaved changes.
 */
#include "services/app/KeyValueStoreRepository.h"

namespace Lumetta::Storages {

KeyValueStoreRepository::KeyValueStoreRepository(std::shared_ptr<ObjectStorage> storage)
    : storage_(std::move(storage)) {}

KeyValueStore& KeyValueStoreRepository::Get(std::string_view key) {
    auto it = stores_.find(std::string(key));
    if (it != stores_.end()) return *it->second;
    auto store = std::make_unique<KeyValueStore>(std::string(key), storage_.get());
    store->Load();
    // Taken before the move; it stays valid when the map grows, because only the owning pointer
    // moves.
    KeyValueStore& ref = *store;
    stores_.emplace(std::string(key), std::move(store));
    return ref;
}

void KeyValueStoreRepository::Release(std::string_view key) {
    auto it = stores_.find(std::string(key));
    if (it == stores_.end()) return;
    it->second->Save();
    // Destroys the store, so references from Get end here.
    stores_.erase(it);
}

}  // namespace Lumetta::Storages
