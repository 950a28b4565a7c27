/*
 * Decides when a physics pin counts as knocked and how it reacts. Contacts, direct knocks, lying
 * down and leaving the frame each have their own entry, and all of them share the isCollided
 * latch, so the first to arrive reports through OnKnock and later ones return early. OnCollide and
 * Knock also push the body, switch the model's collider and play feedback; the other two just
 * count.
 */
#include "game/stages/Target3d.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "feedback/TavrinVibration.h"
#include "feedback/ThisSoundManager.h"
#include "framework/camera/CameraProvider.h"
#include "game/stages/ThisStageManager.h"

using engine::Vector3;

namespace {

// Maps a hit speed to 0..1: 17.5 gives 0.5, and 35 or more gives 1.
float PowerRate(float power) { return engine::Mathf::Clamp01(power / Target3d::FullPower); }

Vector3 TurnedBack(const Vector3& dir) { return engine::Quaternion::Euler(0.0f, -90.0f, 0.0f) * dir; }

}  // namespace

void Target3d::Fields(engine::FieldVisitor& v) {
    BaseTarget::Fields(v);
    v("isOverKnock", isOverKnock);
}

void Target3d::Awake() { model.Reset(GetComponentInChildren<TargetModel>(true)); }

engine::Rigidbody* Target3d::Body() const { return GetComponent<engine::Rigidbody>(); }

// Normalising the sum means dir sets the angle and the lerp alone sets the speed. At power 17.5 a
// normal pin gets 21.5 and an over-knock pin 45. A zero dir still yields a throw, because the
// added up and back terms remain.
Vector3 Target3d::ThrowVelocity(const Vector3& dir, float power, bool isOverKnock) {
    const float r = PowerRate(power);
    if (isOverKnock) return (dir + Vector3::up * 5.0f).normalized() * engine::Mathf::Lerp(20.0f, 70.0f, r);
    return (dir + Vector3::up + Vector3::back).normalized() * engine::Mathf::Lerp(8.0f, 35.0f, r);
}

// Power matters just for over-knock pins: 17.5 gives 1150, while a normal pin gets 1000 at any
// power. A zero dir gives no spin.
Vector3 Target3d::ThrowSpin(const Vector3& dir, float power, bool isOverKnock) {
    const float strength = isOverKnock ? engine::Mathf::Lerp(800.0f, 1500.0f, PowerRate(power)) : 1000.0f;
    return TurnedBack(dir) * strength;
}

void Target3d::OnCollisionEnter(const engine::Collision& collision) {
    if (isCollided) return;
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    const float speed = collision.relativeVelocity().magnitude();
    if (other->CompareTag("StageObject")) {
        // A slow body resting on or level with the pin does not knock it.
        if (speed < HitPower && transform()->position().y <= other->transform()->position().y) return;
        OnCollide(other->transform(), speed);
    } else if (other->CompareTag("Target")) {
        if (speed < PinHitPower) return;
        // Power 0 selects the low end of the throw range, so a pin hit by another pin leaves at 8,
        // or 20 for over-knock, however fast the contact was.
        OnCollide(other->transform(), 0.0f);
    } else if (Vector3::Dot(Vector3::up, transform()->up()) < 0.0f) {
        OnLyingDown();
    }
}

void Target3d::OnCollide(engine::Transform* other, float power) {
    if (isCollided) return;
    // Set before the effects below, so a further contact or a judge pass cannot count this pin
    // twice.
    isCollided = true;
    const Vector3 dir = other ? (transform()->position() - other->position()).normalized() : Vector3::zero;
    if (engine::Rigidbody* body = Body()) {
        body->AddForce(ThrowVelocity(dir, power, isOverKnock), engine::ForceMode::VelocityChange);
        body->AddTorque(ThrowSpin(dir, power, isOverKnock), engine::ForceMode::VelocityChange);
    }
    if (TargetModel* m = model.get()) m->OnCollide();
    PlayHitFeedback();
    OnKnock();
    if (auto* sound = ThisSoundManager::Instance())
        sound->Play(AudioClipType::Knock, Tavrin::SoundType::SE, Tavrin::SoundManager::Space::TwoD, 0, 0.6f);
}

// Unlike OnCollide, this applies direction * power as it is, with no normalising, lift or
// clamping: a unit direction at power 20 adds a velocity of 20. It plays no knock sound.
void Target3d::Knock(const Vector3& direction, float power) {
    if (isCollided) return;
    isCollided = true;
    if (engine::Rigidbody* body = Body()) {
        body->AddForce(direction * power, engine::ForceMode::VelocityChange);
        body->AddTorque(TurnedBack(direction) * 1000.0f, engine::ForceMode::VelocityChange);
    }
    if (TargetModel* m = model.get()) m->OnCollide();
    PlayHitFeedback();
    OnKnock();
}

void Target3d::OnFrameOut() {
    if (isCollided) return;
    isCollided = true;
    OnKnock();
}

void Target3d::OnLyingDown() {
    if (isCollided) return;
    isCollided = true;
    OnKnock();
}

void Target3d::OnKnock() {
    ThisStageManager* manager = ThisStageManager::Instance();
    if (Stage* stage = manager ? manager->CurrentStage() : nullptr) stage->OnKnock(1);
}

void Target3d::PlayHitFeedback() {
    if (auto* camera = Tavrin::CameraProvider::Instance()) camera->PlayAction(CameraFunctionType::SHAKE, {0.15f, 0.05f});
    if (auto* vibration = TavrinVibration::Instance()) vibration->HeavyVibrate();
}
