#pragma once
// The 2D physics world as game code sees it: settings, its own layer
// collision matrix (layer names are the 3D ones) and the scene queries.
//
// Queries take a layer mask and follow queriesHitTriggers (true by
// default). With queriesStartInColliders (true by default) a ray or cast
// that starts inside a collider hits it at distance 0. Box forms take the
// box's full size and an angle in degrees. *All results: overlaps sorted by
// the colliders' instance ids, casts by distance.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    Collider2D* collider = nullptr;

    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);

    static Vector2 gravity();
    static void SetGravity(const Vector2& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool start);
    static int velocityIterations();
    static void SetVelocityIterations(int iterations);
    static int positionIterations();
    static void SetPositionIterations(int iterations);
    static void ResetSettings();

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static void SyncTransforms();

    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = Infinity,
                                uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance = Infinity, uint32_t layerMask = DefaultRaycastLayers);
    static RaycastHit2D CircleCast(const Vector2& origin, float radius, const Vector2& direction,
                                   float distance = Infinity, uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(const Vector2& origin, float radius, const Vector2& direction,
                                                   float distance = Infinity,
                                                   uint32_t layerMask = DefaultRaycastLayers);
    static RaycastHit2D BoxCast(const Vector2& origin, const Vector2& size, float angle, const Vector2& direction,
                                float distance = Infinity, uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> BoxCastAll(const Vector2& origin, const Vector2& size, float angle,
                                                const Vector2& direction, float distance = Infinity,
                                                uint32_t layerMask = DefaultRaycastLayers);

    // The first (lowest instance id) collider, or null.
    static Collider2D* OverlapCircle(const Vector2& point, float radius, uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(const Vector2& point, float radius,
                                                     uint32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapBox(const Vector2& point, const Vector2& size, float angle,
                                  uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(const Vector2& point, const Vector2& size, float angle,
                                                  uint32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(const Vector2& point, uint32_t layerMask = DefaultRaycastLayers);
};

}  // namespace engine
