/*
 * Keeps a Box2D world in step with the scene's bodies, colliders and joints. Joining or changing a
 * component mostly just sets flags; Sync later turns them into Box2D objects, in the order
 * ownership, bodies, fixtures, mass, joints. FixedStep syncs, applies queued moves and forces,
 * steps Box2D, writes poses back to the transforms, then gathers contacts and calls the
 * behaviours. Pose versions tell a move made by game code from one the world wrote itself. Angles
 * are degrees on the components and radians in Box2D.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

using b2::FromB2;
using b2::ToB2;

namespace {

// Box2D's own category, mask and group test runs first, and the layer matrix can only forbid more
// pairs. Box2D keeps just a pointer to the filter, so it must outlive every world it is set on.
struct Filter : b2ContactFilter {
    explicit Filter(const PhysicsWorld2D& world) : world(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return b2ContactFilter::ShouldCollide(a, b) && world.ShouldCollide(a, b);
    }
    const PhysicsWorld2D& world;
};

bool HasFlag(RigidbodyConstraints2D set, int flag) { return (static_cast<int32_t>(set) & flag) != 0; }

b2BodyType TypeOf(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// The body frame of an object: its x and y, and its angle about z.
b2Transform FrameOf(const Transform* t) {
    // Scale is left out because a Box2D body has none; BuildFixtures bakes it into the shape
    // points instead.
    const Vector3 p = t->position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(t->eulerAngles().z * Mathf::Deg2Rad));
}

float AngleOf(const Transform* t) { return t->eulerAngles().z * Mathf::Deg2Rad; }

// Collects a collider's shapes as fixtures on a body.
class FixtureSink : public ShapeSink2D {
public:
    FixtureSink(b2Body& body, b2FixtureDef& def, std::vector<b2Fixture*>& out) : body_(body), def_(def), out_(out) {}

    void Circle(const Vector2& center, float radius) override {
        b2CircleShape shape;
        shape.m_p = ToB2(center);
        shape.m_radius = radius;
        def_.shape = &shape;
        out_.push_back(body_.CreateFixture(&def_));
    }

    // Adds the polygon, or nothing at all when Box2D could not take it: too few or too many
    // points, neighbours too close, or almost no area.
    void Polygon(const Vector2* points, int count) override {
        if (count < 3 || count > b2_maxPolygonVertices) return;
        // Box2D welds points closer than half a slop and needs some area.
        float area = 0.0f;
        for (int i = 0; i < count; ++i) {
            const Vector2& a = points[i];
            const Vector2& b = points[(i + 1) % count];
            // Shoelace sum: twice the signed area. The fabs below accepts both windings. A square
            // of side 0.01 sums to 0.0002, so its area of 0.0001 passes the 0.00001 limit.
            area += a.x * b.y - b.x * a.y;
            // Compares squares, so the limit is two slops: 0.01 with Box2D's usual slop of 0.005.
            // One short edge, the closing one included, drops the entire polygon.
            if ((b - a).sqrMagnitude() < 4.0f * b2_linearSlop * b2_linearSlop) return;
        }
        if (std::fabs(area) * 0.5f < 1e-5f) return;
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (int i = 0; i < count; ++i) vertices[i] = ToB2(points[i]);
        b2PolygonShape shape;
        shape.Set(vertices, count);
        def_.shape = &shape;
        out_.push_back(body_.CreateFixture(&def_));
    }

private:
    b2Body& body_;
    b2FixtureDef& def_;
    std::vector<b2Fixture*>& out_;
};

struct WakeQuery : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->GetBody()->GetType() == b2_dynamicBody) fixture->GetBody()->SetAwake(true);
        // True tells Box2D to go on to the next fixture; false would end the query after the
        // first.
        return true;
    }
};

}  // namespace

PhysicsWorld2D::Settings::Settings() { std::fill(std::begin(layerMasks), std::end(layerMasks), 0xFFFFFFFFu); }

PhysicsWorld2D::PhysicsWorld2D() : filter_(std::make_unique<Filter>(*this)) {}

PhysicsWorld2D::~PhysicsWorld2D() = default;

PhysicsWorld2D& PhysicsWorld2D::Get() { return Runtime::Get().OwnedSystem<PhysicsWorld2D>(); }

// One static object shared by every world, so settings can change before a world exists and stay
// when it is replaced.
PhysicsWorld2D::Settings& PhysicsWorld2D::settings() {
    static Settings project;
    return project;
}

// Runs before a component is added to its list, so Empty still describes the time before the join.
// A world that was used and has emptied is replaced, so nothing from its earlier simulation
// carries over.
void PhysicsWorld2D::BeforeJoin() {
    if (!world_ || (used_ && Empty())) CreateWorld();
    used_ = true;
}

void PhysicsWorld2D::CreateWorld() {
    world_.reset();
    world_ = std::make_unique<b2World>(ToB2(settings().gravity));
    world_->SetContactFilter(filter_.get());
    b2BodyDef def;
    def.type = b2_staticBody;
    // A static body at the origin with no user data. It carries the fixtures of colliders without
    // a rigidbody and is the other end of joints tied to the world. Since its frame is the
    // identity, its local coordinates are world coordinates.
    ground_ = world_->CreateBody(&def);
    contacts_.ForgetAll();
    used_ = false;
}

// Sleeping bodies are not simulated, so without the wake a resting body would not notice new
// gravity.
void PhysicsWorld2D::SettingsChanged() {
    if (world_) world_->SetGravity(ToB2(settings().gravity));
    for (Rigidbody2D* b : bodies_)
        if (b->body_) b->body_->SetAwake(true);
}

bool PhysicsWorld2D::LayersCollide(int a, int b) {
    // Layers outside 0 to 31 collide with everything; the test also keeps the array index and the
    // shift in range. Only row a is read, so both rows must agree for the order of a pair not to
    // matter.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (settings().layerMasks[a] >> b) & 1u;
}

// Box2D remembers its filter answer for existing contacts; Refilter makes it ask again at the next
// step.
void PhysicsWorld2D::LayerMatrixChanged() {
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool PhysicsWorld2D::ShouldCollide(b2Fixture* a, b2Fixture* b) const {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return LayersCollide(ca->gameObject()->layer(), cb->gameObject()->layer());
}

// ---- components ---------------------------------------------------------------------

void PhysicsWorld2D::Join(Collider2D* c) {
    // Only enrols the collider: its owner is found by ResolveTopology and its fixtures are built
    // by BuildFixtures, both in the next Sync. The stored index lets Leave remove it without a
    // search.
    BeforeJoin();
    c->joined_ = true;
    c->worldIndex_ = colliders_.size();
    colliders_.push_back(c);
    c->placed_ = false;
    c->dirty_ = true;
    c->seenLayer_ = c->gameObject()->layer();
    topologyDirty_ = true;
}

// Undoes Join and what Sync built. The owner drops its pointer and has its mass worked out again,
// since the shapes that spread it have changed.
void PhysicsWorld2D::Leave(Collider2D* c) {
    if (!c->joined_) return;
    contacts_.Forget(c);
    DestroyFixtures(c);
    if (c->body_) {
        std::erase(c->body_->colliders_, c);
        MassChanged(c->body_);
    }
    c->body_ = nullptr;
    c->placed_ = false;
    const size_t i = c->worldIndex_;
    // The last collider fills the gap and learns its new index. Removing index 1 of four moves
    // number 3 to 1, so list order is not kept. Removing the last one just assigns it to itself.
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
    c->joined_ = false;
}

void PhysicsWorld2D::ShapeChanged(Collider2D* c) { c->dirty_ = true; }

// Pairs on record were reported as the other kind, collision or trigger, so they are forgotten.
// The sensor flag and density are set when fixtures are built, hence the rebuild.
void PhysicsWorld2D::TriggerChanged(Collider2D* c) {
    contacts_.Forget(c);
    c->dirty_ = true;
}

void PhysicsWorld2D::Join(Rigidbody2D* b) {
    BeforeJoin();
    b->joined_ = true;
    b->worldIndex_ = bodies_.size();
    bodies_.push_back(b);
    topologyDirty_ = true;
}

void PhysicsWorld2D::Leave(Rigidbody2D* b) {
    if (!b->joined_) return;
    // Must come before DestroyBody, which also destroys attached joints and would leave joint_
    // pointing at freed memory.
    DropJointsOf(b);
    // Sync walks this list later, so a body that has left must not stay in it.
    std::erase(massDirty_, b);
    if (b->body_) {
        // Saves the motion in component units; CreateBody starts from these values if the body
        // joins again.
        b->velocity_ = FromB2(b->body_->GetLinearVelocity());
        b->angularVelocity_ = b->body_->GetAngularVelocity() * Mathf::Rad2Deg;
        for (Collider2D* c : b->colliders_) {
            contacts_.Forget(c);
            c->fixtures_.clear();  // go with the body
            c->body_ = nullptr;
            c->placed_ = false;
            c->dirty_ = true;
        }
        // The bounds are read while the fixtures still exist and used once the body is gone, to
        // wake whatever rested on it. Starting from the position gives a valid box even without
        // fixtures.
        b2AABB box;
        box.lowerBound = box.upperBound = b->body_->GetPosition();
        for (b2Fixture* f = b->body_->GetFixtureList(); f; f = f->GetNext()) box.Combine(f->GetAABB(0));
        world_->DestroyBody(b->body_);
        b->body_ = nullptr;
        WakeAround(box);
    }
    b->colliders_.clear();
    // The colliders left behind need a new owner: a joined body further up, or the ground.
    topologyDirty_ = true;
    const size_t i = b->worldIndex_;
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = i;
    bodies_.pop_back();
    b->joined_ = false;
}

// Queues each body once however many of its colliders change. Sync applies the mass after all
// fixtures are built.
void PhysicsWorld2D::MassChanged(Rigidbody2D* b) {
    if (std::find(massDirty_.begin(), massDirty_.end(), b) == massDirty_.end()) massDirty_.push_back(b);
}

void PhysicsWorld2D::Join(Joint2D* j) {
    BeforeJoin();
    j->joined_ = true;
    j->worldIndex_ = joints_.size();
    joints_.push_back(j);
    j->dirty_ = true;
}

void PhysicsWorld2D::Leave(Joint2D* j) {
    if (!j->joined_) return;
    DropJoint(j);
    const size_t i = j->worldIndex_;
    joints_[i] = joints_.back();
    joints_[i]->worldIndex_ = i;
    joints_.pop_back();
    j->joined_ = false;
}

// Finds the nearest joined body, starting at the collider's own object and going up through its
// parents. Bodies that have not joined are passed over; null means the collider belongs to the
// ground.
Rigidbody2D* PhysicsWorld2D::FindBody(const Collider2D* c) {
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject()->components()) {
            auto* body = dynamic_cast<Rigidbody2D*>(component.get());
            if (body && body->joined_) return body;
        }
    }
    return nullptr;
}

Collider2D* PhysicsWorld2D::ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// The layer is used as a shift count, so it must lie in 0 to 31.
bool PhysicsWorld2D::Sees(const Collider2D* c, uint32_t layerMask, bool hitTriggers) const {
    if (c->isTrigger_ && !hitTriggers) return false;
    return (layerMask >> c->gameObject()->layer()) & 1u;
}

// ---- sync ---------------------------------------------------------------------------------

void PhysicsWorld2D::ResolveTopology() {
    topologyDirty_ = false;
    for (Collider2D* c : colliders_) {
        Rigidbody2D* want = FindBody(c);
        // Placed matters for colliders without a body: a new one has a null owner and wants null,
        // so comparing owners alone would skip it and Sync would never build its fixtures.
        if (c->placed_ && want == c->body_) continue;
        DestroyFixtures(c);
        if (c->body_) {
            std::erase(c->body_->colliders_, c);
            MassChanged(c->body_);
        }
        c->body_ = want;
        if (want) want->colliders_.push_back(c);
        c->placed_ = true;
        c->dirty_ = true;
    }
}

// Makes the Box2D body from the transform and the stored velocities. Only the rotation lock goes
// to Box2D; the x and y locks are enforced by FixedStep after each step.
void PhysicsWorld2D::CreateBody(Rigidbody2D* b) {
    const Transform* t = b->transform();
    b2BodyDef def;
    def.type = TypeOf(b->bodyType_);
    const Vector3 p = t->position();
    def.position.Set(p.x, p.y);
    def.angle = AngleOf(t);
    def.linearVelocity = ToB2(b->velocity_);
    def.angularVelocity = b->angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = b->drag_;
    def.angularDamping = b->angularDrag_;
    def.gravityScale = b->gravityScale_;
    def.fixedRotation = HasFlag(b->constraints_, 4);
    def.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->body_ = world_->CreateBody(&def);
    b->frozenPosition_ = FromB2(def.position);
    // Fixtures belong to one body, so these colliders need theirs built on the new one.
    for (Collider2D* c : b->colliders_) c->dirty_ = true;
    MassChanged(b);
    RecordPoses(b);
}

// Merges the bounds before each fixture goes, then wakes dynamic bodies in that area, because
// something asleep on this collider has lost its support.
void PhysicsWorld2D::DestroyFixtures(Collider2D* c) {
    if (c->fixtures_.empty()) return;
    b2AABB box = c->fixtures_[0]->GetAABB(0);
    for (b2Fixture* f : c->fixtures_) {
        box.Combine(f->GetAABB(0));
        f->GetBody()->DestroyFixture(f);
    }
    c->fixtures_.clear();
    WakeAround(box);
}

// Replaces a collider's fixtures with ones in the frame of its owner, or of the ground. Sync
// creates and moves bodies first, so the owner's transform and its Box2D body agree by now.
void PhysicsWorld2D::BuildFixtures(Collider2D* c) {
    DestroyFixtures(c);
    c->dirty_ = false;
    const Transform* t = c->transform();
    c->seenPose_ = t->poseVersion();
    b2Body* body = c->body_ ? c->body_->body_ : ground_;
    if (!body) return;
    const b2Transform frame = c->body_ ? FrameOf(c->body_->transform()) : b2Transform(b2Vec2(0, 0), b2Rot(0));
    const Vector3 scale = t->lossyScale();
    // Remembers how the collider sits on its body, for CheckCollider to compare with later.
    if (c->body_) {
        const Vector3 p = t->position();
        c->relPosition_ = FromB2(b2MulT(frame, b2Vec2(p.x, p.y)));
        c->relAngle_ = AngleOf(t) - frame.q.GetAngle();
        c->relScale_ = scale;
    }
    const PhysicsMaterial2D* material = c->sharedMaterial();
    b2FixtureDef def;
    // Density 1 only spreads the weight by area, as ApplyMass scales the total to the body's mass.
    // Triggers weigh nothing.
    def.density = c->isTrigger_ ? 0.0f : 1.0f;
    def.friction = material ? material->friction : 0.4f;
    def.restitution = material ? material->bounciness : 0.0f;
    def.isSensor = c->isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    FixtureSink sink(*body, def, c->fixtures_);
    c->BuildShapes(
        [&](const Vector2& local) {
            // Going through world space brings in scale, rotation and the parents' transforms; the
            // second line then takes out the body's own position and angle.
            const Vector3 w = t->TransformPoint(Vector3(local));
            return FromB2(b2MulT(frame, b2Vec2(w.x, w.y)));
        },
        scale, sink);
    if (c->body_) MassChanged(c->body_);
    // Bodies asleep where the new shape appears must wake to react to it.
    if (!c->fixtures_.empty()) {
        b2AABB box = c->fixtures_[0]->GetAABB(0);
        for (b2Fixture* f : c->fixtures_) box.Combine(f->GetAABB(0));
        WakeAround(box);
    }
}

// Finds changes made through the object or its transform: layer, owner and place on the body. It
// only sets flags, apart from the refilter; Sync does the rebuilding.
void PhysicsWorld2D::CheckCollider(Collider2D* c) {
    const int layer = c->gameObject()->layer();
    if (layer != c->seenLayer_) {
        c->seenLayer_ = layer;
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
    const Transform* t = c->transform();
    // A dirty collider will be rebuilt anyway, and BuildFixtures records its pose.
    if (t->poseVersion() == c->seenPose_ || c->dirty_) return;
    c->seenPose_ = t->poseVersion();
    if (FindBody(c) != c->body_) {
        topologyDirty_ = true;
        return;
    }
    if (!c->body_) {
        c->dirty_ = true;  // static fixtures carry world coordinates
        return;
    }
    // A collider that moves along with its body needs no rebuild. With the body going from x 0 to
    // 5 and the child from 1 to 6, the relative position stays 1.
    const b2Transform frame = FrameOf(c->body_->transform());
    const Vector3 p = t->position();
    const Vector2 rel = FromB2(b2MulT(frame, b2Vec2(p.x, p.y)));
    const float angle = AngleOf(t) - frame.q.GetAngle();
    const Vector3 scale = t->lossyScale();
    // The remainder takes out full turns, so angles of 359 and -1 degrees count as equal. Lengths
    // are squared: 1e-10 stands for a shift of 0.00001.
    if ((rel - c->relPosition_).sqrMagnitude() > 1e-10f || std::fabs(std::remainder(angle - c->relAngle_, 2 * b2_pi)) > 1e-5f ||
        (scale - c->relScale_).sqrMagnitude() > 1e-12f)
        c->dirty_ = true;
}

// Gives a dynamic body its set mass while keeping the centre and spread its shapes imply. Shapes
// weighing 2 on a body of mass 6 give k = 3, so the inertia triples too.
void PhysicsWorld2D::ApplyMass(Rigidbody2D* b) {
    if (!b->body_ || b->body_->GetType() != b2_dynamicBody) return;
    b->body_->ResetMassData();
    b2MassData data;
    b->body_->GetMassData(&data);
    if (data.mass > 0.0f) {
        const float k = b->mass_ / data.mass;
        data.I *= k;
        data.mass = b->mass_;
    } else {
        // No colliders: weigh it as a disc of half a metre.
        data.mass = b->mass_;
        data.center.SetZero();
        // Half the mass times the radius squared, with radius 0.5: mass 8 gives inertia 1. A body
        // with only triggers also ends up here, as their density is 0.
        data.I = 0.125f * b->mass_;
    }
    b->body_->SetMassData(&data);
}

// Marks the current poses as known, so the next Sync does not take them for moves by game code.
// Dirty colliders are left for BuildFixtures.
void PhysicsWorld2D::RecordPoses(Rigidbody2D* b) {
    b->seenPose_ = b->transform()->poseVersion();
    for (Collider2D* c : b->colliders_)
        if (!c->dirty_) c->seenPose_ = c->transform()->poseVersion();
}

void PhysicsWorld2D::Sync() {
    // The flag turns a nested call into a no-op while the lists are being walked.
    if (syncing_ || !world_) return;
    syncing_ = true;
    if (topologyDirty_) ResolveTopology();
    for (Collider2D* c : colliders_) CheckCollider(c);
    // CheckCollider may have found colliders whose owner changed; they need their new body before
    // fixtures are built.
    if (topologyDirty_) ResolveTopology();
    for (Rigidbody2D* b : bodies_) {
        if (!b->body_) {
            CreateBody(b);
        } else if (b->transform()->poseVersion() != b->seenPose_) {
            const Transform* t = b->transform();
            const Vector3 p = t->position();
            // A transform moved by game code teleports the body and keeps its velocity. The locked
            // position follows, or the next step would pull the body back.
            b->body_->SetTransform(b2Vec2(p.x, p.y), AngleOf(t));
            b->body_->SetAwake(true);
            b->frozenPosition_ = {p.x, p.y};
            RecordPoses(b);
        }
    }
    for (Collider2D* c : colliders_)
        if (c->dirty_ && c->placed_) BuildFixtures(c);
    // Needs the final fixtures, since the mass is spread over them.
    for (Rigidbody2D* b : massDirty_) ApplyMass(b);
    massDirty_.clear();
    // Joints come last because BuildJoint needs the bodies at both ends.
    for (Joint2D* j : joints_)
        if (j->dirty_ && !j->broken_) BuildJoint(j);
    syncing_ = false;
}

void PhysicsWorld2D::WakeAround(const b2AABB& box) {
    if (!world_) return;
    WakeQuery query;
    b2AABB grown = box;
    // The small margin also catches bodies that rest against the box without overlapping it.
    grown.lowerBound -= b2Vec2(0.01f, 0.01f);
    grown.upperBound += b2Vec2(0.01f, 0.01f);
    world_->QueryAABB(&query, grown);
}

// ---- joints --------------------------------------------------------------------------------

void PhysicsWorld2D::DropJoint(Joint2D* j) {
    if (!j->joint_) return;
    world_->DestroyJoint(j->joint_);
    j->joint_ = nullptr;
    // Uses the bodies the joint was built with, as the connected body may have been changed since.
    // Both wake because they are now free to move.
    for (Rigidbody2D* b : {j->builtA_, j->builtB_})
        if (b && b->body_) b->body_->SetAwake(true);
    j->builtA_ = j->builtB_ = nullptr;
}

void PhysicsWorld2D::DropJointsOf(Rigidbody2D* b) {
    for (Joint2D* j : joints_) {
        if (j->builtA_ == b || j->builtB_ == b) {
            DropJoint(j);
            // The joint component stays, so the next Sync tries to build it again.
            j->dirty_ = true;
        }
    }
}

void PhysicsWorld2D::BuildJoint(Joint2D* j) {
    DropJoint(j);
    j->dirty_ = false;
    Rigidbody2D* a = j->GetComponent<Rigidbody2D>();
    if (!a || !a->body_) return;
    Rigidbody2D* b = j->connectedBody_.get();
    // A joint connected to its own body is treated as tied to the world.
    if (b == a) b = nullptr;
    if (b && !b->body_) return;
    const Transform* ta = a->transform();
    const Vector3 anchorWorld = ta->TransformPoint(Vector3(j->anchor_));
    // Places the other anchor where this one is now: in the connected body's local space, or in
    // world space when there is none.
    if (j->autoConfigure_)
        j->connectedAnchor_ = b ? b->transform()->InverseTransformPoint(anchorWorld).xy() : anchorWorld.xy();
    const b2Transform frameA = FrameOf(ta);
    const Vector2 selfAnchor = FromB2(b2MulT(frameA, b2Vec2(anchorWorld.x, anchorWorld.y)));
    // Without a connected body the anchor is a world point, which is already right for the ground
    // body at the origin.
    Vector2 otherAnchor = j->connectedAnchor_;
    if (b) {
        const Vector3 w = b->transform()->TransformPoint(Vector3(j->connectedAnchor_));
        otherAnchor = FromB2(b2MulT(FrameOf(b->transform()), b2Vec2(w.x, w.y)));
    }
    j->joint_ = j->MakeJoint(*world_, *a->body_, b ? *b->body_ : *ground_, selfAnchor, otherAnchor);
    j->builtA_ = a;
    j->builtB_ = b;
    j->ApplySettings();
    a->body_->SetAwake(true);
    if (b) b->body_->SetAwake(true);
}

// Takes the joint out of the simulation at once but leaves the component and its callback to
// Deliver. The broken flag keeps Sync from rebuilding it. The joint list itself is untouched, so
// callers may be looping over it.
void PhysicsWorld2D::BreakJoint(Joint2D* j) {
    DropJoint(j);
    j->broken_ = true;
    breaks_.emplace_back(j);
}

// ---- stepping --------------------------------------------------------------------------------

void PhysicsWorld2D::FixedStep(float dt) {
    if (!world_) return;
    Sync();
    if (Empty()) return;
    lastStep_ = dt;
    // A negative limit breaks the joint before the solver can act through it even once.
    for (Joint2D* j : joints_)
        if (j->joint_ && (j->breakForce_ < 0.0f || j->breakTorque_ < 0.0f)) BreakJoint(j);

    for (Rigidbody2D* b : bodies_) {
        b2Body* body = b->body_;
        if (!body) continue;
        if (b->hasMovePosition_ || b->hasMoveRotation_) {
            const b2Vec2 target = b->hasMovePosition_ ? ToB2(b->movePosition_) : body->GetPosition();
            const float angle = b->hasMoveRotation_ ? b->moveRotation_ * Mathf::Deg2Rad : body->GetAngle();
            if (body->GetType() == b2_kinematicBody) {
                // A kinematic body travels to the target during the step, so it pushes what it
                // meets: from x 2 to 3 with dt 0.02 takes a velocity of 50. Other bodies jump
                // there at once.
                body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
                body->SetAngularVelocity((angle - body->GetAngle()) / dt);
                b->gliding_ = true;
            } else {
                body->SetTransform(target, angle);
            }
            body->SetAwake(true);
            b->hasMovePosition_ = b->hasMoveRotation_ = false;
        }
        if (b->force_ != Vector2::zero) body->ApplyForceToCenter(ToB2(b->force_), true);
        if (b->torque_ != 0.0f) body->ApplyTorque(b->torque_, true);
        // Queued forces last for one step only.
        b->force_ = Vector2::zero;
        b->torque_ = 0.0f;
        // The solver changes velocities on impact, so CollectContacts uses this copy for the speed
        // at which two bodies met.
        b->preStepVelocity_ = FromB2(body->GetLinearVelocity());
    }

    world_->Step(dt, settings().velocityIterations, settings().positionIterations);

    for (Joint2D* j : joints_) {
        if (!j->joint_) continue;
        j->lastStep_ = dt;
        // Box2D stores impulses, and the inverse step turns them into forces: an impulse of 0.5
        // over 0.02 seconds is 25.
        const float force = j->joint_->GetReactionForce(1.0f / dt).Length();
        const float torque = std::fabs(j->joint_->GetReactionTorque(1.0f / dt));
        if (force > j->breakForce_ || torque > j->breakTorque_) BreakJoint(j);
    }
    for (Rigidbody2D* b : bodies_) {
        b2Body* body = b->body_;
        if (!body) continue;
        // The velocity was only there to reach the target; left in place, the body would coast on.
        // The gliding flag stays set so that WriteBack still counts the body as moved.
        if (b->gliding_ && !b->hasMovePosition_) {
            body->SetLinearVelocity(b2Vec2(0, 0));
            body->SetAngularVelocity(0.0f);
        }
        // The solver knows nothing of the x and y locks, so a locked axis is put back and its
        // velocity cleared after the step.
        if (HasFlag(b->constraints_, 1) || HasFlag(b->constraints_, 2)) {
            b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
            if (HasFlag(b->constraints_, 1)) {
                p.x = b->frozenPosition_.x;
                v.x = 0.0f;
            }
            if (HasFlag(b->constraints_, 2)) {
                p.y = b->frozenPosition_.y;
                v.y = 0.0f;
            }
            body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
    }
    // Callbacks run last: they see the new poses, and they may destroy objects once the Box2D
    // contact list is no longer being read.
    WriteBack();
    CollectContacts();
    contacts_.Update();
    Deliver();
}

void PhysicsWorld2D::WriteBack() {
    writeOrder_.clear();
    for (Rigidbody2D* b : bodies_) {
        if (!b->body_) continue;
        const bool moved = b->gliding_ || b->body_->IsAwake();
        b->gliding_ = false;
        if (!moved || b->body_->GetType() == b2_staticBody) continue;
        int depth = 0;
        for (const Transform* t = b->transform()->parent(); t; t = t->parent()) ++depth;
        // Inserts the body by its depth in the hierarchy, so parents are written before children;
        // a parent written later would carry its children off their poses. Depths 2, 0, 1 become
        // 0, 1, 2, and equal depths keep the list order.
        auto it = writeOrder_.end();
        while (it != writeOrder_.begin()) {
            int d = 0;
            for (const Transform* t = (*(it - 1))->transform()->parent(); t; t = t->parent()) ++d;
            if (d <= depth) break;
            --it;
        }
        writeOrder_.insert(it, b);
    }
    for (Rigidbody2D* b : writeOrder_) {
        Transform* t = b->transform();
        const b2Vec2 p = b->body_->GetPosition();
        // Keeps the object's z position but sets its world rotation to a turn about z alone.
        t->SetPositionAndRotation({p.x, p.y, t->position().z},
                                  Quaternion::Euler(0, 0, b->body_->GetAngle() * Mathf::Rad2Deg));
    }
    for (Rigidbody2D* b : bodies_)
        if (b->body_) RecordPoses(b);
}

void PhysicsWorld2D::CollectContacts() {
    std::vector<RawContact>& raw = contacts_.contacts();
    raw.clear();
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D also lists pairs whose bounds overlap without the shapes touching.
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        Collider2D* c0 = ColliderOf(contact->GetFixtureA());
        Collider2D* c1 = ColliderOf(contact->GetFixtureB());
        if (!c0 || !c1) continue;
        // Box2D may list a pair either way round. Ordering by instance id gives the pair the same
        // a, b and key at each step.
        const bool swap = c0->GetInstanceID() > c1->GetInstanceID();
        Collider2D* a = swap ? c1 : c0;
        Collider2D* b = swap ? c0 : c1;
        RawContact& r = raw.emplace_back();
        r.key = Contacts::Key(a, b);
        r.a = a;
        r.b = b;
        r.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        const Vector2 va = a->body_ ? a->body_->preStepVelocity_ : Vector2::zero;
        const Vector2 vb = b->body_ ? b->body_->preStepVelocity_ : Vector2::zero;
        // The velocity of b as seen from a. With a moving at (3, 0) into a collider without a body
        // it is (-3, 0).
        r.relativeVelocity = vb - va;
        r.count = 0;
        if (!r.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            // Box2D's normal points from fixture A to B; a's view wants B to A.
            const Vector2 normal = swap ? FromB2(wm.normal) : -FromB2(wm.normal);
            const int n = std::min(contact->GetManifold()->pointCount, 2);
            for (int i = 0; i < n; ++i) {
                ContactPoint2D& cp = r.points[r.count++];
                cp.point = FromB2(wm.points[i]);
                cp.normal = normal;
                cp.separation = wm.separations[i];
            }
        }
    }
}

void PhysicsWorld2D::Deliver() {
    for (const Ref<Joint2D>& ref : breaks_) {
        Joint2D* j = ref.get();
        if (!j) continue;
        // A callback may destroy the joint or other objects, so the reference is looked up again
        // before each use.
        contacts_.SendTo(j->gameObject(), "OnJointBreak2D", [&ref](Behaviour& b) {
            if (Joint2D* joint = ref.get()) b.OnJointBreak2D(*joint);
        });
        if (Joint2D* still = ref.get()) Object::Destroy(still);
    }
    breaks_.clear();

    using Phase = Contacts::Phase;
    static const char* const kCollisionHooks[] = {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"};
    static const char* const kTriggerHooks[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
    auto trigger = [](Behaviour& bh, Phase phase, Collider2D& other) {
        if (phase == Phase::Enter) bh.OnTriggerEnter2D(other);
        else if (phase == Phase::Stay) bh.OnTriggerStay2D(other);
        else bh.OnTriggerExit2D(other);
    };
    auto collide = [this](const Contacts::Event& e, Collider2D* a, Collider2D* b) {
        const int phase = static_cast<int>(e.phase);
        ContactPoint2D forA[2], forB[2];
        int count = 0;
        Vector2 relative;
        // An exit has no current contact to read, so its collision carries no points and zero
        // relative velocity.
        if (e.phase != Phase::Exit) {
            // A pair's fixtures all touch alike; the first entry speaks for them.
            const RawContact& r = contacts_.First(e);
            count = r.count;
            relative = r.relativeVelocity;
            for (int i = 0; i < count; ++i) {
                forA[i] = r.points[i];
                forA[i].collider = a;
                forA[i].otherCollider = b;
                forB[i] = r.points[i];
                // Each side gets a normal pointing towards itself, so b's is the reverse of a's.
                forB[i].normal = -forB[i].normal;
                forB[i].collider = b;
                forB[i].otherCollider = a;
            }
        }
        auto send = [&](Collider2D* self, Collider2D* other, const Vector2& rel, const ContactPoint2D* points) {
            // An earlier behaviour in the same round may destroy either collider; the rest are
            // then skipped.
            Ref<Collider2D> selfAlive(self), otherAlive(other);
            contacts_.SendToSides(self, kCollisionHooks[phase], [&](Behaviour& bh) {
                if (!otherAlive || !selfAlive) return;
                const Collision2D collision(self, self->attachedRigidbody(), other, other->attachedRigidbody(), rel,
                                            std::span<const ContactPoint2D>(points, static_cast<size_t>(count)));
                if (e.phase == Phase::Enter) bh.OnCollisionEnter2D(collision);
                else if (e.phase == Phase::Stay) bh.OnCollisionStay2D(collision);
                else bh.OnCollisionExit2D(collision);
            });
        };
        send(a, b, relative, forA);
        // Tested after a's callbacks have run, since they may have destroyed one of the pair.
        if (e.a && e.b) send(b, a, -relative, forB);
    };
    contacts_.Deliver(kTriggerHooks, trigger, collide);
}

// Syncs first, so callers see transforms changed since the last step. A world created here is not
// yet marked used, so the first join keeps it.
b2World* PhysicsWorld2D::world() {
    if (!world_) CreateWorld();
    Sync();
    return world_.get();
}

}  // namespace engine
