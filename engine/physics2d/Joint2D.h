#pragma once
// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and
// ties it to `connectedBody`, or to a fixed point in the world when there is
// none. `anchor` is in the joint object's local space; `connectedAnchor` in
// the connected body's local space (world space without one) and, while
// auto-configured, follows from the anchor's world position when the joint
// is built. Disabling the component removes the joint; enabling it builds it
// again from the poses then.
//
// A joint breaks when its reaction force exceeds breakForce (N) or its
// torque breakTorque (N·m); a negative value breaks it at the next step. The
// behaviours of its object receive OnJointBreak2D and the component is
// destroyed.

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Joint2D;
class Rigidbody2D;

class Joint2D : public Behaviour {
public:
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    const Vector2& anchor() const { return anchor_; }
    void SetAnchor(const Vector2& anchor);
    Vector2 connectedAnchor() const;
    void SetConnectedAnchor(const Vector2& anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force) { breakForce_ = force; }
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque) { breakTorque_ = torque; }
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    // Reaction of the last step.
    Vector2 reactionForce() const;
    float reactionTorque() const;

    void Fields(FieldVisitor& v) override;

protected:
    // Distance joints hold to the connected body's origin unless told otherwise.
    explicit Joint2D(bool autoConfigureConnectedAnchor = true);
    void OnEnable() override;
    void OnDisable() override;

    // `other` is the connected body or the world's fixed body; anchors are
    // in each body's local frame.
    virtual b2Joint* MakeJoint(b2World& world, b2Body& self, b2Body& other, const Vector2& selfAnchor,
                               const Vector2& otherAnchor) = 0;
    virtual void ApplySettings() {}
    b2Joint* joint() const { return joint_; }
    void Rebuild();

private:
    friend class PhysicsWorld2D;

    Ref<Rigidbody2D> connectedBody_;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigure_ = true;
    float breakForce_;
    float breakTorque_;
    bool enableCollision_ = false;

    bool joined_ = false;
    size_t worldIndex_ = 0;
    bool dirty_ = true;
    bool broken_ = false;
    b2Joint* joint_ = nullptr;
    Rigidbody2D* builtA_ = nullptr;
    Rigidbody2D* builtB_ = nullptr;
    float lastStep_ = 0.02f;
};

}  // namespace engine
