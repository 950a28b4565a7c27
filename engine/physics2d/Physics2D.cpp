/*
 * Forwards settings to the physics world and answers scene queries from its Box2D fixtures. A
 * query copies its filter rules into Query, collects candidate fixtures, drops those Seen rejects
 * and tests the rest exactly. Overlaps run through Overlap, rays through CastRay and moving shapes
 * through CastShape. One collider can turn up several times during a search, so SortUnique and
 * Keep reduce the results to one entry per collider, with instance ids settling the order of
 * equals.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

using b2::FromB2;
using b2::ToB2;

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// The body's transform comes first, so a hit on a collider attached to a body on another object
// reports the body's object.
Transform* RaycastHit2D::transform() const {
    if (Rigidbody2D* body = rigidbody()) return body->transform();
    return collider ? collider->transform() : nullptr;
}

namespace {
PhysicsWorld2D& World() { return PhysicsWorld2D::Get(); }
PhysicsWorld2D::Settings& Settings() { return PhysicsWorld2D::Get().settings(); }
}  // namespace

Vector2 Physics2D::gravity() { return Settings().gravity; }
void Physics2D::SetGravity(const Vector2& g) {
    // The world is notified after the store. The two query flags need no such call, because each
    // Query reads them afresh.
    Settings().gravity = g;
    World().SettingsChanged();
}
bool Physics2D::queriesHitTriggers() { return Settings().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { Settings().queriesHitTriggers = hit; }
bool Physics2D::queriesStartInColliders() { return Settings().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool start) { Settings().queriesStartInColliders = start; }
int Physics2D::velocityIterations() { return Settings().velocityIterations; }
// The solver gets at least one iteration: 0 or a negative count becomes 1.
void Physics2D::SetVelocityIterations(int iterations) { Settings().velocityIterations = std::max(1, iterations); }
int Physics2D::positionIterations() { return Settings().positionIterations; }
void Physics2D::SetPositionIterations(int iterations) { Settings().positionIterations = std::max(1, iterations); }

void Physics2D::ResetSettings() {
    // The layer masks are part of Settings and are reset with it, hence both notifications below.
    Settings() = PhysicsWorld2D::Settings();
    World().SettingsChanged();
    World().LayerMatrixChanged();
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Pairs outside 0 to 31 are ignored; shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    uint32_t* masks = Settings().layerMasks;
    if (ignore) {
        // Both rows change so that the matrix stays symmetric: ignoring 3 and 5 clears bit 5 of
        // masks[3] and bit 3 of masks[5].
        masks[layer1] &= ~(1u << layer2);
        masks[layer2] &= ~(1u << layer1);
    } else {
        masks[layer1] |= 1u << layer2;
        masks[layer2] |= 1u << layer1;
    }
    World().LayerMatrixChanged();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) { return !World().LayersCollide(layer1, layer2); }

void Physics2D::SyncTransforms() { World().Sync(); }

// ---- queries ---------------------------------------------------------------------------

namespace {

// Replaces an infinite distance. The end point must be finite: infinity times a zero direction
// component would be NaN.
constexpr float kMaxQueryDistance = 1.0e5f;

// The world and the filter rules of a single query. The flags are copied at construction, so the
// whole search runs under the same rules.
struct Query {
    PhysicsWorld2D& world;
    b2World* b2;
    uint32_t mask;
    bool triggers;
    bool startInColliders;

    explicit Query(uint32_t layerMask)
        : world(PhysicsWorld2D::Get()), b2(world.world()), mask(layerMask), triggers(Settings().queriesHitTriggers),
          startInColliders(Settings().queriesStartInColliders) {}

    // Gives the fixture's collider, or null when it has none or the mask or trigger rule excludes
    // it; callers need just the one null test.
    Collider2D* Seen(const b2Fixture* fixture) const {
        Collider2D* c = PhysicsWorld2D::ColliderOf(fixture);
        return c && world.Sees(c, mask, triggers) ? c : nullptr;
    }

    template <class Fn>
    void ForEachFixture(const b2AABB& box, Fn&& fn) const {
        // Adapts a callable to Box2D's callback interface. Box2D pads the boxes in its tree, so
        // the fixtures passed to fn are candidates and callers must test the exact shape
        // themselves.
        struct Callback : b2QueryCallback {
            Fn& fn;
            explicit Callback(Fn& f) : fn(f) {}
            bool ReportFixture(b2Fixture* fixture) override {
                fn(fixture);
                // True continues the search; false would end it at the first candidate.
                return true;
            }
        } callback(fn);
        b2->QueryAABB(&callback, box);
    }
};

// Instance ids order the results, as pointer order could differ from run to run.
bool ById(const Collider2D* a, const Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); }

// Sorting places duplicates side by side, as std::unique requires: ids 7, 3, 7 become 3, 7.
// CastRay's binary search relies on this order too.
void SortUnique(std::vector<Collider2D*>& colliders) {
    std::sort(colliders.begin(), colliders.end(), ById);
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
}

// Tests each child of the fixture, since a chain shape has one per edge. Of the query shape just
// child 0 is tested, which is all a circle or box has.
bool Overlaps(const b2Shape& shape, const b2Transform& xf, const b2Fixture* fixture) {
    for (int32 i = 0; i < fixture->GetShape()->GetChildCount(); ++i)
        if (b2TestOverlap(&shape, 0, fixture->GetShape(), i, xf, fixture->GetBody()->GetTransform())) return true;
    return false;
}

std::vector<Collider2D*> Overlap(const Query& q, const b2Shape& shape, const b2Transform& xf) {
    std::vector<Collider2D*> out;
    b2AABB box;
    // The bounds narrow the search cheaply; Overlaps then decides on the true shapes.
    shape.ComputeAABB(&box, xf, 0);
    q.ForEachFixture(box, [&](b2Fixture* fixture) {
        if (Collider2D* c = q.Seen(fixture); c && Overlaps(shape, xf, fixture)) out.push_back(c);
    });
    SortUnique(out);
    return out;
}

b2PolygonShape QueryBox(const Vector2& size) {
    b2PolygonShape box;
    // SetAsBox takes half extents, so size (4, 2) passes 2 and 1. A negative size counts as its
    // absolute value, and the floor keeps a zero size from collapsing the box to a line or point.
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f), b2Vec2(0, 0),
                 0.0f);
    box.m_radius = 0.0f;  // exact: no skin on query shapes
    return box;
}

b2CircleShape QueryCircle(float radius) {
    b2CircleShape circle;
    // A zero or negative radius becomes a tiny circle.
    circle.m_radius = std::max(radius, 1e-4f);
    return circle;
}

struct Cast {
    Vector2 origin, dir;
    float length;
};

// Validates and normalizes the input; false means that there is nothing to cast. With a unit dir,
// fraction times length is a world distance: direction (3, 4) and distance 10 give dir (0.6, 0.8)
// and length 10.
bool MakeCast(const Vector2& origin, const Vector2& direction, float distance, Cast& cast) {
    const Vector2 d = direction.normalized();
    // Written as !(distance > 0) so that NaN is rejected along with zero and negative distances.
    if (d == Vector2::zero || !(distance > 0.0f)) return false;
    cast = {origin, d, std::min(distance, kMaxQueryDistance)};
    return true;
}

void SortByDistance(std::vector<RaycastHit2D>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Equal distances are common at 0, when a cast starts inside several colliders; the id
        // then fixes their order.
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
}

// Merges a hit into the results. With `all`, each collider keeps its nearest hit, so 5 followed by
// 3 on the same collider leaves 3. Otherwise `out` holds at most one entry, the nearest overall,
// with the lower instance id winning a tie.
void Keep(std::vector<RaycastHit2D>& out, bool all, const RaycastHit2D& hit) {
    if (all) {
        for (RaycastHit2D& h : out) {
            if (h.collider == hit.collider) {
                if (hit.distance < h.distance) h = hit;
                return;
            }
        }
        out.push_back(hit);
        return;
    }
    if (out.empty()) out.push_back(hit);
    else if (hit.distance < out[0].distance ||
             (hit.distance == out[0].distance && hit.collider->GetInstanceID() < out[0].collider->GetInstanceID()))
        out[0] = hit;
}

// Builds the hit for a cast that begins inside a collider. No surface was crossed, so the normal
// faces back along the cast, while distance and fraction keep their default 0.
RaycastHit2D AtStart(const Cast& cast, Collider2D* c) {
    RaycastHit2D hit;
    hit.point = cast.origin;
    hit.normal = -cast.dir;
    hit.collider = c;
    return hit;
}

std::vector<RaycastHit2D> CastRay(const Query& q, const Cast& cast, bool all) {
    std::vector<RaycastHit2D> out;
    std::vector<Collider2D*> inside;
    // Box2D's ray cast does not report a circle or polygon that contains the ray's start, so those
    // are found by a point test beforehand.
    if (q.startInColliders) {
        b2AABB box;
        box.lowerBound = ToB2(cast.origin) - b2Vec2(1e-4f, 1e-4f);
        box.upperBound = ToB2(cast.origin) + b2Vec2(1e-4f, 1e-4f);
        q.ForEachFixture(box, [&](b2Fixture* fixture) {
            if (Collider2D* c = q.Seen(fixture); c && fixture->TestPoint(ToB2(cast.origin))) inside.push_back(c);
        });
        SortUnique(inside);
        for (Collider2D* c : inside) Keep(out, all, AtStart(cast, c));
        // Nothing can be nearer than 0, so a single-hit query can stop here with the lowest id
        // among the colliders around the origin.
        if (!all && !out.empty()) return out;
    }
    struct Callback : b2RayCastCallback {
        const Query& q;
        const Cast& cast;
        bool all;
        const std::vector<Collider2D*>& inside;
        std::vector<RaycastHit2D>& out;
        Callback(const Query& query, const Cast& c, bool a, const std::vector<Collider2D*>& in,
                 std::vector<RaycastHit2D>& o)
            : q(query), cast(c), all(a), inside(in), out(o) {}
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = q.Seen(fixture);
            // Returning -1 makes Box2D skip this fixture and leave the ray's length alone.
            // Colliders already reported at distance 0 are skipped; the search needs `inside`
            // sorted by ById.
            if (!c || std::binary_search(inside.begin(), inside.end(), c, ById)) return -1.0f;
            RaycastHit2D hit;
            hit.point = FromB2(point);
            hit.normal = FromB2(normal);
            hit.fraction = fraction;
            hit.distance = fraction * cast.length;
            hit.collider = c;
            Keep(out, all, hit);
            // The return value clips the ray. Returning the fraction limits the rest of the search
            // to nearer hits: 0.5 on a length of 10 leaves 5. Returning 1 keeps the full length,
            // so that farther colliders are found too.
            return all ? 1.0f : fraction;
        }
    } callback(q, cast, all, inside, out);
    q.b2->RayCast(&callback, ToB2(cast.origin), ToB2(cast.origin + cast.dir * cast.length));
    return out;
}

std::vector<RaycastHit2D> CastShape(const Query& q, const b2Shape& shape, float angle, const Cast& cast, bool all) {
    std::vector<RaycastHit2D> out;
    const b2Transform start(ToB2(cast.origin), b2Rot(angle * Mathf::Deg2Rad));
    const b2Transform end(ToB2(cast.origin + cast.dir * cast.length), start.q);
    b2AABB box, last;
    shape.ComputeAABB(&box, start, 0);
    shape.ComputeAABB(&last, end, 0);
    // The shape does not rotate on its way, so the union of its start and end bounds covers the
    // whole sweep: a box 1 wide going from x = 0 to 10 searches -0.5 to 10.5.
    box.Combine(last);
    b2DistanceProxy proxy;
    proxy.Set(&shape, 0);
    q.ForEachFixture(box, [&](b2Fixture* fixture) {
        Collider2D* c = q.Seen(fixture);
        if (!c) return;
        // A starting overlap is settled before the sweep: the fixture counts as a hit at distance
        // 0 or, with queriesStartInColliders off, is passed over entirely.
        if (Overlaps(shape, start, fixture)) {
            if (q.startInColliders) Keep(out, all, AtStart(cast, c));
            return;
        }
        for (int32 i = 0; i < fixture->GetShape()->GetChildCount(); ++i) {
            // The fixture rests as shape A while the query shape moves as B by the full cast
            // vector, which makes lambda the fraction of the cast travelled. Keep picks the
            // nearest among several children.
            b2ShapeCastInput input;
            input.proxyA.Set(fixture->GetShape(), i);
            input.proxyB = proxy;
            input.transformA = fixture->GetBody()->GetTransform();
            input.transformB = start;
            input.translationB = ToB2(cast.dir * cast.length);
            b2ShapeCastOutput output;
            if (!b2ShapeCast(&output, &input)) continue;
            RaycastHit2D hit;
            hit.point = FromB2(output.point);
            hit.normal = FromB2(output.normal);
            hit.fraction = output.lambda;
            hit.distance = output.lambda * cast.length;
            hit.collider = c;
            Keep(out, all, hit);
        }
    });
    return out;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, uint32_t layerMask) {
    Cast cast;
    if (!MakeCast(origin, direction, distance, cast)) return {};
    const auto hits = CastRay(Query(layerMask), cast, false);
    // Without `all` there is at most one hit. A default RaycastHit2D has a null collider and tests
    // false, so a miss and an invalid cast look alike to the caller.
    return hits.empty() ? RaycastHit2D{} : hits[0];
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                uint32_t layerMask) {
    Cast cast;
    if (!MakeCast(origin, direction, distance, cast)) return {};
    auto hits = CastRay(Query(layerMask), cast, true);
    // Hits arrive in the order the search finds them, so they are sorted at the end.
    SortByDistance(hits);
    return hits;
}

RaycastHit2D Physics2D::CircleCast(const Vector2& origin, float radius, const Vector2& direction, float distance,
                                   uint32_t layerMask) {
    Cast cast;
    if (!MakeCast(origin, direction, distance, cast)) return {};
    const b2CircleShape circle = QueryCircle(radius);
    // A circle looks the same at any angle, so 0 will do.
    const auto hits = CastShape(Query(layerMask), circle, 0.0f, cast, false);
    return hits.empty() ? RaycastHit2D{} : hits[0];
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(const Vector2& origin, float radius, const Vector2& direction,
                                                   float distance, uint32_t layerMask) {
    Cast cast;
    if (!MakeCast(origin, direction, distance, cast)) return {};
    const b2CircleShape circle = QueryCircle(radius);
    auto hits = CastShape(Query(layerMask), circle, 0.0f, cast, true);
    SortByDistance(hits);
    return hits;
}

RaycastHit2D Physics2D::BoxCast(const Vector2& origin, const Vector2& size, float angle, const Vector2& direction,
                                float distance, uint32_t layerMask) {
    Cast cast;
    if (!MakeCast(origin, direction, distance, cast)) return {};
    const b2PolygonShape box = QueryBox(size);
    // The angle is passed on in degrees; CastShape converts it.
    const auto hits = CastShape(Query(layerMask), box, angle, cast, false);
    return hits.empty() ? RaycastHit2D{} : hits[0];
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(const Vector2& origin, const Vector2& size, float angle,
                                                const Vector2& direction, float distance, uint32_t layerMask) {
    Cast cast;
    if (!MakeCast(origin, direction, distance, cast)) return {};
    const b2PolygonShape box = QueryBox(size);
    auto hits = CastShape(Query(layerMask), box, angle, cast, true);
    SortByDistance(hits);
    return hits;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& point, float radius, uint32_t layerMask) {
    const b2CircleShape circle = QueryCircle(radius);
    return Overlap(Query(layerMask), circle, b2Transform(ToB2(point), b2Rot(0)));
}

Collider2D* Physics2D::OverlapCircle(const Vector2& point, float radius, uint32_t layerMask) {
    const auto all = OverlapCircleAll(point, radius, layerMask);
    // Overlap sorts by instance id, so the first entry is the lowest.
    return all.empty() ? nullptr : all[0];
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(const Vector2& point, const Vector2& size, float angle,
                                                  uint32_t layerMask) {
    const b2PolygonShape box = QueryBox(size);
    // Overlap expects a finished transform, so degrees become radians here, unlike in the box
    // casts.
    return Overlap(Query(layerMask), box, b2Transform(ToB2(point), b2Rot(angle * Mathf::Deg2Rad)));
}

Collider2D* Physics2D::OverlapBox(const Vector2& point, const Vector2& size, float angle, uint32_t layerMask) {
    const auto all = OverlapBoxAll(point, size, angle, layerMask);
    return all.empty() ? nullptr : all[0];
}

// A tiny box around the point gathers candidates and TestPoint decides. Box2D's edge and chain
// shapes have no interior, so a point query does not find them.
Collider2D* Physics2D::OverlapPoint(const Vector2& point, uint32_t layerMask) {
    const Query q(layerMask);
    std::vector<Collider2D*> out;
    b2AABB box;
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    q.ForEachFixture(box, [&](b2Fixture* fixture) {
        if (Collider2D* c = q.Seen(fixture); c && fixture->TestPoint(ToB2(point))) out.push_back(c);
    });
    SortUnique(out);
    return out.empty() ? nullptr : out[0];
}

}  // namespace engine
