#include "game/stages/LevelManager.h"

#include "engine/core/TypeRegistry.h"
#include "framework/GameManager.h"
#include "services/app/EncryptedPrefs.h"

ENGINE_REGISTER_TYPE(Tavrin::LevelManager)

namespace Tavrin {

using Lumetta::IOUtility::EncryptedPrefs;

void LevelManager::Fields(engine::FieldVisitor& v) {
    SingletonComponent::Fields(v);
    v("levelGauge", levelGauge);
}

void LevelManager::Awake() {
    // A second manager in the scene steps aside.
    if (!CheckInstance()) return;
    SetParent(GameStructureType::Manager);
    Init();
}

void LevelManager::Init() {
    currentLevel_ = EncryptedPrefs::LoadEncryptedInt(Key, 0);
}

void LevelManager::Increase() {
    if (currentLevel_ >= maxLevel) return;
    ++currentLevel_;
    ResistLevel();
}

void LevelManager::ResistLevel() {
    EncryptedPrefs::SaveEncryptedInt(Key, currentLevel_);
}

void LevelManager::ChangeLevel(int32_t num) {
    EncryptedPrefs::SaveEncryptedInt(Key, num);
    if (auto* game = GameManager::Instance()) game->Retry();
}

void LevelManager::UpdateProgress(float rate) {
    if (LevelGauge* gauge = levelGauge.get()) gauge->UpdateProgressBar(rate, 0.25f);
}

}  // namespace Tavrin
