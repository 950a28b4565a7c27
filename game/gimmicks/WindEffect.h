#pragma once
// A wind zone: a trigger volume with a streak effect that blows balloons
// along its right axis. Balloons are listed as they enter, whether or not the
// zone is on, and are pushed on every physics step while it is on.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/effects/BaseEffect.h"
#include "game/ropes/IBaseGimmick.h"

class WindEffect : public Tavrin::BaseEffect, public IBaseGimmick {
public:
    struct TargetInfo {
        int32_t id = 0;  // instance id of the body's object
        engine::Ref<engine::Rigidbody> rb;

        TargetInfo() = default;
        TargetInfo(int32_t id_, engine::Rigidbody* rb_) : id(id_), rb(rb_) {}
        void Fields(engine::FieldVisitor& v) {
            v("id", id);
            v("rb", rb);
        }
    };

    WindEffect() { SetFrameHooks(HookFixedUpdate); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Active() override { isActive = true; }
    void FinishGimmick() override { isActive = false; }

    // The balloon body a collider belongs to: the body above the balloon
    // model that is the collider's parent; null for anything else.
    static engine::Rigidbody* BalloonBody(engine::Collider& collider);
    bool IsListed(int32_t id) const;

    // Designer-set.
    std::vector<TargetInfo> targetList;
    int32_t windPower = 0;
    bool isActive = false;
};
