#pragma once
// A rope whose upper end floats: the balloon object is a rigid body carrying
// a balloon model where a rope carries its hook, with a chain of links down
// to a HangTarget3D. Every physics step an upward force cancels the weight of
// the balloon, of every entry of its node list and so of the hanging body,
// plus a small extra lift: tempPower before the stage is live (0 hovers),
// floatPower after Active(). A cut leaves only the links above it in the
// list, so the freed balloon flies off.
//
// Life: created (model placed) -> chain built at start, body hung ->
// hovering -> Active(): rising -> cut: the upper chain stays with the balloon.

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/ropes/BaseRope.h"
#include "game/ropes/IBaseGimmick.h"

class Balloon : public BaseRope, public IBaseGimmick {
public:
    Balloon();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // The balloon model at the balloon's origin, unscaled.
    void SpawnHook() override;
    // Hangs hangTargetTrans on the last link in place of the list's last
    // entry. Before the chain exists it builds the chain instead once the
    // balloon has started (until then its start builds it).
    void CreateNode() override;
    // Moves the load: releases this balloon's joint on the old body only.
    void CreateNode(engine::Transform* hangTarget) override;
    void Hang() override;

    void Active() override { isActive = true; }
    void FinishGimmick() override {}

    // Builds the chain at once: addNodePoint + ceil(d / 1.4) links, hinges
    // free, the first link tied to the balloon's body.
    void PrepareRope();
    // (0, weight of the node list's bodies and of the balloon, 0), newtons.
    engine::Vector3 GetPower() const;
    // The lift of one physics step, as a continuous force.
    void Float(float interval);

    bool IsActive() const { return isActive; }
    engine::Rigidbody* MyRb() const { return myRb.get(); }

    // Designer-set.
    float floatPower = 9.81f;
    float tempPower = 0.0f;

protected:
    engine::Transform* PopNode(float rate, const engine::Vector2& startPos, const engine::Vector2& endPos,
                               float depth);

    engine::Ref<engine::Rigidbody> myRb;
    float gravity = 0.0f;  // |gravity y| when the balloon was made
    bool isActive = false;

private:
    bool started_ = false;
};
