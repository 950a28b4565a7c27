#pragma once
// A flat rope of 11 to 21 links whose count follows the hook-body distance.

#include <vector>

#include "game/ropes/FlatRope.h"

class RubberRope : public FlatRope {
public:
    using BaseRope::CreateNode;
    void CreateNode() override;
    void SpawnNode();

    const std::vector<engine::Ref<engine::Transform>>& RubberNodeList() const { return rubberNodeList; }

private:
    std::vector<engine::Ref<engine::Transform>> rubberNodeList;
};
