/*
 * Builds a puncher with its glove and arm in an otherwise bare world and advances it in fixed
 * frames, to check when it punches, how far it reaches and what it pushes. The puncher flips
 * isPunch on the glove and stretches the arm, while the glove turns contact into velocity. The
 * timing and stretch tests therefore watch a full puncher, and the contact tests set power and
 * isPunch on a lone glove by hand. Bodies float without gravity, so a change in their velocity
 * comes from contact.
 */
#include "../ropes/RopeTestSupport.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/gimmicks/PunchGlove.h"
#include "game/gimmicks/PuncherObj.h"

using engine::Vector3;

namespace {

// Seconds per frame. Frame counts below convert through it: 10 steps are 0.2 s and 300 steps are 6
// s.
constexpr float kStep = 0.02f;

class ForcePunch : public ropetest::RopeWorld {
protected:
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(kStep);
    }

    // A glove whose forward axis points along +x, as the puncher's arm does.
    static PunchGlove* MakeGlove(const Vector3& pos) {
        auto* go = engine::GameObject::Create("Glove");
        go->transform()->SetPosition(pos);
        go->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        go->AddComponent<engine::BoxCollider>();
        auto* rb = go->AddComponent<engine::Rigidbody>();
        // Kinematic, so contact with a ball cannot knock the glove away from where it was put.
        rb->SetIsKinematic(true);
        return go->AddComponent<PunchGlove>();
    }

    // The tag is what the glove judges a body by, and the radius of 0.5 fixes how close the centre
    // must be for the two to touch.
    static engine::Rigidbody* Ball(const Vector3& pos, const char* tag) {
        auto* go = engine::GameObject::Create("Ball");
        go->SetTag(tag);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        return rb;
    }

    struct Puncher {
        PuncherObj* puncher;
        PunchGlove* glove;
        Tavrin::MapObject* arm;
    };
    // The root stays inactive until the timings and both references are set, so the puncher does
    // not come alive with default values or empty links.
    static Puncher MakePuncher(float duration, float lateTime, float distance) {
        auto* root = engine::GameObject::Create("Puncher");
        root->SetActive(false);
        auto* arm = engine::GameObject::Create("Arm");
        arm->transform()->SetParent(root->transform(), false);
        auto* armObj = arm->AddComponent<Tavrin::MapObject>();
        PunchGlove* glove = MakeGlove(Vector3::zero);
        glove->transform()->SetParent(root->transform(), false);
        // The resting place of the glove, one arm length out along x. The stretch test expects the
        // glove back here after a punch.
        glove->transform()->SetLocalPosition({PuncherObj::kArmLength, 0.0f, 0.0f});
        auto* puncher = root->AddComponent<PuncherObj>();
        puncher->duration = duration;
        puncher->lateTime = lateTime;
        puncher->distance = distance;
        puncher->punchPower = 7.0f;
        puncher->gloveObj.Reset(glove);
        puncher->springObj.Reset(armObj);
        root->SetActive(true);
        return {puncher, glove, armObj};
    }
};

}  // namespace

TEST_F(ForcePunch, FirstPunchAfterLateTimePlusDurationThenEveryDurationPlusOneSecond) {
    struct Case {
        float duration, lateTime;
    };
    for (Case c : {Case{0.5f, 0.3f}, Case{1.0f, 0.0f}}) {
        SCOPED_TRACE(c.duration);
        // A fresh world per case keeps the previous puncher from running on beside the new one.
        engine::Runtime::Reset();
        Puncher p = MakePuncher(c.duration, c.lateTime, 3.0f);
        Step();
        EXPECT_EQ(p.glove->power, 7.0f) << "the puncher hands its power to the glove";
        // Taken after one frame, once the puncher has started, so the times below count from
        // there.
        const float start = engine::Time::time();
        std::vector<float> punches, retracts;
        bool was = p.glove->isPunch;
        for (int i = 0; i < 300; ++i) {
            Step();
            // Notes just the changes of isPunch. A punch held over many frames gives one entry in
            // punches and, when it ends, one in retracts.
            if (p.glove->isPunch != was) {
                (p.glove->isPunch ? punches : retracts).push_back(engine::Time::time() - start);
                was = p.glove->isPunch;
            }
        }
        ASSERT_GE(punches.size(), 3u);
        ASSERT_GE(retracts.size(), 2u);
        EXPECT_NEAR(punches[0], c.lateTime + c.duration, 0.03f);
        EXPECT_NEAR(retracts[0] - punches[0], PuncherObj::kHoldTime, 0.03f);
        // Each of the two waits of a cycle may end a frame late.
        EXPECT_NEAR(punches[1] - punches[0], c.duration + PuncherObj::kHoldTime, 2 * kStep + 0.005f);
        EXPECT_NEAR(punches[2] - punches[1], c.duration + PuncherObj::kHoldTime, 2 * kStep + 0.005f);
    }
}

TEST_F(ForcePunch, PunchStretchesTheArmAndSendsTheGloveOutAlongX) {
    Puncher p = MakePuncher(0.2f, 0.0f, 3.0f);
    // The punch is due after 0.2 s. The cap of 100 frames (2 s) makes a punch that does not come
    // fail the assertion below instead of looping for good.
    for (int i = 0; i < 100 && !p.glove->isPunch; ++i) Step();
    ASSERT_TRUE(p.glove->isPunch);
    Step(10);  // 0.2 s: the 0.175 s stretch is over
    EXPECT_NEAR(p.glove->transform()->localPosition().x, 3.0f * PuncherObj::kArmLength, 1e-3f);
    // The arm lengthens along its own z axis and keeps its thickness, so x must stay at 1 while z
    // reaches the distance of 3.
    EXPECT_NEAR(p.arm->transform()->localScale().z, 3.0f, 1e-3f);
    EXPECT_NEAR(p.arm->transform()->localScale().x, 1.0f, 1e-3f);
    // Waits out the hold, then gives the arm 0.2 s to draw back to its resting length.
    for (int i = 0; i < 100 && p.glove->isPunch; ++i) Step();
    Step(10);
    EXPECT_NEAR(p.glove->transform()->localPosition().x, PuncherObj::kArmLength, 1e-3f);
    EXPECT_NEAR(p.arm->transform()->localScale().z, 1.0f, 1e-3f);
}

TEST_F(ForcePunch, GlovePushesTouchingBodiesOnlyWhilePunching) {
    struct Case {
        const char* tag;
        bool punching;
        bool pushed;
    };
    for (Case c : {Case{"StageObject", false, false}, Case{"StageObject", true, true}, Case{"Target", true, true},
                   Case{"Block", true, false}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.punching ? " punching" : " resting"));
        engine::Runtime::Reset();
        PunchGlove* glove = MakeGlove(Vector3::zero);
        // No puncher is present, so the test plays its part and sets the two fields the glove acts
        // on.
        glove->power = 6.0f;
        glove->isPunch = c.punching;
        // Resting against the glove's fist.
        engine::Rigidbody* rb = Ball({0.98f, 0.0f, 0.0f}, c.tag);
        Step(3);
        // With a power of 6 one push gives a speed of about 6. The limit of 1 for unpushed bodies
        // leaves room for the little that plain contact may add.
        if (c.pushed) EXPECT_GT(rb->velocity().x, 5.5f);
        else EXPECT_LT(std::abs(rb->velocity().x), 1.0f);
        EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-3f);
    }
}

TEST_F(ForcePunch, BodyHeldAgainstTheGloveIsPushedOnEveryContactStep) {
    PunchGlove* glove = MakeGlove(Vector3::zero);
    glove->power = 1.0f;
    glove->isPunch = true;
    engine::Rigidbody* rb = Ball({0.98f, 0.0f, 0.0f}, "StageObject");
    Step(2);
    const float first = rb->velocity().x;
    ASSERT_GT(first, 0.5f);
    // Kept in touch by hand: each step of the contact adds another push.
    for (int i = 0; i < 3; ++i) {
        // Moves the ball back but leaves its velocity alone, so the pushes add up. Three more at
        // power 1 give about 3, and the check asks for more than 2.5.
        rb->SetPosition({0.98f, 0.0f, 0.0f});
        Step();
    }
    EXPECT_GT(rb->velocity().x, first + 2.5f);
}
