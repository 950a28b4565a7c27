// Body sync and topology: colliders find their nearest body, shapes and
// compounds are rebuilt when they changed, moved transforms are pushed into
// the bodies, joints are built and dropped.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::FromBt;
using bt::Pose;
using bt::ToBt;

namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool Near(const Vector3& a, const Vector3& b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

// The dot product of two unit quaternions is the cosine of half the angle between them. Its
// absolute value is used because q and -q are the same rotation.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Quaternion::Dot(a, b)) >= 1.0f - 1e-7f;
}

// The tolerance grows with the scale but not below 1e-6: a largest component of 100 allows a
// difference of 1e-4, one of 0.5 still allows 1e-6.
bool SameScale(const Vector3& a, const Vector3& b) {
    return Near(a, b, 1e-6f * std::max({1.0f, std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}));
}

// Used as a weight to share out mass, so the ratios matter more than exact values. A box with half
// extents of 0.5 gives 8 * 0.125 = 1; shapes without their own case count as their bounding box,
// which is more than they fill.
float Volume(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.18879020f * r * r * r;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            const float r = c.getRadius();
            return 3.14159265f * r * r * 2.0f * c.getHalfHeight() + 4.18879020f * r * r * r;
        }
        default: {
            btVector3 lo, hi;
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 d = hi - lo;
            return d.x() * d.y() * d.z();
        }
    }
}

// Where a collider's shape sits relative to a body's object, in the object's
// rotated (unscaled) frame.
void RelativePose(const Transform* collider, const Vector3& localCenter, const Transform* body, Vector3& position,
                  Quaternion& rotation) {
    // Only the body's position and rotation are undone. Scale is already in the world point, so
    // the result is in world units and can be used in Bullet directly.
    const Quaternion inverse = Quaternion::Inverse(body->rotation());
    position = inverse * (collider->TransformPoint(localCenter) - body->position());
    rotation = (inverse * collider->rotation()).normalized();
}

// Wakes the dynamic bodies whose boxes overlap the tested one. Returning true keeps the search
// going.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getInternalType() == btCollisionObject::CO_RIGID_BODY && !object->isStaticOrKinematicObject())
            object->activate(true);
        return true;
    }
};
}  // namespace

// Finds the nearest joined body, from the collider's own object upwards. The result, null
// included, stays cached until the hierarchy or the set of bodies changes, which keeps the check
// cheap enough to run for each collider in a sync.
Rigidbody* PhysicsWorld::FindBody(const Collider* c) {
    const uint64_t hierarchy = Transform::hierarchyVersion();
    if (c->foundHierarchy_ == hierarchy && c->foundBodies_ == bodyVersion_) return c->foundBody_;
    Rigidbody* found = nullptr;
    for (const Transform* t = c->transform(); t && !found; t = t->parent()) {
        for (const auto& component : t->gameObject()->components()) {
            if (!component->IsKind(ComponentKind::Rigidbody)) continue;
            auto* body = static_cast<Rigidbody*>(component.get());
            // A body that is not joined is passed over, and a joined one further up may take the
            // collider.
            if (body->joined_) {
                found = body;
                break;
            }
        }
    }
    c->foundBody_ = found;
    c->foundHierarchy_ = hierarchy;
    c->foundBodies_ = bodyVersion_;
    return found;
}
void PhysicsWorld::ResolveTopology() {
    topologyDirty_ = false;
    for (Collider* c : colliders_) {
        Rigidbody* want = FindBody(c);
        // A trigger keeps its own object even below a body, because contact response is a flag of
        // a whole Bullet object and a compound could not mix both kinds.
        const uint8_t placement = want && !c->isTrigger_ ? kInCompound : kOwnObject;
        if (c->placement_ == placement && c->body_ == want && c->builtTrigger_ == c->isTrigger_) continue;
        Detach(c);
        Attach(c, want);
    }
}

// Takes the collider out of its body's lists or out of the world but keeps its shape, which the
// old compound may still point to until the body is rebuilt.
void PhysicsWorld::Detach(Collider* c) {
    if (c->placement_ == kInCompound) {
        std::erase(c->body_->solids_, c);
        c->body_->shapesDirty_ = true;
    } else if (c->placement_ == kOwnObject) {
        if (c->objectInWorld_) {
            // Bodies resting on this object would otherwise sleep on with nothing under them.
            WakeAround(c->object_.get());
            world_->removeCollisionObject(c->object_.get());
            c->objectInWorld_ = false;
        }
        if (c->body_) std::erase(c->body_->triggers_, c);
    }
    c->placement_ = 0;
    c->body_ = nullptr;
    c->childIndex_ = -1;
}

// Records only where the collider belongs and what is dirty; the Bullet objects are made later in
// the same Sync.
void PhysicsWorld::Attach(Collider* c, Rigidbody* body) {
    c->builtTrigger_ = c->isTrigger_;
    c->body_ = body;
    if (body && !c->isTrigger_) {
        c->placement_ = kInCompound;
        body->solids_.push_back(c);
        body->shapesDirty_ = true;
    } else {
        c->placement_ = kOwnObject;
        c->shapeDirty_ = true;
        if (body) {
            body->triggers_.push_back(c);
            body->shapesDirty_ = true;  // places the trigger on the body
        }
    }
}

// Finds what changed on one collider since the last sync and either fixes it in place or marks it
// for a rebuild. Layers are compared first because a layer change does not move the pose version.
void PhysicsWorld::CheckCollider(Collider* c) {
    const int layer = c->gameObject()->layer();
    if (layer != c->seenLayer_) {
        c->seenLayer_ = layer;
        if (c->placement_ == kInCompound) {
            if (c->body_->bodyInWorld_) UpdateBodyFilter(c->body_);
        } else if (c->objectInWorld_) {
            btBroadphaseProxy* proxy = c->object_->getBroadphaseHandle();
            // The filter must be written before the refresh, which recreates the proxy from these
            // two values and so drops pairs found under the old layer.
            proxy->m_collisionFilterGroup = static_cast<int>(1u << layer);
            proxy->m_collisionFilterMask = static_cast<int>(settings().layerMasks[layer]);
            world_->refreshBroadphaseProxy(c->object_.get());
        }
    }
    const Transform* t = c->transform();
    if (t->poseVersion() == c->seenPose_) return;
    c->seenPose_ = t->poseVersion();
    if (c->placement_ == 0) return;
    // A new parent may bring a different body.
    if (FindBody(c) != c->body_) {
        topologyDirty_ = true;
        return;
    }
    const Vector3 scale = Abs(t->lossyScale());
    // Scale is baked into the shape, so a new scale needs a new shape and not just a new pose.
    if (!SameScale(scale, c->builtScale_)) {
        c->shapeDirty_ = true;
        if (c->body_) c->body_->shapesDirty_ = true;
        return;
    }
    if (c->body_) {
        Vector3 p;
        Quaternion q;
        // A collider that moved along with its body keeps the same relative pose and costs nothing
        // here: if both shift by 5, p is unchanged. Only a move relative to the body rebuilds the
        // compound.
        RelativePose(t, c->LocalCenter(), c->body_->transform(), p, q);
        if (!Near(p, c->localPosition_, 1e-5f) || !SameRotation(q, c->localRotation_)) c->body_->shapesDirty_ = true;
        return;
    }
    if (!c->objectInWorld_) return;
    // A static collider moved by game code: wake what it left and what it meets.
    btVector3 lo0, hi0, lo1, hi1;
    // The old box has to be read before PlaceOwn overwrites the pose; the union of both boxes is
    // then woken.
    c->object_->getCollisionShape()->getAabb(c->object_->getWorldTransform(), lo0, hi0);
    PlaceOwn(c);
    world_->updateSingleAabb(c->object_.get());
    c->object_->getCollisionShape()->getAabb(c->object_->getWorldTransform(), lo1, hi1);
    lo0.setMin(lo1);
    hi0.setMax(hi1);
    WakeAround(lo0, hi0);
}

// Brings Bullet in line with the components. Order matters: topology decides which body owns which
// collider, bodies come before the colliders with their own object because triggers are placed
// from the body, and joints come last because they need both bodies in the world.
void PhysicsWorld::Sync() {
    // A getter called during the sync may ask for another one; it returns at once.
    if (syncing_ || !world_) return;
    syncing_ = true;
    if (topologyDirty_) ResolveTopology();
    for (Collider* c : colliders_) CheckCollider(c);
    // CheckCollider may have found a collider under a new parent.
    if (topologyDirty_) ResolveTopology();
    for (Rigidbody* b : bodies_) {
        if (b->shapesDirty_ || !b->bodyInWorld_) RebuildBody(b);
        else if (b->transform()->poseVersion() != b->seenPose_) Teleport(b);
    }
    // A collider whose MakeShape gave nothing is not tried again until it is marked dirty.
    for (Collider* c : colliders_)
        if (c->placement_ == kOwnObject && (c->shapeDirty_ || (!c->objectInWorld_ && c->shape_))) RebuildOwn(c);
    for (Joint* j : joints_)
        if (j->dirty_ && !j->broken_) BuildJoint(j);
    // Replaced shapes are freed only now, when no rebuilt body, compound or object points to them
    // any more.
    graveyard_.clear();
    syncing_ = false;
}

// Copies mass, flags, gravity, factors and sleep rules into the Bullet body. RebuildBody calls it
// before adding the body, since the world sorts bodies by these flags.
void PhysicsWorld::ApplyBodyState(Rigidbody* b) {
    btRigidBody* rb = b->body_.get();
    const bool kinematic = b->isKinematic_;
    // Zero mass makes Bullet treat the body as immovable by forces.
    rb->setMassProps(kinematic ? 0.0f : b->mass_, kinematic ? btVector3(0, 0, 0) : ToBt(b->inertia_));
    rb->updateInertiaTensor();
    // Read after setMassProps, which itself sets or clears the static flag.
    int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags);
    // Without this flag, adding the body to the world would overwrite the gravity set below.
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(b->useGravity_ && !kinematic ? ToBt(settings().gravity) : btVector3(0, 0, 0));
    rb->setDamping(0, 0);  // drag is applied per sub-step, in the engine's own form
    rb->setLinearFactor(ToBt(b->LinearFactor()));
    rb->setAngularFactor(ToBt(b->AngularFactor()));
    rb->setSleepingThresholds(settings().sleepLinear, settings().sleepAngular);
    rb->setContactProcessingThreshold(settings().contactProcessingThreshold);
    // Kinematic bodies stay awake. The forced variant is needed to leave that state again, because
    // a plain setActivationState is ignored in it.
    if (kinematic) rb->forceActivationState(DISABLE_DEACTIVATION);
    else if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
}

// Rebuilds everything that depends on the set of solids: shapes, centre of mass, inertia,
// compound, filter and pose. The body leaves the world first and is added again at the end, and
// its velocity survives the trip.
void PhysicsWorld::RebuildBody(Rigidbody* b) {
    btRigidBody* rb = b->body_.get();
    Vector3 v = b->velocity_, w = b->angularVelocity_;
    if (b->bodyInWorld_) {
        // While in the world, Bullet holds the true velocities; the cached ones serve a body that
        // was outside.
        v = FromBt(rb->getLinearVelocity());
        w = FromBt(rb->getAngularVelocity());
        WakeAround(rb);
        world_->removeRigidBody(rb);
        b->bodyInWorld_ = false;
    }
    const Transform* bt = b->transform();

    // Shapes and their places.
    b->children_.clear();
    float volumeSum = 0.0f;
    Vector3 weighted;
    for (Collider* c : b->solids_) {
        const Transform* t = c->transform();
        const Vector3 scale = Abs(t->lossyScale());
        RelativePose(t, c->LocalCenter(), bt, c->localPosition_, c->localRotation_);
        c->seenPose_ = t->poseVersion();
        if (c->shapeDirty_ || !c->shape_ || !SameScale(scale, c->builtScale_)) {
            // The old shape is still used by the current compound or body, so it is parked until
            // the end of Sync.
            if (c->shape_) graveyard_.push_back(std::move(c->shape_));
            c->shape_ = c->MakeShape(scale);
            if (c->shape_) c->shape_->setUserPointer(c);
            c->builtScale_ = scale;
            c->shapeDirty_ = false;
        }
        if (!c->shape_) {
            // No shape means no child; the collider stays in solids_ but adds no mass.
            c->childIndex_ = -1;
            continue;
        }
        // The floor keeps the divisions by volumeSum valid for flat or tiny shapes.
        const float volume = std::max(Volume(*c->shape_), 1e-9f);
        volumeSum += volume;
        weighted += c->localPosition_ * volume;
        // Must equal the child's index in the compound, as ColliderOf maps contacts back through
        // it.
        c->childIndex_ = static_cast<int>(b->children_.size());
        b->children_.push_back(c);
    }
    // The mean of the positions weighted by volume: volumes 1 at x = 0 and 3 at x = 4 give x = 12
    // / 4 = 3. A centre set by game code is left alone.
    if (!b->customCenterOfMass_) b->centerOfMass_ = volumeSum > 0.0f ? weighted / volumeSum : Vector3::zero;

    // Inertia about the centre of mass, in the object's frame (diagonal kept).
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The compound gets its own bounding tree only above eight children.
    auto compound = std::make_unique<btCompoundShape>(b->children_.size() > 8);
    for (Collider* c : b->children_) {
        // The Bullet body has its origin at the centre of mass, so each child moves by that much.
        const Vector3 offset = c->localPosition_ - b->centerOfMass_;
        compound->addChildShape(Pose(offset, c->localRotation_), c->shape_.get());
        // Mass is split by volume: 8 kg over volumes 1 and 3 gives 2 and 6.
        const float share = b->mass_ * std::max(Volume(*c->shape_), 1e-9f) / volumeSum;
        btVector3 local;
        c->shape_->calculateLocalInertia(share, local);
        const btMatrix3x3 r(ToBt(c->localRotation_));
        const btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        // Turns the child's diagonal tensor from its own axes into those of the body.
        inertia = inertia + r * diag * r.transpose();
        const btVector3 d = ToBt(offset);
        const float d2 = d.length2();
        // The parallel axis theorem adds the part due to distance. A share of 3 at offset (2, 0,
        // 0) adds nothing about x and 3 * 4 = 12 about y and z.
        inertia = inertia + btMatrix3x3(share * (d2 - d.x() * d.x()), -share * d.x() * d.y(), -share * d.x() * d.z(),
                                        -share * d.y() * d.x(), share * (d2 - d.y() * d.y()), -share * d.y() * d.z(),
                                        -share * d.z() * d.x(), -share * d.z() * d.y(), share * (d2 - d.z() * d.z()));
    }
    if (b->children_.empty()) {
        // No collider: weigh it as a solid ball of half a metre.
        const float i = 0.1f * b->mass_;
        // A solid ball has 2/5 * m * r * r, so a radius of 0.5 gives 0.1 * m.
        b->inertia_ = {i, i, i};
    } else {
        const float floor = 1e-6f * b->mass_;
        // The floor keeps each axis above zero: Bullet reads a zero as an axis that cannot turn,
        // and Rigidbody divides by these values.
        b->inertia_ = {std::max(inertia[0][0], floor), std::max(inertia[1][1], floor), std::max(inertia[2][2], floor)};
    }

    btCollisionShape* shape = compound.get();
    // A lone centred shape needs no compound around it (the common case:
    // links, balls, pins), which keeps Bullet on its direct algorithms.
    if (b->children_.size() == 1 && Near(b->children_[0]->localPosition_, b->centerOfMass_, 1e-6f) &&
        SameRotation(b->children_[0]->localRotation_, Quaternion::identity))
        shape = b->children_[0]->shape_.get();
    if (b->children_.empty()) {
        if (!b->empty_) b->empty_ = std::make_unique<btEmptyShape>();
        shape = b->empty_.get();
    }
    if (!rb) {
        btRigidBody::btRigidBodyConstructionInfo info(b->mass_, nullptr, shape, ToBt(b->inertia_));
        b->body_ = std::make_unique<btRigidBody>(info);
        rb = b->body_.get();
        rb->setUserPointer(b);
        rb->setUserIndex(kBodyObject);
    } else {
        rb->setCollisionShape(shape);
    }
    // The previous compound is released here, after the body has been given its new shape.
    b->compound_ = std::move(compound);
    ApplyBodyState(b);

    const Vector3 p = bt->position();
    const Quaternion q = bt->rotation();
    // The transform sits at the object's pivot and Bullet's body at the centre of mass, so the
    // rotated offset is added. Teleport does the same.
    const btTransform pose = Pose(p + q * b->centerOfMass_, q);
    rb->setWorldTransform(pose);
    rb->setInterpolationWorldTransform(pose);
    if (b->isKinematic_) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // The factors were set by ApplyBodyState, so frozen axes start with no speed.
        rb->setLinearVelocity(ToBt(v) * rb->getLinearFactor());
        rb->setAngularVelocity(ToBt(w) * rb->getAngularFactor());
    }
    rb->setInterpolationLinearVelocity(rb->getLinearVelocity());
    rb->setInterpolationAngularVelocity(rb->getAngularVelocity());
    int group = 0, mask = 0;
    for (Collider* c : b->children_) {
        const int layer = c->gameObject()->layer();
        // The filter is the union over all children: layers 3 and 5 give a group of 8 | 32 = 40.
        // The body therefore collides with whatever one of its colliders may touch.
        group |= static_cast<int>(1u << layer);
        mask |= static_cast<int>(settings().layerMasks[layer]);
        c->seenLayer_ = layer;
    }
    // With both masks at zero, no pair passes the broadphase filter.
    if (!b->detectCollisions_) group = mask = 0;
    world_->addRigidBody(rb, group, mask);
    b->bodyInWorld_ = true;
    b->shapesDirty_ = false;
    rb->activate(true);
    WakeAround(rb);

    for (Collider* c : b->triggers_) {
        // Triggers are not part of the compound, so they are placed again after the body has its
        // new pose and centre.
        RelativePose(c->transform(), c->LocalCenter(), bt, c->localPosition_, c->localRotation_);
        if (c->objectInWorld_) {
            PlaceOwn(c);
            world_->updateSingleAabb(c->object_.get());
        }
    }
    // Marks the current pose as seen; otherwise the next Sync would take it for a move by game
    // code.
    RecordPoses(b);
    // The body's frame may have moved with its centre of mass.
    for (Joint* j : joints_)
        if (j->gameObject() == b->gameObject() || j->connectedBody_.get() == b) j->dirty_ = true;
}

// Applies a layer change without a rebuild, with the same union of layers as RebuildBody. The body
// must be in the world, since the filter lives in its broadphase proxy.
void PhysicsWorld::UpdateBodyFilter(Rigidbody* b) {
    btRigidBody* rb = b->body_.get();
    int group = 0, mask = 0;
    for (Collider* c : b->children_) {
        const int layer = c->gameObject()->layer();
        group |= static_cast<int>(1u << layer);
        mask |= static_cast<int>(settings().layerMasks[layer]);
    }
    if (!b->detectCollisions_) group = mask = 0;
    btBroadphaseProxy* proxy = rb->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
    world_->refreshBroadphaseProxy(rb);
    rb->activate(true);
}

// Places a collider with its own object. On a body it follows the Bullet pose and needs an
// up-to-date localPosition_; without one it follows its transform.
void PhysicsWorld::PlaceOwn(Collider* c) {
    btTransform pose;
    if (c->body_) {
        pose = c->body_->body_->getWorldTransform() *
               Pose(c->localPosition_ - c->body_->centerOfMass_, c->localRotation_);
    } else {
        const Transform* t = c->transform();
        pose = Pose(t->TransformPoint(c->LocalCenter()), t->rotation());
    }
    c->object_->setWorldTransform(pose);
    c->object_->setInterpolationWorldTransform(pose);
}

// The counterpart of RebuildBody for triggers and for solids without a body. The object is reused
// across rebuilds, and a collider without a shape stays out of the world.
void PhysicsWorld::RebuildOwn(Collider* c) {
    if (c->objectInWorld_) {
        WakeAround(c->object_.get());
        world_->removeCollisionObject(c->object_.get());
        c->objectInWorld_ = false;
    }
    const Transform* t = c->transform();
    const Vector3 scale = Abs(t->lossyScale());
    if (c->shapeDirty_ || !c->shape_ || !SameScale(scale, c->builtScale_)) {
        if (c->shape_) graveyard_.push_back(std::move(c->shape_));
        c->shape_ = c->MakeShape(scale);
        if (c->shape_) c->shape_->setUserPointer(c);
        c->builtScale_ = scale;
        c->shapeDirty_ = false;
    }
    c->seenPose_ = t->poseVersion();
    if (!c->shape_) return;
    if (!c->object_) c->object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c->object_.get();
    o->setCollisionShape(c->shape_.get());
    o->setUserPointer(c);
    o->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body moves with it and so counts as kinematic; without a body the object is
    // static and may stay asleep.
    flags |= c->body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o->setCollisionFlags(flags);
    o->forceActivationState(c->body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o->setContactProcessingThreshold(settings().contactProcessingThreshold);
    // Must come before PlaceOwn, which reads these two fields.
    if (c->body_) RelativePose(t, c->LocalCenter(), c->body_->transform(), c->localPosition_, c->localRotation_);
    PlaceOwn(c);
    const int layer = c->gameObject()->layer();
    c->seenLayer_ = layer;
    world_->addCollisionObject(o, static_cast<int>(1u << layer), static_cast<int>(settings().layerMasks[layer]));
    c->objectInWorld_ = true;
    WakeAround(o);
}

// Game code moved the transform, so the body jumps there. Velocities are kept, and both the
// current and the interpolation pose are set so that nothing blends across the jump.
void PhysicsWorld::Teleport(Rigidbody* b) {
    btRigidBody* rb = b->body_.get();
    const Transform* t = b->transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    const btTransform pose = Pose(p + q * b->centerOfMass_, q);
    rb->setWorldTransform(pose);
    rb->setInterpolationWorldTransform(pose);
    rb->activate(true);
    world_->updateSingleAabb(rb);
    for (Collider* c : b->triggers_) {
        if (!c->objectInWorld_) continue;
        PlaceOwn(c);
        world_->updateSingleAabb(c->object_.get());
    }
    RecordPoses(b);
}

// Children move with the body, so their pose versions are marked as seen too.
void PhysicsWorld::RecordPoses(Rigidbody* b) {
    b->seenPose_ = b->transform()->poseVersion();
    for (Collider* c : b->solids_) c->seenPose_ = c->transform()->poseVersion();
    for (Collider* c : b->triggers_) c->seenPose_ = c->transform()->poseVersion();
}

void PhysicsWorld::WakeAround(const btVector3& aabbMin, const btVector3& aabbMax) {
    if (!broadphase_) return;
    // Widened by the contact offset, because resting bodies may touch across a small gap.
    const btVector3 pad(settings().contactOffset, settings().contactOffset, settings().contactOffset);
    WakeCallback callback;
    broadphase_->aabbTest(aabbMin - pad, aabbMax + pad, callback);
}

void PhysicsWorld::WakeAround(const btCollisionObject* object) {
    btVector3 lo, hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    WakeAround(lo, hi);
}

// ---- joints ---------------------------------------------------------------------------------

void PhysicsWorld::DropConstraint(Joint* j) {
    if (!j->constraint_) return;
    // The world holds a plain pointer, so the constraint is removed before it is freed.
    world_->removeConstraint(j->constraint_.get());
    j->constraint_.reset();
    // These are the bodies the constraint was built with; the joint's connected body may have
    // changed since.
    for (Rigidbody* b : {j->builtA_, j->builtB_})
        if (b && b->body_) b->body_->activate(true);
    j->builtA_ = j->builtB_ = nullptr;
}

// Needed before a body goes away, as the constraints refer to its Bullet body. The joints stay
// dirty and are built again once both ends are there.
void PhysicsWorld::DropJointsOf(Rigidbody* b) {
    for (Joint* j : joints_) {
        if (j->builtA_ == b || j->builtB_ == b) {
            DropConstraint(j);
            j->dirty_ = true;
        }
    }
}

// Builds the constraint from two frames, one in each body, that share the anchor and have their z
// axis along the joint axis. The old constraint is dropped even when a new one cannot be built
// yet; RebuildBody marks the joint dirty again when the body enters the world.
void PhysicsWorld::BuildJoint(Joint* j) {
    DropConstraint(j);
    j->dirty_ = false;
    Rigidbody* a = j->GetComponent<Rigidbody>();
    if (!a || !a->joined_ || !a->bodyInWorld_) return;  // built when its body arrives
    Rigidbody* b = j->connectedBody_.get();
    // A joint connected to its own body is held by the world instead.
    if (b == a) b = nullptr;
    if (b && (!b->joined_ || !b->bodyInWorld_)) return;  // built when the connected body arrives

    const Transform* ta = a->transform();
    const Vector3 pa = ta->position();
    const Quaternion qa = ta->rotation();
    const Vector3 anchorWorld = ta->TransformPoint(j->anchor_);
    Vector3 axis = j->axis_.normalized();
    if (axis == Vector3::zero) axis = Vector3::right;
    const Quaternion toAxis = Quaternion::FromToRotation(Vector3::forward, axis);
    const btTransform frameA =
        Pose(Quaternion::Inverse(qa) * (anchorWorld - (pa + qa * a->centerOfMass_)), toAxis);

    Quaternion qb = Quaternion::identity;
    if (b) qb = b->transform()->rotation();
    // Chosen so that both anchors meet at the current pose; without a connected body it is a point
    // in world space.
    if (j->autoConfigure_) j->connectedAnchor_ = b ? b->transform()->InverseTransformPoint(anchorWorld) : anchorWorld;
    // The relative rotation is taken once and kept over rebuilds, so a joint rebuilt while bent
    // does not take that bend as its new rest pose.
    if (!j->hasReference_) {
        j->referenceRotation_ = b ? (Quaternion::Inverse(qb) * qa).normalized() : qa;
        j->hasReference_ = true;
    }
    btTransform frameB;
    if (b) {
        const Transform* tb = b->transform();
        const Vector3 pb = tb->position();
        const Vector3 connected = tb->TransformPoint(j->connectedAnchor_);
        // At the reference pose, qb * inverse(qb) * qa * toAxis equals qa * toAxis, so both frames
        // coincide and the joint starts at angle zero.
        frameB = Pose(Quaternion::Inverse(qb) * (connected - (pb + qb * b->centerOfMass_)),
                      (j->referenceRotation_ * toAxis).normalized());
    } else {
        frameB = Pose(j->connectedAnchor_, (j->referenceRotation_ * toAxis).normalized());
    }
    j->constraint_ = j->MakeConstraint(*a->body_, b ? b->body_.get() : nullptr, frameA, frameB);
    if (!j->constraint_) return;
    j->constraint_->setUserConstraintPtr(j);
    if (!j->feedback_) j->feedback_ = std::make_unique<btJointFeedback>();
    // Bullet writes the joint's forces here through a plain pointer, so feedback_ must live as
    // long as the constraint.
    j->constraint_->setJointFeedback(j->feedback_.get());
    // Bullet's flag means the opposite: true turns off collisions between the linked bodies.
    world_->addConstraint(j->constraint_.get(), !j->enableCollision_);
    j->builtA_ = a;
    j->builtB_ = b;
    j->ApplySettings();
    a->body_->activate(true);
    if (b) b->body_->activate(true);
}

// The constraint goes at once, while the message waits for Deliver. Setting broken_ stops Sync
// from building the joint again in between.
void PhysicsWorld::BreakJoint(Joint* j, float force) {
    DropConstraint(j);
    j->broken_ = true;
    breaks_.push_back({Ref<Joint>(j), force});
}
}  // namespace engine
