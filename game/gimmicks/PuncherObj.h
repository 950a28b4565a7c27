#pragma once
// A boxing glove on a spring arm: after lateTime it punches every
// duration + 1 s, the arm stretching to `distance` times its length in
// 0.175 s, holding for a second and pulling back.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "framework/world/MapObject.h"
#include "game/gimmicks/PunchGlove.h"

class PuncherObj : public engine::Behaviour {
public:
    static constexpr float kPunchTime = 0.175f;
    static constexpr float kHoldTime = 1.0f;
    // The glove's distance from the stand along the arm at rest, per unit of stretch.
    static constexpr float kArmLength = 1.6f;

    PuncherObj() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    // Designer-set.
    float duration = 0.0f;
    float distance = 0.0f;
    float punchPower = 0.0f;
    float lateTime = 0.0f;
    engine::Ref<PunchGlove> gloveObj;
    engine::Ref<Tavrin::MapObject> springObj;
    engine::Ref<engine::Renderer> stand;
    std::vector<engine::Ref<engine::MeshRenderer>> springRenderers;

private:
    engine::Routine Punch();
    void Stretch(bool out);

    engine::RoutineHandle punchCor;
};
