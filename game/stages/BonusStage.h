#pragma once
// A bonus stage: two balls and no retry. Each ball that stops or leaves the
// play area after it was cut loose is used up; the first is replaced by a new
// ball hung on the same rope, the second ends the stage as cleared, with the
// level-clear screen's claim offered.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/stages/Stage.h"

class BaseRope;
class HangTarget3D;

class BonusStage : public Stage {
public:
    static constexpr int32_t BallCount = 2;
    static constexpr const char* LevelTextKey = "play.bonuslevel";  // "BONUS LEVEL"

    void Fields(engine::FieldVisitor& v) override;

    void Prepare() override;
    void OnFrameOutBall() override;
    void OnStoppedBall() override;
    void OnClear() override;

    int32_t RemainCount() const { return remainCount; }
    HangTarget3D* CurrentUseTarget() const { return currentUseTarget.get(); }

    // Designer-set.
    engine::Ref<HangTarget3D> ball;
    engine::Vector3 revivePos;
    engine::Ref<BaseRope> rope;

private:
    void UseBall();
    void ReviveBall();

    int32_t remainCount = BallCount;
    engine::Ref<HangTarget3D> currentUseTarget;
    bool ballHasStopJudgement_ = false;
};
