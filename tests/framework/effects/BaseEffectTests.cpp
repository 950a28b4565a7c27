/*
 * Checks a particle effect that reports its end through a callback. Play places and starts the
 * particles and begins watching them; as frames pass, the watcher calls back once nothing is left
 * alive. The fixture sets up a short burst, so a few dozen frames cover its whole life.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/effects/BaseEffect.h"

using namespace engine;
using namespace Tavrin;
using fwtest::FrameworkTest;

namespace {

// A one-shot burst that is over after about 0.15 s.
class TavrinBaseEffect : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        RenderSystem::SetBackend(nullptr);
        GameObject* go = GameObject::Create("Burst");
        go->SetActive(false);
        particles_ = go->AddComponent<ParticleSystem>();
        particles_->main.duration = 0.05f;
        particles_->main.loop = false;
        // Activation must not start the burst, so that Play is what starts it in each case that
        // watches for the end.
        particles_->main.playOnAwake = false;
        particles_->main.startLifetime = MinMaxFloat(0.1f);
        particles_->emission.rateOverTime = 0.0f;
        particles_->emission.bursts = {ParticleBurst{}};
        effect_ = go->AddComponent<BaseEffect>();
        go->SetActive(true);
        Frames(1);
    }
    ParticleSystem* particles_ = nullptr;
    BaseEffect* effect_ = nullptr;
};

}  // namespace

TEST_F(TavrinBaseEffect, FinishComesOnceTheParticlesAreGone) {
    ASSERT_EQ(effect_->MyEffect(), particles_);
    int finished = 0;
    effect_->Play([&] { ++finished; }, {3, 4, 0});
    EXPECT_EQ(effect_->transform()->position(), Vector3(3, 4, 0));
    EXPECT_TRUE(particles_->isPlaying());
    Frames(1);
    EXPECT_EQ(finished, 0) << "still playing";
    // Thirty frames outlast the burst, and the exact count of 1 shows that the callback does not
    // repeat on the frames after the end.
    Frames(30);
    EXPECT_FALSE(particles_->isPlaying());
    EXPECT_EQ(finished, 1);
}

TEST_F(TavrinBaseEffect, AStoppedEffectFinishesOnTheNextFrame) {
    int finished = 0;
    effect_->Play([&] { ++finished; });
    effect_->Stop();
    // Stopping ends emission but can leave live particles behind; clearing removes them. The
    // callback still waits for the next frame instead of running inside these calls.
    particles_->Clear();
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(TavrinBaseEffect, ANewPlayReplacesTheWatcher) {
    int first = 0, second = 0;
    effect_->Play([&] { ++first; });
    // The second call drops the first callback for good: it runs neither now nor when the
    // particles end.
    effect_->Play([&] { ++second; });
    Frames(40);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TavrinBaseEffect, BurstsAtAPointInitAndColour) {
    effect_->transform()->SetLocalPosition({1, 2, 3});
    effect_->transform()->SetLocalScale({2, 2, 2});
    effect_->Init();
    EXPECT_EQ(effect_->transform()->localPosition(), Vector3::zero);
    EXPECT_EQ(effect_->transform()->localScale(), Vector3::one);
    effect_->PlayEffect({5, 0, 0}, 7);
    EXPECT_EQ(effect_->transform()->position(), Vector3(5, 0, 0));
    // The seven particles exist as soon as the call returns, without a frame in between.
    EXPECT_EQ(particles_->particleCount(), 7);
    effect_->UpdateColor(Color::red);
    // The start colour is a range, so both ends must be set or particles would come out in mixed
    // colours.
    EXPECT_EQ(particles_->main.startColor.min, Color::red);
    EXPECT_EQ(particles_->main.startColor.max, Color::red);
}
