#pragma once
// A box that breaks when a ball strikes it at breakPower or faster: its
// colliders go off and its pieces (its direct children) fly apart as debris.
// It breaks once; with its colliders off, later hits do nothing.

#include "engine/core/Routine.h"
#include "engine/physics/Collision.h"
#include "framework/world/MapObject.h"

class WoodenBox : public Tavrin::MapObject {
public:
    static constexpr float PieceExplosionForce = 50.0f;
    static constexpr float PieceExplosionRadius = 2.0f;
    static constexpr float PieceUpwardsModifier = 4.0f;
    static constexpr float LateActionDelay = 3.0f;

    WoodenBox() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void OnCollisionEnter(const engine::Collision& collision) override { OnCollision(collision); }

    virtual void OnCollision(const engine::Collision& collision);

    void Break();
    void PlayEffect();
    engine::Routine LateAction();
    bool IsBroken() const { return isBroken_; }

    // Designer-set.
    float breakPower = 2.0f;

protected:
    // A ball's hit: tagged "StageObject" and carrying a body.
    static bool IsBreaker(const engine::Collision& collision);

private:
    bool isBroken_ = false;
};
