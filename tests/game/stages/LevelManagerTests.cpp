/*
 * Checks how the level index is stored, raised, shown and turned into a score. The index counts
 * from 0 and is shown one higher. A scene's manager reads it from the encrypted prefs, so tests
 * that need a certain level save it first and then call Load. Each Load replaces the manager, and
 * no test uses an older pointer afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "framework/core/GameManager.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageTestSupport.h"
#include "services/app/EncryptedPrefs.h"

using gametest::GameTest;
using Lumetta::IOUtility::EncryptedPrefs;
using Tavrin::LevelManager;

namespace {

// Stands in for the reload: counts the retries asked for.
class ReloadCountingGameManager : public Tavrin::GameManager {
public:
    void Retry() override { ++reloads; }
    int reloads = 0;
};

class LevelManagerTest : public GameTest {
protected:
    // A fresh scene load: the manager of the new scene reads the saved level.
    LevelManager* Load() {
        // The reset ends the running scene but leaves the prefs alone, which is how a saved level
        // reaches the manager made next.
        engine::Runtime::Reset();
        return LevelManager::Instance();
    }
};

}  // namespace

ENGINE_REGISTER_TYPE(ReloadCountingGameManager)

TEST_F(LevelManagerTest, FirstLaunchPlaysIndexZeroShownAsOne) {
    LevelManager* manager = Load();
    EXPECT_EQ(manager->CurrentLevel(), 0);
    EXPECT_EQ(manager->ShownCurrentLevel(), 1);
    EXPECT_EQ(manager->NextLevel(), 1);
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey(LevelManager::Key)) << "reading does not write";
}

TEST_F(LevelManagerTest, IncreaseSavesAndTheNextLoadReadsIt) {
    // Saved under the literal name instead of Key, so a change of the key, which would lose
    // players' saved levels, fails here.
    EncryptedPrefs::SaveEncryptedInt("CurrentLevel", 4);
    LevelManager* manager = Load();
    ASSERT_EQ(manager->CurrentLevel(), 4);
    manager->Increase();
    EXPECT_EQ(manager->CurrentLevel(), 5);
    EXPECT_EQ(Load()->CurrentLevel(), 5);
}

TEST_F(LevelManagerTest, IncreaseStopsAtTheCapWithoutWriting) {
    EncryptedPrefs::SaveEncryptedInt("CurrentLevel", LevelManager::maxLevel);
    LevelManager* manager = Load();
    // The key is removed once the level has been read. The manager still holds 998, and if the key
    // came back it would show that Increase had written at the cap.
    EncryptedPrefs::DeleteEncryptedKey(LevelManager::Key);
    manager->Increase();
    EXPECT_EQ(manager->CurrentLevel(), 998);
    EXPECT_EQ(manager->ShownCurrentLevel(), 999);
    EXPECT_EQ(manager->CurrentAddScore(), 999);
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey(LevelManager::Key));
}

TEST_F(LevelManagerTest, AddScoreIsTheShownLevelUpTo999) {
    LevelManager* manager = Load();
    // The score is the index plus one, held at 999: 997 gives 998, 998 gives 999, and 1500 still
    // gives 999.
    for (auto [level, score] : {std::pair{0, 1}, {9, 10}, {997, 998}, {998, 999}, {1500, 999}}) {
        manager->SetCurrentLevel(level);
        EXPECT_EQ(manager->CurrentAddScore(), score) << "level " << level;
    }
}

TEST_F(LevelManagerTest, ChangeLevelTakesEffectAfterTheReload) {
    LevelManager* manager = Load();
    // Made after Load, whose reset would otherwise clear it away with the old scene.
    auto* game = engine::GameObject::Create("GameManager")->AddComponent<ReloadCountingGameManager>();
    manager->ChangeLevel(5);
    EXPECT_EQ(game->reloads, 1);
    EXPECT_EQ(manager->CurrentLevel(), 0) << "the index changes with the next scene load";
    // The counting manager reloads nothing, so the saved index comes in with this explicit Load,
    // and 5 is shown as 6.
    EXPECT_EQ(Load()->ShownCurrentLevel(), 6);
}

TEST_F(LevelManagerTest, JoinsTheManagerGroup) {
    LevelManager* manager = Load();
    ASSERT_NE(manager->transform()->parent(), nullptr);
    EXPECT_EQ(manager->transform()->parent()->name(), "Managers");
}
