// One frame of the whole game, headless at 1/60 s, for every shipped stage:
// the real scene booted as the game boots, the stage built in place of every
// stage of its level table, then played as the level checker found it can be
// won: the title pressed, the checker's winning strokes drawn with the
// pointer at the times it found, and the fall, the knocks and the clear.
// Rendering is not part of it.
//
// The time of a frame is the thread's CPU time (so other work on a loaded
// machine does not count), from the title's release to two seconds after the
// clear. Frames over the 0.5 ms budget are counted too (over_budget). Over kPlays plays the benchmark reports the
// median, the 99th percentile and the slowest frame, and the heap
// allocations per frame: the mean, the median frame's (a steady frame) and
// the share of frames that allocate nothing. "Time" reads as the median frame. The last row
// names the stage with the worst p99.
//
// Run pinned to one core: taskset -c 3 build/bench/dropstrike_bench
//   --benchmark_filter=StageFrame
// DS_BENCH_SUBSTEPS / DS_BENCH_ITERATIONS play at other physics settings
// (the strokes stay those found at the shipped ones); DS_BENCH_TRACE=400
// prints every frame over 400 µs with its CLOCK_MONOTONIC end, to match
// against `perf record -k CLOCK_MONOTONIC` (0 prints every frame). DS_BENCH_STAGES=L12S4,B3 searches
// and plays only those stages (the others report no winning stroke).

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "bench/StageScene.h"
#include "app/runner/Runner.h"
#include "app/runner/StageSim.h"
#include "bench/AllocationCounter.h"
#include "bench/RopeStretch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/EmptyInputSource.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/ropes/BaseRope.h"
#include "game/stages/LevelTable.h"
#include "game/stages/PlayReport.h"
#include "game/stages/Stage.h"
#include "game/stages/ThisStageManager.h"
#include "services/ads/DummyAdsScreen.h"
#include "services/app/AnalyticsManager.h"
#include "services/app/DefaultEventKeys.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/EngineAnalyticsService.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlays = 5;
// A stroke as the autoplay draws it: press, two still frames, six moves, lift.
constexpr int kStrokeFrames = 8;
// The play goes on this long after the clear: the last knocks, the clear's
// effects and the next stage starting to come in.
constexpr int kAfterClear = 120;
constexpr int kGiveUp = 10 * 60;
constexpr int kSettleFrames = 15;

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct StageRun {
    app::StageEntry entry;
    std::vector<app::AppliedStroke> strokes;  // the checker's first winner
    bool solved = false;
};

struct Figures {
    double median = 0, p99 = 0, max = 0, stretch = 0, allocs = 0;
};
std::map<std::string, Figures>& Results() {
    static std::map<std::string, Figures> results;
    return results;
}

std::string ShortName(const app::StageEntry& e) {
    const size_t slash = e.templatePath.rfind('/');
    return slash == std::string::npos ? e.templatePath : e.templatePath.substr(slash + 1);
}

// Whether `name` is one of the comma-separated names of `list`.
bool Listed(const std::string& list, const std::string& name) {
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(',', start), list.size());
        if (list.compare(start, end - start, name) == 0) return true;
        start = end + 1;
    }
    return false;
}

class Game {
public:
    static Game& Get() {
        static Game game;
        return game;
    }
    bool booted() const { return booted_; }
    std::vector<StageRun>& stages() { return stages_; }

    // The scene loaded afresh with every row of the stage's table made of it.
    bool Load(const StageRun& run) {
        return bench::LoadGameWithEveryRowAs(run.entry.templatePath, run.entry.levelType == "Bonus");
    }

    // One play, every frame's thread CPU time after the title's release
    // appended to `frames`; true when the stage was cleared.
    bool Play(const StageRun& run, std::vector<double>& frames, std::vector<int64_t>& allocations, float& stretch) {
        if (!Load(run)) return false;
        std::vector<Press> presses;
        engine::Ref<Stage> stage;
        const int64_t clearedBefore = PlayReport::stagesCleared();
        int clearedAt = -1, lastLift = 0, stageAt = 0;
        size_t next = 0;
        for (int frame = 0;; ++frame) {
            // The title waits for a press; a tap cuts nothing.
            if (frame == 1) device_->MouseDown(540, 960);
            if (frame == 3) device_->MouseUp(540, 960);
            if (next < presses.size()) DriveStroke(presses[next].down, presses[next].stroke, next, frame, stage.get());
            const bool timed = frame > 3;
            const int64_t allocsBefore = bench::AllocationCount();
            const double start = ThreadSeconds();
            engine::Runtime::Get().Frame(kFrame);
            const double spent = ThreadSeconds() - start;
            if (timed) {
                if (traceOver_ >= 0 && spent * 1e6 > traceOver_) {
                    timespec now{};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::fprintf(stderr, "frame %d %.0f us ends %ld.%09ld\n", frame, spent * 1e6, static_cast<long>(now.tv_sec), now.tv_nsec);
                }
                frames.push_back(spent);
                allocations.push_back(bench::AllocationCount() - allocsBefore);
            }
            CloseAds();
            ThisStageManager* manager = ThisStageManager::Instance();
            Stage* current = manager ? manager->CurrentStage() : nullptr;
            if (current && !stage) {
                stage.Reset(current);
                stageAt = frame;
                for (const app::AppliedStroke& s : run.strokes) {
                    const int lift = frame + static_cast<int>(std::lround(s.time * 60.0f));
                    presses.push_back({std::max(frame + 1, lift - kStrokeFrames), s});
                }
                lastLift = presses.empty() ? frame : presses.back().down + kStrokeFrames;
            }
            // Every rope once the stage has hung a quarter of a second (its links
            // are placed before the first step joins them), until the first cut.
            if (stage && next == 0 && frame - stageAt >= kSettleFrames)
                for (const BaseRope* rope : stage->GetComponentsInChildren<BaseRope>())
                    stretch = std::max(stretch, bench::MeasureRope(*rope).Stretch());
            if (clearedAt < 0 && PlayReport::stagesCleared() > clearedBefore) clearedAt = frame;
            if (clearedAt >= 0 && frame - clearedAt >= kAfterClear) return true;
            if (clearedAt < 0 && stage && next >= presses.size() && frame - lastLift > kGiveUp) return false;
        }
    }

private:
    struct Press {
        int down;
        app::AppliedStroke stroke;
    };

    Game() {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        data_ = std::filesystem::temp_directory_path() / ("ds-stage-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        // The checker's search runs first, in its own small worlds.
        engine::DataFolder::SetOverride(data_.string());
        engine::PlayerPrefs::UseStoreAt(engine::DataFolder::Path());
        engine::Input::SetSource(std::make_shared<engine::EmptyInputSource>());
        std::vector<app::StageEntry> entries;
        std::string error;
        if (app::ListStages(entries, error) && app::StageSim::Init(error)) {
            const char* only = std::getenv("DS_BENCH_STAGES");
            for (const app::StageEntry& e : entries) {
                if (only && !Listed(only, ShortName(e))) continue;
                const app::SearchResult r = app::StageSim::Search(e, 1);
                stages_.push_back({e, r.winner.strokes, r.solved});
            }
        }
        engine::Runtime::Reset();
        engine::Resources::UnloadAll();
        app::RunOptions o;
        o.headless = true;
        o.dataDir = data_.string();
        booted_ = !stages_.empty() && app::Boot(o);
        // Other physics settings to compare (the strokes stay those found at the shipped ones).
        if (const char* v = std::getenv("DS_BENCH_SUBSTEPS")) engine::Physics::SetSubsteps(std::atoi(v));
        if (const char* v = std::getenv("DS_BENCH_ITERATIONS")) engine::Physics::SetDefaultSolverIterations(std::atoi(v));
        device_ = std::make_shared<engine::DeviceInputSource>();
        engine::Input::SetSource(device_);
    }
    ~Game() {
        if (booted_) app::Shutdown();
        std::filesystem::remove_all(data_);
    }

    static void CloseAds() {
        auto* ad = engine::FindObjectOfType<Lumetta::Ads::DummyAdsScreen>();
        if (ad && ad->IsShown() && ad->CanClose()) ad->OnClickCloseButton();
    }

    // Stage-local stroke points to the pointer's pixels, as the autoplay does.
    static engine::Vector2 ToScreen(const engine::Vector2& local, Stage* stage) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera || !stage) return local;
        const engine::Vector3 origin = stage->transform()->position();
        const engine::Vector3 p = camera->WorldToScreenPoint({origin.x + local.x, origin.y + local.y, origin.z});
        return {p.x, p.y};
    }

    void DriveStroke(int down, const app::AppliedStroke& stroke, size_t& next, int frame, Stage* stage) {
        const int step = frame - down;
        if (step < 0) return;
        const engine::Vector2 a = ToScreen(stroke.from, stage), b = ToScreen(stroke.to, stage);
        if (step == 0) {
            device_->MouseDown(a.x, a.y);
        } else if (step >= 2 && step < kStrokeFrames) {
            const float t = static_cast<float>(step - 1) / static_cast<float>(kStrokeFrames - 2);
            device_->MouseMove(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        } else if (step == kStrokeFrames) {
            device_->MouseUp(b.x, b.y);
            ++next;
        }
    }

    bool booted_ = false;
    double traceOver_ = std::getenv("DS_BENCH_TRACE") ? std::atof(std::getenv("DS_BENCH_TRACE")) : -1.0;
    std::filesystem::path data_;
    std::shared_ptr<engine::DeviceInputSource> device_;
    std::vector<StageRun> stages_;
};

void BM_StageFrame(benchmark::State& state, std::string type, std::string path) {
    Game& game = Game::Get();
    const StageRun* found = nullptr;
    for (const StageRun& r : game.stages())
        if (r.entry.levelType == type && r.entry.templatePath == path) found = &r;
    if (!game.booted() || !found) {
        state.SkipWithError(("the game did not boot or the checker does not list " + path).c_str());
        return;
    }
    const StageRun& run = *found;
    if (!run.solved) {
        state.SkipWithError(("the checker found no winning stroke for " + run.entry.Label()).c_str());
        return;
    }
    std::vector<double> frames;
    frames.reserve(kPlays * 2000);
    std::vector<int64_t> allocations;
    allocations.reserve(kPlays * 2000);
    int cleared = 0;
    float stretch = 0.0f;
    for (auto _ : state) {
        std::vector<double> play;
        play.reserve(2000);
        if (game.Play(run, play, allocations, stretch)) ++cleared;
        std::vector<double> sorted = play;
        std::sort(sorted.begin(), sorted.end());
        state.SetIterationTime(sorted.empty() ? 0.0 : sorted[sorted.size() / 2]);
        frames.insert(frames.end(), play.begin(), play.end());
    }
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    Figures f;
    f.median = frames[frames.size() / 2];
    f.p99 = frames[std::min(frames.size() - 1, static_cast<size_t>(std::ceil(0.99 * static_cast<double>(frames.size()))) - 1)];
    f.max = frames.back();
    f.stretch = static_cast<double>(stretch);
    int64_t allocated = 0;
    for (int64_t n : allocations) allocated += n;
    f.allocs = static_cast<double>(allocated) / static_cast<double>(frames.size());
    // Most frames of a play are steady (the body hanging or swinging, nothing
    // made or sent): the median frame's count is theirs.
    std::sort(allocations.begin(), allocations.end());
    const int64_t steadyAllocs = allocations.empty() ? 0 : allocations[allocations.size() / 2];
    const auto allocationFree = std::count(allocations.begin(), allocations.end(), int64_t{0});
    Results()[ShortName(run.entry)] = f;
    state.counters["median_us"] = f.median * 1e6;
    state.counters["p99_us"] = f.p99 * 1e6;
    state.counters["max_us"] = f.max * 1e6;
    state.counters["stretch_pct"] = static_cast<double>(stretch) * 100.0;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["over_budget"] = static_cast<double>(
        frames.end() - std::upper_bound(frames.begin(), frames.end(), 0.5e-3));
    state.counters["allocs_per_frame"] = f.allocs;
    state.counters["allocs_median"] = static_cast<double>(steadyAllocs);
    state.counters["no_alloc_pct"] = 100.0 * static_cast<double>(allocationFree) / static_cast<double>(frames.size());
    // Plays the strokes cleared: the play did what the checker's did.
    state.counters["cleared"] = static_cast<double>(cleared) / static_cast<double>(state.iterations());
}

// What a stage's start costs the frame in analytics: the "stage_start"
// event through every adapter of the booted game, each writing its line.
void BM_AnalyticsStageStart(benchmark::State& state) {
    Game& game = Game::Get();
    if (!game.booted()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    auto& analytics = Lumetta::Analytics::AnalyticsManager::Instance();
    const auto& key = Lumetta::Analytics::DefaultEventKeys::StartStageKey();
    const std::string stage = "Normal:000042";
    auto& engineService = Lumetta::Analytics::EngineAnalyticsService::Instance();
    const size_t writtenBefore = engineService.WrittenCount();
    for (auto _ : state) {
        const double start = ThreadSeconds();
        analytics.SendEvent(key, stage);
        state.SetIterationTime(ThreadSeconds() - start);
    }
    // Lines the engine's stand-in wrote per event (0: held by consent, not written).
    state.counters["lines_per_event"] = static_cast<double>(engineService.WrittenCount() - writtenBefore) /
                                        static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnalyticsStageStart)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The stage with the worst p99 of those run before it.
void BM_StageFrameWorst(benchmark::State& state) {
    for (auto _ : state) {
    }
    std::string worst;
    Figures w;
    double worstMedian = 0, worstStretch = 0, worstAllocs = 0;
    std::string heaviest, stretched;
    for (const auto& [name, f] : Results()) {
        if (f.stretch >= worstStretch) {
            worstStretch = f.stretch;
            stretched = name;
        }
        worstAllocs = std::max(worstAllocs, f.allocs);
        if (f.p99 >= w.p99) {
            w = f;
            worst = name;
        }
        if (f.median >= worstMedian) {
            worstMedian = f.median;
            heaviest = name;
        }
    }
    state.SetLabel("worst p99 " + worst + ", heaviest median " + heaviest + ", most stretched rope " + stretched);
    state.counters["stretch_pct"] = worstStretch * 100.0;
    state.counters["allocs_per_frame"] = worstAllocs;
    state.counters["p99_us"] = w.p99 * 1e6;
    state.counters["median_us"] = worstMedian * 1e6;
    state.counters["stages"] = static_cast<double>(Results().size());
}

// Every stage the level tables ship, in table order (read directly: the
// engine is not up while benchmarks are registered).
const bool registered = [] {
    std::vector<std::pair<std::string, std::string>> stages;
    for (const char* table : {"NormalLevelTable", "BonusLevelTable"}) {
        const std::string file = std::string(DS_SOURCE_DIR) + "/assets/resources/Tables/" + table + ".json";
        std::ifstream in(file);
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        // A table that cannot be read would leave its stages out of the figures unnoticed.
        if (json.is_discarded() || !json.contains("levelInfoList")) {
            std::fprintf(stderr, "%s: no readable levelInfoList; the stage benchmarks need every table\n", file.c_str());
            std::exit(1);
        }
        for (const auto& row : json.value("levelInfoList", nlohmann::json::array()))
            for (const auto& entry : row.value("stageList", nlohmann::json::array())) {
                std::string path = entry.get<std::string>();
                const std::string prefix = "template:";
                if (path.rfind(prefix, 0) == 0) path.erase(0, prefix.size());
                stages.emplace_back(table[0] == 'B' ? "Bonus" : "Normal", path);
            }
    }
    for (const auto& [type, path] : stages) {
        const size_t slash = path.rfind('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        benchmark::RegisterBenchmark(("BM_StageFrame/" + name).c_str(), BM_StageFrame, type, path)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kPlays);
    }
    benchmark::RegisterBenchmark("BM_StageFrame/worst", BM_StageFrameWorst)->Iterations(1)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
