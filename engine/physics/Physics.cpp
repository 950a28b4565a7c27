/*
 * Gives game code static access to the physics world: its settings, its layer matrix and its ray,
 * sweep and overlap queries. Setters write into the settings held by PhysicsWorld and, where the
 * world must react, notify it afterwards. A query first turns its arguments into a finite segment
 * or a Bullet shape, then builds a Query holding the world, mask and trigger rule, and hands it to
 * CastRay, Sweep or Overlap. Bullet callbacks filter in two stages, by broadphase proxy and then
 * by collider. Sweep depends on Overlap running first, since the sorted list of colliders touched
 * at the start decides which hits to drop.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::FromBt;
using bt::Pose;
using bt::ToBt;

// A default RaycastHit has no collider, so this and transform() answer null for it.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody()) return body->transform();
    return collider ? collider->transform() : nullptr;
}

// ---- settings ---------------------------------------------------------------------

namespace {
PhysicsWorld& World() { return PhysicsWorld::Get(); }
// Returns a reference, so assigning through it changes the world's own settings and not a copy.
PhysicsWorld::Settings& Settings() { return PhysicsWorld::Get().settings(); }
}  // namespace

Vector3 Physics::gravity() { return Settings().gravity; }
void Physics::SetGravity(const Vector3& g) {
    Settings().gravity = g;
    World().SettingsChanged();
}
bool Physics::queriesHitTriggers() { return Settings().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Settings().queriesHitTriggers = hit; }
int Physics::defaultSolverIterations() { return Settings().solverIterations; }
void Physics::SetDefaultSolverIterations(int iterations) {
    // Zero and negative counts become 1, so the solver is asked for at least one iteration.
    Settings().solverIterations = std::max(1, iterations);
    World().SettingsChanged();
}
int Physics::substeps() { return Settings().substeps; }
double Physics::stepSeconds() { return PhysicsWorld::stepSeconds(); }
void Physics::SetSubsteps(int substeps) { Settings().substeps = std::max(1, substeps); }
float Physics::bounceThreshold() { return Settings().bounceThreshold; }
void Physics::SetBounceThreshold(float speed) {
    // Negative speeds become 0. The argument order matters for NaN too: std::max returns its first
    // argument when the comparison fails, which gives 0.
    Settings().bounceThreshold = std::max(0.0f, speed);
    World().SettingsChanged();
}

// The whole struct is replaced, layer masks included, so both notifications are needed.
void Physics::ResetSettings() {
    Settings() = PhysicsWorld::Settings();
    World().SettingsChanged();
    World().LayerMatrixChanged();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Must come before the shifts and the array access: a layer outside 0..31 would make both
    // undefined. Such a call is silently dropped.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    uint32_t* masks = Settings().layerMasks;
    const uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    // Both rows are written so that the matrix stays symmetric. Ignoring layers 3 and 5 clears bit
    // 5 in masks[3] and bit 3 in masks[5]; with the same layer twice, both lines touch the same
    // bit.
    if (ignore) {
        masks[layer1] &= ~bit2;
        masks[layer2] &= ~bit1;
    } else {
        masks[layer1] |= bit2;
        masks[layer2] |= bit1;
    }
    World().LayerMatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !World().LayersCollide(layer1, layer2); }

uint32_t Physics::GetLayerCollisionMask(int layer) {
    // A layer outside 0..31 reports that it collides with everything instead of reading past the
    // array.
    return layer >= 0 && layer < 32 ? Settings().layerMasks[layer] : AllLayers;
}

// Works in two phases: everything is parsed and checked into `pairs` first, and the live masks are
// touched only when no error was added. That order is what keeps a half-valid section from being
// half applied.
bool Physics::ApplyProjectSettings(const nlohmann::json& settings, std::vector<std::string>& errors) {
    // The caller's list may already hold errors from other sections, so success is judged by
    // growth of the list and not by its being empty.
    const size_t before = errors.size();
    auto section = settings.find("layerCollisionMatrix");
    if (section == settings.end()) return true;
    const std::string where = "layerCollisionMatrix";
    if (!section->is_object()) {
        errors.push_back(where + ": expected {\"ignore\": [[layer, layer], ...]}");
        return false;
    }
    // Resolves one entry to a layer index, or records an error and returns -1. Only JSON integers
    // count as numbers: 12 is layer 12, while "12" is looked up as a name.
    auto layerOf = [&](const nlohmann::json& j, const std::string& path) {
        if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 32) return j.get<int>();
        if (j.is_string() && LayerMask::NameToLayer(j.get<std::string>()) >= 0)
            return LayerMask::NameToLayer(j.get<std::string>());
        errors.push_back(path + ": expected a layer name of the project settings or a number 0..31");
        return -1;
    };
    std::vector<std::pair<int, int>> pairs;
    if (auto ignore = section->find("ignore"); ignore != section->end()) {
        if (!ignore->is_array()) {
            errors.push_back(where + ".ignore: expected a list of [layer, layer] pairs");
        } else {
            for (size_t i = 0; i < ignore->size(); ++i) {
                const std::string path = where + ".ignore[" + std::to_string(i) + "]";
                const nlohmann::json& pair = (*ignore)[i];
                if (!pair.is_array() || pair.size() != 2) {
                    errors.push_back(path + ": expected [layer, layer]");
                    // Carries on after a bad pair so that one call reports every faulty entry,
                    // each with its index in the path.
                    continue;
                }
                // Both sides are resolved before either is tested, so a pair with two bad layers
                // yields two errors.
                const int a = layerOf(pair[0], path + "[0]");
                const int b = layerOf(pair[1], path + "[1]");
                if (a >= 0 && b >= 0) pairs.emplace_back(a, b);
            }
        }
    }
    // Unknown keys are errors, so a misspelt "ignore" fails loudly instead of leaving all layers
    // colliding.
    for (auto it = section->begin(); it != section->end(); ++it)
        if (it.key() != "ignore") errors.push_back(where + "." + it.key() + ": unknown setting");
    if (errors.size() != before) return false;
    // The section replaces the matrix and does not add to it. Pairs ignored earlier through
    // IgnoreLayerCollision() collide again unless listed, and an empty object resets every layer
    // to collide with every layer.
    std::fill(std::begin(Settings().layerMasks), std::end(Settings().layerMasks), AllLayers);
    for (auto [a, b] : pairs) {
        // Clears the bit in both rows, as IgnoreLayerCollision() does, but notifies the world once
        // after the loop instead of once per pair.
        Settings().layerMasks[a] &= ~(1u << b);
        Settings().layerMasks[b] &= ~(1u << a);
    }
    World().LayerMatrixChanged();
    return true;
}

void Physics::SyncTransforms() { World().Sync(); }

void Physics::RestartWorld() { World().RequestRestart(); }

// ---- queries ------------------------------------------------------------------------

namespace {

// Far enough for any stage; keeps "infinite" rays finite for the broadphase.
constexpr float kMaxQueryDistance = 1.0e5f;

// Context shared by the callbacks of one query, with the trigger rule already resolved to a plain
// bool. Members are initialized in declaration order, so `world` must stay first: `bt` and
// `triggers` are computed from it.
struct Query {
    PhysicsWorld& world;
    btCollisionWorld* bt;
    uint32_t mask;
    bool triggers;

    Query(uint32_t layerMask, QueryTriggerInteraction rule)
        : world(PhysicsWorld::Get()), bt(world.collisionWorld()), mask(layerMask),
          triggers(world.HitTriggers(static_cast<int>(rule))) {}

    // Coarse filter that reads the proxy's filter group as layer bits, letting Bullet skip whole
    // objects before the exact shape test. One object can hold several colliders, so the callbacks
    // still ask Sees() about the particular collider that was hit.
    bool ProxyInMask(const btBroadphaseProxy* proxy) const {
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
    }
};

// Orders by id and not by address, so results do not depend on where objects were allocated.
// Overlap() sorts with it and Sweep() searches with it; the two must use the same ordering.
bool ByInstanceId(const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); }

// Every collider overlapping `shape` at `pose` (sorted, without repeats).
void Overlap(const Query& q, btCollisionShape& shape, const btTransform& pose, std::vector<Collider*>& out) {
    // A temporary object that is never added to the world. It only borrows `shape`, which has to
    // outlive the contactTest() call.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    struct Callback : btCollisionWorld::ContactResultCallback {
        const Query& q;
        std::vector<Collider*>& out;
        Callback(const Query& query, std::vector<Collider*>& o) : q(query), out(o) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return q.ProxyInMask(proxy); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Bullet can also report points where the shapes are close but still apart, with a
            // positive distance. Exactly touching, at distance 0, counts as an overlap.
            if (cp.getDistance() > 0.0f) return 0;
            // The probe's shape carries no collider; the other side's does.
            const auto* c0 = static_cast<Collider*>(w0->getCollisionShape()->getUserPointer());
            const auto* c1 = static_cast<Collider*>(w1->getCollisionShape()->getUserPointer());
            Collider* c = const_cast<Collider*>(c0 ? c0 : c1);
            // Runs once per contact point, so a box resting on several points is pushed several
            // times; the sort and unique after the test remove the repeats.
            if (c && q.world.Sees(c, q.mask, q.triggers)) out.push_back(c);
            return 0;
        }
    } callback(q, out);
    q.bt->contactTest(&probe, callback);
    // Sorting has to come first, because std::unique only drops neighbouring duplicates. The id
    // order also serves the binary search in Sweep().
    std::sort(out.begin(), out.end(), ByInstanceId);
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Tells whether a point lies strictly inside a collider; CastRay() uses it to drop colliders the
// ray starts in. A collider without a shape, or with a non-convex one, never contains a point. The
// convexity test also guards the static_cast below it.
bool ContainsPoint(const Query& q, const Collider* c, const btVector3& point) {
    const btCollisionShape* shape = PhysicsWorld::ShapeOf(c);
    if (!shape || !shape->isConvex()) return false;
    btTransform pose;
    q.world.ShapePose(c, pose);
    btGjkEpaSolver2::sResults results;
    // The 0 is the radius of the tested sphere, which reduces it to a point. The signed distance
    // is negative inside the shape.
    return btGjkEpaSolver2::SignedDistance(point, 0.0f, static_cast<const btConvexShape*>(shape), pose, results) < 0.0f;
}

// A finite segment. Bullet reports hits as fractions of from..to, and `length` turns them back
// into distances: fraction 0.25 on a length of 40 is 10 units.
struct Ray {
    btVector3 from, to;
    float length;
};

// Accepts a direction of any length. Returns false, leaving `ray` unfilled, when the direction
// normalizes to zero or the distance is not positive, so callers must stop there.
bool MakeRay(const Vector3& origin, const Vector3& direction, float maxDistance, Ray& ray) {
    const Vector3 d = direction.normalized();
    // Written as !(x > 0) so that a NaN distance is rejected too.
    if (d == Vector3::zero || !(maxDistance > 0.0f)) return false;
    // The default infinite distance becomes 1.0e5 here; otherwise the end point and every fraction
    // would be meaningless. A hit at fraction 0.0002 of such a ray is about 20 units away.
    ray.length = std::min(maxDistance, kMaxQueryDistance);
    ray.from = ToBt(origin);
    ray.to = ToBt(origin + d * ray.length);
    return true;
}

// Hits along a ray: all of them into `all`, or else the closest into
// `closest` (no allocation: rays are cast every frame).
bool CastRay(const Query& q, const Ray& ray, std::vector<RaycastHit>* all, RaycastHit* closest) {
    // The value addSingleResult() returns becomes the limit for the rest of the test. Returning
    // the unchanged m_closestHitFraction keeps the ray at its present reach; returning the hit's
    // own fraction shortens it, so that farther objects can be skipped.
    struct Callback : btCollisionWorld::RayResultCallback {
        const Query& q;
        const Ray& ray;
        std::vector<RaycastHit>* all;
        RaycastHit* closest;
        bool found = false;
        Callback(const Query& query, const Ray& r, std::vector<RaycastHit>* a, RaycastHit* c)
            : q(query), ray(r), all(a), closest(c) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return q.ProxyInMask(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a child of a compound shape Bullet puts the child's index in m_triangleIndex.
            // Without local shape info, -1 is passed instead.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = q.world.ColliderOf(r.m_collisionObject, child);
            // Filtered colliders must not shorten the ray, or an unseen trigger would hide the
            // wall behind it.
            if (!c || !q.world.Sees(c, q.mask, q.triggers)) return m_closestHitFraction;
            if (ContainsPoint(q, c, ray.from)) return m_closestHitFraction;  // started inside
            const float fraction = r.m_hitFraction;
            RaycastHit hit;
            hit.point = FromBt(ray.from.lerp(ray.to, fraction));
            // Bullet says per hit whether the normal is already in world space; if not, the
            // object's rotation is applied. Translation plays no part in a direction.
            const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            hit.normal = FromBt(n.normalized());
            hit.distance = fraction * ray.length;
            hit.collider = c;
            m_collisionObject = r.m_collisionObject;
            // Collecting leaves the limit untouched, so colliders behind this one are still
            // reported. The order is arbitrary until RaycastAll() sorts the list.
            if (all) {
                all->push_back(hit);
                return m_closestHitFraction;
            }
            // On equal fractions the lower instance id wins, so the answer does not depend on the
            // order in which Bullet visits objects: ids 12 and 7 both at 0.5 give 7 either way.
            // `found` is tested first because closest->collider is null until a hit is stored.
            if (!found || fraction < m_closestHitFraction ||
                (fraction == m_closestHitFraction && c->GetInstanceID() < closest->collider->GetInstanceID()))
                *closest = hit;
            found = true;
            m_closestHitFraction = fraction;
            return fraction;
        }
    } callback(q, ray, all, closest);
    q.bt->rayTest(ray.from, ray.to, callback);
    // Meaningful for closest-hit calls only. The collecting path returns before `found` is set, so
    // RaycastAll() goes by the list.
    return callback.found;
}

// Sweeps `shape` (held at `rotation`) along a ray; colliders it overlaps at
// the start are not hits.
void Sweep(const Query& q, btConvexShape& shape, const btQuaternion& rotation, const Ray& ray, bool all,
           std::vector<RaycastHit>& out) {
    std::vector<Collider*> inside;
    // Uses the same shape and start pose as the sweep, so the list holds exactly the colliders to
    // leave out. It arrives sorted by id, as the binary search in the callback requires.
    Overlap(q, shape, btTransform(rotation, ray.from), inside);
    struct Callback : btCollisionWorld::ConvexResultCallback {
        const Query& q;
        const Ray& ray;
        bool all;
        const std::vector<Collider*>& inside;
        std::vector<RaycastHit>& out;
        Callback(const Query& query, const Ray& r, bool a, const std::vector<Collider*>& in, std::vector<RaycastHit>& o)
            : q(query), ray(r), all(a), inside(in), out(o) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return q.ProxyInMask(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = q.world.ColliderOf(r.m_hitCollisionObject, child);
            if (!c || !q.world.Sees(c, q.mask, q.triggers)) return m_closestHitFraction;
            // Leaves the limit unchanged, so a collider touched at the start does not block the
            // sweep from reaching others.
            if (std::binary_search(inside.begin(), inside.end(), c, ByInstanceId)) return m_closestHitFraction;
            const float fraction = r.m_hitFraction;
            RaycastHit hit;
            // In a convex sweep Bullet gives this point in world space despite its name, so unlike
            // the normal it needs no conversion.
            hit.point = FromBt(r.m_hitPointLocal);
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            hit.normal = FromBt(n.normalized());
            hit.distance = fraction * ray.length;
            hit.collider = c;
            if (all) {
                // One entry per collider, its first contact.
                for (RaycastHit& h : out) {
                    // One collider can report several contacts, and not necessarily nearest first,
                    // so a later but nearer one replaces the stored entry.
                    if (h.collider == c) {
                        if (hit.distance < h.distance) h = hit;
                        return m_closestHitFraction;
                    }
                }
                out.push_back(hit);
                return m_closestHitFraction;
            }
            // In closest-hit mode `out` never grows past one entry, and out[0] plays the part
            // `closest` has in CastRay(), with the same tie rule.
            if (out.empty()) out.push_back(hit);
            else if (fraction < m_closestHitFraction ||
                     (fraction == m_closestHitFraction && c->GetInstanceID() < out[0].collider->GetInstanceID()))
                out[0] = hit;
            m_closestHitFraction = fraction;
            return fraction;
        }
    } callback(q, ray, all, inside, out);
    // Both poses share one rotation, so the shape slides without turning. The final 0 allows no
    // penetration before a hit counts.
    q.bt->convexSweepTest(&shape, btTransform(rotation, ray.from), btTransform(rotation, ray.to), callback, 0.0f);
}

void SortByDistance(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // Equal distances fall back to the instance id, which gives tied hits a repeatable order.
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
}

// Signs are dropped as well: (2, 0, -1) becomes (2, 0.0001, 1).
btVector3 HalfExtents(const Vector3& h) {
    // Flat boxes are allowed; the narrow phase wants a sliver of thickness.
    return {std::max(std::fabs(h.x), 1e-4f), std::max(std::fabs(h.y), 1e-4f), std::max(std::fabs(h.z), 1e-4f)};
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return false;
    const Query q(layerMask, triggers);
    // Goes through a local so that the caller's `hit` is left as it was when nothing is struck.
    RaycastHit closest;
    if (!CastRay(q, ray, nullptr, &closest)) return false;
    hit = closest;
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return hits;
    const Query q(layerMask, triggers);
    CastRay(q, ray, &hits, nullptr);
    SortByDistance(hits);
    return hits;
}

// hit.distance is how far the centre travels, not the distance to hit.point. A sphere of radius 1
// sent straight at a wall 10 units away reports 9. `hit` is written only on success.
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return false;
    const Query q(layerMask, triggers);
    // A zero or negative radius is raised to 0.0001, so the cast acts almost like a ray.
    btSphereShape sphere(std::max(radius, 1e-4f));
    std::vector<RaycastHit> hits;
    Sweep(q, sphere, btQuaternion::getIdentity(), ray, false, hits);
    if (hits.empty()) return false;
    hit = hits[0];
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return hits;
    const Query q(layerMask, triggers);
    btSphereShape sphere(std::max(radius, 1e-4f));
    Sweep(q, sphere, btQuaternion::getIdentity(), ray, true, hits);
    SortByDistance(hits);
    return hits;
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      const Quaternion& orientation, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask, triggers);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    Ray ray;
    if (!MakeRay(center, direction, maxDistance, ray)) return false;
    const Query q(layerMask, triggers);
    btBoxShape box(HalfExtents(halfExtents));
    std::vector<RaycastHit> hits;
    // The orientation is normalized because a rotation needs a unit quaternion; callers may pass
    // one that has drifted from unit length.
    Sweep(q, box, ToBt(orientation.normalized()), ray, false, hits);
    if (hits.empty()) return false;
    hit = hits[0];
    return true;
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Ray ray;
    if (!MakeRay(center, direction, maxDistance, ray)) return hits;
    const Query q(layerMask, triggers);
    btBoxShape box(HalfExtents(halfExtents));
    // Passing true makes Sweep() keep one entry per collider, in no useful order, hence the sort
    // that follows.
    Sweep(q, box, ToBt(orientation.normalized()), ray, true, hits);
    SortByDistance(hits);
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // Negative and NaN radii find nothing. Zero passes and is raised to 0.00001, which makes it
    // practically a point test.
    if (!(radius >= 0.0f)) return out;
    const Query q(layerMask, triggers);
    btSphereShape sphere(std::max(radius, 1e-5f));
    Overlap(q, sphere, Pose(position, Quaternion::identity), out);
    return out;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    const Query q(layerMask, triggers);
    btBoxShape box(HalfExtents(halfExtents));
    Overlap(q, box, Pose(center, orientation.normalized()), out);
    return out;
}

// point0 and point1 are the centres of the two end spheres, since Bullet's capsule height leaves
// out the caps. Points (0,0,0) and (0,2,0) with radius 0.5 give height 2, centre (0,1,0) and a
// total length of 3.
std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    const Query q(layerMask, triggers);
    const Vector3 axis = point1 - point0;
    const float length = axis.magnitude();
    btCapsuleShape capsule(std::max(radius, 1e-5f), length);
    // Bullet's capsule stands along Y, so up is turned onto the axis. Coinciding points leave no
    // axis to turn to; the shape is then a sphere and identity will do.
    const Quaternion rotation = length > 0.0f ? Quaternion::FromToRotation(Vector3::up, axis) : Quaternion::identity;
    Overlap(q, capsule, Pose((point0 + point1) * 0.5f, rotation), out);
    return out;
}

// Runs OverlapSphere(), which builds a vector, and copies what fits. With more matches than room,
// those with the lowest instance ids are kept; slots past the returned count are not written.
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
    const std::vector<Collider*> found = OverlapSphere(position, radius, layerMask, triggers);
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, uint32_t layerMask, QueryTriggerInteraction triggers) {
    const std::vector<Collider*> found = OverlapBox(center, halfExtents, orientation, layerMask, triggers);
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

// Performs the full overlap and only asks whether it is empty. The default mask is narrower than
// OverlapSphere()'s: it leaves out the ignore-raycast layer, so with defaults the two can
// disagree.
bool Physics::CheckSphere(const Vector3& position, float radius, uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       uint32_t layerMask, QueryTriggerInteraction triggers) {
    return !OverlapBox(center, halfExtents, orientation, layerMask, triggers).empty();
}

}  // namespace engine
