#pragma once
// One playable stage, on the root of a stage template. It builds its ropes,
// counts its standing targets and clears itself when none is left, offers the
// retry button once no judged body is left in play, and can be skipped.
//
// Life: copied and Prepare()d by the stage manager; OnSlided() when it becomes
// the stage in play; OnClear() or SkipStage() once; Delete() when replaced.
// After Delete, knocks change nothing.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "framework/environment/ColorType.h"
#include "game/ropes/IBaseGimmick.h"
#include "game/ropes/RopeType.h"
#include "game/stages/TargetParent.h"

class BaseRope;
class HangTarget3D;

class Stage : public engine::Behaviour {
public:
    // Half extents of the box about the stage origin in which judged bodies
    // count as still in play.
    static constexpr engine::Vector3 StageHalfExtents{9.0f, 17.0f, 1.0f};

    Stage() { SetFrameHooks(HookUpdate); }

    void Fields(engine::FieldVisitor& v) override;
    // Keeps each judged body's stop judgement in step with its flag.
    void Update() override;

    ::ColorType GetColorType() const { return colorType; }

    virtual void Prepare();
    virtual void OnSlided();
    virtual void OnFrameOutBall();
    virtual void OnStoppedBall();
    virtual bool IsClear() const;
    virtual void OnClear();

    void FinishGimmick();
    void RefreshPinState();
    void Delete(bool isRetry);
    void OnChangedBallSkin();
    void OnChangedPinSkin();
    void CalcRemainTarget();
    void OnKnock(int32_t num);
    void SkipStage();
    void CreateRope();
    // A pooled flat rope of that kind; nothing in the game asks for one.
    BaseRope* GetRope(RopeType type);

    int32_t RemainTargetCount() const { return remainTargetCount; }
    bool WasDeleted() const { return wasDeleted; }
    // Cleared or skipped.
    bool IsCleared() const { return isClear; }
    const std::vector<engine::Ref<IBaseGimmick>>& GimmickList() const { return gimmickList; }

    // Designer-set.
    ::ColorType colorType = ::ColorType::Normal;
    engine::Ref<engine::Transform> ropeParent;
    engine::Ref<TargetParent> targetParent;

protected:
    // A short push-in of the camera when the last pin has fallen (drawn runs only).
    static void PunchCamera();
    // Whether a body under stop judgement still hangs or has not landed
    // inside the stage box.
    bool HasBallInPlay() const;
    // The game panel's retry button.
    static void ShowRetryButton(bool isShow);
    // Watches a body made after Prepare for its stop judgement flag.
    void TrackBody(HangTarget3D* body);
    void SyncStopJudgements();

    int32_t remainTargetCount = 0;
    bool wasDeleted = false;
    bool isClear = false;
    bool hasGimmickList = false;
    std::vector<engine::Ref<IBaseGimmick>> gimmickList;
    std::vector<engine::Ref<HangTarget3D>> judgedBodies_;
};
