// The window frame, per quality tier: the real scene in a 540x960 window,
// the stage under test built in place of every stage of its table, the
// title pressed, and the stage hanging and swinging while the frame is
// timed as the window loop runs it: the game's frame (logic, physics, the
// draw list and the GL commands), the copy into the window and the swap,
// with vsync off. No pixels are read back.
//
// "Time" is the median wall time of a frame; p99_ms is its 99th percentile,
// cpu_ms the process's CPU time per frame over all threads (a software GL
// rasterizes on several). Needs a display: run it under Xvfb, e.g.
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/bench/dropstrike_bench --benchmark_filter=WindowFrame

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/runner/Runner.h"
#include "bench/StageScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/Input.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/stages/LevelTable.h"
#include "game/stages/ThisStageManager.h"
#include "services/ads/DummyAdsScreen.h"
#include "services/app/EncryptedPrefs.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kWarmFrames = 30;
constexpr int kFrames = 240;

double ProcessSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class WindowGame {
public:
    static WindowGame& Get() {
        static WindowGame game;
        return game;
    }
    bool ready() const { return gl_ != nullptr; }
    const std::string& error() const { return error_; }
    const std::string& renderer() const { return renderer_; }
    engine::GLRenderBackend& gl() { return *gl_; }

    bool Load(const std::string& stage, bool bonus) {
        if (!bench::LoadGameWithEveryRowAs(stage, bonus)) return false;
        Frame();
        device_->MouseDown(kWidth / 2.0f, kHeight / 2.0f);
        Frame();
        Frame();
        device_->MouseUp(kWidth / 2.0f, kHeight / 2.0f);
        return true;
    }

    // One frame as the window loop runs it.
    void Frame() {
        engine::Runtime::Get().Frame(1.0f / 60.0f);
        auto* ad = engine::FindObjectOfType<Lumetta::Ads::DummyAdsScreen>();
        if (ad && ad->IsShown() && ad->CanClose()) ad->OnClickCloseButton();
        int dw = 0, dh = 0;
        window_->DrawableSize(dw, dh);
        gl_->Present(dw, dh);
        window_->Swap();
    }

private:
    WindowGame() {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        // As the game does: a few rasterizer threads for a software GL.
        setenv("LP_NUM_THREADS", "4", 0);
        engine::Window::Options wo;
        wo.width = kWidth;
        wo.height = kHeight;
        wo.vsync = false;
        wo.resizable = false;
        window_ = engine::Window::Open(wo, error_);
        if (!window_) return;
        renderer_ = engine::GLRenderBackend::RendererName();
        auto gl = std::make_shared<engine::GLRenderBackend>();
        if (!gl->ok()) {
            error_ = "OpenGL 3.3 is not usable here";
            return;
        }
        engine::RenderSystem::SetBackend(gl);
        engine::Screen::SetSize(kWidth, kHeight);
        data_ = std::filesystem::temp_directory_path() / ("ds-window-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_);
        app::RunOptions o;
        o.dataDir = data_.string();
        device_ = std::make_shared<engine::DeviceInputSource>();
        if (!app::Boot(o)) {
            error_ = "the game did not boot";
            return;
        }
        engine::Input::SetSource(device_);
        gl_ = gl;
    }
    ~WindowGame() {
        if (gl_) app::Shutdown();
        engine::RenderSystem::SetBackend(nullptr);
        gl_.reset();
        window_.reset();
        std::filesystem::remove_all(data_);
    }

    std::unique_ptr<engine::Window> window_;
    std::shared_ptr<engine::GLRenderBackend> gl_;
    std::shared_ptr<engine::DeviceInputSource> device_;
    std::filesystem::path data_;
    std::string error_, renderer_;
};

void BM_WindowFrame(benchmark::State& state, std::string tier, std::string stage, bool bonus) {
    WindowGame& game = WindowGame::Get();
    if (!game.ready()) {
        state.SkipWithError(("no window: " + game.error() + " (run under xvfb-run)").c_str());
        return;
    }
    engine::RenderQuality quality;
    engine::RenderQuality::ForTier(tier, quality);
    // Overrides to try, in the settings file's form:
    //   DS_BENCH_GRAPHICS='{"graphics": {"shadowMapSize": 512}}'
    if (const char* extra = std::getenv("DS_BENCH_GRAPHICS")) {
        std::vector<std::string> errors;
        const auto json = nlohmann::json::parse(extra, nullptr, false);
        quality = engine::GraphicsSettings::Parse(json, errors).Apply(quality);
        if (!errors.empty()) {
            state.SkipWithError(("DS_BENCH_GRAPHICS: " + errors.front()).c_str());
            return;
        }
    }
    game.gl().SetQuality(quality);
    std::vector<double> frames;
    double cpu = 0;
    for (auto _ : state) {
        if (!game.Load(stage, bonus)) {
            state.SkipWithError(("cannot play " + stage).c_str());
            return;
        }
        for (int i = 0; i < kWarmFrames; ++i) game.Frame();
        const double cpuStart = ProcessSeconds();
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            game.Frame();
            frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        cpu += ProcessSeconds() - cpuStart;
        std::vector<double> play(frames.end() - kFrames, frames.end());
        std::sort(play.begin(), play.end());
        state.SetIterationTime(play[play.size() / 2]);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2] * 1e3;
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)] * 1e3;
    state.counters["cpu_ms"] = cpu / static_cast<double>(frames.size()) * 1e3;
    state.SetLabel(game.renderer());
}

const bool registered = [] {
    for (const std::string& tier : engine::RenderQuality::TierNames())
        // The stages with the most drawn and the most simulated.
        for (const char* stage : {"stages/L12S4", "stages/L6S4", "stages/L28S4"})
            benchmark::RegisterBenchmark(("BM_WindowFrame/" + tier + "/" + std::string(stage).substr(7)).c_str(),
                                         BM_WindowFrame, tier, std::string(stage), false)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    return true;
}();

}  // namespace
