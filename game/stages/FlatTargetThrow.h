#pragma once
// The throw shared by the flat targets: an impulse away from the hitter of
// 13..16 and a spin of 15..21 (whole numbers at random), scaled by the hit's
// power rate, with the camera shake and heavy vibration of every pin hit.

#include "engine/core/Transform.h"

namespace FlatTargetThrow {

// The trigger collider of the model below target (its 2D collider), made at start.
void MakeModelTrigger(engine::Transform* model);
void Throw(engine::Transform* target, engine::Transform* other, float rate);

}  // namespace FlatTargetThrow
