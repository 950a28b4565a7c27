#pragma once
// One of a pair of warp pipes. A ball or a pin entering this pipe's volume
// comes out of the partner's mouth (1.5 units along the partner's right
// axis) one frame later, along that axis at the speed it came in with
// (times pushRate). The partner lets it leave without sending it back: it
// ignores the body until the body has left its volume.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/gimmicks/PipeAnimator.h"

class ClayPipeObj : public engine::Behaviour {
public:
    static constexpr float ExitDistance = 1.5f;

    ClayPipeObj() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The body a collider belongs to: a ball's StageObject (on the collider
    // or its parent), or a pin (the collider's parent); else null.
    static engine::Transform* GetTarget(engine::Collider& coll);
    bool IsPermission(int32_t id) const;
    void PermitToExit(int32_t id);
    void Push();
    engine::Routine Warp(engine::Transform* target);
    engine::Routine Warp();

    // Ids of bodies sent here that have not left this volume yet.
    std::vector<int32_t> permissionList;
    // Designer-set.
    engine::Ref<ClayPipeObj> exitObj;
    float pushRate = 1.0f;

    PipeAnimator* Animator() const { return pipeAnimator.get(); }

private:
    engine::Ref<PipeAnimator> pipeAnimator;
};
