#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

constexpr int kBodyObject = 1;
constexpr int kColliderObject = 2;
constexpr uint8_t kInCompound = 1;
constexpr uint8_t kOwnObject = 2;

PhysicsWorld* g_world = nullptr;

struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        return g_world->PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

const Collider* ColliderOfShape(const btCollisionShape* shape) {
    return shape ? static_cast<const Collider*>(shape->getUserPointer()) : nullptr;
}

// Children of compound bodies on layers that do not collide are kept apart
// here; whole objects are kept apart by the broadphase filter.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    const Collider* c0 = ColliderOfShape(s0);
    const Collider* c1 = ColliderOfShape(s1);
    if (!c0 || !c1) return true;
    return g_world->LayersCollide(c0->gameObject()->layer(), c1->gameObject()->layer());
}

// Friction and bounce per contact from both colliders' materials.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int, int) {
    const Collider* c0 = ColliderOfShape(w0->getCollisionShape());
    const Collider* c1 = ColliderOfShape(w1->getCollisionShape());
    const PhysicMaterial* m0 = c0 ? c0->sharedMaterial() : nullptr;
    const PhysicMaterial* m1 = c1 ? c1->sharedMaterial() : nullptr;
    static const PhysicMaterial defaults;
    if (!m0) m0 = &defaults;
    if (!m1) m1 = &defaults;
    cp.m_combinedFriction = PhysicMaterial::Combine(m0->dynamicFriction, m0->frictionCombine, m1->dynamicFriction,
                                                    m1->frictionCombine);
    cp.m_combinedRestitution =
        PhysicMaterial::Combine(m0->bounciness, m0->bounceCombine, m1->bounciness, m1->bounceCombine);
    return true;
}

void PreTickThunk(btDynamicsWorld* world, btScalar h) {
    static_cast<PhysicsWorld*>(world->getWorldUserInfo())->PreTick(h);
}
void PostTickThunk(btDynamicsWorld* world, btScalar h) {
    static_cast<PhysicsWorld*>(world->getWorldUserInfo())->PostTick(h);
}

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool Near(const Vector3& a, const Vector3& b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Quaternion::Dot(a, b)) >= 1.0f - 1e-7f;
}

bool SameScale(const Vector3& a, const Vector3& b) {
    return Near(a, b, 1e-6f * std::max({1.0f, std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}));
}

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
    const Quaternion inverse = Quaternion::Inverse(body->rotation());
    position = inverse * (collider->TransformPoint(localCenter) - body->position());
    rotation = (inverse * collider->rotation()).normalized();
}

struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getInternalType() == btCollisionObject::CO_RIGID_BODY && !object->isStaticOrKinematicObject())
            object->activate(true);
        return true;
    }
};

}  // namespace

PhysicsWorld::Settings::Settings() { std::fill(std::begin(layerMasks), std::end(layerMasks), 0xFFFFFFFFu); }

PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<Filter>()) { g_world = this; }

PhysicsWorld& PhysicsWorld::Get() {
    // Never freed: components of a runtime that outlives static destruction
    // may still point here.
    static PhysicsWorld* world = new PhysicsWorld();
    world->EnsureCurrent();
    return *world;
}

void PhysicsWorld::EnsureCurrent() {
    // A world still holding objects belongs to a runtime being torn down;
    // the next join after it has emptied registers with the new one.
    const uint64_t generation = Runtime::Generation();
    if (generation == generation_ || !Empty()) return;
    generation_ = generation;
    Runtime::Get().AddSystem(this);
}

void PhysicsWorld::BeforeJoin() {
    if (!world_ || (used_ && Empty())) CreateWorld();
    used_ = true;
}

void PhysicsWorld::CreateWorld() {
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setInternalTickCallback(&PreTickThunk, this, true);
    world_->setInternalTickCallback(&PostTickThunk, this, false);
    world_->setGravity(btVector3(0, 0, 0));  // each body carries its own
    world_->setForceUpdateAllAabbs(true);
    gContactAddedCallback = &ContactAdded;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    previous_.clear();
    used_ = false;
    SettingsChanged();
}

void PhysicsWorld::SettingsChanged() {
    if (!world_) return;
    btContactSolverInfo& info = world_->getSolverInfo();
    info.m_numIterations = std::max(1, settings_.solverIterations);
    info.m_restitutionVelocityThreshold = settings_.bounceThreshold;
    // Overlaps are always pushed apart by position, never by velocity: a
    // velocity push makes resting impacts hop and bouncy ones gain energy.
    info.m_splitImpulsePenetrationThreshold = 0.0f;
    for (Rigidbody* b : bodies_)
        if (b->body_) ApplyBodyState(b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (settings_.layerMasks[a] >> b) & 1u;
}

void PhysicsWorld::LayerMatrixChanged() {
    if (!world_) return;
    for (Rigidbody* b : bodies_)
        if (b->bodyInWorld_) UpdateBodyFilter(b);
    for (Collider* c : colliders_) {
        if (!c->objectInWorld_) continue;
        btBroadphaseProxy* proxy = c->object_->getBroadphaseHandle();
        const int layer = c->gameObject()->layer();
        proxy->m_collisionFilterGroup = static_cast<int>(1u << layer);
        proxy->m_collisionFilterMask = static_cast<int>(settings_.layerMasks[layer]);
        world_->refreshBroadphaseProxy(c->object_.get());
    }
}

// ---- components ---------------------------------------------------------------------

void PhysicsWorld::Join(Collider* c) {
    BeforeJoin();
    c->joined_ = true;
    c->worldIndex_ = colliders_.size();
    colliders_.push_back(c);
    c->seenLayer_ = c->gameObject()->layer();
    topologyDirty_ = true;
}

void PhysicsWorld::Leave(Collider* c) {
    if (!c->joined_) return;
    PurgePairs(c);
    if (c->placement_ == kInCompound) {
        Rigidbody* b = c->body_;
        std::erase(b->solids_, c);
        b->shapesDirty_ = true;
        // The body's compound still points at the shape until it is rebuilt.
        if (c->shape_) graveyard_.push_back(std::move(c->shape_));
    } else if (c->placement_ == kOwnObject) {
        if (c->objectInWorld_) {
            WakeAround(c->object_.get());
            world_->removeCollisionObject(c->object_.get());
            c->objectInWorld_ = false;
        }
        if (c->body_) std::erase(c->body_->triggers_, c);
    }
    c->placement_ = 0;
    c->body_ = nullptr;
    c->childIndex_ = -1;
    const size_t i = c->worldIndex_;
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
    c->joined_ = false;
}

void PhysicsWorld::ShapeChanged(Collider* c) {
    c->shapeDirty_ = true;
    if (c->placement_ == kInCompound) c->body_->shapesDirty_ = true;
}

void PhysicsWorld::TriggerChanged(Collider* c) {
    PurgePairs(c);
    topologyDirty_ = true;
}

void PhysicsWorld::Join(Rigidbody* b) {
    BeforeJoin();
    ++bodyVersion_;
    b->joined_ = true;
    b->worldIndex_ = bodies_.size();
    bodies_.push_back(b);
    b->shapesDirty_ = true;
    topologyDirty_ = true;
}

void PhysicsWorld::Leave(Rigidbody* b) {
    if (!b->joined_) return;
    DropJointsOf(b);
    btRigidBody* rb = b->body_.get();
    if (b->bodyInWorld_) {
        b->velocity_ = FromBt(rb->getLinearVelocity());
        b->angularVelocity_ = FromBt(rb->getAngularVelocity());
        WakeAround(rb);
        world_->removeRigidBody(rb);
        b->bodyInWorld_ = false;
    }
    if (rb) {
        if (!b->empty_) b->empty_ = std::make_unique<btEmptyShape>();
        rb->setCollisionShape(b->empty_.get());
    }
    for (Collider* c : b->solids_) {
        PurgePairs(c);
        c->body_ = nullptr;
        c->placement_ = 0;
        c->childIndex_ = -1;
    }
    for (Collider* c : b->triggers_) {
        PurgePairs(c);
        if (c->objectInWorld_) {
            world_->removeCollisionObject(c->object_.get());
            c->objectInWorld_ = false;
        }
        c->body_ = nullptr;
        c->placement_ = 0;
    }
    b->solids_.clear();
    b->triggers_.clear();
    b->children_.clear();
    b->compound_.reset();
    b->shapesDirty_ = true;
    topologyDirty_ = true;
    const size_t i = b->worldIndex_;
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = i;
    bodies_.pop_back();
    b->joined_ = false;
    ++bodyVersion_;
}

void PhysicsWorld::BodyTypeChanged(Rigidbody* b) { b->shapesDirty_ = true; }

void PhysicsWorld::MassChanged(Rigidbody* b) { b->shapesDirty_ = true; }

void PhysicsWorld::Join(Joint* j) {
    BeforeJoin();
    j->joined_ = true;
    j->worldIndex_ = joints_.size();
    joints_.push_back(j);
    j->dirty_ = true;
}

void PhysicsWorld::Leave(Joint* j) {
    if (!j->joined_) return;
    DropConstraint(j);
    const size_t i = j->worldIndex_;
    joints_[i] = joints_.back();
    joints_[i]->worldIndex_ = i;
    joints_.pop_back();
    j->joined_ = false;
}

void PhysicsWorld::JointChanged(Joint* j) { j->dirty_ = true; }

void PhysicsWorld::LimitsChanged(Joint* j) {
    if (j->constraint_) {
        j->ApplySettings();
        if (j->builtA_ && j->builtA_->body_) j->builtA_->body_->activate(true);
    }
}

Rigidbody* PhysicsWorld::FindBody(const Collider* c) {
    const uint64_t hierarchy = Transform::hierarchyVersion();
    if (c->foundHierarchy_ == hierarchy && c->foundBodies_ == bodyVersion_) return c->foundBody_;
    Rigidbody* found = nullptr;
    for (const Transform* t = c->transform(); t && !found; t = t->parent()) {
        for (const auto& component : t->gameObject()->components()) {
            if (!component->IsKind(ComponentKind::Rigidbody)) continue;
            auto* body = static_cast<Rigidbody*>(component.get());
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

Rigidbody* PhysicsWorld::BodyOfObject(const btCollisionObject* object) {
    if (object->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(object->getUserPointer());
    if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer())->body_;
    return nullptr;
}

bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    Rigidbody* ba = BodyOfObject(a);
    Rigidbody* bb = BodyOfObject(b);
    if (ba && ba == bb) return false;
    if (!a->hasContactResponse() || !b->hasContactResponse()) return ba || bb;  // a trigger needs a body
    const bool dynamicA = a->getUserIndex() == kBodyObject && !a->isStaticOrKinematicObject();
    const bool dynamicB = b->getUserIndex() == kBodyObject && !b->isStaticOrKinematicObject();
    return dynamicA || dynamicB;
}

// ---- sync -------------------------------------------------------------------------------

void PhysicsWorld::ResolveTopology() {
    topologyDirty_ = false;
    for (Collider* c : colliders_) {
        Rigidbody* want = FindBody(c);
        const uint8_t placement = want && !c->isTrigger_ ? kInCompound : kOwnObject;
        if (c->placement_ == placement && c->body_ == want && c->builtTrigger_ == c->isTrigger_) continue;
        Detach(c);
        Attach(c, want);
    }
}

void PhysicsWorld::Detach(Collider* c) {
    if (c->placement_ == kInCompound) {
        std::erase(c->body_->solids_, c);
        c->body_->shapesDirty_ = true;
    } else if (c->placement_ == kOwnObject) {
        if (c->objectInWorld_) {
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

void PhysicsWorld::CheckCollider(Collider* c) {
    const int layer = c->gameObject()->layer();
    if (layer != c->seenLayer_) {
        c->seenLayer_ = layer;
        if (c->placement_ == kInCompound) {
            if (c->body_->bodyInWorld_) UpdateBodyFilter(c->body_);
        } else if (c->objectInWorld_) {
            btBroadphaseProxy* proxy = c->object_->getBroadphaseHandle();
            proxy->m_collisionFilterGroup = static_cast<int>(1u << layer);
            proxy->m_collisionFilterMask = static_cast<int>(settings_.layerMasks[layer]);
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
    if (!SameScale(scale, c->builtScale_)) {
        c->shapeDirty_ = true;
        if (c->body_) c->body_->shapesDirty_ = true;
        return;
    }
    if (c->body_) {
        Vector3 p;
        Quaternion q;
        RelativePose(t, c->LocalCenter(), c->body_->transform(), p, q);
        if (!Near(p, c->localPosition_, 1e-5f) || !SameRotation(q, c->localRotation_)) c->body_->shapesDirty_ = true;
        return;
    }
    if (!c->objectInWorld_) return;
    // A static collider moved by game code: wake what it left and what it meets.
    btVector3 lo0, hi0, lo1, hi1;
    c->object_->getCollisionShape()->getAabb(c->object_->getWorldTransform(), lo0, hi0);
    PlaceOwn(c);
    world_->updateSingleAabb(c->object_.get());
    c->object_->getCollisionShape()->getAabb(c->object_->getWorldTransform(), lo1, hi1);
    lo0.setMin(lo1);
    hi0.setMax(hi1);
    WakeAround(lo0, hi0);
}

void PhysicsWorld::Sync() {
    if (syncing_ || !world_) return;
    syncing_ = true;
    if (topologyDirty_) ResolveTopology();
    for (Collider* c : colliders_) CheckCollider(c);
    if (topologyDirty_) ResolveTopology();
    for (Rigidbody* b : bodies_) {
        if (b->shapesDirty_ || !b->bodyInWorld_) RebuildBody(b);
        else if (b->transform()->poseVersion() != b->seenPose_) Teleport(b);
    }
    for (Collider* c : colliders_)
        if (c->placement_ == kOwnObject && (c->shapeDirty_ || (!c->objectInWorld_ && c->shape_))) RebuildOwn(c);
    for (Joint* j : joints_)
        if (j->dirty_ && !j->broken_) BuildJoint(j);
    graveyard_.clear();
    syncing_ = false;
}

void PhysicsWorld::ApplyBodyState(Rigidbody* b) {
    btRigidBody* rb = b->body_.get();
    const bool kinematic = b->isKinematic_;
    rb->setMassProps(kinematic ? 0.0f : b->mass_, kinematic ? btVector3(0, 0, 0) : ToBt(b->inertia_));
    rb->updateInertiaTensor();
    int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags);
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(b->useGravity_ && !kinematic ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
    rb->setDamping(0, 0);  // drag is applied per sub-step, in the engine's own form
    rb->setLinearFactor(ToBt(b->LinearFactor()));
    rb->setAngularFactor(ToBt(b->AngularFactor()));
    rb->setSleepingThresholds(settings_.sleepLinear, settings_.sleepAngular);
    rb->setContactProcessingThreshold(settings_.contactProcessingThreshold);
    if (kinematic) rb->forceActivationState(DISABLE_DEACTIVATION);
    else if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
}

void PhysicsWorld::RebuildBody(Rigidbody* b) {
    btRigidBody* rb = b->body_.get();
    Vector3 v = b->velocity_, w = b->angularVelocity_;
    if (b->bodyInWorld_) {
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
            if (c->shape_) graveyard_.push_back(std::move(c->shape_));
            c->shape_ = c->MakeShape(scale);
            if (c->shape_) c->shape_->setUserPointer(c);
            c->builtScale_ = scale;
            c->shapeDirty_ = false;
        }
        if (!c->shape_) {
            c->childIndex_ = -1;
            continue;
        }
        const float volume = std::max(Volume(*c->shape_), 1e-9f);
        volumeSum += volume;
        weighted += c->localPosition_ * volume;
        c->childIndex_ = static_cast<int>(b->children_.size());
        b->children_.push_back(c);
    }
    if (!b->customCenterOfMass_) b->centerOfMass_ = volumeSum > 0.0f ? weighted / volumeSum : Vector3::zero;

    // Inertia about the centre of mass, in the object's frame (diagonal kept).
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    auto compound = std::make_unique<btCompoundShape>(b->children_.size() > 8);
    for (Collider* c : b->children_) {
        const Vector3 offset = c->localPosition_ - b->centerOfMass_;
        compound->addChildShape(Pose(offset, c->localRotation_), c->shape_.get());
        const float share = b->mass_ * std::max(Volume(*c->shape_), 1e-9f) / volumeSum;
        btVector3 local;
        c->shape_->calculateLocalInertia(share, local);
        const btMatrix3x3 r(ToBt(c->localRotation_));
        const btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        inertia = inertia + r * diag * r.transpose();
        const btVector3 d = ToBt(offset);
        const float d2 = d.length2();
        inertia = inertia + btMatrix3x3(share * (d2 - d.x() * d.x()), -share * d.x() * d.y(), -share * d.x() * d.z(),
                                        -share * d.y() * d.x(), share * (d2 - d.y() * d.y()), -share * d.y() * d.z(),
                                        -share * d.z() * d.x(), -share * d.z() * d.y(), share * (d2 - d.z() * d.z()));
    }
    if (b->children_.empty()) {
        // No collider: weigh it as a solid ball of half a metre.
        const float i = 0.1f * b->mass_;
        b->inertia_ = {i, i, i};
    } else {
        const float floor = 1e-6f * b->mass_;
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
    b->compound_ = std::move(compound);
    ApplyBodyState(b);

    const Vector3 p = bt->position();
    const Quaternion q = bt->rotation();
    const btTransform pose = Pose(p + q * b->centerOfMass_, q);
    rb->setWorldTransform(pose);
    rb->setInterpolationWorldTransform(pose);
    if (b->isKinematic_) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb->setLinearVelocity(ToBt(v) * rb->getLinearFactor());
        rb->setAngularVelocity(ToBt(w) * rb->getAngularFactor());
    }
    rb->setInterpolationLinearVelocity(rb->getLinearVelocity());
    rb->setInterpolationAngularVelocity(rb->getAngularVelocity());
    int group = 0, mask = 0;
    for (Collider* c : b->children_) {
        const int layer = c->gameObject()->layer();
        group |= static_cast<int>(1u << layer);
        mask |= static_cast<int>(settings_.layerMasks[layer]);
        c->seenLayer_ = layer;
    }
    if (!b->detectCollisions_) group = mask = 0;
    world_->addRigidBody(rb, group, mask);
    b->bodyInWorld_ = true;
    b->shapesDirty_ = false;
    rb->activate(true);
    WakeAround(rb);

    for (Collider* c : b->triggers_) {
        RelativePose(c->transform(), c->LocalCenter(), bt, c->localPosition_, c->localRotation_);
        if (c->objectInWorld_) {
            PlaceOwn(c);
            world_->updateSingleAabb(c->object_.get());
        }
    }
    RecordPoses(b);
    // The body's frame may have moved with its centre of mass.
    for (Joint* j : joints_)
        if (j->gameObject() == b->gameObject() || j->connectedBody_.get() == b) j->dirty_ = true;
}

void PhysicsWorld::UpdateBodyFilter(Rigidbody* b) {
    btRigidBody* rb = b->body_.get();
    int group = 0, mask = 0;
    for (Collider* c : b->children_) {
        const int layer = c->gameObject()->layer();
        group |= static_cast<int>(1u << layer);
        mask |= static_cast<int>(settings_.layerMasks[layer]);
    }
    if (!b->detectCollisions_) group = mask = 0;
    btBroadphaseProxy* proxy = rb->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
    world_->refreshBroadphaseProxy(rb);
    rb->activate(true);
}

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
    flags |= c->body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o->setCollisionFlags(flags);
    o->forceActivationState(c->body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o->setContactProcessingThreshold(settings_.contactProcessingThreshold);
    if (c->body_) RelativePose(t, c->LocalCenter(), c->body_->transform(), c->localPosition_, c->localRotation_);
    PlaceOwn(c);
    const int layer = c->gameObject()->layer();
    c->seenLayer_ = layer;
    world_->addCollisionObject(o, static_cast<int>(1u << layer), static_cast<int>(settings_.layerMasks[layer]));
    c->objectInWorld_ = true;
    WakeAround(o);
}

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

void PhysicsWorld::RecordPoses(Rigidbody* b) {
    b->seenPose_ = b->transform()->poseVersion();
    for (Collider* c : b->solids_) c->seenPose_ = c->transform()->poseVersion();
    for (Collider* c : b->triggers_) c->seenPose_ = c->transform()->poseVersion();
}

void PhysicsWorld::PurgePairs(const Collider* c) {
    std::erase_if(previous_, [c](const Pair& p) { return p.a == c || p.b == c; });
}

void PhysicsWorld::WakeAround(const btVector3& aabbMin, const btVector3& aabbMax) {
    if (!broadphase_) return;
    const btVector3 pad(settings_.contactOffset, settings_.contactOffset, settings_.contactOffset);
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
    world_->removeConstraint(j->constraint_.get());
    j->constraint_.reset();
    for (Rigidbody* b : {j->builtA_, j->builtB_})
        if (b && b->body_) b->body_->activate(true);
    j->builtA_ = j->builtB_ = nullptr;
}

void PhysicsWorld::DropJointsOf(Rigidbody* b) {
    for (Joint* j : joints_) {
        if (j->builtA_ == b || j->builtB_ == b) {
            DropConstraint(j);
            j->dirty_ = true;
        }
    }
}

void PhysicsWorld::BuildJoint(Joint* j) {
    DropConstraint(j);
    j->dirty_ = false;
    Rigidbody* a = j->GetComponent<Rigidbody>();
    if (!a || !a->joined_ || !a->bodyInWorld_) return;  // built when its body arrives
    Rigidbody* b = j->connectedBody_.get();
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
    if (j->autoConfigure_) j->connectedAnchor_ = b ? b->transform()->InverseTransformPoint(anchorWorld) : anchorWorld;
    if (!j->hasReference_) {
        j->referenceRotation_ = b ? (Quaternion::Inverse(qb) * qa).normalized() : qa;
        j->hasReference_ = true;
    }
    btTransform frameB;
    if (b) {
        const Transform* tb = b->transform();
        const Vector3 pb = tb->position();
        const Vector3 connected = tb->TransformPoint(j->connectedAnchor_);
        frameB = Pose(Quaternion::Inverse(qb) * (connected - (pb + qb * b->centerOfMass_)),
                      (j->referenceRotation_ * toAxis).normalized());
    } else {
        frameB = Pose(j->connectedAnchor_, (j->referenceRotation_ * toAxis).normalized());
    }
    j->constraint_ = j->MakeConstraint(*a->body_, b ? b->body_.get() : nullptr, frameA, frameB);
    if (!j->constraint_) return;
    if (!j->feedback_) j->feedback_ = std::make_unique<btJointFeedback>();
    j->constraint_->setJointFeedback(j->feedback_.get());
    world_->addConstraint(j->constraint_.get(), !j->enableCollision_);
    j->builtA_ = a;
    j->builtB_ = b;
    j->ApplySettings();
    a->body_->activate(true);
    if (b) b->body_->activate(true);
}

void PhysicsWorld::BreakJoint(Joint* j, float force) {
    DropConstraint(j);
    j->broken_ = true;
    breaks_.push_back({Ref<Joint>(j), force});
}

// ---- stepping -------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (!world_) return;
    const auto started = std::chrono::steady_clock::now();
    Sync();
    if (Empty()) return;
    stepping_ = true;

    for (Joint* j : joints_) {
        if (j->constraint_ && (j->breakForce_ < 0.0f || j->breakTorque_ < 0.0f))
            BreakJoint(j, FromBt(j->feedback_->m_appliedForceBodyA).magnitude());
    }

    substepCount_ = std::max(1, settings_.substeps);
    const float h = dt / static_cast<float>(substepCount_);

    // Moves asked for since the last step.
    for (Rigidbody* b : bodies_) {
        if (!b->bodyInWorld_ || !(b->hasMovePosition_ || b->hasMoveRotation_)) continue;
        btRigidBody* rb = b->body_.get();
        const Quaternion q0 = FromBt(rb->getWorldTransform().getRotation());
        const Vector3 p0 = FromBt(rb->getWorldTransform().getOrigin()) - q0 * b->centerOfMass_;
        const Vector3 p1 = b->hasMovePosition_ ? b->movePosition_ : p0;
        const Quaternion q1 = b->hasMoveRotation_ ? b->moveRotation_.normalized() : q0;
        if (b->isKinematic_) {
            b->glideFromP_ = p0;
            b->glideToP_ = p1;
            b->glideFromQ_ = q0;
            b->glideToQ_ = q1;
            b->gliding_ = true;
        } else {
            const btTransform pose = Pose(p1 + q1 * b->centerOfMass_, q1);
            rb->setWorldTransform(pose);
            rb->setInterpolationWorldTransform(pose);
            rb->activate(true);
        }
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
    }

    raw_.clear();
    for (substep_ = 0; substep_ < substepCount_; ++substep_) {
        const float s = static_cast<float>(substep_ + 1) / static_cast<float>(substepCount_);
        for (Rigidbody* b : bodies_) {
            if (!b->gliding_) continue;
            const Quaternion q = Quaternion::SlerpUnclamped(b->glideFromQ_, b->glideToQ_, s).normalized();
            const Vector3 p = Vector3::LerpUnclamped(b->glideFromP_, b->glideToP_, s);
            b->body_->setWorldTransform(Pose(p + q * b->centerOfMass_, q));
        }
        world_->stepSimulation(h, 0, h);
    }
    for (Rigidbody* b : bodies_) {
        b->force_ = b->torque_ = b->acceleration_ = b->angularAcceleration_ = Vector3::zero;
        b->deltaV_ = b->deltaW_ = Vector3::zero;
    }
    world_->updateAabbs();
    stepping_ = false;

    WriteBack();
    BuildEvents();
    stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Deliver();
}

void PhysicsWorld::PreTick(float h) {
    const bool first = substep_ == 0;
    for (Rigidbody* b : bodies_) {
        if (!b->bodyInWorld_) continue;
        btRigidBody* rb = b->body_.get();
        if (b->isKinematic_) {
            b->preSolveVelocity_ = FromBt(rb->getLinearVelocity());
        } else if (!rb->isActive()) {
            b->preSolveVelocity_ = Vector3::zero;
        } else {
            btVector3 v = rb->getLinearVelocity();
            btVector3 w = rb->getAngularVelocity();
            const btVector3& lf = rb->getLinearFactor();
            const btVector3& af = rb->getAngularFactor();
            if (first) {
                v += ToBt(b->deltaV_) * lf;
                w += ToBt(b->deltaW_) * af;
            }
            v += (ToBt(b->force_) * rb->getInvMass() + ToBt(b->acceleration_)) * h * lf;
            w += (rb->getInvInertiaTensorWorld() * ToBt(b->torque_) + ToBt(b->angularAcceleration_)) * h * af;
            v *= std::max(0.0f, 1.0f - b->drag_ * h);
            w *= std::max(0.0f, 1.0f - b->angularDrag_ * h);
            const float speed = w.length();
            if (speed > b->maxAngularVelocity_ && speed > 0.0f) w *= b->maxAngularVelocity_ / speed;
            rb->setLinearVelocity(v);
            rb->setAngularVelocity(w);
            b->preSolveVelocity_ = FromBt(v);
        }
        for (Collider* c : b->triggers_)
            if (c->objectInWorld_) PlaceOwn(c);
    }
}

void PhysicsWorld::PostTick(float) {
    // Loads above a joint's strength break it.
    for (Joint* j : joints_) {
        if (!j->constraint_ || j->broken_) continue;
        const float force = FromBt(j->feedback_->m_appliedForceBodyA).magnitude();
        const float torque = FromBt(j->feedback_->m_appliedTorqueBodyA).magnitude();
        if (force > j->breakForce_ || torque > j->breakTorque_) BreakJoint(j, force);
    }

    for (Rigidbody* b : bodies_) {
        if (!b->bodyInWorld_ || b->isKinematic_) continue;
        btRigidBody* rb = b->body_.get();
        const btVector3 w = rb->getAngularVelocity();
        const float speed = w.length();
        if (speed > b->maxAngularVelocity_ && speed > 0.0f) rb->setAngularVelocity(w * (b->maxAngularVelocity_ / speed));
    }

    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        const float threshold = trigger ? 0.0f : settings_.contactOffset;
        RawContact* entry = nullptr;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > threshold) continue;
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1) continue;
            const bool swap = c0->GetInstanceID() > c1->GetInstanceID();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            const uint64_t key = (uint64_t{static_cast<uint32_t>(a->GetInstanceID())} << 32) |
                                 static_cast<uint32_t>(b->GetInstanceID());
            if (!entry || entry->key != key) {
                RawContact& r = raw_.emplace_back();
                r.key = key;
                r.a = a;
                r.b = b;
                const Vector3 va = a->body_ ? a->body_->preSolveVelocity_ : Vector3::zero;
                const Vector3 vb = b->body_ ? b->body_->preSolveVelocity_ : Vector3::zero;
                r.relativeVelocity = vb - va;
                r.impulse = Vector3::zero;
                r.count = 0;
                r.trigger = trigger;
                entry = &r;
            }
            const Vector3 normal = swap ? -FromBt(pt.m_normalWorldOnB) : FromBt(pt.m_normalWorldOnB);
            if (entry->count < 4) {
                ContactPoint& cp = entry->points[entry->count++];
                cp.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
                cp.normal = normal;
                cp.separation = pt.getDistance();
            }
            entry->impulse += normal * pt.getAppliedImpulse();
        }
    }
}

void PhysicsWorld::WriteBack() {
    writeOrder_.clear();
    for (Rigidbody* b : bodies_) {
        if (!b->bodyInWorld_) continue;
        const bool moved = b->isKinematic_ ? b->gliding_ : b->body_->isActive();
        b->gliding_ = false;
        if (!moved) continue;
        int depth = 0;
        for (const Transform* t = b->transform()->parent(); t; t = t->parent()) ++depth;
        b->depth_ = depth;
        // Parents first, so that placing a parent cannot move a child off its body.
        auto it = writeOrder_.end();
        while (it != writeOrder_.begin() && (*(it - 1))->depth_ > depth) --it;
        writeOrder_.insert(it, b);
    }
    for (Rigidbody* b : writeOrder_) {
        const btTransform& pose = b->body_->getWorldTransform();
        const Quaternion q = FromBt(pose.getRotation());
        b->transform()->SetPositionAndRotation(FromBt(pose.getOrigin()) - q * b->centerOfMass_, q);
    }
    for (Rigidbody* b : bodies_)
        if (b->bodyInWorld_) RecordPoses(b);
}

void PhysicsWorld::BuildEvents() {
    order_.resize(raw_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](uint32_t x, uint32_t y) {
        return raw_[x].key != raw_[y].key ? raw_[x].key < raw_[y].key : x < y;
    });
    current_.clear();
    events_.clear();
    size_t p = 0;
    auto exitUpTo = [&](uint64_t key) {
        while (p < previous_.size() && previous_[p].key < key) {
            const Pair& old = previous_[p++];
            events_.push_back({Phase::Exit, old.trigger, old.a, old.b, 0, 0, Vector3::zero});
        }
    };
    for (size_t s = 0; s < order_.size();) {
        const uint64_t key = raw_[order_[s]].key;
        size_t e = s;
        Vector3 impulse;
        while (e < order_.size() && raw_[order_[e]].key == key) impulse += raw_[order_[e++]].impulse;
        const RawContact& first = raw_[order_[s]];
        const RawContact& last = raw_[order_[e - 1]];
        exitUpTo(key);
        bool was = false;
        if (p < previous_.size() && previous_[p].key == key) {
            was = previous_[p].trigger == last.trigger;
            ++p;
        }
        events_.push_back({was ? Phase::Stay : Phase::Enter, last.trigger, first.a, first.b, order_[s], order_[e - 1],
                           impulse});
        current_.push_back({key, first.a, first.b, last.trigger});
        s = e;
    }
    exitUpTo(~uint64_t{0});
    previous_.swap(current_);
}

namespace {

// Each behaviour of the object, taken before the first call so that what a
// callback destroys or adds (even at once) is neither skipped nor reached
// through a dangling pointer.
template <class Fn>
void SendTo(std::vector<Ref<Behaviour>>& scratch, GameObject* go, const char* hook, Fn&& fn) {
    if (!go || !go->activeInHierarchy()) return;
    const size_t begin = scratch.size();
    go->ForEachBehaviour([&](Behaviour& b) { scratch.emplace_back(&b); });
    for (size_t i = begin; i < scratch.size(); ++i) {
        Behaviour* b = scratch[i].get();
        if (b) Runtime::Guarded(b, hook, [&] { fn(*b); });
    }
    scratch.resize(begin);
}

// The collider's object, then its body's object when that is another one.
template <class Fn>
void SendToSides(std::vector<Ref<Behaviour>>& scratch, Collider* c, const char* hook, Fn&& fn) {
    Rigidbody* body = c->attachedRigidbody();
    Ref<GameObject> own(c->gameObject());
    Ref<GameObject> bodyObject(body ? body->gameObject() : nullptr);
    SendTo(scratch, own.get(), hook, fn);
    if (bodyObject && bodyObject != own) SendTo(scratch, bodyObject.get(), hook, fn);
}

}  // namespace

void PhysicsWorld::Deliver() {
    for (const JointBreak& jb : breaks_) {
        Joint* j = jb.joint.get();
        if (!j) continue;
        const float force = jb.force;
        SendTo(scratch_, j->gameObject(), "OnJointBreak", [force](Behaviour& b) {
            b.OnJointBreak(force);
        });
        if (Joint* still = jb.joint.get()) Object::Destroy(still);
    }
    breaks_.clear();

    static const char* const kCollisionHooks[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    static const char* const kTriggerHooks[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    for (const Event& e : events_) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        const int phase = static_cast<int>(e.phase);
        if (e.trigger) {
            auto send = [&](Collider* self, Collider* other) {
                Ref<Collider> otherAlive(other);
                SendToSides(scratch_, self, kTriggerHooks[phase], [&](Behaviour& bh) {
                    if (!otherAlive) return;
                    if (e.phase == Phase::Enter) bh.OnTriggerEnter(*other);
                    else if (e.phase == Phase::Stay) bh.OnTriggerStay(*other);
                    else bh.OnTriggerExit(*other);
                });
            };
            send(a, b);
            if (e.a && e.b) send(b, a);
            continue;
        }
        ContactPoint forA[4], forB[4];
        int count = 0;
        Vector3 relative;
        if (e.phase != Phase::Exit) {
            const RawContact& r = raw_[e.phase == Phase::Enter ? e.first : e.last];
            count = r.count;
            relative = r.relativeVelocity;
            for (int i = 0; i < count; ++i) {
                forA[i] = r.points[i];
                forA[i].thisCollider = a;
                forA[i].otherCollider = b;
                forB[i] = r.points[i];
                forB[i].normal = -forB[i].normal;
                forB[i].thisCollider = b;
                forB[i].otherCollider = a;
            }
        }
        auto send = [&](Collider* self, Collider* other, const Vector3& rel, const Vector3& impulse,
                        std::span<const ContactPoint> points) {
            Ref<Collider> otherAlive(other);
            SendToSides(scratch_, self, kCollisionHooks[phase], [&](Behaviour& bh) {
                if (!otherAlive) return;
                const Collision collision(other, other->attachedRigidbody(), rel, impulse, points);
                if (e.phase == Phase::Enter) bh.OnCollisionEnter(collision);
                else if (e.phase == Phase::Stay) bh.OnCollisionStay(collision);
                else bh.OnCollisionExit(collision);
            });
        };
        send(a, b, relative, e.impulse, std::span<const ContactPoint>(forA, static_cast<size_t>(count)));
        if (e.a && e.b) send(b, a, -relative, -e.impulse, std::span<const ContactPoint>(forB, static_cast<size_t>(count)));
    }
    events_.clear();
}

// ---- queries ----------------------------------------------------------------------------------

btCollisionWorld* PhysicsWorld::collisionWorld() {
    if (!world_) CreateWorld();
    Sync();
    return world_.get();
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() == kBodyObject) {
        const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
        if (childIndex >= 0 && static_cast<size_t>(childIndex) < body->children_.size())
            return body->children_[static_cast<size_t>(childIndex)];
        if (childIndex < 0 && body->children_.size() == 1) return body->children_[0];
    }
    return nullptr;
}

bool PhysicsWorld::Sees(const Collider* c, uint32_t layerMask, bool hitTriggers) const {
    if (c->isTrigger_ && !hitTriggers) return false;
    const int layer = c->gameObject()->layer();
    return (layerMask >> layer) & 1u;
}

bool PhysicsWorld::HitTriggers(int rule) const {
    if (rule == 1) return false;
    if (rule == 2) return true;
    return settings_.queriesHitTriggers;
}

const btCollisionShape* PhysicsWorld::ShapeOf(const Collider* c) { return c->shape_.get(); }

void PhysicsWorld::ShapePose(const Collider* c, btTransform& out) const {
    if (c->placement_ == kInCompound && c->body_ && c->body_->body_) {
        out = c->body_->body_->getWorldTransform() *
              Pose(c->localPosition_ - c->body_->centerOfMass_, c->localRotation_);
    } else if (c->object_) {
        out = c->object_->getWorldTransform();
    } else {
        const Transform* t = c->transform();
        out = Pose(t->TransformPoint(c->LocalCenter()), t->rotation());
    }
}

}  // namespace engine
