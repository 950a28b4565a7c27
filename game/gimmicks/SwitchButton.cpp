/*
 * Measures the drop from the current position, so presses add up.
 */
#include "game/gimmicks/SwitchButton.h"

#include "engine/core/Vector3.h"

void SwitchButton::PlayAnimation() { MoveWorldPos(MyWorldPos() + engine::Vector3::down, 0.5f); }
