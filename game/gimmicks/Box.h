#pragma once
// A plain pushable cube in the cube colour. Explosions push it; stop
// judgement never applies to it.

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/ropes/StageObject.h"

class Box : public StageObject {
public:
    Box() { SetFrameHooks(0); }

    void Awake() override;
    void Start() override { UpdateColor(); }

    void UpdateColor();
    void Push(const engine::Vector3& direction, float power, bool addStopJudgement, bool eraseStopJudgement) override;

private:
    engine::Ref<engine::Rigidbody> myRb;
};
