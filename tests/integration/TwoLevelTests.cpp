// Two levels played headless through the real scene, coins and all: the coin
// pins of each level are kept aside while it is played, committed by the
// level-clear screen, and the balance and level survive the end of the
// process, read back from the saved store and by a fresh run of the game.
//
// The services start once per process, and a game booted after another in
// the same process does not start afresh; so the play runs in a child run
// of this test program of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/runner/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "framework/economy/LevelClearPanel.h"
#include "framework/economy/MoneyManager.h"
#include "framework/ui/LevelGauge.h"
#include "game/ropes/BaseRope.h"
#include "game/stages/LevelManager.h"
#include "game/stages/PlayReport.h"
#include "game/stages/Stage.h"
#include "game/stages/ThisStageManager.h"
#include "integration/RunCommand.h"
#include "services/ads/DummyAdsScreen.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/UserDataManager.h"

namespace {

namespace fs = std::filesystem;
using Lumetta::UserDataManager;
using Lumetta::IOUtility::EncryptedPrefs;
using Tavrin::MoneyManager;

constexpr const char* kChildFlag = "DS_TWO_LEVELS_CHILD";

bool InChild() { return std::getenv(kChildFlag) != nullptr; }

class TwoLevels : public ::testing::Test {
protected:
    void SetUp() override {
        if (!InChild()) return;
        // Its own folder: other runs of the suite may share the temp folder.
        data_ = fs::temp_directory_path() / ("ds-two-levels-" + std::to_string(getpid()));
        fs::remove_all(data_);
        engine::Runtime::Reset();
        PlayReport::Reset();
        app::RunOptions o;
        o.headless = true;
        o.dataDir = data_.string();
        ASSERT_TRUE(app::Boot(o));
        booted_ = true;
        device_ = std::make_shared<engine::DeviceInputSource>();
        engine::Input::SetSource(device_);
    }
    void TearDown() override {
        if (!InChild()) return;
        if (booted_) app::Shutdown();
        engine::Input::Reset();
        fs::remove_all(data_);
    }
    // True in the child; in the parent, runs the child and reports its result.
    static bool RunInChild() {
        if (InChild()) return true;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        int status = -1;
        const std::string out = integration::RunCommand(std::string(kChildFlag) + "=1 " +
                                                            fs::read_symlink("/proc/self/exe").string() +
                                                            " --gtest_filter=" + info->test_suite_name() + "." +
                                                            info->name(),
                                                        status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
        return false;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Runtime::Get().Frame(1.0f / 60.0f);
            auto* ad = engine::FindObjectOfType<Lumetta::Ads::DummyAdsScreen>();
            if (ad && ad->IsShown() && ad->CanClose()) ad->OnClickCloseButton();
        }
    }
    template <class Pred>
    static bool FramesUntil(Pred pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    void Stroke(const engine::Vector3& from, const engine::Vector3& to) {
        device_->MouseDown(from.x, from.y);
        Frames(2);
        for (int i = 1; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6.0f;
            device_->MouseMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            Frames(1);
        }
        device_->MouseUp(to.x, to.y);
        Frames(2);
    }
    void CutEveryRope(Stage* stage) {
        engine::Camera* camera = engine::Camera::main();
        for (BaseRope* rope : stage->GetComponentsInChildren<BaseRope>()) {
            const auto& nodes = rope->NodeList();
            if (nodes.size() < 2 || !nodes[nodes.size() / 2]) continue;
            const engine::Vector3 mid = camera->WorldToScreenPoint(nodes[nodes.size() / 2]->position());
            Stroke({mid.x - 160, mid.y, 0}, {mid.x + 160, mid.y, 0});
        }
    }
    static int32_t Level() {
        auto* l = engine::FindObjectOfType<Tavrin::LevelManager>();
        return l ? l->CurrentLevel() : -1;
    }

    // From the title to the level-clear screen's payout; the coins the
    // level's pins kept aside.
    int32_t PlayLevel(int level) {
        Frames(30);
        EXPECT_EQ(Level(), level);
        device_->MouseDown(540, 960);
        Frames(2);
        device_->MouseUp(540, 960);
        Frames(60);
        engine::Ref<Stage> previous;
        for (int stage = 0; stage < 4; ++stage) {
            ThisStageManager* manager = ThisStageManager::Instance();
            const bool inPlay = FramesUntil(
                [&] { return manager->CurrentStage() != nullptr && manager->CurrentStage() != previous.get(); }, 600);
            EXPECT_TRUE(inPlay) << "level " << level << " stage " << stage << "; " << app::PlayReportJson(0);
            if (!inPlay) return -1;
            previous = manager->CurrentStage();
            Frames(90);
            const int64_t cleared = PlayReport::stagesCleared();
            CutEveryRope(manager->CurrentStage());
            const bool won = FramesUntil([&] { return PlayReport::stagesCleared() > cleared; }, 600);
            EXPECT_TRUE(won) << "level " << level << " stage " << stage << "; " << app::PlayReportJson(0);
            if (!won) return -1;
        }
        const int32_t kept = MoneyManager::Instance()->TotalEarnMoney();
        panel_ = nullptr;
        EXPECT_TRUE(FramesUntil(
            [&] {
                panel_ = engine::FindObjectOfType<Tavrin::LevelClearPanel>();
                return panel_ != nullptr && panel_->IsActive();
            },
            600));
        Frames(240);
        return kept;
    }
    void NextLevel(int32_t expected) {
        ASSERT_NE(panel_, nullptr);
        panel_->OnTapNextButton();
        ASSERT_TRUE(FramesUntil(
            [&] { return Level() == expected && ThisStageManager::Instance() && ThisStageManager::Instance()->CurrentStage(); },
            900))
            << app::PlayReportJson(0);
    }
    static int64_t StoredCoins() {
        auto record = EncryptedPrefs::LoadEncryptedObject<UserDataManager::UserData>(UserDataManager::UserDataKey);
        if (!record) return -1;
        for (const auto& coin : record->VirtualCoins)
            if (coin.Key() == MoneyManager::Key) return coin.Current();
        return 0;
    }

    fs::path data_;
    bool booted_ = false;
    std::shared_ptr<engine::DeviceInputSource> device_;
    Tavrin::LevelClearPanel* panel_ = nullptr;
};

}  // namespace

TEST_F(TwoLevels, CoinsOfTwoLevelsAreCommittedAtEachClearAndOutliveTheProcess) {
    if (!RunInChild()) return;
    const int32_t first = PlayLevel(0);
    ASSERT_GT(first, 0) << "the first level's coin pins pay";
    auto* money = MoneyManager::Instance();
    EXPECT_EQ(money->TotalEarnMoney(), 0) << "the clear screen committed the level's coins";
    EXPECT_EQ(money->SavedAmount(), first);
    EXPECT_EQ(money->CurrentAmount(), first);
    auto* gauge = engine::FindObjectOfType<Tavrin::LevelGauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_FLOAT_EQ(gauge->gaugeBlock->LocalScale().x, 1.0f) << "the cleared level's gauge is full";
    NextLevel(1);

    // The reloaded scene starts from the committed balance.
    money = MoneyManager::Instance();
    EXPECT_EQ(money->TotalEarnMoney(), 0);
    EXPECT_EQ(money->CurrentAmount(), first);
    const int32_t second = PlayLevel(1);
    ASSERT_GT(second, 0) << "the second level's coin pins pay";
    EXPECT_EQ(MoneyManager::Instance()->SavedAmount(), first + second);
    NextLevel(2);

    app::Shutdown();
    booted_ = false;
    // The store, opened afresh from the data folder, holds what was paid.
    EXPECT_EQ(StoredCoins(), first + second);
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("CurrentLevel", -1), 2);
    engine::PlayerPrefs::Shutdown();

    // A new process on the same data starts at the third level and keeps
    // the balance it found.
    int status = -1;
    const std::string out = integration::RunCommand(
        std::string(DS_BINARY_DIR) + "/dropstrike --headless --frames 30 --report --data-dir " + data_.string(), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\"level\":2"), std::string::npos) << out;
    EXPECT_EQ(StoredCoins(), first + second);
    engine::PlayerPrefs::Shutdown();
}
