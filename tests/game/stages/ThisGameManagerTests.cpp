/*
 * Drives the game scene through its manager and reads which panels are showing. The request to
 * open the shop has to survive a scene reload, so it is kept as a stored flag that the next scene
 * reads and clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "framework/FlowSceneSupport.h"
#include "game/stages/ThisGameManager.h"
#include "services/app/EncryptedPrefs.h"

using namespace engine;
using namespace Tavrin;
using Lumetta::IOUtility::EncryptedPrefs;

namespace {
class TavrinThisGameManager : public fwtest::FlowScene<ThisGameManager> {};
}  // namespace

TEST_F(TavrinThisGameManager, PreparesTitleOverTheGamePanelAndStartHidesTheTitle) {
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Title", "Game"}));
    EXPECT_TRUE(fadeImage->MyImage()->enabled()) << "fading in from black";
    manager->StartGame();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Game"});
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedBool(ThisGameManager::showGarageKey, false));
}

TEST_F(TavrinThisGameManager, TheGarageFlagOpensTheShopOnceAfterTheReload) {
    Frames(1);
    // The reload destroys this manager, which the Ref reports by turning false.
    Ref<ThisGameManager> before(manager);
    manager->TransGarageNow();
    EXPECT_TRUE(EncryptedPrefs::LoadEncryptedBool(ThisGameManager::showGarageKey, false));
    Frames(20);
    ASSERT_FALSE(before) << "the scene was reloaded";
    EXPECT_EQ(Shown(), std::vector<std::string>{"Shop"}) << "the shop replaces every other panel";
    // The default is true here, so only a stored false passes; a missing key would fail.
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedBool(ThisGameManager::showGarageKey, true)) << "the flag is cleared";

    SceneManager::LoadScene("Game");
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Title", "Game"}));
}
