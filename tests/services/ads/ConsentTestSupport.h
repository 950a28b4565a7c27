/*
 * SetUp gives the consent manager a screen factory, a URL opener and ad hooks that write to
 * counters and lists on the fixture. A test runs the flow, lets frames pass with Settle, fires the
 * callback the screen has stored, then reads those records. The installed lambdas capture the
 * fixture, so TearDown must take them out before it dies. NextLaunch imitates a restart inside one
 * test.
 */
#pragma once
// The consent flow's world for tests: a recording consent screen the test can
// press, scripted ad-network stand-ins, a recording browser, and a record of
// which services were started.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/LocalHttpServer.h"
#include "../app/ServicesFlowTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/ads/AdmobConsentPlugin.h"
#include "services/ads/ConsentManager.h"
#include "services/ads/IConsentScreen.h"
#include "services/ads/MaxSdk.h"

namespace servicestest {

// The flags hold the latest state and calls holds the order. Button callbacks are stored, so
// nothing is accepted until a test invokes them.
class RecordingConsentScreen final : public engine::Behaviour, public Lumetta::Consent::IConsentScreen {
public:
    // The float is ignored: the flag flips at the call itself, with no frames needed.
    void ShowBackgrond(float) override { backgroundShown = true, calls.push_back("ShowBackgrond"); }
    void HideBackground(float, bool destroys) override {
        backgroundShown = false;
        calls.push_back(destroys ? "HideBackground+destroy" : "HideBackground");
        // Comes last because the log and the flags belong to this component, which goes with its
        // game object.
        if (destroys) engine::Object::Destroy(gameObject());
    }
    void ShowDialog(float) override { dialogShown = true, calls.push_back("ShowDialog"); }
    void HideDialog(float) override { dialogShown = false, calls.push_back("HideDialog"); }
    void ShowIndicator() override { indicatorShown = true, calls.push_back("ShowIndicator"); }
    void HideIndicator() override { indicatorShown = false, calls.push_back("HideIndicator"); }
    void BindPrivacyPolicyButton(std::function<void()> onClick) override { privacy = std::move(onClick); }
    void BindAcceptButton(std::function<void()> onClick) override { accept = std::move(onClick); }

    bool backgroundShown = false;
    bool dialogShown = false;
    bool indicatorShown = false;
    std::vector<std::string> calls;
    std::function<void()> privacy;
    std::function<void()> accept;
};

class ConsentFlowTest : public ServicesFlowTest {
protected:
    using ConsentManager = Lumetta::Consent::ConsentManager;
    using AdMediationType = Lumetta::Ads::AdMediationType;

    void SetUp() override {
        // Copied before UseAds replaces the hooks below; TearDown puts this copy back.
        savedHooks_ = ConsentManager::AdHooks();
        ServicesFlowTest::SetUp();
        ConsentManager::SetScreenFactory([this]() -> engine::Component* {
            ++screensMade;
            auto* screen = engine::GameObject::Create("ConsentDialog")->AddComponent<RecordingConsentScreen>();
            // The factory's return type is the plain Component, so the concrete pointer is kept
            // here for tests to press.
            screen_ = screen;
            return screen;
        });
        ConsentManager::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            // Reports success without opening anything.
            return true;
        });
        UseAds(AdMediationType::Dummy);
        WriteValidAnalyticsSettings();
    }
    void TearDown() override {
        ConsentManager::SetScreenFactory(nullptr);
        ConsentManager::SetUrlOpener(nullptr);
        ServicesFlowTest::TearDown();
        // The ad manager's own hooks, as installed when the program loaded.
        ConsentManager::SetAdManagerHooks(savedHooks_);
    }
    void ForgetServices() override {
        // The worker is joined before ResetInstance, so no thread is still using the instance
        // being reset.
        Lumetta::Ads::MaxSdk::Instance().JoinWorker();
        ServicesFlowTest::ForgetServices();
        ConsentManager::ForgetInstance();
        Lumetta::Ads::MaxSdk::ResetInstance();
        Lumetta::Consent::AdmobConsentPlugin::Reset();
        screen_.Reset();
        // Zeroed so that the counts describe one launch; opened is not cleared and keeps earlier
        // URLs.
        adMediationStarts = adUnitStarts = screensMade = 0;
    }
    // The ad manager's settings exist and name this network.
    void UseAds(AdMediationType type, bool exists = true) {
        ConsentManager::AdManagerHooks hooks;
        // exists and type are captured by value because the parameters are gone when the hooks
        // run.
        hooks.exists = [exists] { return exists; };
        hooks.mediationType = [type] { return type; };
        hooks.initAdMediation = [this] { ++adMediationStarts; };
        hooks.initAdUnits = [this] { ++adUnitStarts; };
        ConsentManager::SetAdManagerHooks(std::move(hooks));
    }
    // The next launch: stores read again from disk, every manager made anew.
    void NextLaunch(AdMediationType type = AdMediationType::Dummy) {
        Relaunch();
        // This also zeroes the counters, so AdsStarted afterwards speaks of the new launch alone.
        ForgetServices();
        UseAds(type);
        WriteValidAnalyticsSettings();
        engine::Runtime::Reset();
    }

    ConsentManager& Consent() { return *ConsentManager::Instance(); }
    RecordingConsentScreen* Screen() { return screen_.get(); }
    bool DialogShown() { return Screen() && Screen()->dialogShown; }
    void PressAccept() {
        // A failed ASSERT returns from this helper, not from the calling test, which goes on with
        // the failure recorded.
        ASSERT_TRUE(Screen() && Screen()->accept);
        Screen()->accept();
    }
    // Lets the stand-ins' answers arrive.
    void Settle() {
        // The first frames let pending work start, the joins wait for the worker threads, and the
        // last frames let their results be handled on the main thread.
        Frames(2);
        Lumetta::Ads::MaxSdk::Instance().JoinWorker();
        Lumetta::Analytics::TenjinService::Instance().JoinWorker();
        Frames(3);
    }
    // Both steps must have run; a test that cares about double starts should compare the counters
    // with 1.
    bool AdsStarted() const { return adMediationStarts > 0 && adUnitStarts > 0; }

    ConsentManager::AdManagerHooks savedHooks_;
    engine::Ref<RecordingConsentScreen> screen_;
    int screensMade = 0;
    int adMediationStarts = 0;
    int adUnitStarts = 0;
    std::vector<std::string> opened;
};

}  // namespace servicestest
