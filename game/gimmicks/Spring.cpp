/*
 * A contact with a tagged stage body becomes a launch here: OnCollisionEnter filters the hit and
 * hands it to the virtual Sprint, which pushes the body, squashes the coil and dips the pad. Start
 * has to record initPos before the first hit, because RestWorldPos takes the dip's starting place
 * from it.
 */
#include "game/gimmicks/Spring.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "feedback/TavrinVibration.h"

void Spring::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("springPower", springPower);
    v("springModel", springModel);
    v("initPos", initPos);
}

void Spring::Start() { initPos = transform()->position(); }

void Spring::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    engine::Rigidbody* body = collision.rigidbody();
    if (!other || !body || other->tag() != "StageObject") return;
    Sprint(body, ReflectVector(collision.relativeVelocity(), transform()->up()));
}

engine::Vector3 Spring::ReflectVector(const engine::Vector3& relativeVelocity, const engine::Vector3& up) {
    const engine::Vector3 moveDir = relativeVelocity.normalized();
    const float along = engine::Vector3::Dot(moveDir, up);
    // Taking the size of `along` turns the path towards up for either sign: with up (0, 1, 0),
    // (0.6, -0.8, 0) becomes (0.6, 0.8, 0).
    return (moveDir + up * (2.0f * (along < 0.0f ? -along : along))).normalized();
}

void Spring::Sprint(engine::Rigidbody* targetRb, const engine::Vector3& /*refrectVec*/) {
    const engine::Vector3 up = transform()->up();
    // Added once, so the body gains springPower × one physics step along up.
    if (targetRb) targetRb->AddForce(up * springPower, engine::ForceMode::Acceleration);
    if (Tavrin::MapObject* coil = springModel.get())
        coil->ChangeScale(engine::Vector3::one, {1.0f, kSquashHeight, 1.0f}, kSquashTime);
    // Both ends of the dip are measured from the rest place, so a hit during a dip does not sink
    // the pad further.
    const engine::Vector3 rest = RestWorldPos();
    MoveWorldPos(rest, rest - up, kSquashTime);
    if (auto* vibration = TavrinVibration::Instance()) vibration->Vibrate(TavrinVibration::Type::LIGHT, 3.0f, 1);
}
