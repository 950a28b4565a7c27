// Level 1 played headless through the real scene: the title, a press, one
// stroke across the ropes of each stage, the stages sliding in, the
// level-clear screen and on into level 2.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/runner/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "framework/economy/LevelClearPanel.h"
#include "game/ropes/BaseRope.h"
#include "game/stages/LevelManager.h"
#include "game/stages/PlayReport.h"
#include "game/stages/Stage.h"
#include "game/stages/ThisStageManager.h"
#include "services/ads/DummyAdsScreen.h"

namespace {

class PlayLevel : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process: two runs side by side must not share saves.
        data_ = std::filesystem::temp_directory_path() / ("ds-play-level-" + std::to_string(getpid()));
        std::filesystem::remove_all(data_);
        engine::Runtime::Reset();
        PlayReport::Reset();
        app::RunOptions o;
        o.headless = true;
        o.dataDir = data_.string();
        ASSERT_TRUE(app::Boot(o));
        device_ = std::make_shared<engine::DeviceInputSource>();
        engine::Input::SetSource(device_);
    }
    void TearDown() override {
        app::Shutdown();
        engine::Input::Reset();
        std::filesystem::remove_all(data_);
    }
    // Frames of a player who closes every placeholder advertisement as soon
    // as its close button allows.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Runtime::Get().Frame(1.0f / 60.0f);
            auto* ad = engine::FindObjectOfType<Lumetta::Ads::DummyAdsScreen>();
            if (ad && ad->IsShown() && ad->CanClose()) ad->OnClickCloseButton();
        }
    }
    // Until pred holds, at most `limit` frames; true when it held.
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
    // A horizontal stroke across the middle of every rope of the stage.
    int CutEveryRope(Stage* stage) {
        engine::Camera* camera = engine::Camera::main();
        int ropes = 0;
        for (BaseRope* rope : stage->GetComponentsInChildren<BaseRope>()) {
            const auto& nodes = rope->NodeList();
            if (nodes.size() < 2 || !nodes[nodes.size() / 2]) continue;
            const engine::Vector3 mid = camera->WorldToScreenPoint(nodes[nodes.size() / 2]->position());
            Stroke({mid.x - 160, mid.y, 0}, {mid.x + 160, mid.y, 0});
            ++ropes;
        }
        return ropes;
    }

    std::filesystem::path data_;
    std::shared_ptr<engine::DeviceInputSource> device_;
};

}  // namespace

// One test for the whole road: the services start once per process and keep
// their data folder, so a second boot in the same process is not a fresh game.
TEST_F(PlayLevel, LevelOneFromTheTitleToLevelTwo) {
    Frames(30);
    auto* levels = engine::FindObjectOfType<Tavrin::LevelManager>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->CurrentLevel(), 0);

    // A press on the title starts the game.
    device_->MouseDown(540, 960);
    Frames(2);
    device_->MouseUp(540, 960);
    Frames(60);

    engine::Ref<Stage> previous;
    for (int stage = 0; stage < 4; ++stage) {
        ThisStageManager* manager = ThisStageManager::Instance();
        ASSERT_NE(manager, nullptr) << "stage " << stage;
        // This stage in play (a new copy), then its slide over.
        ASSERT_TRUE(FramesUntil(
            [&] { return manager->CurrentStage() != nullptr && manager->CurrentStage() != previous.get(); }, 600))
            << "stage " << stage << "; report " << app::PlayReportJson(0);
        previous = manager->CurrentStage();
        Frames(90);
        const int64_t cleared = PlayReport::stagesCleared();
        EXPECT_GT(CutEveryRope(manager->CurrentStage()), 0) << "stage " << stage;
        ASSERT_TRUE(FramesUntil([&] { return PlayReport::stagesCleared() > cleared; }, 600))
            << "stage " << stage << " was not cleared; report " << app::PlayReportJson(0);
        if (stage == 0) {
            EXPECT_GT(PlayReport::pinsKnocked(), 0) << "the ball knocked the first stage's pins";
        }
    }
    EXPECT_EQ(PlayReport::stagesCleared(), 4);

    // The level-clear screen pays out; "next" goes on into level 2.
    Tavrin::LevelClearPanel* panel = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&] {
            panel = engine::FindObjectOfType<Tavrin::LevelClearPanel>();
            return panel != nullptr;
        },
        600));
    Frames(240);
    panel->OnTapNextButton();
    EXPECT_TRUE(FramesUntil(
        [] {
            auto* l = engine::FindObjectOfType<Tavrin::LevelManager>();
            return l && l->CurrentLevel() == 1 && ThisStageManager::Instance() &&
                   ThisStageManager::Instance()->CurrentStage();
        },
        900))
        << app::PlayReportJson(0);
}
