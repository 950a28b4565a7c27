/*
 * Turns the zone from a routine until a body enters. The first catch switches off the collider and
 * renderer, gives the body a node on myRope, stops the routine and vibrates. Nothing here resets
 * caught, so a zone catches once.
 */
#include "game/gimmicks/AirRange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "feedback/TavrinVibration.h"
#include "game/ropes/HangTarget3D.h"

void AirRange::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("myRope", myRope);
}

void AirRange::Start() { playCor = StartRoutine(Spin()); }

engine::Routine AirRange::Spin() {
    for (;;) {
        // Scaled by frame time, so the turn doesn't depend on the frame rate: a 0.02 second frame
        // gives 0.3 degrees.
        const float angle = kSpinSpeed * engine::Time::deltaTime();
        transform()->SetLocalRotation(transform()->localRotation() * engine::Quaternion::Euler(0.0f, 0.0f, angle));
        co_await engine::NextFrame{};
    }
}

void AirRange::OnTriggerEnter(engine::Collider& other) {
    // Several colliders can enter within one step; only the first is caught.
    if (caught || other.gameObject()->tag() != "StageObject") return;
    caught = true;
    if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    // A collider without a HangTarget3D is taken as a part of its parent, which is hung instead.
    // With no parent, body is null and no node is made.
    engine::Transform* body = other.gameObject()->GetComponent<HangTarget3D>() ? other.transform()
                                                                               : other.transform()->parent();
    if (BaseRope* rope = myRope.get(); rope && body) rope->CreateNode(body);
    if (playCor) StopRoutine(playCor);
    if (auto* vibration = TavrinVibration::Instance()) vibration->Vibrate(TavrinVibration::Type::MEDIUM, 0.08f, 2);
}
