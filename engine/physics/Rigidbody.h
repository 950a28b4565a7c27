#pragma once
// A simulated body. Its colliders are the enabled colliders on its object and
// on descendants that have no nearer body; mass is spread over them by volume,
// which gives the centre of mass and the inertia.
//
// The body follows its transform when game code moves the object (a
// teleport: the velocity is kept) and the transform follows the body after
// every physics step. A body below a moving parent is carried along.
//
// Forces added between two steps add up and act during the next step, as do
// impulses and velocity changes; setting `velocity` acts at once. Units: m,
// s, kg, N; angular values in radians per second (the engine's angles are
// degrees everywhere else).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class Collider;
class Joint;

enum class ForceMode {
    Force = 0,           // N, continuous: Δv = F·dt/m
    Impulse = 1,         // N·s, once: Δv = J/m
    VelocityChange = 2,  // m/s, once: Δv = v
    Acceleration = 5,    // m/s², continuous: Δv = a·dt
};

// Axes are world axes.
enum class RigidbodyConstraints : int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    // ---- properties -------------------------------------------------------
    float mass() const { return mass_; }
    void SetMass(float mass);  // kg, clamped to at least 1e-7
    float drag() const { return drag_; }
    void SetDrag(float drag);  // 1/s: v *= max(0, 1 - drag·dt) each step
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    float maxAngularVelocity() const { return maxAngularVelocity_; }  // rad/s, default 7
    void SetMaxAngularVelocity(float max);
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    // ---- state ------------------------------------------------------------
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // rad/s
    void SetAngularVelocity(const Vector3& w);
    // The body's pose: the pending kinematic target when a move waits for the
    // next step, else the object's world pose.
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body and its object at once.
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    // Relative to the object (local, unscaled), automatic unless set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Diagonal of the inertia tensor in the object's frame (kg·m²).
    Vector3 inertiaTensor() const;
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // ---- forces -------------------------------------------------------------
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddTorque({x, y, z}, mode); }
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from `position` along (centre of mass − position + up ×
    // upwardsModifier), scaled by 1 − distance/radius (nothing at or beyond
    // the radius; full strength everywhere when radius is 0).
    void AddExplosionForce(float explosionForce, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Kinematic bodies glide to the target during the next step (pushing
    // what they meet); dynamic bodies are placed there at the step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Fields(FieldVisitor& v) override;
    void CopyStateFrom(const Component& original) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Joint;

    void ApplyMaterialState();  // mass, damping, gravity, factors into Bullet
    Vector3 LinearFactor() const;
    Vector3 AngularFactor() const;
    Vector3 WorldInverseInertiaTimes(const Vector3& torque) const;
    Vector3 WorldInertiaTimes(const Vector3& w) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;

    // Kept while the body is out of the world.
    Vector3 velocity_;
    Vector3 angularVelocity_;

    // Pending for the next step.
    Vector3 force_, torque_;              // continuous, N and N·m
    Vector3 acceleration_, angularAcceleration_;
    Vector3 deltaV_, deltaW_;             // once
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;

    // Physics-world state.
    bool joined_ = false;
    size_t worldIndex_ = 0;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::vector<Collider*> solids_;    // solid colliders attached here
    std::vector<Collider*> children_;  // the compound's children, in its order
    std::vector<Collider*> triggers_;  // trigger colliders riding on the body
    bool bodyInWorld_ = false;
    bool shapesDirty_ = true;
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_;  // object-local, unscaled
    Vector3 inertia_ = Vector3::one;
    uint64_t seenPose_ = ~uint64_t{0};
    Vector3 preSolveVelocity_;  // at the start of the current sub-step
    // Kinematic glide of the current step.
    Vector3 glideFromP_, glideToP_;
    Quaternion glideFromQ_, glideToQ_;
    bool gliding_ = false;
    int depth_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ForceMode, {"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5})
ENGINE_ENUM_NAMES(engine::RigidbodyConstraints, {"None", 0}, {"FreezePositionX", 2}, {"FreezePositionY", 4},
                  {"FreezePositionZ", 8}, {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64},
                  {"FreezePosition", 14}, {"FreezeRotation", 112}, {"FreezeAll", 126})
