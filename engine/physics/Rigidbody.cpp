/*
 * Keeps a body's settings and motion on the component and mirrors them into the Bullet body while
 * that is in the world. Enabling joins the physics world and disabling leaves it; in between,
 * setters either write to Bullet directly or mark the shapes dirty for the next Sync. Forces are
 * not applied here but summed in accumulators by mode, and moves are stored as pending targets.
 * Getters that depend on the colliders, such as the centre of mass and the inertia, run a Sync
 * first so that they do not return old values.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;

Rigidbody::Rigidbody() {
    SetFrameHooks(0);
    // PhysicsWorld tests this kind before it casts a component to Rigidbody.
    MarkKind(ComponentKind::Rigidbody);
}

Rigidbody::~Rigidbody() {
    // Usually OnDisable has left already; the test avoids leaving twice.
    if (joined_) PhysicsWorld::Get().Leave(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Join(this); }

void Rigidbody::OnDisable() {
    if (joined_) PhysicsWorld::Get().Leave(this);
}

// ---- properties -----------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // Kept above zero because impulses are divided by the mass.
    mass = std::max(mass, 1e-7f);
    if (mass == mass_) return;
    mass_ = mass;
    if (joined_) PhysicsWorld::Get().MassChanged(this);
}

void Rigidbody::SetDrag(float drag) { drag_ = std::max(drag, 0.0f); }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = std::max(drag, 0.0f); }

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    if (bodyInWorld_) {
        body_->setGravity(use && !isKinematic_ ? ToBt(PhysicsWorld::Get().settings().gravity) : btVector3(0, 0, 0));
        // A sleeping body would otherwise hang in the air after gravity is turned on.
        body_->activate(true);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    if (bodyInWorld_ && kinematic) {
        // A kinematic body does not move by itself; released, it starts from rest.
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    isKinematic_ = kinematic;
    // Kinematic state changes the mass, flags and activation of the Bullet body, so the world has
    // to handle the switch.
    if (joined_) PhysicsWorld::Get().BodyTypeChanged(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (bodyInWorld_) {
        const btVector3 lf = ToBt(LinearFactor()), af = ToBt(AngularFactor());
        body_->setLinearFactor(lf);
        body_->setAngularFactor(af);
        // Removes the speed already present on newly frozen axes: (1, 2, 3) with Y frozen becomes
        // (1, 0, 3).
        body_->setLinearVelocity(body_->getLinearVelocity() * lf);
        body_->setAngularVelocity(body_->getAngularVelocity() * af);
    }
}

void Rigidbody::SetMaxAngularVelocity(float max) { maxAngularVelocity_ = std::max(max, 0.0f); }

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    if (joined_) PhysicsWorld::Get().BodyTypeChanged(this);
}

// One factor per axis, 0 if frozen and 1 if free; multiplied into velocities here and by Bullet's
// solver.
Vector3 Rigidbody::LinearFactor() const {
    return {HasFlag(constraints_, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(constraints_, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(constraints_, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 Rigidbody::AngularFactor() const {
    return {HasFlag(constraints_, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasFlag(constraints_, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasFlag(constraints_, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// ---- state ----------------------------------------------------------------------

Vector3 Rigidbody::velocity() const { return bodyInWorld_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (isKinematic_) return;
    const Vector3 frozen = Vector3::Scale(v, LinearFactor());
    // The cached copy is what RebuildBody starts from when the body is not in the world yet.
    velocity_ = frozen;
    if (bodyInWorld_) {
        body_->setLinearVelocity(ToBt(frozen));
        // Setting zero leaves a sleeping body asleep.
        if (frozen != Vector3::zero) body_->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return bodyInWorld_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (isKinematic_) return;
    Vector3 frozen = Vector3::Scale(w, AngularFactor());
    const float speed = frozen.magnitude();
    // Scales the whole vector, so the axis of the spin is kept: (6, 8, 0) has speed 10, and a
    // limit of 5 makes it (3, 4, 0).
    if (speed > maxAngularVelocity_ && speed > 0.0f) frozen *= maxAngularVelocity_ / speed;
    angularVelocity_ = frozen;
    if (bodyInWorld_) {
        body_->setAngularVelocity(ToBt(frozen));
        if (frozen != Vector3::zero) body_->activate(true);
    }
}

// Reports the target of a pending MovePosition, so code that adds to the position several times
// before a step builds on its own last value.
Vector3 Rigidbody::position() const {
    if (hasMovePosition_) return movePosition_;
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    if (hasMoveRotation_) return moveRotation_;
    return transform()->rotation();
}

// Cancels a pending move. The changed transform makes the next Sync teleport the Bullet body.
void Rigidbody::SetPosition(const Vector3& p) {
    hasMovePosition_ = false;
    transform()->SetPosition(p);
}

void Rigidbody::SetRotation(const Quaternion& q) {
    hasMoveRotation_ = false;
    transform()->SetRotation(q);
}

Vector3 Rigidbody::centerOfMass() const {
    // The automatic centre comes from the colliders and may be out of date; a custom one is
    // already right.
    if (joined_ && !customCenterOfMass_) PhysicsWorld::Get().Sync();
    return centerOfMass_;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    // The centre is the origin of the Bullet body, so each shape offset and joint frame has to be
    // made again.
    shapesDirty_ = true;
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    shapesDirty_ = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const Vector3 com = centerOfMass();
    // The centre is kept in the body's rotated but unscaled frame, hence no TransformPoint.
    return transform()->position() + transform()->rotation() * com;
}

Vector3 Rigidbody::inertiaTensor() const {
    if (joined_) PhysicsWorld::Get().Sync();
    return inertia_;
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Linear velocity plus spin cross arm: at rest with spin (0, 0, 2), a point 3 along x moves at
    // (0, 6, 0).
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

// ---- forces ---------------------------------------------------------------------

Vector3 Rigidbody::WorldInverseInertiaTimes(const Vector3& torque) const {
    const Quaternion q = transform()->rotation();
    // The tensor is diagonal only in the body's own axes, so the torque is turned into them,
    // divided per axis and turned back.
    const Vector3 local = Quaternion::Inverse(q) * torque;
    const Vector3 i = inertiaTensor();
    return q * Vector3(local.x / i.x, local.y / i.y, local.z / i.z);
}

Vector3 Rigidbody::WorldInertiaTimes(const Vector3& w) const {
    const Quaternion q = transform()->rotation();
    return q * Vector3::Scale(inertiaTensor(), Quaternion::Inverse(q) * w);
}

// Only adds to the accumulator for the mode; the velocity is not changed here. The two instant
// modes share deltaV_, with an impulse divided by the mass at the time of the call: 10 on 2 kg
// adds 5.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: acceleration_ += force; break;
        case ForceMode::Impulse: deltaV_ += force / mass_; break;
        case ForceMode::VelocityChange: deltaV_ += force; break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Uses the rotation only, so the object's scale does not change the strength.
    AddForce(transform()->rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        case ForceMode::Acceleration: angularAcceleration_ += torque; break;
        // Uses the inertia and rotation at the time of the call, which may run a Sync.
        case ForceMode::Impulse: deltaW_ += WorldInverseInertiaTimes(torque); break;
        case ForceMode::VelocityChange: deltaW_ += torque; break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(transform()->rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    AddForce(force, mode);
    // The torque is the arm from the centre of mass crossed with the force, so a push through the
    // centre gives no spin.
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    const Vector3 centre = worldCenterOfMass();
    Vector3 direction = centre - position;
    const float distance = direction.magnitude();
    float scale = 1.0f;
    // A radius of zero or less means full strength at any distance.
    if (radius > 0.0f) {
        if (distance >= radius) return;
        // Falls off linearly: at distance 4 of radius 10 the force is scaled by 0.6.
        scale = 1.0f - distance / radius;
    }
    // Applied after the distance was measured, so it tilts the push upwards without changing its
    // strength.
    direction.y += upwardsModifier;
    direction = direction.normalized();
    // With the centre exactly at the blast there is no direction to push in.
    if (direction == Vector3::zero) return;
    AddForce(direction * (explosionForce * scale), mode);
}

// Stores the target and leaves the transform alone; until the move is carried out or cancelled,
// position() returns it.
void Rigidbody::MovePosition(const Vector3& p) {
    movePosition_ = p;
    hasMovePosition_ = true;
    WakeUp();
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    moveRotation_ = q;
    hasMoveRotation_ = true;
    WakeUp();
}

void Rigidbody::Sleep() {
    if (bodyInWorld_ && !isKinematic_) {
        // Speeds are cleared first, so the body does not resume its old motion when it is woken.
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (bodyInWorld_) body_->activate(true);
}

// Kinematic bodies count as awake, in line with the activation state ApplyBodyState gives them.
bool Rigidbody::IsSleeping() const { return bodyInWorld_ && !isKinematic_ && !body_->isActive(); }

// ---- fields ---------------------------------------------------------------------

void Rigidbody::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    // Values whose setters must inform Bullet pass through local copies; the others are visited in
    // place.
    float mass = mass_;
    bool kinematic = isKinematic_, gravity = useGravity_;
    RigidbodyConstraints constraints = constraints_;
    v("mass", mass);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("useGravity", gravity);
    v("isKinematic", kinematic);
    v("constraints", constraints);
    v("maxAngularVelocity", maxAngularVelocity_);
    // Only when the visitor writes are the setters run, and most of them return early if nothing
    // changed.
    if (v.IsWriting()) {
        SetMass(mass);
        SetUseGravity(gravity);
        SetIsKinematic(kinematic);
        SetConstraints(constraints);
    }
}

void Rigidbody::CopyStateFrom(const Component& original) {
    const auto* o = dynamic_cast<const Rigidbody*>(&original);
    if (!o) return;
    // Read through the getters, so a running original hands over its live velocity and not the
    // cached one.
    velocity_ = o->velocity();
    angularVelocity_ = o->angularVelocity();
    detectCollisions_ = o->detectCollisions_;
    if (o->customCenterOfMass_) SetCenterOfMass(o->centerOfMass_);
    // Already in the world, so the copied speeds are pushed to Bullet too, through the setters
    // that apply this body's constraints and spin limit.
    if (bodyInWorld_) {
        SetVelocity(velocity_);
        SetAngularVelocity(angularVelocity_);
    }
}

}  // namespace engine
