/*
 * These tests run the startup entry point, InitializeBeforeSceneLoad, on top of the consent
 * fixture. Clock, region and optional managers have to be set before that call, because startup
 * reads them as it goes. Probes note the state at the moment they are started, which shows the
 * order of the steps. What reached the analytics back ends is read from the .jsonl files under the
 * test's directory.
 */
#include "services/ads/RuntimeInitializer.h"

#include <gtest/gtest.h>

#include "ConsentTestSupport.h"
#include "services/app/EncryptedPrefs.h"

namespace {

using Lumetta::RuntimeInitializer;
using Lumetta::UserDataManager;
using Lumetta::Consent::ConsentGate;
using Lumetta::IOUtility::EncryptedPrefs;

class StartupTest : public servicestest::ConsentFlowTest {
protected:
    void SetUp() override {
        ConsentFlowTest::SetUp();
        // Startup runs once per process, so without this a second test in the same process would
        // find it already done.
        RuntimeInitializer::ResetForTests();
    }
    void TearDown() override {
        // Empty managers replace the probes, whose lambdas point at this fixture.
        RuntimeInitializer::SetReengagementManager({});
        RuntimeInitializer::SetCrossPromotionManager({});
        RuntimeInitializer::ResetForTests();
        ConsentFlowTest::TearDown();
    }
    // A later manager that notes what had happened when it started.
    RuntimeInitializer::OptionalManager Probe(const std::string& name, bool exists) {
        // The text is built when the manager starts, not when the probe is made, so it captures
        // consent and user state at that step, for example "reengagement after consent, no user
        // yet".
        return {name, [exists] { return exists; }, [this, name] {
                    steps.push_back(name + (ConsentGate::IsAllowed() ? " after consent" : " before consent") +
                                    (EncryptedPrefs::HasEncryptedKey(UserDataManager::UserDataKey) ? ", user known"
                                                                                                   : ", no user yet"));
                }};
    }
    std::vector<std::string> steps;
};

TEST_F(StartupTest, ConsentThenLaterManagersThenAchievementsThenTheLogin) {
    RuntimeInitializer::SetReengagementManager(Probe("reengagement", true));
    RuntimeInitializer::SetCrossPromotionManager(Probe("crosspromotion", true));
    SetNow(2026, 4, 1, 7, 45, 0);
    RuntimeInitializer::InitializeBeforeSceneLoad();
    // "no user yet" proves that the user data is first saved after both managers have started; the
    // list order proves which of the two goes first.
    EXPECT_EQ(steps, (std::vector<std::string>{"reengagement after consent, no user yet",
                                               "crosspromotion after consent, no user yet"}));
    UserDataManager& user = *UserDataManager::Instance();
    // The date is written month first, so 1 April 2026 at 07:45 reads 04/01/2026.
    EXPECT_EQ(user.data.firstLongDateString, "04/01/2026 07:45:00");
    EXPECT_EQ(user.GetTotalLoginDays(), 1);
    EXPECT_EQ(user.GetContinuousLoginDays(), 1);
    EXPECT_TRUE(Lumetta::AchievementManager::Instance()->IsInitialized());
    EXPECT_TRUE(Consent().IsInitialized());
    EXPECT_NE(Lumetta::MainThreadActionContainer::ExistingInstance(), nullptr);
}

TEST_F(StartupTest, WithoutTheirSettingsTheLaterManagersAreSkipped) {
    RuntimeInitializer::SetReengagementManager(Probe("reengagement", false));
    // The cross-promotion manager was not set at all, so this covers both an absent manager and
    // one whose settings do not exist. The steps after them must still run.
    RuntimeInitializer::InitializeBeforeSceneLoad();
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(UserDataManager::Instance()->GetTotalLoginDays(), 1);
    EXPECT_TRUE(Consent().IsInitialized());
}

TEST_F(StartupTest, ItRunsOncePerProcessAndSurvivesSceneReloads) {
    RuntimeInitializer::InitializeBeforeSceneLoad();
    EXPECT_TRUE(RuntimeInitializer::HasRun());
    // The clock moves so that a repeated startup on a new day would show as a second login day; a
    // total still at 1 means the second call did nothing.
    SetNow(2026, 3, 11, 9, 0, 0);
    engine::Runtime::Reset();  // as a scene reload drops every scene object
    RuntimeInitializer::InitializeBeforeSceneLoad();
    EXPECT_EQ(UserDataManager::Instance()->GetTotalLoginDays(), 1);
}

TEST_F(StartupTest, AFirstLaunchInASensitiveRegionAsksBeforeAnythingLeavesThenRecordsThePlayEverywhere) {
    // Set before startup, since the region decides whether the dialog is shown.
    engine::Locale::SetRegionCode(std::string("IT"));
    RuntimeInitializer::InitializeBeforeSceneLoad();
    Settle();
    EXPECT_TRUE(DialogShown());
    // Login still counted: it is local.
    EXPECT_EQ(UserDataManager::Instance()->GetTotalLoginDays(), 1);
    // Played while the dialog is still open, so its events have to wait.
    Lumetta::StageScoreManager::Default().StartStage(0);
    Frames(10);
    const std::vector<const char*> backEnds{"firebase", "tenjin", "facebook", "dropstrike"};
    auto fileOf = [this](const char* name) { return std::string(dir / "data/Analytics") + "/" + name + ".jsonl"; };
    // Checks that the file is absent, not merely empty: no back end may have written anything
    // before consent.
    for (const char* name : backEnds) EXPECT_FALSE(engine::Files::Exists(fileOf(name))) << name;

    PressAccept();
    Settle();
    // Ends the run that was started before consent.
    Lumetta::StageScoreManager::Default().Fail(0);
    Lumetta::StageScoreManager::Default().StartStage(0);
    Lumetta::StageScoreManager::Default().Success(0, 0, 0);
    Settle();
    // The first three events belong to the start made before the press, so they were held and not
    // lost. Fail adds stage_end, the second start adds two events without stage_first_start, and
    // Success adds the last three: 3 + 1 + 2 + 3 = 9.
    EXPECT_EQ(Names(Calls(fileOf("firebase"), "LogEvent")),
              (std::vector<std::string>{"playthrough_start", "stage_first_start", "stage_start", "stage_end",
                                        "playthrough_start", "stage_start", "stage_first_end", "stage_end",
                                        "post_score"}));
    // Of the nine events this back end receives just the first completion.
    EXPECT_EQ(Names(Calls(fileOf("tenjin"), "SendEvent")), (std::vector<std::string>{"stage_first_end"}));
    // The same nine in the same order, with stage_first_end sent under Facebook's own name,
    // fb_mobile_level_achieved.
    EXPECT_EQ(Names(Calls(fileOf("facebook"), "LogAppEvent")),
              (std::vector<std::string>{"playthrough_start", "stage_first_start", "stage_start", "stage_end",
                                        "playthrough_start", "stage_start", "fb_mobile_level_achieved", "stage_end",
                                        "post_score"}));
    EXPECT_EQ(Calls(fileOf("dropstrike"), "CustomEvent").size(), 9u);
}

TEST_F(StartupTest, TheShippedSettingsReadWithTheirValues) {
    // Points back at the real assets in place of the test's own; the cache is then dropped so that
    // nothing loaded earlier answers for them.
    engine::Resources::SetAssetsRoot(originalAssets_);
    engine::Resources::UnloadAll();
    using Lumetta::ConfigTimeSpan;
    const ConsentManager* consent = ConsentManager::LoadFromResources();
    ASSERT_TRUE(consent);
    EXPECT_EQ(consent->timeoutSpan, ConfigTimeSpan::CreateFromTotalSeconds(10));
    EXPECT_TRUE(consent->PrivacyPolicyURL.starts_with("https://"));
    EXPECT_TRUE(Lumetta::Consent::AdmobConsentPlugin::IsValidPublisherId(consent->admobPublisherId));
    const auto* remote = Lumetta::RemoteConfig::RemoteConfigManager::LoadFromResources();
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->cacheExpiration, ConfigTimeSpan::CreateFromTotalHours(12));
    EXPECT_EQ(remote->timeout, ConfigTimeSpan::CreateFromTotalSeconds(30));
    EXPECT_TRUE(remote->usesInGoogleSensitiveRegion);
    // These two ship no asset: their designer values are the classes' own.
    EXPECT_FALSE(UserDataManager::Exists());
    // Load still returns an object when no asset exists, filled with the defaults of the class.
    EXPECT_EQ(UserDataManager::Load()->scoreGroups, (std::vector<int32_t>{10, 20, 30, 40, 50}));
    EXPECT_FALSE(Lumetta::AchievementManager::Exists());
    EXPECT_TRUE(Lumetta::AchievementManager::Load()->achievements.empty());
    const auto* analytics = Lumetta::Analytics::AnalyticsSettings::LoadFromResources();
    ASSERT_TRUE(analytics);
    // Checks the length alone, so the key's value stays out of the test.
    EXPECT_EQ(analytics->tenjinApiKey.size(), 32u);
    EXPECT_TRUE(Lumetta::Analytics::AnalyticsServices::IsFacebookSettingsValid());
    // Keeps the shipped assets from staying cached for the next test.
    engine::Resources::UnloadAll();
}

}  // namespace
