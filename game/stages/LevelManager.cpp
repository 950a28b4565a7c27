#include "game/stages/LevelManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "framework/core/GameManager.h"
#include "framework/economy/LevelClearFlow.h"
#include "services/app/EncryptedPrefs.h"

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
    // The level-clear screen fills the gauge through whichever manager the
    // scene holds now; without one there is no gauge, and none is made.
    LevelClearFlow::Calls calls;
    calls.updateProgress = [](float rate) {
        if (LevelManager* levels = engine::FindObjectOfType<LevelManager>()) levels->UpdateProgress(rate);
    };
    LevelClearFlow::Install(std::move(calls));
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
