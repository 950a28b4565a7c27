#pragma once
// A skin shown as a prize: colour 0 of the skin as a display replica under a
// parent, at the scale the garage buttons use (× 100 for a ball skin, × 60
// for a pin skin, times the model's base scale) or at a given factor.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/skins/GroupType.h"
#include "game/skins/SkinTable.h"

class PrizeModel {
public:
    static constexpr float kBallScale = 100.0f;
    static constexpr float kPinScale = 60.0f;
    static constexpr float kTilt = -30.0f;

    // Null when the skin has no model.
    static engine::GameObject* Place(const SkinInfo& info, GroupType type, engine::Transform* parent);
    static engine::GameObject* Place(const SkinInfo& info, engine::Transform* parent, const engine::Vector3& localPos,
                                     float scaleFactor, const engine::Vector3& euler);
};
