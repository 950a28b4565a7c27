#pragma once
// A flat rope of 6 or 9 points; the segment cutter splits it between two
// points, leaving the lower part in the scene but no longer joined or drawn.

#include <vector>

#include "game/ropes/FlatRope.h"

class StraightRope : public FlatRope {
public:
    using BaseRope::CreateNode;
    void CreateNode() override;
    void SplitRope(int id, float rate) override;

    const std::vector<engine::Ref<engine::Transform>>& PointList() const { return pointList; }

private:
    std::vector<engine::Ref<engine::Transform>> pointList;
};
