#pragma once
// A 3D pin. It counts as knocked once: by a hard enough hit (a body at
// relative speed 15 or more, or any hit from below its height; another pin
// at 10 or more), by touching a block while upside down, by lying down or
// falling below the world (the target parent's judge pass), or when its model
// leaves the view. A hit throws it with a velocity and a spin that grow with
// the hit's strength, shakes the camera, vibrates and plays the knock sound.

#include "engine/core/Vector3.h"
#include "game/stages/BaseTarget.h"
#include "game/stages/TargetModel.h"

namespace engine {
class Rigidbody;
}

class Target3d : public BaseTarget {
public:
    static constexpr float HitPower = 15.0f;
    static constexpr float PinHitPower = 10.0f;
    static constexpr float FullPower = 35.0f;

    Target3d() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void OnCollide(engine::Transform* other, float power) override;
    void Knock(const engine::Vector3& direction, float power) override;
    void OnFrameOut() override;
    void OnLyingDown() override;
    void OnRetry() override {}
    // Reports one knock to the stage in play.
    virtual void OnKnock();

    // The velocity change of a hit from direction dir (pin minus hitter,
    // normalised) at power: normal pins lerp(8, 35) along dir + up + back,
    // over-knock pins lerp(20, 70) along dir + 5 up.
    static engine::Vector3 ThrowVelocity(const engine::Vector3& dir, float power, bool isOverKnock);
    // The angular velocity change: dir turned -90 degrees about up, times
    // 1000 (over-knock: lerp(800, 1500)).
    static engine::Vector3 ThrowSpin(const engine::Vector3& dir, float power, bool isOverKnock);

    TargetModel* Model() const { return model.get(); }

    // Designer-set.
    bool isOverKnock = false;

protected:
    engine::Rigidbody* Body() const;
    // The camera shake and heavy vibration of every hit.
    static void PlayHitFeedback();

    engine::Ref<TargetModel> model;
};
