/*
 * Loads and saves the chest-key count in the encrypted preferences, keeping no copy in memory.
 */
#include "framework/rooms/ChestKeyManager.h"

#include "services/app/EncryptedPrefs.h"

namespace Tavrin::ChestRoom {

using Lumetta::IOUtility::EncryptedPrefs;

void ChestKeyManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructureType::Manager);
}

// Gives 0 when nothing has been saved yet.
int ChestKeyManager::GetCurrentKeyCount() const { return EncryptedPrefs::LoadEncryptedInt(ChestKeyCountKey, 0); }

void ChestKeyManager::SaveCurrentKeyCount(int count) const { EncryptedPrefs::SaveEncryptedInt(ChestKeyCountKey, count); }

}  // namespace Tavrin::ChestRoom
