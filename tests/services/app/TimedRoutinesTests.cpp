/*
 * Checks the helpers that run an action later, repeatedly or when a condition holds. Each test
 * hands actions to a host component, advances the simulated frames by hand and looks at counters,
 * times or a journal. Two things recur: whether an action runs inside the call itself or in a
 * later frame, and whether the returned handle is empty because nothing was left to wait for.
 */
#include "services/app/TimedRoutines.h"

#include <gtest/gtest.h>

#include <vector>

#include "ServicesTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

using Lumetta::TimedRoutines;

class Host final : public engine::Behaviour {};

class ServicesTimedRoutinesTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Made after the base SetUp(), which resets the runtime the object lives in.
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    // Frames until `done` holds (at most `limit`); the game time then.
    float RunUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame.
        // Reaching the limit ends the loop without an error; the caller's checks have to notice.
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return engine::Time::time();
    }
    Host* host = nullptr;
};

TEST_F(ServicesTimedRoutinesTest, DoAfterSecondsRunsAtOnceForNoDelayAndLaterOtherwise) {
    int now = 0, later = 0;
    // With no delay the action runs inside the call, and the handle is empty as nothing is
    // pending.
    EXPECT_FALSE(TimedRoutines::DoAfterSeconds(host, 0.0f, [&] { ++now; }));
    EXPECT_EQ(now, 1);
    EXPECT_TRUE(TimedRoutines::DoAfterSeconds(host, 0.5f, [&] { ++later; }));
    // A null action starts no routine, even with a real delay.
    EXPECT_FALSE(TimedRoutines::DoAfterSeconds(host, 0.5f, nullptr));
    const float at = RunUntil([&] { return later > 0; });
    EXPECT_EQ(later, 1);
    EXPECT_GE(at, 0.5f);
    // Two frames of slack: the action may come between 0.5 s and about 0.533 s.
    EXPECT_LT(at, 0.5f + 2.0f / 60.0f);
    // Another second of frames shows that the action does not repeat.
    Frames(60);
    EXPECT_EQ(later, 1);
}

TEST_F(ServicesTimedRoutinesTest, ScaledAndRealtimeDelaysDiffer) {
    engine::Time::SetTimeScale(0.5f);
    int scaled = 0, real = 0;
    TimedRoutines::DoAfterSeconds(host, 0.5f, [&] { ++scaled; });
    TimedRoutines::DoAfterSecondsRealtime(host, 0.5f, [&] { ++real; });
    Frames(40);  // 0.67 s of real time, 0.33 s of game time
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    // 70 frames in all are 1.17 s of real time, or 0.58 s at half speed, which is past the scaled
    // delay.
    Frames(30);
    EXPECT_EQ(scaled, 1);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ServicesTimedRoutinesTest, DoRepeatedlyCountsItsCallsOneIntervalApart) {
    std::vector<int> counts;
    std::vector<float> times;
    // With `false` the first call waits one interval too, so the calls are due at 0.1, 0.2 and 0.3
    // s.
    TimedRoutines::DoRepeatedly(host, 0.1f, false, 3, [&](int count) {
        counts.push_back(count);
        times.push_back(engine::Time::time());
    });
    EXPECT_TRUE(counts.empty());
    Frames(60);
    ASSERT_EQ(counts, (std::vector<int>{1, 2, 3}));
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_GE(times[i], 0.1f * static_cast<float>(i + 1) - 1e-4f) << i;
        // The bound is measured from the start, not from the previous call, so lateness must not
        // add up: the third call still has to come before about 0.333 s.
        EXPECT_LT(times[i], 0.1f * static_cast<float>(i + 1) + 2.0f / 60.0f) << i;
    }
}

TEST_F(ServicesTimedRoutinesTest, DoRepeatedlyImmediateAndEndless) {
    std::vector<int> counts;
    TimedRoutines::DoRepeatedly(host, 0.1f, true, 2, [&](int c) { counts.push_back(c); });
    // The immediate call counts towards the limit of 2, so just one more follows.
    EXPECT_EQ(counts, std::vector<int>{1});
    Frames(30);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));

    int endless = 0;
    // This form takes no limit and makes its first call at once; only the handle or the end of its
    // host stops it.
    engine::RoutineHandle h = TimedRoutines::DoRepeatedly(host, 0.1f, [&] { ++endless; });
    EXPECT_EQ(endless, 1);
    Frames(60);
    EXPECT_GE(endless, 10);
    host->StopRoutine(h);
    const int stopped = endless;
    Frames(30);
    EXPECT_EQ(endless, stopped);
}

TEST_F(ServicesTimedRoutinesTest, DoRepeatedlyStartsNothingWithoutWorkToDo) {
    int calls = 0;
    auto count = [&](int) { ++calls; };
    // A limit of zero, an interval of zero or below and an empty action each start nothing. The
    // immediate flag is set throughout, so not even the first call may slip out.
    EXPECT_FALSE(TimedRoutines::DoRepeatedly(host, 0.1f, true, 0, count));
    EXPECT_FALSE(TimedRoutines::DoRepeatedly(host, 0.0f, true, 3, count));
    EXPECT_FALSE(TimedRoutines::DoRepeatedly(host, -1.0f, true, 3, count));
    EXPECT_FALSE(TimedRoutines::DoRepeatedly(host, 0.1f, true, 3, TimedRoutines::CountAction{}));
    Frames(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(ServicesTimedRoutinesTest, PointsOfTheFrame) {
    std::vector<std::string> journal;
    // Registered in a different order from the one expected, so the journal shows the order within
    // the frame and not the order of the calls.
    TimedRoutines::DoOnEndOfFrame(host, [&] { journal.push_back("end of frame"); });
    TimedRoutines::DoOnNextFrame(host, [&] { journal.push_back("next frame"); });
    TimedRoutines::DoOnNextPhysicsStep(host, [&] { journal.push_back("physics step"); });
    TimedRoutines::DoAfterFrames(host, 2, [&] { journal.push_back("two frames"); });
    EXPECT_TRUE(journal.empty());
    // Longer than the usual 1/60 s step, so that a physics step falls into this single frame.
    engine::Runtime::Get().Frame(0.05f);
    EXPECT_EQ(journal, (std::vector<std::string>{"physics step", "next frame", "end of frame"}));
    Frames(1);
    EXPECT_EQ(journal.back(), "two frames");
}

TEST_F(ServicesTimedRoutinesTest, DoOnEveryFrameForSecondsReportsElapsedTimeThenFinishes) {
    std::vector<float> elapsed;
    int finished = 0;
    TimedRoutines::DoOnEveryFrame(host, 0.25f, [&](float e) { elapsed.push_back(e); }, [&] { ++finished; });
    // 30 frames are 0.5 s, twice the duration, so the routine has to end by itself.
    Frames(30);
    EXPECT_EQ(finished, 1);
    ASSERT_GE(elapsed.size(), 15u);
    EXPECT_EQ(elapsed.front(), 0.0f);
    for (size_t i = 1; i < elapsed.size(); ++i) EXPECT_GT(elapsed[i], elapsed[i - 1]);
    // The elapsed time that is reported does not run past the duration, even on the last call.
    EXPECT_LE(elapsed.back(), 0.25f);

    int atOnce = 0;
    // With no duration only the finishing action runs, inside the call, and the handle is empty.
    EXPECT_FALSE(TimedRoutines::DoOnEveryFrame(host, 0.0f, [](float) {}, [&] { ++atOnce; }));
    EXPECT_EQ(atOnce, 1);
}

TEST_F(ServicesTimedRoutinesTest, EachFrameInSecondsCountsFrames) {
    std::vector<int> counts;
    int total = -1;
    TimedRoutines::DoRepeatedlyEachFrameInSeconds(host, 0.1f, [&](int c, float) { counts.push_back(c); },
                                                  [&](int c) { total = c; });
    Frames(20);
    ASSERT_FALSE(counts.empty());
    // The finishing action gets the number of calls made. The start value of -1 would show that it
    // never ran.
    EXPECT_EQ(total, static_cast<int>(counts.size()));
    for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], static_cast<int>(i) + 1);
}

TEST_F(ServicesTimedRoutinesTest, FlagsWithAndWithoutADeadline) {
    bool flag = false;
    int plain = 0;
    std::vector<bool> results;
    TimedRoutines::DoAfterFlagActivated(host, [&] { return flag; }, [&] { ++plain; });
    TimedRoutines::DoAfterFlagActivated(host, [&] { return flag; }, [&](bool ok) { results.push_back(ok); }, 1.0f);
    TimedRoutines::DoAfterFlagActivated(host, [] { return false; }, [&](bool ok) { results.push_back(ok); }, 0.2f);
    // 20 frames are 0.33 s: past the 0.2 s deadline but well short of the 1 s one.
    Frames(20);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(results, std::vector<bool>{false});  // the short deadline passed
    flag = true;
    Frames(2);
    EXPECT_EQ(plain, 1);
    // The second waiter gets `true`, since the flag came up after about 0.37 s, inside its
    // deadline.
    EXPECT_EQ(results, (std::vector<bool>{false, true}));

    int already = 0;
    TimedRoutines::DoAfterFlagActivated(host, [] { return true; }, [&] { ++already; });
    EXPECT_EQ(already, 1);
}

TEST_F(ServicesTimedRoutinesTest, RoutinesStopWithTheirOwner) {
    int ran = 0;
    TimedRoutines::DoAfterSeconds(host, 0.1f, [&] { ++ran; });
    TimedRoutines::DoOnEveryFrame(host, [&] { ++ran; });
    // The every-frame action makes its first call at once; the delayed one is still waiting.
    EXPECT_EQ(ran, 1);
    Frames(1);
    EXPECT_EQ(ran, 2);
    engine::Object::Destroy(host->gameObject());
    Frames(30);
    // The delay of 0.1 s would have ended within these 30 frames, so a count of 3 also shows that
    // it was dropped with its host.
    EXPECT_EQ(ran, 3);  // the frame of the destroy still runs it
    // Without an owner nothing is started and the handle is empty.
    EXPECT_FALSE(TimedRoutines::DoOnNextFrame(nullptr, [&] { ++ran; }));
}

}  // namespace
