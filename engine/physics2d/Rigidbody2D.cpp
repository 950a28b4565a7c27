/*
 * Keeps a body's settings and motion and passes them on to the Box2D body while there is one. Most
 * setters store the value first and forward it only when body_ is set, so they also work before
 * the world has made the body. Continuous forces and move targets are held in members for the
 * world's step, while impulses go straight to Box2D. Position and rotation are written through the
 * transform. Angular velocity is in degrees here and radians in Box2D.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

using b2::FromB2;
using b2::ToB2;

Rigidbody2D::Rigidbody2D() { SetFrameHooks(0); }

Rigidbody2D::~Rigidbody2D() {
    // Get() would make a world on first use, so a body that never joined doesn't ask for one.
    if (joined_) PhysicsWorld2D::Get().Leave(this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Get().Join(this); }

void Rigidbody2D::OnDisable() {
    if (joined_) PhysicsWorld2D::Get().Leave(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (body_) {
        body_->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                       : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                            : b2_staticBody);
        // Box2D recomputes the mass from the fixtures when the type changes, so the mass set here
        // has to be applied again.
        PhysicsWorld2D::Get().MassChanged(this);
    }
}

void Rigidbody2D::SetMass(float mass) {
    // The floor keeps the division by mass in AddForce finite: a mass of 0 becomes 0.0001.
    mass_ = std::max(mass, 1e-4f);
    if (body_) PhysicsWorld2D::Get().MassChanged(this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    if (body_) {
        // Box2D can lock rotation but has no lock for x or y, so only bit 4 is forwarded and the
        // present position is noted for the other two.
        body_->SetFixedRotation((static_cast<int32_t>(constraints) & 4) != 0);
        frozenPosition_ = FromB2(body_->GetPosition());
    }
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(const Vector2& v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float w) {
    angularVelocity_ = w;
    if (body_) body_->SetAngularVelocity(w * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    // A pending move target is reported as the position before the step has carried it out.
    if (hasMovePosition_) return movePosition_;
    return transform()->position().xy();
}

float Rigidbody2D::rotation() const {
    if (hasMoveRotation_) return moveRotation_;
    return transform()->eulerAngles().z;
}

void Rigidbody2D::SetPosition(const Vector2& p) {
    // A move still pending would otherwise go on hiding the new place from position().
    hasMovePosition_ = false;
    const Vector3 at = transform()->position();
    transform()->SetPosition({p.x, p.y, at.z});
}

void Rigidbody2D::SetRotation(float degrees) {
    hasMoveRotation_ = false;
    transform()->SetRotation(Quaternion::Euler(0, 0, degrees));
}

void Rigidbody2D::MovePosition(const Vector2& p) {
    movePosition_ = p;
    hasMovePosition_ = true;
    WakeUp();
}

void Rigidbody2D::MoveRotation(float degrees) {
    moveRotation_ = degrees;
    hasMoveRotation_ = true;
    WakeUp();
}

Vector2 Rigidbody2D::centerOfMass() const {
    // Sync() brings fixtures and mass up to date and may make the body, so body_ is tested after
    // it.
    if (joined_) PhysicsWorld2D::Get().Sync();
    return body_ ? FromB2(body_->GetLocalCenter()) : Vector2::zero;
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (joined_) PhysicsWorld2D::Get().Sync();
    return body_ ? FromB2(body_->GetWorldCenter()) : position();
}

float Rigidbody2D::inertia() const {
    if (joined_) PhysicsWorld2D::Get().Sync();
    if (!body_) return 0.0f;
    // Box2D gives the inertia about the body's origin; the parallel axis theorem moves it to the
    // centre of mass. With mass 2, centre (3, 0) and 20 about the origin, the result is 20 - 2 * 9
    // = 2.
    return body_->GetInertia() - body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter());
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) {
        force_ += force;
        WakeUp();
    } else if (body_) {
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        // Without a body the impulse goes into the stored velocity: 6 N·s on a mass of 2 adds 3.
        velocity_ += force / mass_;
    }
}

void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& position, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    const Vector2 arm = position - worldCenterOfMass();
    // The z part of the cross product: arm (2, 0) and force (0, 3) give 6, counter-clockwise.
    const float torque = arm.x * force.y - arm.y * force.x;
    if (mode == ForceMode2D::Impulse && body_) {
        // This call adds the spin as well, so going on to AddTorque would count it twice.
        body_->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
        return;
    }
    AddForce(force, mode);
    AddTorque(torque, mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) {
        torque_ += torque;
        WakeUp();
    } else if (body_) {
        body_->ApplyAngularImpulse(torque, true);
    }
}

void Rigidbody2D::Sleep() {
    // Box2D also zeroes the velocities of a body put to sleep.
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    // The type is read into a copy because SetBodyType returns early when the value equals
    // bodyType_. The other fields are written in place, then passed through their setters to be
    // clamped and forwarded.
    RigidbodyType2D type = bodyType_;
    v("bodyType", type);
    v("mass", mass_);
    v("gravityScale", gravityScale_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("constraints", constraints_);
    if (v.IsWriting()) {
        SetBodyType(type);
        SetMass(mass_);
        SetGravityScale(gravityScale_);
        SetDrag(drag_);
        SetAngularDrag(angularDrag_);
        SetConstraints(constraints_);
    }
}

void Rigidbody2D::CopyStateFrom(const Component& original) {
    const auto* o = dynamic_cast<const Rigidbody2D*>(&original);
    if (!o) return;
    // Takes the original's live velocity, not its stored one. Pending forces and move targets are
    // not copied.
    SetVelocity(o->velocity());
    SetAngularVelocity(o->angularVelocity());
}

}  // namespace engine
