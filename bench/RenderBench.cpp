// Presentation cost of one frame: building the draw list of a busy scene
// (300 meshes, 20 lines, 200 particles, a full UI screen) on the CPU, and the
// same frame drawn by OpenGL (llvmpipe under Xvfb or the offscreen driver).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Times single frames of one fixed scene in three setups: with a NullRenderBackend, with no
// backend at all, and with a GLRenderBackend drawing into a real window at each quality tier.
// BuildBusyScene() fills the engine's global world, with UIRect() placing its UI elements, and
// GLFrame() can swap that scene for a lone camera. Each run resets the Runtime, chooses a backend,
// builds its scene and runs some untimed frames before the measured loop. Runtime, Screen and
// RenderSystem are shared by the whole process, so a run also resets the Runtime when it ends,
// leaving the next one a fresh start.
engine::RectTransform* UIRect(engine::Transform* parent, Vector2 pos, Vector2 size) {
    auto* go = GameObject::Create("ui");
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Adds to whatever world exists, so callers reset the Runtime first. The renderers are handed the
// addresses of both materials, which is why callers keep them as locals that outlive the closing
// Runtime::Reset().
void BuildBusyScene(engine::Material& mat, engine::Material& lineMat) {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -30});
    cam->AddComponent<engine::Camera>();
    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(engine::Quaternion::Euler(50, -30, 0));
    sun->AddComponent<engine::Light>();
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::Create("mesh");
        // Lays the meshes out as 20 columns by 15 rows, using integer division for the row: i = 45
        // gives column 5 and row 2, so the position is (-5, -5, 0).
        go->transform()->SetPosition({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 7.0f, 0});
        go->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
        go->AddComponent<engine::MeshFilter>()->SetPrimitive(i % 2 ? engine::PrimitiveType::Sphere : engine::PrimitiveType::RoundedCube);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&mat);
    }
    for (int i = 0; i < 20; ++i) {
        auto* line = GameObject::Create("rope")->AddComponent<engine::LineRenderer>();
        line->SetSharedMaterial(&lineMat);
        line->SetPositionCount(12);
        // Each line hangs straight down from y = 8 to y = 2.5 in steps of 0.5, at z = -1, which is
        // slightly nearer the camera than the meshes.
        for (int k = 0; k < 12; ++k) line->SetPosition(k, {static_cast<float>(i) - 10.0f, 8.0f - static_cast<float>(k) * 0.5f, -1});
    }
    auto* fx = GameObject::Create("fx")->AddComponent<engine::ParticleSystem>();
    fx->main.loop = true;
    // The long lifetime, zero speed and zero emission rate keep the load constant: the 200
    // particles come from the single Emit() call, and 1000 s covers 60,000 frames of 1/60 s.
    fx->main.startLifetime = 1000.0f;
    fx->main.startSpeed = 0.0f;
    fx->emission.rateOverTime = 0.0f;
    fx->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    fx->shape.radius = 5.0f;
    fx->Emit(200);
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 40; ++i) {
        // Five columns by eight rows at a pitch of 200, so images of 160 leave gaps of 40. For
        // example, i = 7 is column 2, row 1, placed at (0, -500).
        auto* img = UIRect(canvas->transform(), {static_cast<float>(i % 5) * 200 - 400, static_cast<float>(i / 5) * 200 - 700}, {160, 160})
                        ->gameObject()
                        ->AddComponent<engine::Image>();
        img->SetColor(engine::Color(0.2f, 0.5f, 0.9f, 0.8f));
    }
    for (int i = 0; i < 10; ++i) {
        auto* t = UIRect(canvas->transform(), {0, static_cast<float>(i) * 120 - 500}, {900, 100})->gameObject()->AddComponent<engine::Text>();
        // Mixes Latin, Japanese and Chinese characters, so text handling covers more than one
        // script.
        t->SetText("Level " + std::to_string(i + 1) + " レベル 通关");
        t->fontSize = 60;
    }
}

// Runs without a window. Its scene, frame step and warm-up match those of
// RenderVisibilityOnlyFrame(), so the gap between the two results shows what having a backend adds
// on the CPU.
void RenderSubmitBusyFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Screen::Reset();
    auto backend = std::make_shared<engine::NullRenderBackend>(true);
    engine::RenderSystem::SetBackend(backend);
    engine::Material mat("Standard"), lineMat("Unlit/Transparent");
    BuildBusyScene(mat, lineMat);
    for (int i = 0; i < 3; ++i) engine::Runtime::Get().Frame(1.0f / 60.0f);  // warm caches and buffers
    for (auto _ : state) engine::Runtime::Get().Frame(1.0f / 60.0f);
    // Read before the teardown below, and describes the last frame only, not a sum over the
    // iterations.
    state.counters["draws"] = static_cast<double>(backend->lastDrawCount());
    engine::Runtime::Reset();
    engine::RenderSystem::SetBackend(nullptr);
}
BENCHMARK(RenderSubmitBusyFrame)->Unit(benchmark::kMillisecond);

void RenderVisibilityOnlyFrame(benchmark::State& state) {
    // Headless: no draw list, only bounds, visibility and UI layout.
    engine::Runtime::Reset();
    engine::Screen::Reset();
    engine::RenderSystem::SetBackend(nullptr);
    engine::Material mat("Standard"), lineMat("Unlit/Transparent");
    BuildBusyScene(mat, lineMat);
    for (int i = 0; i < 3; ++i) engine::Runtime::Get().Frame(1.0f / 60.0f);
    for (auto _ : state) engine::Runtime::Get().Frame(1.0f / 60.0f);
    engine::Runtime::Reset();
}
BENCHMARK(RenderVisibilityOnlyFrame)->Unit(benchmark::kMillisecond);

// What the game pays for a GL frame: the frame (draw list and GL commands),
// the copy into the window and the swap, back to back as the window loop
// runs them with vsync off; nothing is read back. Argument: the quality tier.
void GLFrame(benchmark::State& state, bool busy) {
    engine::Window::Options o;
    o.width = 540;
    o.height = 960;
    o.vsync = false;
    std::string error;
    auto window = engine::Window::Open(o, error);
    // Both early returns come before this function touches Runtime, Screen or RenderSystem, so
    // they have nothing to undo. The window also has to come before the backend, because OpenGL
    // needs a context to work with.
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    engine::RenderQuality quality;
    // The benchmark argument is used directly as an index into the tier names; DenseRange(0, 2) in
    // the registrations keeps it at 0, 1 or 2.
    engine::RenderQuality::ForTier(engine::RenderQuality::TierNames()[static_cast<size_t>(state.range(0))], quality);
    state.SetLabel(quality.tier);
    auto gl = std::make_shared<engine::GLRenderBackend>(quality);
    if (!gl->ok()) {
        state.SkipWithError("OpenGL 3.3 not usable");
        return;
    }
    engine::Runtime::Reset();
    // Matches the window size and the Present() calls, and is set before the scene is built and
    // the first frame runs.
    engine::Screen::SetSize(540, 960);
    engine::RenderSystem::SetBackend(gl);
    engine::Material mat("Standard"), lineMat("Unlit/Transparent");
    if (busy) {
        BuildBusyScene(mat, lineMat);
    } else {
        auto* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
    }
    // Warm-up goes through the same three calls as the timed loop, so first-use work in presenting
    // and swapping also stays out of the figures.
    for (int i = 0; i < 10; ++i) {
        engine::Runtime::Get().Frame(1.0f / 60.0f);
        gl->Present(540, 960);
        window->Swap();
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::Runtime::Get().Frame(1.0f / 60.0f);
        gl->Present(540, 960);
        window->Swap();
        // The registrations use UseManualTime(), so each iteration must report its own wall time
        // here, in seconds.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    engine::Runtime::Reset();
    engine::RenderSystem::SetBackend(nullptr);
    // Drops the local reference after RenderSystem has been given a null backend, while the window
    // is still open, since GL objects can only be released with their context alive.
    gl.reset();
    engine::Screen::Reset();
}
void RenderGLBusyFrame540x960(benchmark::State& state) { GLFrame(state, true); }
void RenderGLEmptyFrame540x960(benchmark::State& state) { GLFrame(state, false); }
// Runs once per tier, each with a fixed 120 iterations instead of a count chosen by the library.
BENCHMARK(RenderGLBusyFrame540x960)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(RenderGLEmptyFrame540x960)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
