#pragma once
// The wrapper every particle effect goes through: play it (at a point),
// emit a burst, recolour it, and hear when its particles have died out,
// which is how pooled effects go back to their pool.

#include <any>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace Tavrin {

class BaseEffect : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    BaseEffect() { SetFrameHooks(0); }

    // Takes the particle system on its object.
    void Awake() override;

    virtual void PlayEffect() {}
    virtual void PlayEffect(const std::any& /*param*/) {}
    // Moves to pos, then emits count particles, or plays when count is 0.
    virtual void PlayEffect(const engine::Vector3& pos, int count);
    virtual void UpdateColor(const engine::Color& color);

    // Local position zero, no rotation, scale 1.
    void Init();
    void Play();
    // Plays and watches for the end; a new call replaces the watcher, so only
    // the newest onFinish runs.
    void Play(Action onFinish);
    void Play(Action onFinish, const engine::Vector3& pos);
    void Stop();
    void Emit(int count);

    engine::ParticleSystem* MyEffect() const { return myEffect.get(); }
    void SetMyEffect(engine::ParticleSystem* effect) { myEffect.Reset(effect); }

private:
    // One frame, then every frame until the particles are gone.
    engine::Routine WatchFinish(Action onFinish);

    engine::Ref<engine::ParticleSystem> myEffect;
    engine::RoutineHandle lateCor;
};

}  // namespace Tavrin
