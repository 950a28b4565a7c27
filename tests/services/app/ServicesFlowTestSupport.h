#pragma once
// A clean services world per test on top of ServicesTest: settings assets
// read from a scratch folder (none unless a test writes one), fresh managers,
// analytics front and back ends, the consent gate undecided, a release build
// unless a test says otherwise, and a settable local clock.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServicesTestSupport.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/Locale.h"
#include "services/app/AchievementManager.h"
#include "services/app/AnalyticsManager.h"
#include "services/app/AnalyticsServices.h"
#include "services/app/AnalyticsSettings.h"
#include "services/app/ConsentGate.h"
#include "services/app/EngineAnalyticsService.h"
#include "services/app/FacebookService.h"
#include "services/app/FirebaseAnalyticsService.h"
#include "services/app/LocalDateTime.h"
#include "services/app/RemoteConfigManager.h"
#include "services/app/RemoteConfigService.h"
#include "services/app/StageScoreManager.h"
#include "services/app/TenjinService.h"
#include "services/app/UserDataManager.h"
#include "services/ads/MaxSdk.h"

namespace servicestest {

// Every event the analytics front hands out, with its values as text.
class RecordingAdapter final : public Lumetta::Analytics::AnalyticsAdapter {
public:
    struct Sent {
        std::string name;
        std::vector<std::string> parameterNames;
        std::vector<Lumetta::Analytics::AnalyticsValue> values;
        std::string Text(size_t i) const { return Lumetta::Analytics::ToText(values.at(i)); }
    };
    void SendEventCore(const Lumetta::Analytics::IEventKey& key,
                       const std::vector<Lumetta::Analytics::AnalyticsValue>& parameters) override {
        sent.push_back({key.EventName(), key.ParameterNames(), parameters});
    }
    std::string ToString() const override { return "RecordingAdapter"; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sent& s : sent) names.push_back(s.name);
        return names;
    }
    std::vector<Sent> sent;
};

class ServicesFlowTest : public ServicesTest {
protected:
    using Json = nlohmann::json;

    void SetUp() override {
        ServicesTest::SetUp();
        originalAssets_ = engine::Resources::AssetsRoot();
        engine::Resources::SetAssetsRoot(dir / "assets");
        engine::Application::SetDevelopmentBuild(false);
        engine::Application::SetIsPlaying(true);
        engine::Locale::SetRegionCode(std::string("US"));
        SetNow(2026, 3, 10, 9, 0, 0);
        ForgetServices();
    }
    void TearDown() override {
        ForgetServices();
        Lumetta::LocalDateTime::SetClock(nullptr);
        engine::Locale::SetRegionCode(std::nullopt);
        engine::Application::Reset();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot(originalAssets_);
        ServicesTest::TearDown();
    }

    // Every process-wide piece of the services layer back to its first use.
    virtual void ForgetServices() {
        Lumetta::Analytics::TenjinService::Instance().JoinWorker();
        Lumetta::RemoteConfig::RemoteConfigService::ResetInstance();
        Lumetta::RemoteConfig::RemoteConfigManager::ForgetInstance();
        engine::Resources::UnloadAll();
        Lumetta::UserDataManager::ForgetInstance();
        Lumetta::AchievementManager::ForgetInstance();
        Lumetta::Analytics::AnalyticsSettings::ForgetInstance();
        Lumetta::StageScoreManager::ResetInstances();
        Lumetta::Analytics::AnalyticsManager::ResetInstance();
        Lumetta::Analytics::AnalyticsServices::ResetInstance();
        Lumetta::Analytics::FirebaseAnalyticsService::ResetInstance();
        Lumetta::Analytics::TenjinService::ResetInstance();
        Lumetta::Analytics::FacebookService::ResetInstance();
        Lumetta::Analytics::EngineAnalyticsService::ResetInstance();
        Lumetta::Consent::ConsentGate::Reset();
    }

    // A settings asset "Settings/<type>" in the scratch assets.
    void WriteSettings(const std::string& type, const std::string& json) {
        const std::string folder = dir / "assets/resources/Settings";
        ASSERT_TRUE(engine::Files::CreateDirectory(folder));
        ASSERT_TRUE(engine::Files::WriteAllText(folder + "/" + type + ".json", json));
        engine::Resources::UnloadAll();
    }
    void WriteValidAnalyticsSettings() {
        WriteSettings("AnalyticsSettings", R"({"tenjinApiKey": "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345",
            "facebookAppIds": ["2000000000000002"], "demoFacebookAppId": "1000000000000001",
            "demoAppIdentifier": "com.lumetta.demo"})");
    }

    // The local clock at this calendar time.
    void SetNow(int year, int month, int day, int hour, int minute, int second) {
        const auto time = Lumetta::LocalDateTime{year, month, day, hour, minute, second}.ToTimePoint();
        Lumetta::LocalDateTime::SetClock([time] { return time; });
    }

    // Frames until `done` holds, for answers from other threads; at most
    // `maxFrames`. Game time stands still while work is on another thread:
    // before each frame the transfers, fetches and SDK start-ups in flight
    // end, so an answer always lands in the same frame, however slow the
    // machine. A test of an answer that never comes steps frames itself.
    template <class Pred>
    static bool RunUntil(Pred done, int maxFrames = 10 * 60) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            SettleWorkers();
            Frames(1);
        }
        return done();
    }
    static void SettleWorkers() {
        engine::HttpRequest::WaitForIdle();
        Lumetta::RemoteConfig::RemoteConfigService::Instance().WaitForIdle();
        Lumetta::Analytics::TenjinService::Instance().JoinWorker();
        Lumetta::Ads::MaxSdk::Instance().JoinWorker();
    }

    // The JSON lines a back end wrote in this data folder, oldest first.
    static std::vector<Json> Lines(const std::string& path) {
        std::vector<Json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(Json::parse(line));
        return lines;
    }
    // Only the lines of one call ("LogEvent", "SendEvent", ...).
    static std::vector<Json> Calls(const std::string& path, const std::string& call) {
        std::vector<Json> out;
        for (Json& line : Lines(path))
            if (line.value("call", "") == call) out.push_back(std::move(line));
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Json>& lines) {
        std::vector<std::string> names;
        for (const Json& line : lines) names.push_back(line.value("name", ""));
        return names;
    }

    // A recorder added to the analytics front (after the built-in adapters).
    RecordingAdapter& Record() {
        auto recorder = std::make_shared<RecordingAdapter>();
        RecordingAdapter& ref = *recorder;
        Lumetta::Analytics::AnalyticsManager::Instance().AddAdapter(std::move(recorder));
        return ref;
    }

    std::filesystem::path originalAssets_;
};

}  // namespace servicestest
