#pragma once
// Conversions between the engine's maths types and Bullet's. Internal to the
// physics library: game code never sees Bullet types.

#include <btBulletDynamicsCommon.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine::bt {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace engine::bt
