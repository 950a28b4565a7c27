// Two levels played headless through the real scene, coins and all: the coin
// pins of each level are kept aside while it is played, committed by the
// level-clear screen, and the balance and level survive the end of the
// process, read back from the saved store and by a fresh run of the game.
// Each stage is played with the level checker's recorded answer, through
// the same finger driver the checker and autoplay use: what the checker
// proved must clear the stage here too.
//
// The services start once per process, and a game booted after another in
// the same process does not start afresh; so the play runs in a child run
// of this test program of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include "app/runner/Runner.h"
#include "app/runner/StageDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "framework/economy/LevelClearPanel.h"
#include "framework/economy/MoneyManager.h"
#include "framework/ui/LevelGauge.h"
#include "game/ropes/BaseRope.h"
#include "game/stages/LevelManager.h"
#include "game/stages/LevelTable.h"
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
        ASSERT_TRUE(ReadAnswers());
        driver_ = std::make_unique<app::StageDriver>(device_);
        engine::SceneManager::AddLoadedListener([this](engine::Scene&) { sceneLoaded_ = true; });
        driver_->OnSceneLoaded(frame_);
        WatchStage();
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
    // The checker's recorded answers ("Normal 1.2 stages/L1S2": strokes),
    // keyed here by "Normal 1.2".
    bool ReadAnswers() {
        std::ifstream in(engine::Resources::AssetsRoot() / "check" / "StageAnswers.json");
        const auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("stages")) return false;
        for (const auto& [key, list] : j["stages"].items()) {
            std::vector<app::AppliedStroke> strokes;
            for (const auto& one : list) {
                app::AppliedStroke s;
                s.time = one.at("time").get<float>();
                s.from = {one.at("from").at(0).get<float>(), one.at("from").at(1).get<float>()};
                s.to = {one.at("to").at(0).get<float>(), one.at("to").at(1).get<float>()};
                strokes.push_back(s);
            }
            answers_[key.substr(0, key.find(' ', key.find(' ') + 1))] = std::move(strokes);
        }
        return true;
    }
    // As autoplay runs a frame: touches due, the frame, then what it changed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            driver_->BeforeFrame(frame_);
            engine::Runtime::Get().Frame(1.0f / 60.0f);
            ++frame_;
            auto* ad = engine::FindObjectOfType<Lumetta::Ads::DummyAdsScreen>();
            if (ad && ad->IsShown() && ad->CanClose()) ad->OnClickCloseButton();
            if (sceneLoaded_) {
                sceneLoaded_ = false;
                stage_.Reset();
                driver_->OnSceneLoaded(frame_);
            }
            WatchStage();
        }
    }
    // A stage that comes into play gets its answer's strokes.
    void WatchStage() {
        ThisStageManager* manager = ThisStageManager::Instance();
        Stage* current = manager ? manager->CurrentStage() : nullptr;
        if (!current || current == stage_.get()) return;
        stage_.Reset(current);
        ++stagesStarted_;
        const LevelTable* table = manager->normalLevelTable.get();
        int row = -1;
        if (table && manager->GetStageInfo().levelInfo)
            for (size_t r = 0; r < table->levelInfoList().size(); ++r)
                if (&table->levelInfoList()[r] == manager->GetStageInfo().levelInfo) row = static_cast<int>(r);
        const std::string key =
            "Normal " + std::to_string(row + 1) + "." + std::to_string(manager->GetStageInfo().currentLevel + 1);
        const auto it = answers_.find(key);
        strokes_ = it == answers_.end() ? std::vector<app::AppliedStroke>{} : it->second;
        missing_ += it == answers_.end() ? key + " " : "";
        std::vector<float> times;
        for (const app::AppliedStroke& s : strokes_) times.push_back(s.time);
        driver_->StartStage(current, frame_, times, [this](size_t k, app::AppliedStroke& out) {
            out = strokes_[k];
            return true;
        });
    }
    template <class Pred>
    bool FramesUntil(Pred pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    static int32_t Level() {
        auto* l = engine::FindObjectOfType<Tavrin::LevelManager>();
        return l ? l->CurrentLevel() : -1;
    }

    // From the title to the level-clear screen's payout; the coins the
    // level's pins kept aside.
    int32_t PlayLevel(int level) {
        Frames(1);
        EXPECT_EQ(Level(), level);
        for (int stage = 0; stage < 4; ++stage) {
            const int started = stagesStarted_;
            const int64_t cleared = PlayReport::stagesCleared();
            const bool inPlay = FramesUntil([&] { return stagesStarted_ > started || stage == 0; }, 600);
            EXPECT_TRUE(inPlay) << "level " << level << " stage " << stage << "; " << app::PlayReportJson(0);
            if (!inPlay) return -1;
            const bool won = FramesUntil([&] { return PlayReport::stagesCleared() > cleared; }, 20 * 60);
            EXPECT_TRUE(won) << "level " << level << " stage " << stage << " with the recorded answer; "
                             << app::PlayReportJson(0);
            if (!won) return -1;
        }
        EXPECT_EQ(missing_, "") << "stages without a recorded answer";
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
    std::unique_ptr<app::StageDriver> driver_;
    int frame_ = 0;
    bool sceneLoaded_ = false;
    engine::Ref<Stage> stage_;
    int stagesStarted_ = 0;
    std::map<std::string, std::vector<app::AppliedStroke>> answers_;
    std::vector<app::AppliedStroke> strokes_;
    std::string missing_;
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
