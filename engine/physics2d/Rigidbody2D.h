#pragma once
// A simulated 2D body in the x-y plane. Its colliders are the enabled 2D
// colliders on its object and on descendants without a nearer body. The
// body follows its transform when game code moves the object and the
// transform follows the body after every physics step (x, y and the angle
// about z; z stays). Angles are degrees, angular velocity degrees per second.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class RigidbodyConstraints2D : int32_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};

class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }
    void SetDrag(float drag);  // Box2D damping: v /= 1 + dt·drag
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);

    Vector2 velocity() const;
    void SetVelocity(const Vector2& v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float w);
    Vector2 position() const;
    float rotation() const;  // degrees
    // Teleports body and object at once.
    void SetPosition(const Vector2& p);
    void SetRotation(float degrees);
    // Kinematic bodies glide there during the next step; dynamic ones are put there.
    void MovePosition(const Vector2& p);
    void MoveRotation(float degrees);
    Vector2 centerOfMass() const;  // local
    Vector2 worldCenterOfMass() const;
    float inertia() const;

    // Force: continuous over the next step (N). Impulse: at once (N·s).
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const Vector2& force, const Vector2& position, ForceMode2D mode = ForceMode2D::Force);
    // Torque in N·m (Force) or angular impulse in N·m·s (Impulse), about z.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    void Fields(FieldVisitor& v) override;
    void CopyStateFrom(const Component& original) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;

    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
    Vector2 force_;
    float torque_ = 0.0f;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector2 movePosition_;
    float moveRotation_ = 0.0f;

    // Physics-world state.
    bool joined_ = false;
    size_t worldIndex_ = 0;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    bool dirty_ = true;
    uint64_t seenPose_ = ~uint64_t{0};
    Vector2 preStepVelocity_;
    Vector2 frozenPosition_;
    bool gliding_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RigidbodyType2D, {"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2})
ENGINE_ENUM_NAMES(engine::ForceMode2D, {"Force", 0}, {"Impulse", 1})
ENGINE_ENUM_NAMES(engine::RigidbodyConstraints2D, {"None", 0}, {"FreezePositionX", 1}, {"FreezePositionY", 2},
                  {"FreezeRotation", 4}, {"FreezePosition", 3}, {"FreezeAll", 7})
