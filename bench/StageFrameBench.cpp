// One frame of the whole game, headless at 1/60 s, for every shipped stage:
// the real scene booted as the game boots, the stage built in place of every
// stage of its level table, then played the way a player plays it: the title
// pressed, a second of hanging, one stroke across each rope, and the fall,
// the knocks and the next stage sliding in. Rendering is not part of it.
//
// One iteration is one such play of kPlayFrames frames; its time is the
// median frame of the play (manual time), so "Time" reads as the median
// frame. The mean and the slowest frame are counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/ropes/BaseRope.h"
#include "game/stages/LevelTable.h"
#include "game/stages/PlayReport.h"
#include "game/stages/ThisStageManager.h"
#include "services/ads/DummyAdsScreen.h"
#include "services/app/EncryptedPrefs.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlayFrames = 300;
constexpr int kSettleFrames = 60;

struct StageRef {
    std::string name;  // template path under assets/templates
    bool bonus = false;
};

// Every stage the level tables ship, in table order.
std::vector<StageRef> ShippedStages() {
    std::vector<StageRef> stages;
    for (const char* table : {"NormalLevelTable", "BonusLevelTable"}) {
        std::ifstream in(std::string(DS_SOURCE_DIR) + "/assets/resources/Tables/" + table + ".json");
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) continue;
        for (const auto& row : json.value("levelInfoList", nlohmann::json::array()))
            for (const auto& entry : row.value("stageList", nlohmann::json::array())) {
                std::string path = entry.get<std::string>();
                const std::string prefix = "template:";
                if (path.rfind(prefix, 0) == 0) path.erase(0, prefix.size());
                stages.push_back({path, table[0] == 'B'});
            }
    }
    return stages;
}

class Game {
public:
    static Game& Get() {
        static Game game;
        return game;
    }
    bool booted() const { return booted_; }

    // The scene loaded afresh with every row of the stage's table made of it.
    bool Load(const StageRef& stage) {
        engine::GameObject* original = engine::Resources::LoadTemplate(stage.name);
        if (!original) return false;
        for (const char* path : {"Tables/NormalLevelTable", "Tables/BonusLevelTable"}) {
            auto* table = engine::Resources::Load<LevelTable>(path);
            if (!table) return false;
            if ((table->levelType == LevelType::Bonus) != stage.bonus) continue;
            for (LevelInfo& row : table->levelInfoList()) row.stageList.assign(stage.bonus ? 1 : 4, engine::Ref<engine::GameObject>(original));
        }
        Lumetta::IOUtility::EncryptedPrefs::SaveEncryptedBool(ThisStageManager::BonusStageKey, stage.bonus);
        if (!engine::SceneManager::LoadSceneImmediate("Game")) return false;
        Frames(2);
        // The press on the title starts the play.
        device_->MouseDown(540, 960);
        Frames(2);
        device_->MouseUp(540, 960);
        return ThisStageManager::Instance() && ThisStageManager::Instance()->CurrentStage();
    }

    // The script of one play, one call per frame: strokes across the ropes
    // once the stage has hung for a second.
    void Input(int frame) {
        if (frame == kSettleFrames) PlanStrokes();
        const int at = frame - kSettleFrames;
        if (at < 0 || at >= static_cast<int>(strokes_.size()) * kStrokeFrames) return;
        const Stroke& s = strokes_[static_cast<size_t>(at / kStrokeFrames)];
        const int step = at % kStrokeFrames;
        if (step == 0) device_->MouseDown(s.fromX, s.y);
        else if (step <= 6) device_->MouseMove(s.fromX + (s.toX - s.fromX) * static_cast<float>(step) / 6.0f, s.y);
        else if (step == 7) device_->MouseUp(s.toX, s.y);
    }

    // A player who closes each placeholder ad as soon as it lets them.
    static void CloseAds() {
        auto* ad = engine::FindObjectOfType<Lumetta::Ads::DummyAdsScreen>();
        if (ad && ad->IsShown() && ad->CanClose()) ad->OnClickCloseButton();
    }

private:
    static constexpr int kStrokeFrames = 10;
    struct Stroke {
        float fromX, toX, y;
    };

    Game() {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        data_ = std::filesystem::temp_directory_path() / "ds-stage-bench";
        std::filesystem::remove_all(data_);
        app::RunOptions o;
        o.headless = true;
        o.dataDir = data_.string();
        booted_ = app::Boot(o);
        device_ = std::make_shared<engine::DeviceInputSource>();
        engine::Input::SetSource(device_);
    }
    ~Game() {
        if (booted_) app::Shutdown();
        std::filesystem::remove_all(data_);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(kFrame);
    }
    // One horizontal stroke through the middle of each rope of the stage.
    void PlanStrokes() {
        strokes_.clear();
        ThisStageManager* manager = ThisStageManager::Instance();
        engine::Camera* camera = engine::Camera::main();
        if (!manager || !manager->CurrentStage() || !camera) return;
        for (BaseRope* rope : manager->CurrentStage()->GetComponentsInChildren<BaseRope>()) {
            const auto& nodes = rope->NodeList();
            if (nodes.size() < 2 || !nodes[nodes.size() / 2]) continue;
            const engine::Vector3 mid = camera->WorldToScreenPoint(nodes[nodes.size() / 2]->position());
            strokes_.push_back({mid.x - 160, mid.x + 160, mid.y});
        }
    }

    bool booted_ = false;
    std::filesystem::path data_;
    std::shared_ptr<engine::DeviceInputSource> device_;
    std::vector<Stroke> strokes_;
};

void BM_StageFrame(benchmark::State& state, StageRef stage) {
    Game& game = Game::Get();
    if (!game.booted()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    std::vector<double> frames(kPlayFrames);
    double totalMean = 0, totalP90 = 0, slowest = 0;
    int64_t cleared = 0, knocked = 0;
    for (auto _ : state) {
        const int64_t clearedBefore = PlayReport::stagesCleared(), knockedBefore = PlayReport::pinsKnocked();
        if (!game.Load(stage)) {
            state.SkipWithError(("cannot play " + stage.name).c_str());
            return;
        }
        for (int f = 0; f < kPlayFrames; ++f) {
            game.Input(f);
            const auto start = std::chrono::steady_clock::now();
            engine::Runtime::Get().Frame(kFrame);
            frames[static_cast<size_t>(f)] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            Game::CloseAds();
        }
        double sum = 0;
        for (double t : frames) sum += t;
        totalMean += sum / kPlayFrames;
        slowest = std::max(slowest, *std::max_element(frames.begin(), frames.end()));
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        state.SetIterationTime(sorted[kPlayFrames / 2]);
        totalP90 += sorted[kPlayFrames * 9 / 10];
        cleared += PlayReport::stagesCleared() - clearedBefore;
        knocked += PlayReport::pinsKnocked() - knockedBefore;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["mean_us"] = totalMean / n * 1e6;
    state.counters["p90_us"] = totalP90 / n * 1e6;
    state.counters["max_us"] = slowest * 1e6;
    // Stages cleared and pins knocked per play: the play did what a player's does.
    state.counters["cleared"] = static_cast<double>(cleared) / n;
    state.counters["knocked"] = static_cast<double>(knocked) / n;
}

const bool registered = [] {
    for (const StageRef& stage : ShippedStages())
        benchmark::RegisterBenchmark(("BM_StageFrame/" + stage.name).c_str(), BM_StageFrame, stage)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(5);
    return true;
}();

}  // namespace
