/*
 * Holds the running score in memory and pushes changes to the displays. Init loads both saved
 * scores; each increase then goes through Add, which updates the score before the observer is
 * notified, because the observer reads the numbers back from this object. Increases are not
 * written to storage: that happens in SaveCurrentScore, and ResetCurrentScore calls it after
 * zeroing the score.
 */
#include "framework/economy/ScoreManager.h"

#include <algorithm>
#include <any>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "framework/core/GameStructure.h"
#include "framework/economy/ScoreObserver.h"
#include "services/app/EncryptedPrefs.h"

namespace Tavrin {

using Lumetta::IOUtility::EncryptedPrefs;

void ScoreManager::Fields(engine::FieldVisitor& v) {
    SingletonComponent::Fields(v);
    v("scoreObserver", scoreObserver);
    v("bestScoreObserver", bestScoreObserver);
}

void ScoreManager::Awake() {
    // When the check fails, this object neither joins the group nor creates a display.
    if (!CheckInstance()) return;
    SetParent(GameStructureType::Manager);
    InitObserver();
}

void ScoreManager::InitObserver() {
    if (scoreObserver) return;
    engine::GameObject* go = engine::GameObject::Create("ScoreObserver");
    SetParentToGroup(go->transform(), GameStructureType::Observer);
    scoreObserver.Reset(go->AddComponent<ScoreObserver>());
}

void ScoreManager::Init() {
    currentScore = EncryptedPrefs::LoadEncryptedInt(Key, 0);
    currentBestScore = EncryptedPrefs::LoadEncryptedInt(BestScoreKey, 0);
    additionalScore = 0;
    if (scoreObserver) scoreObserver->Notify();
    if (bestScoreObserver) bestScoreObserver->Notify();
}

void ScoreManager::UpdateScore() {
    if (scoreObserver) scoreObserver->Notify();
}

void ScoreManager::UpdateScore(const engine::Vector3& worldPos, const std::string& message) {
    if (scoreObserver) scoreObserver->Notify(std::any(worldPos), std::any(message));
}

void ScoreManager::Add(int32_t value) {
    // Keeps the full increase even when the total is capped: 999,999,990 plus 25 stores
    // 999,999,999, while the floating text still reads +25.
    additionalScore = value;
    // In 64 bits: a sum near the cap must not wrap before it is capped.
    const int64_t sum = static_cast<int64_t>(currentScore) + value;
    currentScore = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, MaxScore));
}

void ScoreManager::Increase(int32_t value) {
    Add(value);
    UpdateScore();
}

void ScoreManager::Increase(int32_t value, const engine::Vector3& worldPos, const std::string& message) {
    Add(value);
    UpdateScore(worldPos, message);
}

// The comparison must come before the zeroing, or the run's result would be lost.
void ScoreManager::ResetCurrentScore() {
    // The best in memory stays as read at Init: the run is over.
    if (currentScore > currentBestScore) EncryptedPrefs::SaveEncryptedInt(BestScoreKey, currentScore);
    currentScore = 0;
    SaveCurrentScore();
}

void ScoreManager::SaveCurrentScore() { EncryptedPrefs::SaveEncryptedInt(Key, currentScore); }

}  // namespace Tavrin
