/*
 * Checks how application focus, pause, quit, device orientation and network reachability become
 * events and answers of one shared detector. Tests call the detector's callbacks directly or run
 * frames, and collect what its events deliver. Time and orientation come from functions the tests
 * install, so absences and rotations need no real waiting. Those hooks are static and outlive a
 * test, so the fixture takes them out again afterwards.
 */
#include "services/app/ApplicationStatusDetector.h"

#include <gtest/gtest.h>

#include <vector>

#include "ServicesTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"

namespace {

using Lumetta::ApplicationStatusDetector;
using Lumetta::DeviceOrientation;
using namespace std::chrono_literals;

class ServicesApplicationStatusTest : public servicestest::ServicesTest {
protected:
    // The installed clock reads the member `now` through `this`, so a test moves time simply by
    // adding to it.
    void SetUp() override {
        ServicesTest::SetUp();
        ApplicationStatusDetector::SetClock([this] { return now; });
    }
    // The hooks are cleared while the fixture still exists, because the clock refers to it and a
    // later test must not inherit any of them.
    void TearDown() override {
        ApplicationStatusDetector::SetClock(nullptr);
        ApplicationStatusDetector::SetOrientationSource(nullptr);
        ApplicationStatusDetector::SetOrientationRotatable(false);
        engine::Application::Reset();
        ServicesTest::TearDown();
    }
    // Well away from the epoch, so a recorded suspend time cannot be mistaken for a
    // default-constructed one.
    ApplicationStatusDetector::Clock::time_point now = ApplicationStatusDetector::Clock::time_point{} + 1000h;
};

TEST_F(ServicesApplicationStatusTest, FocusLossAndPauseAreOneSuspendAndTheResumeSaysHowLong) {
    ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance();
    int suspends = 0;
    std::vector<std::chrono::milliseconds> resumes;
    detector->OnSuspend.Add([&] { ++suspends; });
    detector->OnResume.Add([&](std::chrono::milliseconds away) { resumes.push_back(away); });

    // Focus loss and pause both report the same absence; the first one suspends, and the second
    // must neither count again nor move the recorded time.
    detector->OnApplicationFocus(false);
    detector->OnApplicationPause(true);  // the same absence
    EXPECT_EQ(suspends, 1);
    EXPECT_TRUE(detector->isSuspended());
    EXPECT_EQ(detector->suspendedDateTime(), now);
    now += 90s;
    detector->OnApplicationPause(false);
    detector->OnApplicationFocus(true);
    // One resume for the pair of calls: the first reports the full 90 seconds, and the second
    // finds nothing suspended.
    EXPECT_EQ(resumes, std::vector<std::chrono::milliseconds>{90s});
    EXPECT_FALSE(detector->isSuspended());

    // A resume without a suspend is no event.
    detector->OnApplicationFocus(true);
    EXPECT_EQ(resumes.size(), 1u);
}

TEST_F(ServicesApplicationStatusTest, QuitAndSurvivingSceneLoads) {
    ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance();
    // An object in the persistent scene is not removed when another scene is loaded, so listeners
    // stay attached.
    EXPECT_EQ(detector->gameObject()->scene(), &engine::Runtime::Get().persistentScene());
    int quits = 0;
    detector->OnQuit.Add([&] { ++quits; });
    detector->OnApplicationQuit();
    EXPECT_EQ(quits, 1);
}

TEST_F(ServicesApplicationStatusTest, OrientationIsPolledOnlyWhenTheScreenMayRotate) {
    std::vector<DeviceOrientation> readings = {DeviceOrientation::Portrait};
    size_t next = 0;
    // Reads through references, so the test can swap the list or advance `next` at any time; the
    // index is held at the last reading.
    ApplicationStatusDetector::SetOrientationSource([&] { return readings[std::min(next, readings.size() - 1)]; });

    {
        ApplicationStatusDetector* fixed = ApplicationStatusDetector::Instance();
        int changes = 0;
        fixed->OnChangeOrientation.Add([&](DeviceOrientation) { ++changes; });
        // The reading changes while rotation is not allowed, and thirty frames must pass without
        // an event.
        readings = {DeviceOrientation::LandscapeLeft};
        Frames(30);
        EXPECT_EQ(changes, 0);
    }
    // Discards the first detector, so the next Instance() call makes one after rotation has been
    // allowed. The inner scope ends first because its pointer is dead from here on.
    engine::Runtime::Reset();

    ApplicationStatusDetector::SetOrientationRotatable(true);
    // FaceUp and FaceDown say nothing about the screen's rotation, and going back to the same
    // orientation after them is no change. Of the seven readings only the first LandscapeLeft and
    // the final LandscapeRight are therefore reported.
    readings = {DeviceOrientation::Portrait,      DeviceOrientation::FaceUp,         DeviceOrientation::Portrait,
                DeviceOrientation::LandscapeLeft, DeviceOrientation::FaceDown,       DeviceOrientation::LandscapeLeft,
                DeviceOrientation::LandscapeRight};
    ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance();
    std::vector<DeviceOrientation> changes;
    detector->OnChangeOrientation.Add([&](DeviceOrientation o) { changes.push_back(o); });
    // `next` is the index the source reads. Seven frames at 60 a second are about 0.117 s, enough
    // for each reading to be polled before the next replaces it.
    for (next = 1; next < readings.size(); ++next) Frames(7);  // a little over 0.1 s per reading
    EXPECT_EQ(changes, (std::vector<DeviceOrientation>{DeviceOrientation::LandscapeLeft,
                                                       DeviceOrientation::LandscapeRight}));
    EXPECT_EQ(detector->lastOrientation(), DeviceOrientation::LandscapeRight);
}

TEST_F(ServicesApplicationStatusTest, NetworkConnectionFollowsReachability) {
    // Without any setting the network counts as reachable; carrier data counts just as well.
    EXPECT_TRUE(ApplicationStatusDetector::HasNetworkConnection());
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(ApplicationStatusDetector::HasNetworkConnection());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(ApplicationStatusDetector::HasNetworkConnection());
}

}  // namespace
