#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "game/gimmicks/AirRange.h"
#include "game/gimmicks/CannonObj.h"
#include "game/gimmicks/KeyCannonObj.h"
#include "game/gimmicks/SliderObj.h"
#include "game/gimmicks/SliderSping.h"
#include "game/ropes/HangTarget3D.h"
#include "game/skins/PinSkinDataManager.h"
#include "game/skins/SkinDataManager.h"
#include "game/stages/StageTestSupport.h"
#include "game/stages/ThisStageManager.h"

using engine::Vector3;

namespace {

// The demo stage of one force gimmick, played headless as a player would:
// the stage settles, the ropes are cut at the moment the rule picks, and
// every pin must fall; without the gimmick the same play must fail.
struct DemoCase {
    const char* stage;
    const char* gimmick;  // the gimmick's object below the stage
    using Rule = std::function<bool(engine::Transform* stage, HangTarget3D* ball)>;
    // When to cut every rope of the ball, and when to cut again if the
    // gimmick hangs it on a rope of its own.
    Rule cutWhen;
    Rule cutAgainWhen = nullptr;
};

constexpr int kPatience = 8 * 60;

class ForceStage : public gametest::ShippedStageTest, public ::testing::WithParamInterface<DemoCase> {
protected:
    // Plays the case; the answer says how it went, for the failure message.
    std::string Run(const DemoCase& c, bool withGimmick, bool& cleared) {
        Stage* stage = Play(std::string("gimmicks/") + c.stage);
        cleared = false;
        if (!stage) return "no stage";
        HangTarget3D* ball = nullptr;
        for (HangTarget3D* body : stage->GetComponentsInChildren<HangTarget3D>())
            if (body->gameObject()->name() == "Ball") ball = body;
        if (!ball) return "no ball";
        const int pins = stage->RemainTargetCount();
        if (!withGimmick) {
            engine::Transform* gimmick = stage->transform()->Find(c.gimmick);
            if (!gimmick) return "no gimmick object";
            engine::Object::Destroy(gimmick->gameObject());
        }
        Frames(60);
        std::ostringstream trace;
        if (stage->RemainTargetCount() != pins) trace << "pins fell before the cut; ";
        int cuts = 0;
        Vector3 lo = ball->transform()->position(), hi = lo;
        for (int i = 0; i < 20 * 60 && stage->RemainTargetCount() > 0; ++i) {
            const DemoCase::Rule& rule = cuts == 0 ? c.cutWhen : c.cutAgainWhen;
            // A player who has waited long enough for the moment cuts anyway.
            const bool gaveUp = cuts == 0 && i == kPatience;
            if (ball->IsHang() && (gaveUp || (rule && rule(stage->transform(), ball)))) {
                ball->ReleaseAll();
                ++cuts;
                trace << "cut at frame " << i << " at (" << ball->transform()->position().x << ", "
                      << ball->transform()->position().y << "); ";
            }
            Frames(1);
            const Vector3 p = ball->transform()->position();
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
        cleared = stage->RemainTargetCount() <= 0;
        trace << "ball between (" << lo.x << ", " << lo.y << ") and (" << hi.x << ", " << hi.y << "), "
              << stage->RemainTargetCount() << " of " << pins << " pins standing";
        return trace.str();
    }

};

void PrintTo(const DemoCase& c, std::ostream* os) { *os << c.stage; }

bool Always(engine::Transform*, HangTarget3D*) { return true; }

// The sliding pad is where the ball will land by the time it gets there.
bool PadUnderTheFall(engine::Transform* stage, HangTarget3D* ball) {
    auto* slider = stage->GetComponentInChildren<SliderObj>();
    auto* pad = stage->GetComponentInChildren<SliderSping>();
    if (!slider || !pad) return ball->transform()->position().y < 0.0f;
    // About 1.8 s of fall from the hanging height to the pad.
    const float lead = 1.8f * slider->slideSpeed * slider->slideVec.x;
    return std::abs(pad->transform()->position().x + lead - ball->transform()->position().x) < 0.3f;
}

bool MovingRight(engine::Transform*, HangTarget3D* ball) { return ball->MyRb()->velocity().x > 3.0f; }

bool PastTheWall(engine::Transform*, HangTarget3D* ball) { return ball->transform()->position().x > 3.0f; }

// Swinging up on the far side of the air rope's hook.
bool SwingingUpRight(engine::Transform*, HangTarget3D* ball) {
    const Vector3 v = ball->MyRb()->velocity();
    return v.x > 4.0f && v.y > 1.0f;
}

TEST_P(ForceStage, CuttingTheRopesClearsTheDemoStage) {
    bool cleared = false;
    const std::string trace = Run(GetParam(), true, cleared);
    EXPECT_TRUE(cleared) << trace;
}

TEST_P(ForceStage, WithoutItsGimmickTheSamePlayFails) {
    bool cleared = true;
    const std::string trace = Run(GetParam(), false, cleared);
    EXPECT_FALSE(cleared) << trace;
}

INSTANTIATE_TEST_SUITE_P(
    ForceDemos, ForceStage,
    ::testing::Values(DemoCase{"Spring", "Spring", Always}, DemoCase{"SliderSpring", "SliderSpring", PadUnderTheFall},
                      DemoCase{"Puncher", "Puncher", MovingRight}, DemoCase{"Wind", "Wind", PastTheWall},
                      DemoCase{"AirRange", "AirRange", Always, SwingingUpRight},
                      DemoCase{"BounceBlock", "BounceBlock", Always}, DemoCase{"Cannon", "Cannon", Always},
                      DemoCase{"RhythmCannon", "RhythmCannon", Always}, DemoCase{"KeyCannon", "KeyCannon", Always}),
    [](const ::testing::TestParamInfo<DemoCase>& info) { return std::string(info.param.stage); });

}  // namespace
