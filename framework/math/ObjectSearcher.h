#pragma once
// The physics queries behind one "form" parameter. 3D box forms take half
// extents; a Box rotated by Euler angles for overlaps, unrotated for sweeps.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"

#include "engine/core/Vector2.h"

namespace engine {
class Collider;
class Collider2D;
class Transform;
}  // namespace engine

namespace Tavrin {

class ObjectSearcher {
public:
    enum class Form : int32_t { Sphere = 0, Box = 1, Point = 2 };

    // Colliders overlapping the shape (Sphere: radius halfExtents.x); Point
    // gives no list at all.
    static std::optional<std::vector<engine::Collider*>> GetObject(Form form, const engine::Vector3& center,
                                                                   const engine::Vector3& halfExtents,
                                                                   const engine::Vector3& direction,
                                                                   uint32_t layerMask);
    static std::vector<engine::Collider*> OverlapSphere(const engine::Vector3& center, float radius,
                                                        uint32_t layerMask);
    static std::vector<engine::Collider*> OverlapBox(const engine::Vector3& center, const engine::Vector3& halfExtents,
                                                     const engine::Vector3& direction, uint32_t layerMask);
    // A ray from center along direction hits within distance.
    static bool HasObject(const engine::Vector3& center, const engine::Vector3& direction, float distance,
                          uint32_t layerMask);
    // Sphere: an overlap, else the sphere's sweep; Box: the unrotated box's
    // sweep; Point: the ray.
    static bool HasObject(Form form, const engine::Vector3& center, const engine::Vector3& halfExtents,
                          const engine::Vector3& direction, float distance, uint32_t layerMask);
    // The node of the first collider hit (Sphere sweeps, the others cast a ray), or null.
    static engine::Transform* RaycastHit(Form form, const engine::Vector3& origin, const engine::Vector3& halfExtents,
                                         const engine::Vector3& direction, float distance, uint32_t layerMask);
    static bool HasObjectInBox(const engine::Vector3& origin, const engine::Vector3& halfExtents,
                               const engine::Vector3& direction, float distance, uint32_t layerMask);

    // 2D forms; their box takes the same argument as its full size.
    // Sphere: all in the circle of radius halfExtents.x; Box: all in the box
    // turned by angle; Point: the collider a ray hits within distance, as a
    // one-element list, or no list.
    static std::optional<std::vector<engine::Collider2D*>> GetObjects2d(Form form, const engine::Vector2& center,
                                                                        const engine::Vector2& halfExtents,
                                                                        const engine::Vector2& direction,
                                                                        float distance, float angle,
                                                                        uint32_t layerMask);
    // Sphere: an overlap, else the circle's sweep; Box: the unturned box's sweep; Point: the ray.
    static bool HasObject2d(Form form, const engine::Vector2& center, const engine::Vector2& halfExtents,
                            const engine::Vector2& direction, float distance, uint32_t layerMask);
    // Distance to the first 2D hit, or -1.
    static float GetDistance(const engine::Vector2& origin, const engine::Vector2& direction, float maxDistance,
                             uint32_t layerMask);
    // Point of the first 2D hit, or (0, 0).
    static engine::Vector2 GetPoint(const engine::Vector2& origin, const engine::Vector2& direction, float maxDistance,
                                    uint32_t layerMask);
};

}  // namespace Tavrin

ENGINE_ENUM_NAMES(Tavrin::ObjectSearcher::Form, {"Sphere", 0}, {"Box", 1}, {"Point", 2})
