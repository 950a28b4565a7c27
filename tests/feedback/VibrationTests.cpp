/*
 * Checks vibration from the game's calls down to what reaches the device, using a recording
 * vibrator as the current one. The manager turns a kind of vibration into an effect or a plain
 * buzz, depending on its settings, the stored on/off choice and what the device can do.
 * TavrinVibration sits on top with short calls and with bursts spread over frames. The settings
 * instance is shared and tests change its flags, so the fixture drops it and reloads it from the
 * asset for each test.
 */
#include "feedback/VibrationManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "feedback/RecordingVibrator.h"
#include "feedback/TavrinVibration.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/ServicesTestSupport.h"

namespace {

using Lumetta::RecordingVibrator;
using Lumetta::VibrationManager;
using Lumetta::IOUtility::EncryptedPrefs;
using Kind = VibrationManager::VibrationType;

class VibrationTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        device = std::make_shared<RecordingVibrator>();
        // The shared pointer leaves the test holding the same recorder that the manager plays to,
        // so it can change the device's abilities and read its calls.
        Lumetta::DeviceVibrator::SetCurrent(device);
        engine::Resources::UnloadAll();  // designer values fresh from the asset
        // Forgetting the instance makes the next Manager() call load the settings and read the
        // stored choice anew.
        VibrationManager::ForgetInstance();
    }
    void TearDown() override {
        VibrationManager::ForgetInstance();
        engine::Resources::UnloadAll();
        Lumetta::DeviceVibrator::SetCurrent(nullptr);
        ServicesTest::TearDown();
    }
    static VibrationManager& Manager() { return *VibrationManager::Instance(); }
    // Hands over the recorded calls as text and clears them, so each check sees only what came
    // since the last one.
    std::vector<std::string> Take() {
        auto journal = device->Journal();
        device->calls.clear();
        return journal;
    }
    std::shared_ptr<RecordingVibrator> device;
};

TEST_F(VibrationTest, TheSettingsAssetHoldsTheDesignersValues) {
    ASSERT_TRUE(VibrationManager::Exists());
    const VibrationManager& m = Manager();
    EXPECT_TRUE(m.enableDefault);
    EXPECT_TRUE(m.selectionChange && m.impactLight && m.impactMedium && m.impactHeavy);
    EXPECT_TRUE(m.notificationSuccess && m.notificationWarning && m.notificationFailure);
    EXPECT_TRUE(m.isNewAndroidVibrator);
    EXPECT_FALSE(m.isVibratingOnNonSupportedHapticFeedback);
    EXPECT_TRUE(m.IsInitialized());
    EXPECT_TRUE(m.IsSupported());
}

TEST_F(VibrationTest, EachKindPlaysItsEffectWhereAmplitudeControlExists) {
    // "OneShot 15@45" is a length of 15 at amplitude 45. Waveform numbers alternate off and on
    // times, so 0,15,60,15 buzzes twice with a gap of 60, and r-1 is the repeat argument, meaning
    // no repeat.
    const std::pair<Kind, const char*> cases[] = {
        {Kind::SelectionChange, "OneShot 15@45"},
        {Kind::ImpactLight, "OneShot 20@45"},
        {Kind::ImpactMedium, "OneShot 30@45"},
        {Kind::ImpactHeavy, "OneShot 40@45"},
        {Kind::NotificationSuccess, "Waveform 0,15,60,15 r-1"},
        {Kind::NotificationWarning, "Waveform 0,15,120,15 r-1"},
        {Kind::NotificationFailure, "Waveform 0,15,50,15,50,20 r-1"},
        {Kind::PlatformVibrate, "Default"},
    };
    for (const auto& [kind, expected] : cases) {
        EXPECT_TRUE(Manager().Vibrate(kind)) << engine::EnumName(kind);
        EXPECT_EQ(Take(), std::vector<std::string>{expected}) << engine::EnumName(kind);
    }
}

TEST_F(VibrationTest, WithoutEffectsThePlainVibratorTakesTheSameDurationsAndPatterns) {
    struct Device {
        const char* what;
        int version;
        bool amplitude;
        bool newVibrator;
    };
    // Each device fails just one condition for effects: the system version, amplitude control or
    // the settings flag. Android's effects need API level 26, so 25 gets the plain calls even with
    // the rest in place.
    const Device devices[] = {{"system 25", 25, true, true},
                              {"no amplitude control", 26, false, true},
                              {"effects switched off", 30, true, false}};
    const std::pair<Kind, const char*> cases[] = {
        {Kind::SelectionChange, "Duration 15"},
        {Kind::ImpactLight, "Duration 20"},
        {Kind::ImpactMedium, "Duration 30"},
        {Kind::ImpactHeavy, "Duration 40"},
        {Kind::NotificationSuccess, "Pattern 0,15,60,15 r-1"},
        {Kind::NotificationWarning, "Pattern 0,15,120,15 r-1"},
        {Kind::NotificationFailure, "Pattern 0,15,50,15,50,20 r-1"},
        {Kind::PlatformVibrate, "Default"},
    };
    for (const Device& d : devices) {
        device->systemVersion = d.version;
        device->hasAmplitudeControl = d.amplitude;
        Manager().isNewAndroidVibrator = d.newVibrator;
        // The plain calls keep the lengths and patterns of the effects; only the amplitude is
        // lost.
        for (const auto& [kind, expected] : cases) {
            EXPECT_TRUE(Manager().Vibrate(kind)) << d.what;
            EXPECT_EQ(Take(), std::vector<std::string>{expected}) << d.what << ": " << engine::EnumName(kind);
        }
    }
}

TEST_F(VibrationTest, SwitchedOffEveryCallIsFalseAndTheChoiceIsSaved) {
    Manager().SetEnable(false);
    // Values 0 to 7 cover all the kinds, including the platform's default buzz.
    for (int k = 0; k <= 7; ++k) EXPECT_FALSE(Manager().Vibrate(static_cast<Kind>(k))) << k;
    EXPECT_TRUE(device->calls.empty());
    // Unlike the language choice, this one is flushed to storage as soon as it is set.
    EXPECT_FALSE(engine::PlayerPrefs::Store().HasUnsavedChanges());

    Relaunch();
    // Without this, the instance in memory would answer and the stored value would go untested.
    VibrationManager::ForgetInstance();
    EXPECT_FALSE(Manager().enable());
    // The fallback passed here is true, so false can only come from storage.
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedBool(VibrationManager::VibrationKey, true));
    Manager().SetEnable(true);
    EXPECT_TRUE(Manager().Vibrate(Kind::ImpactHeavy));
    EXPECT_EQ(Take(), std::vector<std::string>{"OneShot 40@45"});
}

TEST_F(VibrationTest, KindsOutOfUse) {
    VibrationManager& m = Manager();
    m.impactLight = false;
    EXPECT_FALSE(m.IsSetType(Kind::ImpactLight));
    EXPECT_FALSE(m.Vibrate(Kind::ImpactLight));
    EXPECT_TRUE(m.Vibrate(Kind::ImpactMedium));

    // The notifications are in use while any of their flags is; a kind whose
    // own flag is off then answers true without a buzz.
    m.notificationSuccess = false;
    EXPECT_TRUE(m.IsSetType(Kind::NotificationSuccess));
    // True means the kind is in use, not that the device buzzed, so callers must not take it as
    // proof of a vibration.
    EXPECT_TRUE(m.Vibrate(Kind::NotificationSuccess));
    m.notificationWarning = false;
    m.notificationFailure = false;
    EXPECT_FALSE(m.IsSetType(Kind::NotificationFailure));
    EXPECT_FALSE(m.Vibrate(Kind::NotificationWarning));

    // The platform buzz has no flag of its own, so it stays in use whatever the settings say.
    EXPECT_TRUE(m.IsSetType(Kind::PlatformVibrate));
    // 8 is just past the last kind. Values outside the range, negative ones too, are refused
    // before reaching the device.
    EXPECT_FALSE(m.IsSetType(static_cast<Kind>(8)));
    EXPECT_FALSE(m.Vibrate(static_cast<Kind>(8)));
    EXPECT_FALSE(m.Vibrate(static_cast<Kind>(-1)));
    // The journal spans the whole test, so the medium impact was the only request that buzzed.
    EXPECT_EQ(Take(), std::vector<std::string>{"OneShot 30@45"});
}

TEST_F(VibrationTest, TheStoredChoiceWinsOverTheDefault) {
    VibrationManager* fresh = VibrationManager::Create();
    // The default has to be set before Init, which reads the stored choice and falls back to this
    // flag. Nothing is stored yet, so the default decides.
    fresh->enableDefault = false;
    fresh->Init();
    EXPECT_FALSE(fresh->enable());

    EncryptedPrefs::SaveEncryptedBool(VibrationManager::VibrationKey, true);
    VibrationManager* stored = VibrationManager::Create();
    stored->enableDefault = false;
    stored->Init();
    EXPECT_TRUE(stored->enable());
}

TEST_F(VibrationTest, ADamagedChoiceFallsBackToTheDefaultWithAnError) {
    // Written straight to the plain store under the encrypted entry's key, so the value cannot be
    // decoded.
    engine::PlayerPrefs::SetString(EncryptedPrefs::StoredKey(VibrationManager::VibrationKey), "broken");
    // The capture must start before the first Manager() call, because reading the choice there
    // logs the error.
    engine::LogCapture log;
    EXPECT_TRUE(Manager().enable());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Vibration\""));
}

class VibrationTavrinTest : public VibrationTest {
protected:
    // Asks for the instance on each call, so the component is created only when a test first needs
    // it.
    TavrinVibration& Vibration() { return *TavrinVibration::Instance(); }
};

TEST_F(VibrationTavrinTest, MadeOnDemandInTheCommonGroup) {
    TavrinVibration& v = Vibration();
    ASSERT_NE(v.transform()->parent(), nullptr);
    EXPECT_EQ(v.transform()->parent()->gameObject()->name(), "Common");
    // A second request finds the same component instead of making another.
    EXPECT_EQ(&Vibration(), &v);
}

TEST_F(VibrationTavrinTest, ShortCalls) {
    Vibration().LightVibrate();
    Vibration().MediumVibrate();
    Vibration().HeavyVibrate();
    Vibration().SuccessVibrate();
    Vibration().PlatformVibrate();
    EXPECT_TRUE(Vibration().Vibrate(Kind::SelectionChange));
    EXPECT_EQ(Take(), (std::vector<std::string>{"OneShot 20@45", "OneShot 30@45", "OneShot 40@45",
                                                "Waveform 0,15,60,15 r-1", "Default", "OneShot 15@45"}));
}

// The first buzz of a burst comes during the call itself, and the rest follow from frame updates.
// Durations are gaps between buzzes, not their lengths, which stay those of the kind.
TEST_F(VibrationTavrinTest, ABurstVibratesCountTimesOneDurationApart) {
    std::vector<float> times;
    struct Case {
        TavrinVibration::Type type;
        float duration;
        int count;
        const char* each;
    };
    const Case cases[] = {{TavrinVibration::Type::MEDIUM, 0.08f, 3, "OneShot 30@45"},
                          {TavrinVibration::Type::LIGHT, 0.07f, 5, "OneShot 20@45"},
                          {TavrinVibration::Type::HEAVY, 0.06f, 2, "OneShot 40@45"}};
    for (const Case& c : cases) {
        const float start = engine::Time::time();
        EXPECT_TRUE(Vibration().Vibrate(c.type, c.duration, c.count));
        EXPECT_EQ(device->calls.size(), 1u);  // the first at once
        // 60 frames leave room for the longest case: five light buzzes have four gaps of 0.07 s,
        // 0.28 s in all.
        for (int frame = 0; frame < 60; ++frame) {
            const size_t before = device->calls.size();
            Frames(1);
            // At most one time is noted per frame, so two buzzes landing in the same frame would
            // make the count below fall short.
            if (device->calls.size() > before) times.push_back(engine::Time::time() - start);
        }
        EXPECT_EQ(Take(), std::vector<std::string>(static_cast<size_t>(c.count), c.each));
        ASSERT_EQ(times.size(), static_cast<size_t>(c.count - 1));
        // Buzzes land on frames, so they may come late but not early. For the medium case the
        // second is due at 0.08 s and the third at 0.16 s; the small margin absorbs float
        // rounding.
        for (size_t i = 0; i < times.size(); ++i) EXPECT_GE(times[i] + 1e-4f, c.duration * static_cast<float>(i + 1));
        times.clear();
    }
}

TEST_F(VibrationTavrinTest, BurstsOfNoneOrOne) {
    // A count of zero is accepted and answers true, yet plays nothing, not even the immediate
    // first buzz.
    EXPECT_TRUE(Vibration().Vibrate(TavrinVibration::Type::MEDIUM, 4.0f, 0));
    Frames(5);
    EXPECT_TRUE(device->calls.empty());
    EXPECT_TRUE(Vibration().Vibrate(TavrinVibration::Type::LIGHT, 3.0f, 1));
    // The long wait would reveal a second buzz after the 3 s gap.
    Frames(300);
    EXPECT_EQ(Take(), std::vector<std::string>{"OneShot 20@45"});
}

TEST_F(VibrationTavrinTest, ABurstWhileSwitchedOffIsSilent) {
    Manager().SetEnable(false);
    // The burst answers true even while vibration is off, whereas the single call below passes on
    // the manager's refusal. The result of a burst therefore says nothing about whether the device
    // buzzed.
    EXPECT_TRUE(Vibration().Vibrate(TavrinVibration::Type::HEAVY, 0.05f, 4));
    Frames(30);
    EXPECT_TRUE(device->calls.empty());
    EXPECT_FALSE(Vibration().Vibrate(Kind::ImpactHeavy));
}

}  // namespace
