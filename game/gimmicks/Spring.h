#pragma once
// A launch pad: whatever stage body lands on it is thrown along the pad's own
// up axis, whichever way it came in; the coil squashes and the pad dips.

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "framework/world/MapObject.h"

class Spring : public Tavrin::MapObject {
public:
    static constexpr float kSquashTime = 0.15f;
    static constexpr float kSquashHeight = 0.15f;

    Spring() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Launches targetRb: one step of up × springPower as an acceleration.
    // refrectVec is the body's mirrored path, kept for subclasses.
    virtual void Sprint(engine::Rigidbody* targetRb, const engine::Vector3& refrectVec);

    // The incoming direction mirrored about the pad: moveDir + 2·up·|moveDir·up|, normalised.
    static engine::Vector3 ReflectVector(const engine::Vector3& relativeVelocity, const engine::Vector3& up);

    // Designer-set.
    float springPower = 1000.0f;
    engine::Ref<Tavrin::MapObject> springModel;
    engine::Vector3 initPos;

protected:
    // Where the pad rests when it is hit, in world space.
    virtual engine::Vector3 RestWorldPos() const { return initPos; }
};
