#pragma once
// A box that blows up when a ball or a pin strikes it at speed 2 or more: it
// knocks the pins and pushes the stage objects within half its explosion
// radius, lets go of the ropes that hold it, and disappears. The push grows
// with distance, from minExplodePower at the centre towards
// maxExplodePower at explodeRadius.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "framework/world/MapObject.h"

class StageObject;

class ExplosionBox : public Tavrin::MapObject {
public:
    static constexpr float MinImpactSpeed = 2.0f;

    ExplosionBox() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Effect, sound, vibration, rope release, deactivation.
    void Explode();
    // The counted targets (pins) within the search sphere, each once.
    std::vector<engine::Behaviour*> GetAroundTargets() const;
    std::vector<StageObject*> GetAroundStageObjects() const;

    // Power of a push along offset: grows with |offset| / explodeRadius.
    float PowerAt(const engine::Vector3& offset) const;
    float SearchRadius() const { return explodeRadius * 0.5f; }
    bool IsExploded() const { return exploded_; }

    // Designer-set.
    float explodeRadius = 5.0f;
    float minExplodePower = 15.0f;
    float maxExplodePower = 35.0f;
    bool giveStopJudgementOnExplodedStageObj = false;
    bool eraseStopJudgementOnExplodedStageObj = false;

private:
    engine::Ref<engine::Rigidbody> myRb;
    bool exploded_ = false;
};
