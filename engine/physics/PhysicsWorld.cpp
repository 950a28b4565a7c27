// The world's life, its members joining and leaving, and the step.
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

// Bullet's pair cache asks this before it keeps an overlapping pair. The layer bits must agree in
// both directions, then PairAllowed decides by what the two objects are.
struct Filter : btOverlapFilterCallback {
    explicit Filter(const PhysicsWorld& world) : world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // An object on layer 3 has group 8; if the other's mask has bit 3 clear, the result is 0
        // and the pair is dropped.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        return world.PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    const PhysicsWorld& world;
};

// Relies on a shape's user pointer being either its Collider or null.
const Collider* ColliderOfShape(const btCollisionShape* shape) {
    return shape ? static_cast<const Collider*>(shape->getUserPointer()) : nullptr;
}

// Children of compound bodies on layers that do not collide are kept apart
// here; whole objects are kept apart by the broadphase filter.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    const Collider* c0 = ColliderOfShape(s0);
    const Collider* c1 = ColliderOfShape(s1);
    // A shape without a collider has no layer to test, so the pair stays.
    if (!c0 || !c1) return true;
    return PhysicsWorld::LayersCollide(c0->gameObject()->layer(), c1->gameObject()->layer());
}

// Friction and bounce per contact from both colliders' materials.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int, int) {
    // For a compound the wrapper holds the child shape that touches, so each child brings its own
    // material, not one for the whole body.
    const Collider* c0 = ColliderOfShape(w0->getCollisionShape());
    const Collider* c1 = ColliderOfShape(w1->getCollisionShape());
    const PhysicMaterial* m0 = c0 ? c0->sharedMaterial() : nullptr;
    const PhysicMaterial* m1 = c1 ? c1->sharedMaterial() : nullptr;
    // Built at the first contact and shared afterwards, so no material is constructed for each
    // contact point.
    static const PhysicMaterial defaults;
    if (!m0) m0 = &defaults;
    if (!m1) m1 = &defaults;
    // Replaces the friction Bullet worked out from the two objects. Both combine modes are passed
    // because the materials may disagree.
    cp.m_combinedFriction = PhysicMaterial::Combine(m0->dynamicFriction, m0->frictionCombine, m1->dynamicFriction,
                                                    m1->frictionCombine);
    cp.m_combinedRestitution =
        PhysicMaterial::Combine(m0->bounciness, m0->bounceCombine, m1->bounciness, m1->bounceCombine);
    return true;
}

// Takes an island's bodies, contacts and joints in the members' join order,
// so the result of a solve depends on what is in the island only.
class OrderedSolver final : public btSequentialImpulseConstraintSolver {
public:
    // The solver works through its rows one after another, each seeing the speeds the former left,
    // so their order changes the result. The arrays are sorted in place before the base class
    // builds rows from them.
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override {
        std::sort(bodies, bodies + numBodies, [](const btCollisionObject* a, const btCollisionObject* b) {
            return PhysicsWorld::OrderKey(a) < PhysicsWorld::OrderKey(b);
        });
        // Keys tie only for manifolds without points, which add no rows; a
        // plain sort needs no buffer in the step.
        std::sort(manifolds, manifolds + numManifolds, [](const btPersistentManifold* a, const btPersistentManifold* b) {
            return ManifoldKey(a) < ManifoldKey(b);
        });
        std::sort(constraints, constraints + numConstraints, [](const btTypedConstraint* a, const btTypedConstraint* b) {
            return PhysicsWorld::OrderKey(a) < PhysicsWorld::OrderKey(b);
        });
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                               numConstraints, info, debugDrawer, dispatcher);
    }

private:
    // The defaulted comparison goes field by field in declaration order, so the two members decide
    // first and the child shapes only break ties. Reordering the fields would change the solve
    // order.
    struct Key {
        uint64_t lo, hi;
        int part0, index0, part1, index1;
        auto operator<=>(const Key&) const = default;
    };
    // The pair's members, then (for a compound's several manifolds) the
    // child shapes of its first point.
    static Key ManifoldKey(const btPersistentManifold* m) {
        uint64_t k0 = PhysicsWorld::OrderKey(m->getBody0());
        uint64_t k1 = PhysicsWorld::OrderKey(m->getBody1());
        // A manifold without points keeps -1 in the child fields, as it has no point to read them
        // from.
        Key key{std::min(k0, k1), std::max(k0, k1), -1, -1, -1, -1};
        if (m->getNumContacts() > 0) {
            const btManifoldPoint& p = m->getContactPoint(0);
            // Bullet may hold a pair either way round. With keys 7 and 3 the result is {3, 7,
            // part1, index1, part0, index0}; the child fields swap with their members, so the same
            // pair gets the same key both ways.
            if (k0 <= k1) key = {k0, k1, p.m_partId0, p.m_index0, p.m_partId1, p.m_index1};
            else key = {k1, k0, p.m_partId1, p.m_index1, p.m_partId0, p.m_index0};
        }
        return key;
    }
};

// Bullet calls this at the start of each internal step; the user info is the pointer
// MakeBulletWorld passed along with the callback.
void PreTickThunk(btDynamicsWorld* world, btScalar h) {
    static_cast<PhysicsWorld*>(world->getWorldUserInfo())->PreTick(h);
}
// Called at the end of the internal step, when impulses are solved and poses integrated.
void PostTickThunk(btDynamicsWorld* world, btScalar h) {
    static_cast<PhysicsWorld*>(world->getWorldUserInfo())->PostTick(h);
}

// Bullet keeps these callbacks process-wide; they read only the colliders
// and the project's settings, so they are set once for every world.
void InstallBulletCallbacks() {
    static const bool installed = [] {
        gContactAddedCallback = &ContactAdded;
        gCompoundChildShapePairCallback = &ChildPairAllowed;
        gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
        return true;
    }();
    (void)installed;
}

}  // namespace

// Every bit is set, so all 32 layers collide with one another until the project clears some.
PhysicsWorld::Settings::Settings() { std::fill(std::begin(layerMasks), std::end(layerMasks), 0xFFFFFFFFu); }

// The filter only stores the reference here. No Bullet world exists yet; BeforeJoin makes it when
// the first member joins.
PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<Filter>(*this)) { InstallBulletCallbacks(); }

// The Bullet world goes before the components of a later runtime could
// reach it; components of this one have all left by now.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() { return Runtime::Get().OwnedSystem<PhysicsWorld>(); }

// A change to these values reaches the running solver only through SettingsChanged, and the layer
// masks held by objects only through LayerMatrixChanged. The sub-step count is read afresh in
// every step.
PhysicsWorld::Settings& PhysicsWorld::settings() {
    static Settings project;
    return project;
}

// Must run before the new member is put on its list, or Empty() would be false and the old world
// kept. If two bodies join and both leave, the next join gets a new Bullet world.
void PhysicsWorld::BeforeJoin() {
    if (!world_ || (used_ && Empty())) CreateWorld();
    used_ = true;
}

void PhysicsWorld::CreateWorld() {
    MakeBulletWorld();
    // Restart calls MakeBulletWorld directly and so keeps the tracked contacts; only a world that
    // starts empty drops them.
    contacts_.ForgetAll();
    used_ = false;
}

void PhysicsWorld::MakeBulletWorld() {
    // The world points at the other four parts, and the dispatcher at the configuration, so they
    // are destroyed in reverse order of making. All members must be out of the old world by now.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<OrderedSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    // The filter is kept from one Bullet world to the next, but each new pair cache has to be told
    // of it.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // The last argument picks the callback before the step (true) or after it (false); passing
    // this also sets the user info the thunks read.
    world_->setInternalTickCallback(&PreTickThunk, this, true);
    world_->setInternalTickCallback(&PostTickThunk, this, false);
    world_->setGravity(btVector3(0, 0, 0));  // each body carries its own
    world_->setForceUpdateAllAabbs(true);
    // A new world starts with Bullet's own solver values, so the project's are copied in.
    SettingsChanged();
}

// A body at index 5 has key 5, while the first collider with its own object has 4294967296, so all
// bodies sort before all such colliders.
uint64_t PhysicsWorld::OrderKey(const btCollisionObject* object) {
    // Bodies, then colliders of their own, each list in join order.
    if (object->getUserIndex() == kBodyObject)
        return static_cast<const Rigidbody*>(object->getUserPointer())->worldIndex_;
    if (object->getUserIndex() == kColliderObject)
        return (uint64_t{1} << 32) + static_cast<const Collider*>(object->getUserPointer())->worldIndex_;
    return uint64_t{2} << 32;
}

// The cast is needed only because Bullet's getter is not const; nothing is changed. A null pointer
// sorts after the joints.
uint64_t PhysicsWorld::OrderKey(const btTypedConstraint* constraint) {
    const auto* joint = static_cast<const Joint*>(const_cast<btTypedConstraint*>(constraint)->getUserConstraintPtr());
    return joint ? joint->worldIndex_ : uint64_t{1} << 32;
}

// Takes everything out, makes the new world and puts everything back. The in-world flags are left
// alone, since each member that was in is in again at the end.
void PhysicsWorld::Restart() {
    restartPending_ = false;
    if (!world_) return;
    // Group and mask live in the broadphase proxy, which is destroyed on removal, so they are
    // copied first.
    struct Filtered {
        btCollisionObject* object;
        int group, mask;
    };
    std::vector<Filtered> members;
    // Constraints leave before the bodies they link and return after them.
    for (Joint* j : joints_)
        if (j->constraint_) world_->removeConstraint(j->constraint_.get());
    for (Rigidbody* b : bodies_) {
        if (!b->bodyInWorld_) continue;
        btRigidBody* rb = b->body_.get();
        const btBroadphaseProxy* proxy = rb->getBroadphaseHandle();
        members.push_back({rb, proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask});
        world_->removeRigidBody(rb);
    }
    for (Collider* c : colliders_) {
        if (!c->objectInWorld_) continue;
        btCollisionObject* o = c->object_.get();
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        members.push_back({o, proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask});
        world_->removeCollisionObject(o);
    }
    MakeBulletWorld();
    for (const Filtered& m : members) {
        // With the interpolation pose equal to the real one, no motion is left over from the old
        // world, from which Bullet would derive a speed for a kinematic body.
        m.object->setInterpolationWorldTransform(m.object->getWorldTransform());
        m.object->setHitFraction(1.0f);
        if (btRigidBody* rb = btRigidBody::upcast(m.object)) {
            rb->setInterpolationLinearVelocity(rb->getLinearVelocity());
            rb->setInterpolationAngularVelocity(rb->getAngularVelocity());
            // Clears only what Bullet holds; forces pending on the component stay and are applied
            // in PreTick.
            rb->clearForces();
            world_->addRigidBody(rb, m.group, m.mask);
        } else {
            world_->addCollisionObject(m.object, m.group, m.mask);
        }
    }
    // Bullet's flag means that linked bodies do not collide, hence the negation.
    for (Joint* j : joints_)
        if (j->constraint_) world_->addConstraint(j->constraint_.get(), !j->enableCollision_);
}

void PhysicsWorld::SettingsChanged() {
    if (!world_) return;
    btContactSolverInfo& info = world_->getSolverInfo();
    // Zero or a negative count becomes one iteration.
    info.m_numIterations = std::max(1, settings().solverIterations);
    // Impacts slower than this get no restitution: at the default of 2, one at 1.5 m/s does not
    // bounce.
    info.m_restitutionVelocityThreshold = settings().bounceThreshold;
    // Overlaps are always pushed apart by position, never by velocity: a
    // velocity push makes resting impacts hop and bouncy ones gain energy.
    info.m_splitImpulsePenetrationThreshold = 0.0f;
    for (Rigidbody* b : bodies_)
        if (b->body_) ApplyBodyState(b);
}

bool PhysicsWorld::LayersCollide(int a, int b) {
    // A layer out of range collides with everything, which also keeps the index and the shift
    // below valid.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    // Only row a is read, so the answer is the same both ways only while the matrix is kept
    // symmetric.
    return (settings().layerMasks[a] >> b) & 1u;
}

// Proxies hold copies of the masks, so a changed matrix has no effect on objects already in the
// world until they are rewritten here.
void PhysicsWorld::LayerMatrixChanged() {
    if (!world_) return;
    for (Rigidbody* b : bodies_)
        if (b->bodyInWorld_) UpdateBodyFilter(b);
    for (Collider* c : colliders_) {
        if (!c->objectInWorld_) continue;
        btBroadphaseProxy* proxy = c->object_->getBroadphaseHandle();
        const int layer = c->gameObject()->layer();
        // Layer 3 gives group 8. The shift is unsigned so that layer 31 fits too.
        proxy->m_collisionFilterGroup = static_cast<int>(1u << layer);
        proxy->m_collisionFilterMask = static_cast<int>(settings().layerMasks[layer]);
        // Bullet reads group and mask from the old proxy, destroys it and makes a new one. They
        // must be written before this call, and proxy must not be used after it.
        world_->refreshBroadphaseProxy(c->object_.get());
    }
}

// ---- components ---------------------------------------------------------------------

void PhysicsWorld::Join(Collider* c) {
    BeforeJoin();
    c->joined_ = true;
    // Kept equal to the position in the list; Leave relies on it to erase and OrderKey to sort.
    c->worldIndex_ = colliders_.size();
    colliders_.push_back(c);
    c->seenLayer_ = c->gameObject()->layer();
    topologyDirty_ = true;
}

// Undoes whichever placement the collider has, then closes the gap in the list. A collider that
// has not joined is ignored.
void PhysicsWorld::Leave(Collider* c) {
    if (!c->joined_) return;
    contacts_.Forget(c);
    if (c->placement_ == kInCompound) {
        Rigidbody* b = c->body_;
        std::erase(b->solids_, c);
        b->shapesDirty_ = true;
        // The body's compound still points at the shape until it is rebuilt.
        if (c->shape_) graveyard_.push_back(std::move(c->shape_));
    } else if (c->placement_ == kOwnObject) {
        if (c->objectInWorld_) {
            // Bodies nearby are woken while the object is still in the world; otherwise one
            // resting on it could sleep on in the air.
            WakeAround(c->object_.get());
            world_->removeCollisionObject(c->object_.get());
            c->objectInWorld_ = false;
        }
        if (c->body_) std::erase(c->body_->triggers_, c);
    }
    c->placement_ = 0;
    c->body_ = nullptr;
    c->childIndex_ = -1;
    colliders_.erase(colliders_.begin() + static_cast<std::ptrdiff_t>(c->worldIndex_));
    // Later members move down by one: of A0, B1, C2, when B leaves C becomes 1. The relative order
    // stays.
    for (size_t i = c->worldIndex_; i < colliders_.size(); ++i) colliders_[i]->worldIndex_ = i;
    c->joined_ = false;
}

// Only marks the work, so several changes before a sync cost one rebuild. A shape inside a
// compound makes its body's compound stale as well.
void PhysicsWorld::ShapeChanged(Collider* c) {
    c->shapeDirty_ = true;
    if (c->placement_ == kInCompound) c->body_->shapesDirty_ = true;
}

// Solid colliders of a body are in its solids_ and triggers in its triggers_, so the switch needs
// a new placement, and contacts tracked under the old role are dropped.
void PhysicsWorld::TriggerChanged(Collider* c) {
    contacts_.Forget(c);
    topologyDirty_ = true;
}

void PhysicsWorld::Join(Rigidbody* b) {
    BeforeJoin();
    // Makes the bodies that colliders remember out of date, as the new body may now be the nearest
    // one for some of them.
    ++bodyVersion_;
    b->joined_ = true;
    b->worldIndex_ = bodies_.size();
    bodies_.push_back(b);
    b->shapesDirty_ = true;
    topologyDirty_ = true;
}

// Joints go first, since their constraints point at this Bullet body. Its colliders stay joined
// but lose their placement, and the next Sync finds them a new one.
void PhysicsWorld::Leave(Rigidbody* b) {
    if (!b->joined_) return;
    DropJointsOf(b);
    btRigidBody* rb = b->body_.get();
    if (b->bodyInWorld_) {
        // Saved while the Bullet body still holds them, so the component keeps its speeds after
        // leaving.
        b->velocity_ = FromBt(rb->getLinearVelocity());
        b->angularVelocity_ = FromBt(rb->getAngularVelocity());
        WakeAround(rb);
        world_->removeRigidBody(rb);
        b->bodyInWorld_ = false;
    }
    if (rb) {
        // The Bullet body outlives its compound, which is destroyed below, so it needs another
        // shape to point at. The empty one is made once and reused.
        if (!b->empty_) b->empty_ = std::make_unique<btEmptyShape>();
        rb->setCollisionShape(b->empty_.get());
    }
    // Solids have no object of their own in the world, so unlinking them is enough; the triggers
    // below must also be removed from it.
    for (Collider* c : b->solids_) {
        contacts_.Forget(c);
        c->body_ = nullptr;
        c->placement_ = 0;
        c->childIndex_ = -1;
    }
    for (Collider* c : b->triggers_) {
        contacts_.Forget(c);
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
    bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(b->worldIndex_));
    for (size_t i = b->worldIndex_; i < bodies_.size(); ++i) bodies_[i]->worldIndex_ = i;
    b->joined_ = false;
    ++bodyVersion_;
}

// Handled by the next rebuild, like a change of mass, so setting several properties in a row costs
// one rebuild.
void PhysicsWorld::BodyTypeChanged(Rigidbody* b) { b->shapesDirty_ = true; }

void PhysicsWorld::MassChanged(Rigidbody* b) { b->shapesDirty_ = true; }

void PhysicsWorld::Join(Joint* j) {
    BeforeJoin();
    j->joined_ = true;
    j->worldIndex_ = joints_.size();
    joints_.push_back(j);
    // The constraint is not made here, because the bodies it links may not have their Bullet
    // counterparts yet.
    j->dirty_ = true;
}

void PhysicsWorld::Leave(Joint* j) {
    if (!j->joined_) return;
    DropConstraint(j);
    joints_.erase(joints_.begin() + static_cast<std::ptrdiff_t>(j->worldIndex_));
    for (size_t i = j->worldIndex_; i < joints_.size(); ++i) joints_[i]->worldIndex_ = i;
    j->joined_ = false;
}

void PhysicsWorld::JointChanged(Joint* j) { j->dirty_ = true; }

// Changes the live constraint in place, where JointChanged asks for a new one. The body is woken
// because a sleeping one would not react to the new limits.
void PhysicsWorld::LimitsChanged(Joint* j) {
    if (j->constraint_) {
        j->ApplySettings();
        if (j->builtA_ && j->builtA_->body_) j->builtA_->body_->activate(true);
    }
}
// Null means a collider without a body, which is fixed scenery, or an object of neither kind.
Rigidbody* PhysicsWorld::BodyOfObject(const btCollisionObject* object) {
    if (object->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(object->getUserPointer());
    if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer())->body_;
    return nullptr;
}

bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    Rigidbody* ba = BodyOfObject(a);
    Rigidbody* bb = BodyOfObject(b);
    // A body never meets its own triggers.
    if (ba && ba == bb) return false;
    // Two triggers, or a trigger and a solid, pair only if at least one side belongs to a body.
    if (!a->hasContactResponse() || !b->hasContactResponse()) return ba || bb;  // a trigger needs a body
    // Between solids at least one side must be dynamic, so kinematic against static or against
    // kinematic makes no pair.
    const bool dynamicA = a->getUserIndex() == kBodyObject && !a->isStaticOrKinematicObject();
    const bool dynamicB = b->getUserIndex() == kBodyObject && !b->isStaticOrKinematicObject();
    return dynamicA || dynamicB;
}

// ---- sync -------------------------------------------------------------------------------
// ---- stepping -------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (!world_) return;
    const auto started = std::chrono::steady_clock::now();
    // Comes before Restart so that the new world takes members already brought up to date, and
    // before the Empty test.
    Sync();
    if (restartPending_) Restart();
    if (Empty()) return;
    stepping_ = true;

    // A negative strength is below any load, even zero, so PostTick would break the joint after
    // one sub-step; breaking it here spares the bodies that pull. BreakJoint must not take joints
    // off the list being walked.
    for (Joint* j : joints_) {
        if (j->constraint_ && (j->breakForce_ < 0.0f || j->breakTorque_ < 0.0f))
            BreakJoint(j, FromBt(j->feedback_->m_appliedForceBodyA).magnitude());
    }

    // At least one sub-step, so the division holds. A dt of 0.02 with 8 sub-steps gives h =
    // 0.0025.
    substepCount_ = std::max(1, settings().substeps);
    const float h = dt / static_cast<float>(substepCount_);

    // Moves asked for since the last step.
    for (Rigidbody* b : bodies_) {
        if (!b->bodyInWorld_ || !(b->hasMovePosition_ || b->hasMoveRotation_)) continue;
        btRigidBody* rb = b->body_.get();
        const Quaternion q0 = FromBt(rb->getWorldTransform().getRotation());
        // Bullet's origin is the centre of mass, the component's position is not. With a centre at
        // (0, 1, 0), no rotation and a Bullet origin at y = 5, the position is y = 4.
        const Vector3 p0 = FromBt(rb->getWorldTransform().getOrigin()) - q0 * b->centerOfMass_;
        const Vector3 p1 = b->hasMovePosition_ ? b->movePosition_ : p0;
        const Quaternion q1 = b->hasMoveRotation_ ? b->moveRotation_.normalized() : q0;
        // A kinematic body travels to its target over the sub-steps, so that what it touches feels
        // its speed; a dynamic one is put there at once and keeps its velocity.
        if (b->isKinematic_) {
            b->glideFromP_ = p0;
            b->glideToP_ = p1;
            b->glideFromQ_ = q0;
            b->glideToQ_ = q1;
            b->gliding_ = true;
        } else {
            const btTransform pose = Pose(p1 + q1 * b->centerOfMass_, q1);
            rb->setWorldTransform(pose);
            // Set along with the pose so that the jump does not count as motion.
            rb->setInterpolationWorldTransform(pose);
            rb->activate(true);
        }
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
    }

    // Cleared once per step, not per sub-step, because CollectContacts runs after each sub-step
    // and adds to it.
    contacts_.contacts().clear();
    for (substep_ = 0; substep_ < substepCount_; ++substep_) {
        // Runs up to exactly 1: with 4 sub-steps 0.25, 0.5, 0.75, 1, so the last one lands on the
        // target.
        const float s = static_cast<float>(substep_ + 1) / static_cast<float>(substepCount_);
        for (Rigidbody* b : bodies_) {
            if (!b->gliding_) continue;
            const Quaternion q = Quaternion::SlerpUnclamped(b->glideFromQ_, b->glideToQ_, s).normalized();
            const Vector3 p = Vector3::LerpUnclamped(b->glideFromP_, b->glideToP_, s);
            // Must come before stepSimulation, where Bullet derives a kinematic body's velocity
            // from how far its pose has moved.
            b->body_->setWorldTransform(Pose(p + q * b->centerOfMass_, q));
        }
        // With a maximum of 0 sub-steps Bullet takes a single step of h instead of dividing the
        // time itself, so the tick callbacks run once for each pass.
        world_->stepSimulation(h, 0, h);
    }
    // Forces act through all sub-steps and are dropped only after the last one.
    for (Rigidbody* b : bodies_) {
        b->force_ = b->torque_ = b->acceleration_ = b->angularAcceleration_ = Vector3::zero;
        b->deltaV_ = b->deltaW_ = Vector3::zero;
    }
    // The last sub-step moved bodies after their boxes were computed; this brings the boxes level
    // with the final poses.
    world_->updateAabbs();
    stepping_ = false;

    WriteBack();
    contacts_.Update();
    // Taken before Deliver, so time spent in message handlers is not counted. Transforms are
    // already written by then, so handlers see the new poses.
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
            // A sleeping body takes no forces, and FixedStep clears them at the end, so it must be
            // woken for a force to count.
            b->preSolveVelocity_ = Vector3::zero;
        } else {
            btVector3 v = rb->getLinearVelocity();
            btVector3 w = rb->getAngularVelocity();
            // These factors scale each axis; an axis with 0 takes up none of the changes below.
            const btVector3& lf = rb->getLinearFactor();
            const btVector3& af = rb->getAngularFactor();
            if (first) {
                // One-off speed changes go in whole, so only in the first sub-step; repeating them
                // would multiply them.
                v += ToBt(b->deltaV_) * lf;
                w += ToBt(b->deltaW_) * af;
            }
            // A force of 10 on a mass of 2 adds 10 * 0.5 * 0.0025 = 0.0125 per sub-step, or 0.1
            // over eight. Accelerations skip the mass.
            v += (ToBt(b->force_) * rb->getInvMass() + ToBt(b->acceleration_)) * h * lf;
            w += (rb->getInvInertiaTensorWorld() * ToBt(b->torque_) + ToBt(b->angularAcceleration_)) * h * af;
            // Drag 2 at h = 0.0025 keeps 0.995 of the speed. The floor at 0 makes a very large
            // drag stop the body rather than reverse it.
            v *= std::max(0.0f, 1.0f - b->drag_ * h);
            w *= std::max(0.0f, 1.0f - b->angularDrag_ * h);
            const float speed = w.length();
            // Scales the length and keeps the axis: a spin of 14 with a cap of 7 is halved.
            if (speed > b->maxAngularVelocity_ && speed > 0.0f) w *= b->maxAngularVelocity_ / speed;
            rb->setLinearVelocity(v);
            rb->setAngularVelocity(w);
            b->preSolveVelocity_ = FromBt(v);
        }
        // Triggers have their own Bullet objects, so they are moved to follow the body before this
        // sub-step looks for overlaps, also when it is kinematic or asleep.
        for (Collider* c : b->triggers_)
            if (c->objectInWorld_) PlaceOwn(c);
    }
}

void PhysicsWorld::PostTick(float) {
    // Loads above a joint's strength break it.
    for (Joint* j : joints_) {
        // A joint already broken stays on the list, so it is skipped here and breaks only once.
        if (!j->constraint_ || j->broken_) continue;
        const float force = FromBt(j->feedback_->m_appliedForceBodyA).magnitude();
        const float torque = FromBt(j->feedback_->m_appliedTorqueBodyA).magnitude();
        // An infinite strength never breaks, as no load is greater than it.
        if (force > j->breakForce_ || torque > j->breakTorque_) BreakJoint(j, force);
    }

    // The solve can add spin beyond the cap that PreTick applied, so it is applied again.
    for (Rigidbody* b : bodies_) {
        if (!b->bodyInWorld_ || b->isKinematic_) continue;
        btRigidBody* rb = b->body_.get();
        const btVector3 w = rb->getAngularVelocity();
        const float speed = w.length();
        if (speed > b->maxAngularVelocity_ && speed > 0.0f) rb->setAngularVelocity(w * (b->maxAngularVelocity_ / speed));
    }

    // Done here because the next sub-step overwrites the impulses in Bullet's manifolds.
    CollectContacts();
}

void PhysicsWorld::WriteBack() {
    writeOrder_.clear();
    for (Rigidbody* b : bodies_) {
        if (!b->bodyInWorld_) continue;
        // Resting bodies and kinematic ones that were not asked to move are left out, so their
        // transforms are not rewritten.
        const bool moved = b->isKinematic_ ? b->gliding_ : b->body_->isActive();
        b->gliding_ = false;
        if (!moved) continue;
        int depth = 0;
        for (const Transform* t = b->transform()->parent(); t; t = t->parent()) ++depth;
        b->depth_ = depth;
        // Parents first, so that placing a parent cannot move a child off its body.
        auto it = writeOrder_.end();
        while (it != writeOrder_.begin() && (*(it - 1))->depth_ > depth) --it;
        // Insertion by depth: 2, 0, 1 ends as 0, 1, 2. Bodies of equal depth stay in join order.
        writeOrder_.insert(it, b);
    }
    for (Rigidbody* b : writeOrder_) {
        const btTransform& pose = b->body_->getWorldTransform();
        const Quaternion q = FromBt(pose.getRotation());
        b->transform()->SetPositionAndRotation(FromBt(pose.getOrigin()) - q * b->centerOfMass_, q);
    }
    // Runs after all transforms are set and covers unmoved bodies too, since placing a parent may
    // have carried them along.
    for (Rigidbody* b : bodies_)
        if (b->bodyInWorld_) RecordPoses(b);
}

}  // namespace engine
