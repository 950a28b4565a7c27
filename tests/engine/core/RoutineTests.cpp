/*
 * Checks coroutine routines by having one behaviour note each step together with the frame number
 * in which it ran. StartRoutine runs a routine at once up to its first co_await; after that the
 * frame loop resumes it when its wait is over, so the recorded numbers show exactly when that
 * happened. The tests cover waits in game and real time, waits for a condition or another routine,
 * and the ways a routine ends early. The last test concerns the clocks themselves and compares
 * fixed time with frame time across many restarts of the fixed steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

using namespace engine;
using coretest::CoreTest;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> steps;

    Routine Waits(float seconds) {
        steps.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await Seconds{seconds};
        steps.push_back("after seconds@" + std::to_string(Time::frameCount()));
    }
    Routine RealWaits(float seconds) {
        co_await RealSeconds{seconds};
        steps.push_back("after real@" + std::to_string(Time::frameCount()));
    }
    // Logs once per wait and once more at the end, so n waits give n + 1 entries. Started in frame
    // 0 with n = 2 it logs frame@0, frame@1 and done@2.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("frame@" + std::to_string(Time::frameCount()));
            co_await NextFrame{};
        }
        steps.push_back("done@" + std::to_string(Time::frameCount()));
    }
    Routine Parent() {
        steps.push_back("parent begins");
        co_await Frames(2);
        steps.push_back("parent after child@" + std::to_string(Time::frameCount()));
    }
    // The predicate is taken by value because the coroutine outlives the call that starts it, and
    // a reference to a temporary would dangle after the first suspension.
    Routine WaitFor(std::function<bool()> pred) {
        co_await Until{std::move(pred)};
        steps.push_back("until@" + std::to_string(Time::frameCount()));
    }
    Routine StopsItself() {
        steps.push_back("before stop");
        // The routine is still executing when it is stopped, so its frame can't be freed under it
        // here. It goes on to the next co_await and is never resumed from there.
        StopAllRoutines();
        co_await NextFrame{};
        steps.push_back("never");
    }
    Routine Throws() {
        // Waiting first makes the exception come out while the frame loop resumes the routine, not
        // inside StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
};

}  // namespace

TEST_F(CoreTest, RoutineFirstStepRunsInsideStartRoutine) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->Frames(1));
    ASSERT_EQ(r->steps.size(), 1u);
    EXPECT_EQ(r->steps[0], "frame@0");
}

TEST_F(CoreTest, RoutinesResumeOncePerFrameAndOnTime) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    Frames(1);
    r->StartRoutine(r->Frames(2));
    Frames(3);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"frame@1", "frame@2", "done@3"}));

    r->steps.clear();
    r->StartRoutine(r->Waits(0.5f));  // started at frame 4's end; 0.5 s is 30 frames
    // Brings the count to frame 33, one short of the 30 frames needed, so "begin" is still the
    // only entry.
    Frames(29);
    EXPECT_EQ(r->steps.size(), 1u);
    Frames(1);
    EXPECT_EQ(r->steps.back(), "after seconds@34");
}

// At half speed 0.5 s of game time takes 60 frames, while 0.5 s of real time still takes 30. Both
// routines start in frame 0.
TEST_F(CoreTest, ScaledWaitsFollowTimeScaleButRealWaitsDoNot) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    Time::SetTimeScale(0.5f);
    r->StartRoutine(r->Waits(0.5f));
    r->StartRoutine(r->RealWaits(0.5f));
    Frames(30);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin@0", "after real@30"}));
    Frames(30);
    EXPECT_EQ(r->steps.back(), "after seconds@60");
}

// The child's first step runs within the parent's, in frame 0. The parent carries on in the same
// frame in which the child ends, frame 2, without losing one in between.
TEST_F(CoreTest, AwaitingARoutineWaitsForItsEnd) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->Parent());
    Frames(3);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"parent begins", "frame@0", "frame@1", "done@2",
                                                  "parent after child@2"}));
}

TEST_F(CoreTest, UntilTestsItsPredicateEachFrame) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    int counter = 0;
    // The predicate counts its own calls and is true only on the third. Ending in frame 3 shows it
    // is tested once per frame, starting with the frame after StartRoutine.
    r->StartRoutine(r->WaitFor([&counter] { return ++counter == 3; }));
    Frames(5);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"until@3"}));
}

TEST_F(CoreTest, RoutinesStopWithTheirObjectAndOnRequest) {
    struct Case {
        const char* name;
        std::function<void(Runner*, RoutineHandle&)> stop;
        // Whether the routine goes on after the stop action and the later SetActive(true). Only
        // disabling the behaviour allows that, since routines depend on the object being active,
        // not on the behaviour being enabled.
        bool survivesReactivation;
    };
    const Case cases[] = {
        {"deactivate", [](Runner* r, RoutineHandle&) { r->gameObject()->SetActive(false); }, false},
        {"destroy", [](Runner* r, RoutineHandle&) { Object::Destroy(r->gameObject()); }, false},
        {"stop handle", [](Runner* r, RoutineHandle& h) { r->StopRoutine(h); }, false},
        {"stop all", [](Runner* r, RoutineHandle&) { r->StopAllRoutines(); }, false},
        {"disable behaviour", [](Runner* r, RoutineHandle&) { r->SetEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        auto* r = GameObject::Create("r")->AddComponent<Runner>();
        RoutineHandle h = r->StartRoutine(r->Frames(100));
        // The destroy case frees the behaviour, so this reference has to be asked before r is used
        // again.
        Ref<Runner> alive(r);
        Frames(2);
        c.stop(r, h);
        Frames(1);
        // Reactivating the object must not bring back routines that ended when it was deactivated.
        if (alive) r->gameObject()->SetActive(true);
        Frames(2);
        if (!alive) {
            EXPECT_EQ(RoutineScheduler::RunningCount(), 0u) << c.name;
            continue;
        }
        EXPECT_EQ(RoutineScheduler::IsRunning(h), c.survivesReactivation) << c.name;
        // Three entries exist when the stop action runs: frame 0 and the two frames after it. A
        // stopped routine stays at three, while a surviving one gains three more and reaches six.
        EXPECT_EQ(r->steps.size() > 4, c.survivesReactivation) << c.name;
    }
}

// The call hands back an empty handle and the body never begins, so not even the first entry is
// written.
TEST_F(CoreTest, RoutineOnInactiveObjectFailsWithAnError) {
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<Runner>();
    go->SetActive(false);
    LogCapture log;
    RoutineHandle h = r->StartRoutine(r->Frames(1));
    EXPECT_FALSE(h);
    EXPECT_TRUE(r->steps.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(CoreTest, RoutineThatStopsItselfOrThrowsEndsCleanly) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->StopsItself());
    LogCapture log;
    r->StartRoutine(r->Throws());
    Frames(3);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"before stop"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine failed"));
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

// A restarted step grid takes the fixed clock with it: time read inside a
// step stays within one step of the frame's however often the grid restarts
// (before, each restart dropped the part of a step already counted, and a
// wait begun in a physics step ended early by the sum of them).
TEST_F(CoreTest, RestartingTheFixedStepsKeepsTheFixedClockOnTheFrameClock) {
    struct Case {
        const char* name;
        bool insideAStep;
    };
    for (Case c : {Case{"between frames", false}, Case{"inside a step", true}}) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        // Starts the clocks afresh, so that neither case inherits time from the one before it.
        Time::Reset();
        double worst = 0.0;
        for (int restart = 0; restart < 200; ++restart) {
            // 1 to 4 frames at 60 a second, each with zero or one 0.02 s step.
            for (int f = 0; f <= restart % 4; ++f) {
                Runtime::Get().Frame(1.0f / 60.0f);
                // Taken after every frame, because the gap is largest just before the next step
                // falls due.
                worst = std::max(worst, static_cast<double>(Time::time() - Time::fixedTime()));
            }
            if (c.insideAStep) {
                // Acts out a fixed step by hand, so the restart happens while time is being read
                // as fixed time. The matching EndFixedStep has to follow before the clocks are
                // compared.
                Time::BeginFixedStep();
                Runtime::Get().RestartFixedSteps();
                Time::EndFixedStep();
            } else {
                Runtime::Get().RestartFixedSteps();
            }
            EXPECT_NEAR(Time::fixedTime(), Time::time(), 1e-4);
        }
        // One step is 0.02 s and the rest is room for rounding. Each case runs 500 frames, about
        // 8.3 s, so even a small loss at each of the 200 restarts would add up far beyond this.
        EXPECT_LT(worst, 0.021) << "the fixed clock stays within a step of the frame clock";
    }
}
