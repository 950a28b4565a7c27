/*
 * Runs 3D and 2D physics queries whose shape is picked by a Form value at run time. Each query is
 * stateless: a switch on the form picks an overlap, a sweep or a ray, and the engine's answer
 * comes back as a list, a bool, a node or a number. Forms that break out of a switch fall through
 * to the code below it, which is a ray in the bool and 2D queries but no result in the 3D list
 * query. The meaning of the vector arguments changes with the form and the method, so check both
 * before passing a direction or an extent.
 */
#include "framework/math/ObjectSearcher.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics2d/Physics2D.h"

namespace Tavrin {

using engine::Physics;
using engine::Quaternion;
using engine::Physics2D;
using engine::Vector2;
using engine::Vector3;

std::optional<std::vector<engine::Collider*>> ObjectSearcher::GetObject(Form form, const Vector3& center,
                                                                        const Vector3& halfExtents,
                                                                        const Vector3& direction, uint32_t layerMask) {
    // An empty list means the shape was tested and touched nothing, while nullopt means no shape
    // was tested. Callers must check the optional before reading the list.
    switch (form) {
        case Form::Sphere: return OverlapSphere(center, halfExtents.x, layerMask);
        // For this overlap, direction holds Euler angles in degrees: (0, 90, 0) turns the box a
        // quarter turn about the y axis. It isn't a heading as in the sweeps.
        case Form::Box: return OverlapBox(center, halfExtents, direction, layerMask);
        case Form::Point: break;
    }
    return std::nullopt;
}

std::vector<engine::Collider*> ObjectSearcher::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask) {
    return Physics::OverlapSphere(center, radius, layerMask);
}

std::vector<engine::Collider*> ObjectSearcher::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                          const Vector3& direction, uint32_t layerMask) {
    return Physics::OverlapBox(center, halfExtents, Quaternion::Euler(direction), layerMask);
}

bool ObjectSearcher::HasObject(const Vector3& center, const Vector3& direction, float distance, uint32_t layerMask) {
    return Physics::Raycast(center, direction, distance, layerMask);
}

bool ObjectSearcher::HasObject(Form form, const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                               float distance, uint32_t layerMask) {
    switch (form) {
        case Form::Sphere: {
            // The overlap comes first so that a collider already touching the sphere at center
            // counts, whatever the sweep reports about its starting position. It also spares the
            // sweep when the answer is already known.
            if (Physics::CheckSphere(center, halfExtents.x, layerMask)) return true;
            engine::RaycastHit hit;
            // Only the returned bool matters here; hit is there to fill the out parameter.
            return Physics::SphereCast(center, halfExtents.x, direction, hit, distance, layerMask);
        }
        // The box goes straight to its sweep, without the separate overlap test the sphere gets.
        case Form::Box: return HasObjectInBox(center, halfExtents, direction, distance, layerMask);
        case Form::Point: break;
    }
    return HasObject(center, direction, distance, layerMask);
}

engine::Transform* ObjectSearcher::RaycastHit(Form form, const Vector3& origin, const Vector3& halfExtents,
                                              const Vector3& direction, float distance, uint32_t layerMask) {
    engine::RaycastHit hit;
    // Only Sphere uses halfExtents. A Box is probed with a thin ray, so its sweep in HasObject can
    // find a collider at the side that this method misses.
    const bool found = form == Form::Sphere
                           ? Physics::SphereCast(origin, halfExtents.x, direction, hit, distance, layerMask)
                           : Physics::Raycast(origin, direction, hit, distance, layerMask);
    // The collider is tested as well as the flag, so a hit without one gives null rather than a
    // dereference.
    return found && hit.collider ? hit.collider->transform() : nullptr;
}

bool ObjectSearcher::HasObjectInBox(const Vector3& origin, const Vector3& halfExtents, const Vector3& direction,
                                    float distance, uint32_t layerMask) {
    // Here direction is the way the box travels, and the identity rotation keeps its sides along
    // the world axes.
    return Physics::BoxCast(origin, halfExtents, direction, Quaternion::identity, distance, layerMask);
}

std::optional<std::vector<engine::Collider2D*>> ObjectSearcher::GetObjects2d(Form form, const Vector2& center,
                                                                             const Vector2& halfExtents,
                                                                             const Vector2& direction, float distance,
                                                                             float angle, uint32_t layerMask) {
    // Sphere and Box ignore direction and distance, and only Box uses angle. They return a list
    // even when it is empty, whereas a Point miss returns nullopt.
    switch (form) {
        case Form::Sphere: return Physics2D::OverlapCircleAll(center, halfExtents.x, layerMask);
        // The extents are passed on undoubled: (1, 1) describes a box 1 unit wide here, but 2
        // units wide in the 3D queries.
        case Form::Box: return Physics2D::OverlapBoxAll(center, halfExtents, angle, layerMask);
        case Form::Point: break;
    }
    const engine::RaycastHit2D hit = Physics2D::Raycast(center, direction, distance, layerMask);
    if (!hit) return std::nullopt;
    return std::vector<engine::Collider2D*>{hit.collider};
}

bool ObjectSearcher::HasObject2d(Form form, const Vector2& center, const Vector2& halfExtents,
                                 const Vector2& direction, float distance, uint32_t layerMask) {
    switch (form) {
        case Form::Sphere:
            // As in 3D, a collider already inside the circle counts before any sweep is made.
            if (Physics2D::OverlapCircle(center, halfExtents.x, layerMask)) return true;
            return static_cast<bool>(Physics2D::CircleCast(center, halfExtents.x, direction, distance, layerMask));
        case Form::Box:
            return static_cast<bool>(Physics2D::BoxCast(center, halfExtents, 0.0f, direction, distance, layerMask));
        case Form::Point: break;
    }
    return static_cast<bool>(Physics2D::Raycast(center, direction, distance, layerMask));
}

float ObjectSearcher::GetDistance(const Vector2& origin, const Vector2& direction, float maxDistance,
                                  uint32_t layerMask) {
    const engine::RaycastHit2D hit = Physics2D::Raycast(origin, direction, maxDistance, layerMask);
    // A real distance is 0 or more, so callers can test for a miss with a value below 0; 0 itself
    // is still a hit.
    return hit ? hit.distance : -1.0f;
}

Vector2 ObjectSearcher::GetPoint(const Vector2& origin, const Vector2& direction, float maxDistance,
                                 uint32_t layerMask) {
    const engine::RaycastHit2D hit = Physics2D::Raycast(origin, direction, maxDistance, layerMask);
    // A hit exactly at the world origin looks the same as a miss, so callers that must tell them
    // apart need GetDistance.
    return hit ? hit.point : Vector2::zero;
}

}  // namespace Tavrin
