#pragma once
// Base of the 3D joints. A joint sits on an object with a Rigidbody and ties
// that body to `connectedBody`, or to a fixed point in space when there is
// none. `anchor` is in the joint object's local space; `connectedAnchor` in
// the connected body's local space (world space without one) and, while
// auto-configured, follows from the anchor's world position when the joint
// is built. The joint is (re)built at the next step after it is added,
// enabled or reconnected; its reference pose is the bodies' poses then.
//
// A joint breaks when the force it carries exceeds breakForce (N) or the
// torque exceeds breakTorque (N·m); a negative value breaks it at the next
// step. A broken joint stops holding at once, the behaviours of its object
// receive OnJointBreak(breakForce), and the component is destroyed.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;
struct btJointFeedback;

namespace engine {

class Rigidbody;

class Joint : public Behaviour {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& axis);
    Vector3 connectedAnchor() const;
    void SetConnectedAnchor(const Vector3& anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force);
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    // What the joint applied to its body during the last step.
    Vector3 currentForce() const;
    Vector3 currentTorque() const;
    bool isBroken() const { return broken_; }

    void Fields(FieldVisitor& v) override;

protected:
    Joint();
    void OnEnable() override;
    void OnDisable() override;

    // Frames are in each body's centre-of-mass frame; their z axis is the
    // joint axis. `b` is null for a joint held to the world (frameB is then
    // a world frame).
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                              const btTransform& frameB) = 0;
    // Re-applies settings that need no rebuild (limits).
    virtual void ApplySettings() {}
    btTypedConstraint* constraint() const { return constraint_.get(); }
    // Marks the joint for rebuilding before the next step.
    void Rebuild();

private:
    friend class PhysicsWorld;

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right;
    Vector3 connectedAnchor_;
    bool autoConfigure_ = true;
    float breakForce_;
    float breakTorque_;
    bool enableCollision_ = false;

    // Physics-world state.
    bool joined_ = false;
    size_t worldIndex_ = 0;
    bool dirty_ = true;
    bool broken_ = false;
    std::unique_ptr<btTypedConstraint> constraint_;
    std::unique_ptr<btJointFeedback> feedback_;
    Rigidbody* builtA_ = nullptr;
    Rigidbody* builtB_ = nullptr;
    bool hasReference_ = false;
    Quaternion referenceRotation_;  // body relative to the connected body (or world) when first built
};

}  // namespace engine
