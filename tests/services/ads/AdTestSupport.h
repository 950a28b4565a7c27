#pragma once
// A clean ads world per test on top of the services flow fixture: a fresh ad
// manager with its default settings, the placeholder ad templates of the
// game, the AppLovin stand-ins started afresh, consent decided unless a test
// says otherwise, one settable wall clock for the ad manager and the user
// record, and an analytics recorder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "../app/ServicesFlowTestSupport.h"
#include "engine/core/Time.h"
#include "services/ads/AdManager.h"
#include "services/ads/ConsentManager.h"
#include "services/ads/DisplayMetricsUtil.h"
#include "services/ads/MaxSdk.h"
#include "services/ads/MaxSdkAds.h"
#include "services/app/ApplicationStatusDetector.h"
#include "services/app/MainThreadActionContainer.h"

namespace adstest {

using Lumetta::Ads::AdManager;
using Lumetta::Ads::AdReward;
using Error = Lumetta::Ads::AdManager::Error;

// What one request heard back.
struct Outcome {
    int successes = 0;
    int failures = 0;
    std::vector<Error> errors;
    std::vector<AdReward> rewards;

    AdManager::SuccessCallback Success() {
        return [this] { ++successes; };
    }
    AdManager::RewardCallback Reward() {
        return [this](const AdReward& r) {
            ++successes;
            rewards.push_back(r);
        };
    }
    AdManager::FailureCallback Failure() {
        return [this](Error e) {
            ++failures;
            errors.push_back(e);
        };
    }
    int calls() const { return successes + failures; }
};

class AdTest : public servicestest::ServicesFlowTest {
protected:
    void SetUp() override {
        ServicesFlowTest::SetUp();
        CopyTemplates();
        Lumetta::Ads::MaxSdkAds::ResetInstance();
        Lumetta::Ads::MaxSdk::ResetInstance();
        Lumetta::Ads::DisplayMetricsUtil::Reset();
        Lumetta::Consent::ConsentManager::ForgetInstance();
        AdManager::ConnectToConsentManager();
        now_ = std::chrono::system_clock::from_time_t(1'780'000'000);
        Lumetta::LocalDateTime::SetClock([this] { return now_; });
        AdManager::SetClock([this] { return now_; });
        Lumetta::ApplicationStatusDetector::SetClock([this] { return now_; });
        AdManager::SetConsentHooks({[this] { return consentDecided; }, [this] { ++consentRequests; }});
        AdManager::ForgetInstance();
        recorder = &Record();
    }
    void TearDown() override {
        Lumetta::Ads::MaxSdkAds::ResetInstance();
        Lumetta::Ads::MaxSdk::ResetInstance();
        AdManager::ForgetInstance();
        AdManager::ResetConsentHooks();
        AdManager::SetClock(nullptr);
        Lumetta::ApplicationStatusDetector::SetClock(nullptr);
        Lumetta::Ads::DisplayMetricsUtil::Reset();
        engine::Time::SetTimeScale(1.0f);
        ServicesFlowTest::TearDown();
    }

    // The game's ad templates, into the scratch assets.
    void CopyTemplates() {
        namespace fs = std::filesystem;
        const fs::path from = originalAssets_ / "templates/ads";
        const fs::path to = dir / "assets/templates/ads";
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from))
            fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
    }

    AdManager& Ads() { return *AdManager::Instance(); }

    // What the consent manager does once consent is decided: the network, then the ad units.
    AdManager& StartAds() {
        AdManager& ads = Ads();
        ads.InitAdMediation();
        ads.InitAdUnits();
        Frames(1);
        return ads;
    }

    // Wall clock of the ad manager and the user record.
    void AdvanceClock(double seconds) {
        now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    }
    // Game time (and the frame clock) in one long frame.
    static void AdvanceGameTime(float seconds) {
        const float max = engine::Time::maximumDeltaTime();
        engine::Time::SetMaximumDeltaTime(seconds + 1.0f);
        Frames(1);
        engine::Runtime::Get().Frame(seconds);
        engine::Time::SetMaximumDeltaTime(max);
    }

    // Names of the ad events sent, in order.
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> names;
        for (const auto& s : recorder->sent)
            if (s.name.rfind("ad_", 0) == 0 || s.name == "interval_from_last_interstitial") names.push_back(s.name);
        return names;
    }
    const servicestest::RecordingAdapter::Sent* LastEvent(const std::string& name) const {
        for (auto it = recorder->sent.rbegin(); it != recorder->sent.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    int CountEvents(const std::string& name) const {
        int n = 0;
        for (const auto& s : recorder->sent) n += s.name == name;
        return n;
    }

    bool consentDecided = true;
    int consentRequests = 0;
    servicestest::RecordingAdapter* recorder = nullptr;
    std::chrono::system_clock::time_point now_;
};

}  // namespace adstest
