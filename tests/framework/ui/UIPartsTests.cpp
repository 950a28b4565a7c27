/*
 * Checks the timed UI parts by running frames by hand and reading their state between them. The
 * first fixture plays one quarter-second frame before each test, because a change takes its first
 * step inside the call that starts it, using the current frame's length. Tests then count frames:
 * one step in the call, three more to reach the target of a 1 s change, and one for the callback.
 * The second fixture builds a small settings menu and follows a switch from its click through
 * Config to the encrypted preferences and back on activation.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "feedback/VibrationManager.h"
#include "framework/FrameworkUITestSupport.h"
#include "framework/core/Config.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/FrashingText.h"
#include "framework/ui/GaugeParts.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/Message.h"
#include "framework/ui/SeIcon.h"
#include "framework/ui/SettingIcon.h"
#include "framework/ui/TextParts.h"
#include "framework/ui/VibrationIcon.h"
#include "services/app/EncryptedPrefs.h"

using namespace engine;
using namespace Tavrin;
using fwtest::FrameworkUITest;
using Lumetta::IOUtility::EncryptedPrefs;

namespace {

// A quarter is exact in binary, so four steps add up to exactly 1 s and the frame counts below
// cannot drift by rounding.
constexpr float kStep = 0.25f;

// Records each hook with the object's active flag as it stood at that moment. The base hook runs
// first, so the flag is read after the part's own work.
class HookedPart : public ImageParts {
public:
    std::string journal;
    void OnActivate() override {
        ImageParts::OnActivate();
        journal += std::string("A") + (gameObject()->activeSelf() ? "1" : "0");
    }
    void OnDeactivate() override {
        ImageParts::OnDeactivate();
        journal += std::string("D") + (gameObject()->activeSelf() ? "1" : "0");
    }
};

class TavrinUIParts : public FrameworkUITest {
protected:
    void SetUp() override {
        FrameworkUITest::SetUp();
        // Without this frame the first step, taken inside a starting call, would not see a length
        // of 0.25 s and the values checked straight after a call would be off.
        Frames(1, kStep);
    }
};

}  // namespace

TEST_F(TavrinUIParts, ActivationHooksRunAroundTheObjectsActiveFlag) {
    auto* part = ImagePart<HookedPart>("Part", canvas(), {200, 50});
    EXPECT_TRUE(part->IsActive()) << "active at creation";
    EXPECT_EQ(part->Width(), 200.0f);
    EXPECT_EQ(part->Height(), 50.0f);
    part->Deactivate();
    part->Activate();
    // Both hooks see an active object: deactivation calls its hook before clearing the flag,
    // activation after setting it. There is no leading A, so being active at creation did not go
    // through the hook.
    EXPECT_EQ(part->journal, "D1A1");
    EXPECT_FALSE(part->IsActive() == false);
}

TEST_F(TavrinUIParts, ColourChangeFollowsTheCurveAndCompletesTheFrameAfter) {
    auto* part = ImagePart<ImageParts>("Part", canvas());
    int done = 0;
    part->ChangeColor(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 1.0f, [&] { ++done; });
    // The call itself has already taken a step: 0.25 s of 1 s gives alpha 0.25. Three more frames
    // bring 0.5, 0.75 and 1, and the callback waits for the frame after that.
    EXPECT_FLOAT_EQ(part->MyColor().a, 0.25f);
    Frames(3, kStep);
    EXPECT_FLOAT_EQ(part->MyColor().a, 1.0f);
    EXPECT_EQ(done, 0);
    Frames(1, kStep);
    EXPECT_EQ(done, 1);
}

TEST_F(TavrinUIParts, AnchoredMovesScaleAndTurnsAreTimed) {
    auto* part = ImagePart<ImageParts>("Part", canvas());
    part->MovePosition(Vector2(100, -200), 1.0f);
    part->ChangeScale(Vector3(2, 2, 2), 1.0f);
    part->Rotate(90.0f, 1.0f);
    // A quarter of the way from the origin to (100, -200).
    EXPECT_EQ(part->MyAnchoredPos(), Vector2(25, -50));
    Frames(3, kStep);
    EXPECT_EQ(part->MyAnchoredPos(), Vector2(100, -200));
    EXPECT_EQ(part->LocalScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(part->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    part->StopAllRoutines();
}

TEST_F(TavrinUIParts, GaugeFillsWithinZeroToOneAndIgnoresItsCurrentValue) {
    auto* gauge = ImagePart<GaugeParts>("Gauge", canvas());
    auto* fill = ImagePart<ImageParts>("Fill", gauge->transform());
    gauge->fillArea = fill;
    gauge->ResetFillAmount();
    int done = 0;
    // The target is held to 1, so 1.3 fills the gauge and no more. Five frames cover the change
    // and its callback.
    gauge->UpdateFillAmount(1.3f, 1.0f, [&] { ++done; });
    Frames(5, kStep);
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 1.0f);
    EXPECT_EQ(done, 1);
    // The gauge already stands at 1, so no change starts and the callback is not called either. A
    // caller must not wait for it in this case.
    gauge->UpdateFillAmount(1.0f, 1.0f, [&] { ++done; });
    Frames(5, kStep);
    EXPECT_EQ(done, 1) << "asked for its current value it does nothing";
}

TEST_F(TavrinUIParts, DialogMessageSeparatorsNeedTheSpacesAroundThem) {
    // The bytes C2 A5 are the yen sign in UTF-8, and the separator is space, yen sign, n, space,
    // replaced as a whole by one line break. The hex escape ends at the n only because n is no hex
    // digit.
    EXPECT_EQ(Dialog::AlignMessage("one \xC2\xA5n two \xC2\xA5n three"), "one\ntwo\nthree");
    // There is no space before the yen sign, so the text stays as it is.
    EXPECT_EQ(Dialog::AlignMessage("price\xC2\xA5n 100"), "price\xC2\xA5n 100");
    EXPECT_EQ(Dialog::AlignMessage("plain"), "plain");

    GameObject* go = Rect("Dialog", canvas());
    // Kept inactive while it is put together, so that messageText is set before the dialog first
    // becomes active.
    go->SetActive(false);
    auto* text = TextPart<TextParts>("Text", go->transform());
    auto* dialog = go->AddComponent<Dialog>();
    dialog->messageText = text;
    go->SetActive(true);
    Frames(1);
    EXPECT_FALSE(text->MyText()->enabled()) << "hidden at its first frame";
    dialog->Show("a \xC2\xA5n b");
    EXPECT_EQ(text->MyText()->text(), "a\nb");
    EXPECT_TRUE(text->MyText()->enabled());
}

TEST_F(TavrinUIParts, MessageRisesIntoPlaceThenHides) {
    auto* message = TextPart<Message>("Message", canvas());
    // A straight line from 0 to 1, so that the height follows the elapsed share of the time.
    message->colorCurve = AnimationCurve::Linear(0, 0, 1, 1);
    const Vector3 home = message->transform()->localPosition();
    message->Display("Strike!", 1.0f);
    EXPECT_EQ(message->MyText()->text(), "Strike!");
    // The message starts 150 below its place and the step inside the call covers a quarter of
    // that, 37.5, leaving it 112.5 below.
    EXPECT_NEAR(message->transform()->localPosition().y, home.y - 150.0f + 37.5f, 1e-3f);
    Frames(3, kStep);
    EXPECT_NEAR(message->transform()->localPosition().y, home.y, 1e-3f);
    // The text is already hidden on the frame that brings it home, with no extra frame as for the
    // callbacks above.
    EXPECT_FALSE(message->MyText()->enabled());
}

TEST_F(TavrinUIParts, OnlyOnceButtonsStopCatchingTouchesAfterTheFirstTap) {
    auto* button = ImagePart<ButtonParts>("Button", canvas(), {400, 200});
    // With the animation off the click arrives within the tap, so no frames are needed before
    // counting.
    button->useAniamtion = false;
    button->isOnlyOnce = true;
    int clicks = 0;
    button->onClick.listeners.Add([&] { ++clicks; });
    Tap({540, 960});
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // The image no longer takes touches, which is what keeps the second tap from clicking.
    EXPECT_FALSE(button->MyImage()->raycastTarget());
}

TEST_F(TavrinUIParts, AnimatedButtonsClickWhenThePressAnimationEnds) {
    auto* button = ImagePart<ButtonParts>("Button", canvas(), {400, 200});
    auto* face = ImagePart<ImageParts>("Face", button->transform());
    button->buttonImage = face;
    int clicks = 0;
    button->onClick.listeners.Add([&] { ++clicks; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 0) << "still growing";
    Frames(10);
    EXPECT_EQ(clicks, 1);
    // The scale goes to the face given as buttonImage, which is still enlarged once the click has
    // come.
    EXPECT_NEAR(face->LocalScale().x, 1.15f, 1e-4f);
}

TEST_F(TavrinUIParts, FrashingTextPulsesWhileActive) {
    auto* text = TextPart<FrashingText>("Hint", canvas());
    text->frashDuration = 0.5f;
    // Creation does not run the activation hook, so the part is switched off and on to start the
    // pulse.
    text->Deactivate();
    text->Activate();
    Frames(1, kStep);
    Frames(2, kStep);
    EXPECT_LT(text->MyText()->color().a, 1.0f) << "fading out";
    Frames(8, kStep);
    text->Deactivate();
    const float a = text->MyText()->color().a;
    // The object is activated directly, not through Activate, so nothing restarts the pulse. A
    // loop that had survived the deactivation would now show as a changed alpha.
    text->gameObject()->SetActive(true);
    Frames(4, kStep);
    EXPECT_EQ(text->MyText()->color().a, a) << "the loop stopped with the deactivation";
}

namespace {

// The settings menu: an icon with two switches below its list parent.
class TavrinSettings : public FrameworkUITest {
protected:
    void SetUp() override {
        FrameworkUITest::SetUp();
        // The manager is shared by the whole process. Dropping it before and after each test keeps
        // one test's vibration switch from reaching the next.
        Lumetta::VibrationManager::ForgetInstance();
        GameObject* go = Rect("Settings", canvas(), {100, 100});
        // Inactive until the faces and the list parent are set, so the icons do not wake half
        // wired.
        go->SetActive(false);
        go->AddComponent<Image>();
        GameObject* list = Rect("List", go->transform(), {100, 100});
        se_ = ImagePart<SeIcon>("SE", list->transform());
        se_->useAniamtion = false;
        se_->buttonImage = ImagePart<ImageParts>("SEFace", se_->transform());
        vibration_ = ImagePart<VibrationIcon>("Vibration", list->transform());
        vibration_->useAniamtion = false;
        icon_ = go->AddComponent<SettingIcon>();
        icon_->iconListParent = list->transform();
        go->SetActive(true);
    }
    void TearDown() override {
        Lumetta::VibrationManager::ForgetInstance();
        FrameworkUITest::TearDown();
    }
    SeIcon* se_ = nullptr;
    VibrationIcon* vibration_ = nullptr;
    SettingIcon* icon_ = nullptr;
};

}  // namespace

TEST_F(TavrinSettings, SoundSwitchIsOnByDefaultAndTwoTogglesLeaveItOn) {
    EXPECT_FALSE(Config::Instance()->CanPlaySound()) << "off until the icon has read the saved switch";
    // Activation is what reads the saved switch. Nothing is saved yet, so the default, on, goes to
    // Config.
    se_->Deactivate();
    se_->Activate();
    EXPECT_TRUE(Config::Instance()->CanPlaySound());
    se_->OnClick();
    EXPECT_FALSE(Config::Instance()->CanPlaySound());
    // The default passed here is the opposite of the expected value, so a missing entry cannot
    // pass for a saved one.
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedBool("SE", true));
    EXPECT_FALSE(PlayerPrefs::HasKey("SE")) << "the key is enciphered in the store";
    se_->OnClick();
    EXPECT_TRUE(Config::Instance()->CanPlaySound());
    EXPECT_TRUE(EncryptedPrefs::LoadEncryptedBool("SE", false));
}

TEST_F(TavrinSettings, SavedSwitchesAreReadAgainOnActivation) {
    // Saved behind the icon's back: only a fresh read on activation can bring the value into
    // Config.
    EncryptedPrefs::SaveEncryptedBool("Vibration", false);
    vibration_->Deactivate();
    vibration_->Activate();
    EXPECT_FALSE(Config::Instance()->CanPlayVibration());
    EXPECT_FALSE(Lumetta::VibrationManager::Instance()->enable()) << "passed on to the vibration manager";
    vibration_->OnClick();
    EXPECT_TRUE(Config::Instance()->CanPlayVibration());
    EXPECT_TRUE(Lumetta::VibrationManager::Instance()->enable());
    EXPECT_TRUE(EncryptedPrefs::LoadEncryptedBool("Vibration", false));
}

TEST_F(TavrinSettings, TheIconFansTheSwitchesOutAndFoldsThemBack) {
    icon_->Deactivate();
    icon_->Activate();
    EXPECT_FALSE(se_->MyImage()->enabled()) << "without a window the switches start hidden";
    icon_->ChangeMode();
    // The switches are shown as soon as the mode changes, before they have moved.
    EXPECT_TRUE(se_->MyImage()->enabled());
    Frames(20);
    // The switches go straight down in list order, 100 apart, while the icon makes a quarter turn.
    EXPECT_EQ(se_->MyAnchoredPos(), Vector2(0, -100));
    EXPECT_EQ(vibration_->MyAnchoredPos(), Vector2(0, -200));
    EXPECT_NEAR(icon_->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    icon_->ChangeMode();
    Frames(20);
    EXPECT_EQ(se_->MyAnchoredPos(), Vector2(0, 0));
    // Hidden only after the way back, and the icon has returned to angle 0.
    EXPECT_FALSE(se_->MyImage()->enabled());
    EXPECT_NEAR(icon_->transform()->localEulerAngles().z, 0.0f, 1e-3f);
}
