// Particles, lines and trails: the behaviour effects and ropes rely on.

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "RenderTestSupport.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

class RenderEffects : public presentation_test::PresentationTest {
protected:
    // Gives each test a stopped, empty system with a single burst of twelve particles at time 0
    // and no steady rate. Tests change its settings before they call Play or Emit.
    ParticleSystem* Burst() {
        auto* go = GameObject::Create("fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.loop = false;
        ps->main.duration = 0.5f;
        ps->main.startLifetime = {0.3f, 0.6f};
        ps->emission.rateOverTime = 0.0f;
        ps->emission.bursts = {{0.0f, 12}};
        // Added in code, it started playing at once (play on awake).
        ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        return ps;
    }
};

TEST_F(RenderEffects, BurstPlaysUntilItsLastParticleDies) {
    ParticleSystem* ps = Burst();
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Frame();
    // The burst is due at time 0 and the shortest life is 0.3 s, so after one frame all twelve are
    // there.
    EXPECT_EQ(ps->particleCount(), 12);
    int frames = 1;
    // The cap of 600 frames ends the loop even if the system never stops playing.
    while (ps->isPlaying() && frames < 600) {
        Frame();
        ++frames;
    }
    // Duration 0.5 s, longest life 0.6 s: done by about 1.1 s.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // At 60 frames a second the duration of 0.5 s alone takes 30 frames, and 1.1 s takes 66.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 70);
}

TEST_F(RenderEffects, EmitOnAStoppedSystemCountsAsPlayingWhileParticlesLive) {
    ParticleSystem* ps = Burst();
    // Emit adds its particles at once, without Play and apart from the burst.
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isPlaying());
    // Long enough for the longest life of 0.6 s to run out.
    Frame(60);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(RenderEffects, StopLetsParticlesFinishUnlessCleared) {
    ParticleSystem* ps = Burst();
    // Looping with a steady rate keeps new particles coming, so only Stop can end the emission.
    ps->main.loop = true;
    ps->emission.rateOverTime = 100.0f;
    ps->Play();
    Frame(10);
    const int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    // Stop by itself ends only the emission; the system counts as playing while particles are
    // left.
    EXPECT_TRUE(ps->isPlaying());
    Frame();
    // With no new particles the count can only stay or fall.
    EXPECT_LE(ps->particleCount(), alive);
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderEffects, StartColourAndGravityShapeTheParticles) {
    ParticleSystem* ps = Burst();
    ps->main.startColor = engine::Color::red;
    // No start speed and a point shape leave gravity as the only thing that moves the particle.
    ps->main.startSpeed = 0.0f;
    ps->main.gravityModifier = 1.0f;
    // In world space the particle's position includes the object's x = 3.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->transform()->SetPosition({3, 0, 0});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Point;
    ps->Emit(1);
    // 0.2 s is shorter than the shortest life, so the particle is still alive. With gravity at
    // 9.81 it falls about 0.5 · 9.81 · 0.04 = 0.196, which leaves the limit of 0.15 some room for
    // the step size.
    ps->Simulate(0.2f);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    EXPECT_EQ(p.startColor, engine::Color::red);
    EXPECT_NEAR(p.position.x, 3.0f, 1e-5f);
    EXPECT_LT(p.position.y, -0.15f);  // fell under gravity
}

TEST_F(RenderEffects, SameSeedGivesTheSameParticles) {
    auto run = [&](uint32_t seed) {
        ParticleSystem* ps = Burst();
        // Seed and shape are set before Play, so the first particles already use them.
        ps->randomSeed = seed;
        ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
        ps->Play();
        Frame(3);
        std::vector<Vector3> out;
        for (const auto& p : ps->particles()) out.push_back(p.position);
        // Removed at once, so the frames of the next run do not advance this system too.
        engine::Object::DestroyImmediate(ps->gameObject());
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(RenderEffects, LineInLocalSpaceFollowsItsObject) {
    auto* go = GameObject::Create("rope");
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {0, -1, 0});
    line->SetPosition(2, {0, -2, 0});
    line->SetStartWidth(0.4f);
    line->SetEndWidth(0.4f);
    EXPECT_FLOAT_EQ(line->startWidth(), 0.4f);
    go->transform()->SetPosition({5, 0, 0});
    const engine::Bounds b = line->bounds();
    EXPECT_NEAR(b.center.x, 5.0f, 1e-5f);
    // The lowest point is at y = -2, and half the width of 0.4 is added around it: -2 - 0.2 =
    // -2.2.
    EXPECT_NEAR(b.min().y, -2.2f, 1e-5f);
    EXPECT_NEAR(b.size().x, 0.4f, 1e-5f);
    // Shortening the line drops points from the end and keeps the earlier ones.
    line->SetPositionCount(2);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, -1, 0));
}

TEST_F(RenderEffects, LineRibbonFacesTheCameraAtItsWidth) {
    auto backend = std::make_shared<engine::NullRenderBackend>(true);
    engine::RenderSystem::SetBackend(backend);
    auto* cam = GameObject::Create("cam");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    auto* line = GameObject::Create("line")->AddComponent<engine::LineRenderer>();
    // The line runs along x and the camera looks along z, so a ribbon facing the camera has its
    // width along y and stays at z = 0.
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    line->SetStartWidth(0.5f);
    line->SetEndWidth(0.5f);
    Frame();
    const auto& f = engine::RenderSystem::Get().lastFrame();
    ASSERT_EQ(f.passes[0].drawCount, 1u);
    const auto& call = f.draws[f.passes[0].firstDraw];
    // One segment is one quad, made of two triangles.
    ASSERT_EQ(call.indexCount, 6u);
    float lo = 1e9f, hi = -1e9f;
    for (uint32_t i = 0; i < call.indexCount; ++i) {
        // Goes through the indices, so only vertices that this draw uses are measured.
        const Vector3 p = f.vertices[f.indices[call.firstIndex + i]].position;
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
        EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    }
    EXPECT_NEAR(hi - lo, 0.5f, 1e-4f);
}

TEST_F(RenderEffects, TrailDropsPointsOlderThanItsTime) {
    auto* go = GameObject::Create("cutter");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->time = 0.1f;
    trail->minVertexDistance = 0.01f;
    // Each step of one unit is far above minVertexDistance, so every frame adds a point.
    for (int i = 0; i < 5; ++i) {
        go->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Frame();
    }
    EXPECT_EQ(trail->positionCount(), 5);
    Frame(10);  // not moving: the old points expire
    // One point stays even when the object rests.
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = false;
    // A jump this long would add a point if the trail were still emitting.
    go->transform()->SetPosition({9, 0, 0});
    Frame();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
