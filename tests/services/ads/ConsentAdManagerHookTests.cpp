// The consent manager's default hooks start the real ad manager: the network
// named by its settings, then its ad units, and only once consent allows it.

#include <gtest/gtest.h>

#include <string>

#include "AdTestSupport.h"
#include "ConsentTestSupport.h"
#include "engine/core/GameObject.h"
#include "services/ads/ApplovinConsentChecker.h"
#include "services/ads/ConsentManager.h"

namespace {

using adstest::AdManager;
using Lumetta::Ads::AdMediationType;
using Lumetta::Consent::ConsentManager;

class ConsentAdManagerHookTest : public adstest::AdTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        // A stand-in left behind by someone else, then the defaults again.
        ConsentManager::AdManagerHooks standIn;
        standIn.exists = [] { return true; };
        standIn.initAdMediation = [this] { ++standInCalls; };
        standIn.initAdUnits = [this] { ++standInCalls; };
        ConsentManager::SetAdManagerHooks(std::move(standIn));
        ConsentManager::ResetAdManagerHooks();
        // The real consent manager decides.
        AdManager::ResetConsentHooks();
        ConsentManager::SetScreenFactory([this]() -> engine::Component* {
            auto* screen = engine::GameObject::Create("ConsentDialog")->AddComponent<servicestest::RecordingConsentScreen>();
            screen_ = screen;
            return screen;
        });
    }
    void TearDown() override {
        ConsentManager::ResetAdManagerHooks();
        ConsentManager::SetScreenFactory(nullptr);
        screen_.Reset();
        Lumetta::Ads::MaxSdk::Instance().JoinWorker();
        ConsentManager::ForgetInstance();
        AdTest::TearDown();
    }
    // The settings are read when the ad manager is made, so the current one is dropped after the
    // file is written.
    void UseAdSettings(const std::string& mediationType) {
        WriteSettings("AdManager", R"({"mediationType": ")" + mediationType + R"("})");
        AdManager::ForgetInstance();
    }
    static ConsentManager& Consent() { return *ConsentManager::Instance(); }

    int standInCalls = 0;
    engine::Ref<servicestest::RecordingConsentScreen> screen_;
};

TEST_F(ConsentAdManagerHookTest, TheLaunchStartsTheAdManagerOfTheSettingsThroughItsChecker) {
    struct Case {
        const char* mediationType;
        bool appLovinChecker;
    };
    for (const Case& c : {Case{"ApplovinMax", true}, Case{"Dummy", false}}) {
        SCOPED_TRACE(c.mediationType);
        Lumetta::Ads::MaxSdk::Instance().JoinWorker();
        ConsentManager::ForgetInstance();
        Lumetta::Ads::MaxSdk::ResetInstance();
        UseAdSettings(c.mediationType);
        Consent().Init();
        // The AppLovin answer comes from a worker, so the result is waited for instead of read
        // straight after Init.
        ASSERT_TRUE(RunUntil([&] { return Ads().IsInitedAdUnits(); }));
        EXPECT_TRUE(Ads().IsInitedAdMediation());
        // The cast gives null both for another checker and for none, so the Dummy row accepts
        // either.
        EXPECT_EQ(dynamic_cast<Lumetta::Consent::ApplovinConsentChecker*>(Consent().consentChecker()) != nullptr,
                  c.appLovinChecker);
        EXPECT_TRUE(Consent().IsInitialized());
    }
    EXPECT_EQ(standInCalls, 0);
}

TEST_F(ConsentAdManagerHookTest, ASensitiveRegionLeavesTheAdManagerAloneUntilAccept) {
    engine::Locale::SetRegionCode(std::string("FR"));
    UseAdSettings("ApplovinMax");
    Consent().Init();
    // Thirty frames give a start that did not wait for the answer time to show itself.
    Frames(30);
    ASSERT_TRUE(screen_ && screen_->dialogShown);
    EXPECT_FALSE(Ads().IsInitedAdMediation());
    EXPECT_FALSE(Ads().IsInitedAdUnits());

    ASSERT_TRUE(screen_->accept);
    screen_->accept();
    ASSERT_TRUE(RunUntil([&] { return Ads().IsInitedAdUnits(); }));
    EXPECT_TRUE(Ads().IsInitedAdMediation());
    EXPECT_TRUE(Consent().IsDecided());
}

TEST_F(ConsentAdManagerHookTest, WithoutAdSettingsNoAdManagerIsMadeAndTheLaunchEnds) {
    Consent().Init();
    Frames(5);
    // Exists() is asked because Ads() dereferences Instance() without a check.
    EXPECT_FALSE(AdManager::Exists());
    EXPECT_EQ(Consent().consentChecker(), nullptr);
    EXPECT_TRUE(Consent().IsInitialized());
    EXPECT_FALSE(Consent().isInitializing());
}

// A test's partial stand-in keeps the real ad manager for what it leaves out.
TEST_F(ConsentAdManagerHookTest, MissingStandInFunctionsStillReachTheAdManager) {
    UseAdSettings("Dummy");
    int mediationStarts = 0;
    ConsentManager::AdManagerHooks partial;
    partial.initAdMediation = [&] {
        ++mediationStarts;
        Ads().InitAdMediation();
    };
    ConsentManager::SetAdManagerHooks(std::move(partial));
    Consent().Init();
    ASSERT_TRUE(RunUntil([&] { return Ads().IsInitedAdUnits(); }));
    EXPECT_EQ(mediationStarts, 1);
}

}  // namespace
