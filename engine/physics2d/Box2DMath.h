#pragma once
// Conversions between the engine's maths types and Box2D's. Internal to the
// 2D physics library.

#include <box2d/box2d.h>

#include "engine/core/Vector2.h"

namespace engine::b2 {

inline b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace engine::b2
