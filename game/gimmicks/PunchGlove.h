#pragma once
// The glove of a puncher: while it is punching, every body it touches is
// pushed along the glove's forward axis, on each physics step of the contact.

#include "engine/physics/Collision.h"
#include "framework/world/MapObject.h"

class PunchGlove : public Tavrin::MapObject {
public:
    PunchGlove() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void OnCollisionEnter(const engine::Collision& collision) override { Push(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Push(collision); }

    void Prepare(float pushPower) { power = pushPower; }

    // Designer-set.
    float power = 0.0f;
    bool isPunch = false;

private:
    void Push(const engine::Collision& collision);
};
