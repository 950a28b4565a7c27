/*
 * Checks the process-wide settings that Application serves through static calls: the defaults on a
 * desktop host, the flags worked out from the platform, and the setters. The settings are shared
 * static state, so the fixture resets them around each test and no test depends on what another
 * one set. The flow in each case is to set a value, read it back through the matching getter, and
 * in the last test confirm that Reset brings the defaults back.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

namespace {
using engine::Application;
using engine::NetworkReachability;
using engine::RuntimePlatform;

class ApplicationTest : public ::testing::Test {
protected:
    // Resetting before the test as well as after it means values left by code that ran earlier in
    // the same process cannot change the expected defaults.
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

TEST_F(ApplicationTest, DesktopDefaults) {
    EXPECT_EQ(Application::identifier(), "com.dropstrike.game");
    EXPECT_EQ(Application::productName(), "Dropstrike");
    EXPECT_EQ(Application::version(), "1.0.0");
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::isEditor());
    EXPECT_FALSE(Application::isMobilePlatform());
    EXPECT_TRUE(Application::isPlaying());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    // The model text depends on the host, so the test asks just for a non-empty string.
    EXPECT_FALSE(Application::deviceModel().empty());
#ifdef NDEBUG
    EXPECT_FALSE(Application::isDevelopmentBuild());
#else
    EXPECT_TRUE(Application::isDevelopmentBuild());
#endif
}

TEST_F(ApplicationTest, EditorAndMobileFollowThePlatform) {
    struct Case {
        RuntimePlatform platform;
        bool editor;
        bool mobile;
    };
    const Case cases[] = {
        {RuntimePlatform::LinuxPlayer, false, false},  {RuntimePlatform::LinuxEditor, true, false},
        {RuntimePlatform::WindowsEditor, true, false}, {RuntimePlatform::OSXEditor, true, false},
        {RuntimePlatform::Android, false, true},       {RuntimePlatform::IPhonePlayer, false, true},
        {RuntimePlatform::WindowsPlayer, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // isEditor and isMobilePlatform have no setters here; they must follow from this one
        // value.
        Application::SetPlatform(c.platform);
        EXPECT_EQ(Application::isEditor(), c.editor);
        EXPECT_EQ(Application::isMobilePlatform(), c.mobile);
    }
    // Pins the numeric values, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(RuntimePlatform::Android), 11);
    EXPECT_EQ(static_cast<int>(RuntimePlatform::IPhonePlayer), 8);
}

TEST_F(ApplicationTest, SettersHoldUntilReset) {
    Application::SetIdentifier("com.example.other");
    Application::SetDevelopmentBuild(true);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    // 60 differs from the default of -1, so a setter that did nothing would be caught.
    Application::SetTargetFrameRate(60);
    Application::SetDeviceModel("Pixel 7");
    Application::SetIsPlaying(false);
    EXPECT_EQ(Application::identifier(), "com.example.other");
    EXPECT_TRUE(Application::isDevelopmentBuild());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Application::deviceModel(), "Pixel 7");
    EXPECT_FALSE(Application::isPlaying());

    Application::Reset();
    EXPECT_EQ(Application::identifier(), "com.dropstrike.game");
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_TRUE(Application::isPlaying());
}

}  // namespace
