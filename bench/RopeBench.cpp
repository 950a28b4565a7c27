// Rope frames through the whole engine: hinge chains of the game's own rope
// links (assets/templates/ropes/RopeLink.json, 0.5 kg) holding 10 kg balls
// (the shipped ball's mass), the line renderers following them, and a stroke
// cutting every rope. The stretch is the chain's: the gaps the solver leaves
// at the joints over the length the chain spans at rest (bench/RopeStretch.h).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/RopeStretch.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/pooling/Spawner.h"
#include "game/ropes/FixCutter.h"
#include "game/ropes/HangTarget3D.h"
#include "game/ropes/Rope3D.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeRenderer.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Measures physics frames of a stage where six ropes hold up three balls, and the cost of one
// stroke across all of them. BuildStage() resets the engine, gets one link template and hangs
// every ball and rope from it through Body() and Rope(). BM_RopeStageFrame() then lets the stage
// settle and times plain frames while tracking the worst stretch. BM_RopeStrokeCutsSixRopes()
// builds a new stage for every iteration, because a cut stage cannot be cut again.
constexpr float kFrame = 1.0f / 60.0f;

// Prefers the shipped template and builds a substitute by hand only when loading returns null. The
// substitute stays inactive, as it serves as the pattern handed to the spawners and not as a link
// of its own.
GameObject* LinkTemplate() {
    if (GameObject* shipped = engine::Resources::LoadTemplate("ropes/RopeLink")) return shipped;
    auto* link = GameObject::Create("RopeLink");
    link->SetActive(false);
    link->SetLayer(8);
    link->transform()->SetLocalScale(Vector3::one * 0.38f);
    auto* rb = link->AddComponent<engine::Rigidbody>();
    rb->SetMass(0.5f);
    rb->SetConstraints(static_cast<engine::RigidbodyConstraints>(56));
    link->AddComponent<engine::HingeJoint>()->SetAxis(Vector3::forward);
    link->AddComponent<engine::SphereCollider>();
    link->AddComponent<RopePoint>();
    return link;
}

HangTarget3D* Body(const Vector3& pos) {
    auto* go = GameObject::Create("Ball");
    // Kept inactive until the rigidbody, the collider child and HangTarget3D are all in place, so
    // activation finds a complete object.
    go->SetActive(false);
    go->transform()->SetPosition(pos);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(10.0f);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ);
    auto* model = GameObject::Create("Model");
    model->SetLayer(10);
    model->transform()->SetParent(go->transform(), false);
    // With the collider radius of 0.5 below, this scale gives a ball of radius 0.9 in the world.
    model->transform()->SetLocalScale(Vector3::one * 1.8f);
    model->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* body = go->AddComponent<HangTarget3D>();
    go->SetActive(true);
    return body;
}

// The body must already exist, since its transform becomes the rope's hang target. References and
// settings are assigned while the rope is inactive; it is then activated, and CreateNode() comes
// last.
Rope3D* Rope(const Vector3& hook, HangTarget3D* body, GameObject* linkTemplate) {
    auto* go = GameObject::Create("Rope");
    go->SetActive(false);
    go->transform()->SetPosition(hook);
    auto* line = GameObject::Create("Line");
    line->transform()->SetParent(go->transform(), false);
    auto* renderer = line->AddComponent<RopeRenderer>();
    auto* spawner = line->AddComponent<Tavrin::Spawner>();
    spawner->Init(Tavrin::ObjectType::Null, linkTemplate);
    auto* rope = go->AddComponent<Rope3D>();
    rope->isSpawnHook = false;
    rope->ropePointSpawner.Reset(spawner);
    rope->ropeRenderer.Reset(renderer);
    rope->hangTargetTrans.Reset(body->transform());
    rope->curve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.3f);
    go->SetActive(true);
    rope->CreateNode();
    return rope;
}

// Holds plain pointers to ropes that live in the engine's world. They must not be used after the
// next Runtime::Reset(), which BuildStage() itself calls first.
struct RopeStage {
    std::vector<Rope3D*> ropes;
};

// Six ropes of 12 to 16 links, two to a ball, three balls.
RopeStage BuildStage() {
    engine::Runtime::Reset();
    engine::Physics::ResetSettings();
    engine::LayerMask::SetLayerName(8, "Rope");
    engine::LayerMask::SetLayerName(10, "StageObject");
    GameObject* link = LinkTemplate();
    RopeStage stage;
    for (int i = 0; i < 3; ++i) {
        // Balls sit at x = -6, 0 and 6 and at y = -2, -3 and -4, each with hooks 2 to either side
        // at y = 12. The lower balls therefore get longer ropes, with vertical drops of 14, 15 and
        // 16.
        const float x = -6.0f + 6.0f * static_cast<float>(i);
        HangTarget3D* body = Body({x, -2.0f - static_cast<float>(i), 0.0f});
        for (float dx : {-2.0f, 2.0f}) {
            const Vector3 hook(x + dx, 12.0f, 0.0f);
            stage.ropes.push_back(Rope(hook, body, link));
        }
    }
    return stage;
}

// The most stretched chain of the stage.
float Stretch(const RopeStage& stage) {
    float worst = 0.0f;
    for (const Rope3D* rope : stage.ropes) worst = std::max(worst, bench::MeasureRope(*rope).Stretch());
    return worst;
}

// Arguments: physics sub-steps per fixed step and solver iterations (0 keeps
// the engine's default).
void BM_RopeStageFrame(benchmark::State& state) {
    RopeStage stage = BuildStage();
    // Has to follow BuildStage(), whose Physics::ResetSettings() would undo it. That same reset
    // keeps one row's settings from carrying over into the next.
    if (state.range(0) > 0) engine::Physics::SetSubsteps(static_cast<int>(state.range(0)));
    if (state.range(1) > 0) engine::Physics::SetDefaultSolverIterations(static_cast<int>(state.range(1)));
    for (int i = 0; i < 120; ++i) engine::Runtime::Get().Frame(kFrame);  // settle
    float stretch = 0.0f;
    for (auto _ : state) {
        engine::Runtime::Get().Frame(kFrame);
        // Keeps the worst value over all measured frames; the settling frames above are left out.
        stretch = std::max(stretch, Stretch(stage));
    }
    state.counters["stretch_pct"] = stretch * 100.0f;
    // Read back from the engine, so the {0, 0} row shows the actual defaults.
    state.counters["substeps"] = static_cast<double>(engine::Physics::substeps());
    state.counters["iterations"] = static_cast<double>(engine::Physics::defaultSolverIterations());
    engine::Runtime::Reset();
}
// {0, 0} is the baseline. The other rows set both values, and comparing {4, 10} with {4, 15}
// isolates the effect of the iterations.
BENCHMARK(BM_RopeStageFrame)
    ->Args({0, 0})
    ->Args({8, 10})
    ->Args({7, 10})
    ->Args({6, 10})
    ->Args({5, 10})
    ->Args({4, 10})
    ->Args({4, 15})
    ->Args({2, 10})
    ->Unit(benchmark::kMicrosecond);

void BM_RopeStrokeCutsSixRopes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BuildStage();
        auto* cutter = GameObject::Create("Cutter")->AddComponent<FixCutter>();
        // One untimed frame lets the new stage and cutter run before the stroke.
        engine::Runtime::Get().Frame(kFrame);
        state.ResumeTiming();
        // The stroke runs level at y = 6, between the hooks and the balls, and from x = -11 to 11
        // it spans all the hooks, which lie between -8 and 8. The frame after it is timed too, so
        // work the cut leaves for the next update is counted.
        benchmark::DoNotOptimize(cutter->Cut(CutStroke::FromWorld({-11.0f, 6.0f}, {11.0f, 6.0f})));
        engine::Runtime::Get().Frame(kFrame);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_RopeStrokeCutsSixRopes)->Unit(benchmark::kMicrosecond);

}  // namespace
