/*
 * Forwards play, stop, emit and colour calls to the particle system found in Awake, and does
 * nothing where there is none. Playing with a callback also starts a routine that polls the system
 * once a frame.
 */
#include "framework/effects/BaseEffect.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"

namespace Tavrin {

using engine::Vector3;

void BaseEffect::Awake() { myEffect.Reset(GetComponent<engine::ParticleSystem>()); }

void BaseEffect::Init() {
    transform()->SetLocalPosition(Vector3::zero);
    transform()->SetLocalRotation(engine::Quaternion::identity);
    transform()->SetLocalScale(Vector3::one);
}

void BaseEffect::Play() {
    if (myEffect) myEffect->Play();
}

void BaseEffect::Play(Action onFinish) {
    Play();
    // The old watcher is stopped first, so its callback is dropped and cannot fire for the new
    // play.
    StopRoutine(lateCor);
    lateCor = StartRoutine(WatchFinish(std::move(onFinish)));
}

void BaseEffect::Play(Action onFinish, const Vector3& pos) {
    transform()->SetPosition(pos);
    Play(std::move(onFinish));
}

void BaseEffect::Stop() {
    if (myEffect) myEffect->Stop();
}

void BaseEffect::Emit(int count) {
    if (myEffect) myEffect->Emit(count);
}

void BaseEffect::PlayEffect(const Vector3& pos, int count) {
    transform()->SetPosition(pos);
    if (count != 0) Emit(count);
    else Play();
}

void BaseEffect::UpdateColor(const engine::Color& color) {
    if (myEffect) myEffect->main.startColor = engine::MinMaxColor(color);
}

engine::Routine BaseEffect::WatchFinish(Action onFinish) {
    // This first wait keeps onFinish from running inside Play itself; with no particle system it
    // runs one frame later.
    co_await engine::NextFrame{};
    while (myEffect && myEffect->isPlaying()) co_await engine::NextFrame{};
    if (onFinish) onFinish();
}

}  // namespace Tavrin
