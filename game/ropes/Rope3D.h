#pragma once
// The game's rope: a chain of hinge-jointed links from the hook down to a
// HangTarget3D. The number of links follows the hook-body distance, the hinge
// limits follow `curve` along the chain, and the body gets one joint for
// this rope, registered under the rope object's id.

#include "engine/core/Vector2.h"
#include "game/ropes/BaseRope.h"

class LastRopePoint;

class Rope3D : public BaseRope {
public:
    void Fields(engine::FieldVisitor& v) override;

    using BaseRope::CreateNode;
    void CreateNode() override;
    void Hang() override;
    // Makes every link at once, sets the limits and hangs the body.
    virtual void SpawnNode();

    // Designer-set.
    bool isSwingInfinity = false;

protected:
    // One link at `rate` of the way from startPos (the body) to endPos (the
    // hook), tied to lastNode. distanceOfPoint is not used by 3D links.
    engine::Transform* PopNode(float rate, const engine::Vector2& startPos, const engine::Vector2& endPos, float depth,
                               float distanceOfPoint);
    // The endless-swing driver has just been added to the last link.
    virtual void OnSwingDriverAdded(LastRopePoint& /*driver*/) {}
};
