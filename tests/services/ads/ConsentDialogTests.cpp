/*
 * Drives the built-in consent screen on its own and then once through the consent manager. The
 * screen is made hidden, its show and hide calls either fade over a duration or jump to the end
 * state at 0, and the buttons accept input once the dialog is fully shown. Tests step frames
 * between a call and its checks where a fade, the turning wait mark or the removal of the object
 * needs them. The last test lets the manager create the screen and take it down after the accept.
 */
#include "services/ads/ConsentDialog.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ConsentTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"

namespace {

using Lumetta::Ternary;
using Lumetta::Consent::ConsentDialog;

class ConsentDialogTest : public servicestest::ConsentFlowTest {
protected:
    void TearDown() override {
        engine::Screen::Reset();
        ConsentFlowTest::TearDown();
    }
    static float ZAngle(engine::Transform* t) { return t->localEulerAngles().z; }
};

TEST_F(ConsentDialogTest, TheBuiltInScreenHasItsPartsAndStartsHidden) {
    ConsentDialog* screen = ConsentDialog::CreateDefault();
    ASSERT_TRUE(screen->Background());
    ASSERT_TRUE(screen->Dialog());
    ASSERT_TRUE(screen->PrivacyPolicyButton());
    ASSERT_TRUE(screen->AcceptButton());
    ASSERT_TRUE(screen->Indicator());
    EXPECT_FALSE(screen->Dialog()->gameObject()->activeSelf());
    EXPECT_FALSE(screen->Indicator()->gameObject()->activeSelf());
    EXPECT_FALSE(screen->AcceptButton()->interactable());
}

TEST_F(ConsentDialogTest, TheReferenceResolutionFollowsTheScreensShape) {
    struct Row {
        int w, h;
        ConsentDialog::ScreenFormat format;
        engine::Vector2 resolution;
    };
    const std::vector<Row> rows{{1080, 1920, ConsentDialog::ScreenFormat::Portrait, {800, 450}},
                                {1000, 1000, ConsentDialog::ScreenFormat::Square, {900, 900}},
                                {1920, 1080, ConsentDialog::ScreenFormat::Landscape, {1600, 900}}};
    for (const Row& r : rows) {
        // The reference resolution is picked when the screen is made, so the size comes first and
        // each row builds a new screen.
        engine::Screen::SetSize(r.w, r.h);
        EXPECT_EQ(ConsentDialog::GetScreenFormat(), r.format);
        ConsentDialog* screen = ConsentDialog::CreateDefault();
        const engine::Vector2 set = screen->GetComponent<engine::CanvasScaler>()->referenceResolution;
        EXPECT_EQ(set.x, r.resolution.x);
        EXPECT_EQ(set.y, r.resolution.y);
        engine::Object::DestroyImmediate(screen->gameObject());
    }
}

TEST_F(ConsentDialogTest, ZeroDurationsApplyTheEndStateAtOnce) {
    ConsentDialog* screen = ConsentDialog::CreateDefault();
    screen->ShowBackgrond(0);
    screen->ShowDialog(0);
    EXPECT_TRUE(screen->Background()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(screen->Background()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(screen->Dialog()->alpha(), 1.0f);
    EXPECT_TRUE(screen->PrivacyPolicyButton()->interactable());
    EXPECT_TRUE(screen->AcceptButton()->interactable());
    screen->HideDialog(0);
    EXPECT_FALSE(screen->Dialog()->gameObject()->activeSelf());
    EXPECT_FALSE(screen->AcceptButton()->interactable());
    // A Ref turns false once its object is destroyed, whereas the raw screen pointer would dangle.
    // The true asks HideBackground to destroy the screen's object, which is complete after the
    // next frame.
    engine::Ref<engine::GameObject> object(screen->gameObject());
    screen->HideBackground(0, true);
    Frames(1);
    EXPECT_FALSE(object);
}

TEST_F(ConsentDialogTest, FadesRunOverTheirDurationAndButtonsWaitForTheEnd) {
    ConsentDialog* screen = ConsentDialog::CreateDefault();
    screen->ShowDialog(0.5f);
    EXPECT_FLOAT_EQ(screen->Dialog()->alpha(), 0.0f);
    // Fifteen frames end near the middle of the half second, hence the band around 0.5; the thirty
    // after that run past its end.
    Frames(15);
    EXPECT_GT(screen->Dialog()->alpha(), 0.3f);
    EXPECT_LT(screen->Dialog()->alpha(), 0.7f);
    EXPECT_FALSE(screen->AcceptButton()->interactable());
    Frames(30);
    EXPECT_FLOAT_EQ(screen->Dialog()->alpha(), 1.0f);
    EXPECT_TRUE(screen->AcceptButton()->interactable());
}

TEST_F(ConsentDialogTest, TheWaitMarkTurnsInStepsAndStopsWhenHidden) {
    ConsentDialog* screen = ConsentDialog::CreateDefault();
    screen->ShowIndicator();
    EXPECT_TRUE(screen->Indicator()->gameObject()->activeSelf());
    Frames(40);
    const float angle = ZAngle(screen->Indicator());
    EXPECT_NE(angle, 0.0f);
    // The mark turns by 30 degrees at a time. The added 0.01 guards the remainder against
    // rounding: 89.999 alone leaves 29.999, but 90.009 leaves 0.009.
    EXPECT_NEAR(std::fmod(angle + 0.01f, 30.0f), 0.0f, 0.1f);
    screen->HideIndicator();
    EXPECT_FALSE(screen->Indicator()->gameObject()->activeSelf());
    screen->ShowIndicator();
    screen->HideIndicator();
    Frames(20);
    // An unchanged angle shows two things: hiding cancels the turning that was just started, and
    // showing again does not set the mark back to 0.
    EXPECT_FLOAT_EQ(ZAngle(screen->Indicator()), angle);
}

TEST_F(ConsentDialogTest, ButtonsRunOnlyTheirLatestBinding) {
    ConsentDialog* screen = ConsentDialog::CreateDefault();
    int first = 0, second = 0;
    screen->BindAcceptButton([&] { ++first; });
    screen->BindAcceptButton([&] { ++second; });
    // Invoke runs the listeners directly, so the binding is reached although the hidden screen's
    // button is not interactable.
    screen->AcceptButton()->onClick.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ConsentDialogTest, TheManagersRealScreenAsksAndGoesAwayAfterAccept) {
    // Without a factory the manager builds the real ConsentDialog instead of a recording screen.
    ConsentManager::SetScreenFactory(nullptr);
    engine::Locale::SetRegionCode(std::string("ES"));
    Consent().PrivacyPolicyURL = "https://example.com/privacy";
    Consent().Init();
    auto* screen = engine::FindObjectOfType<ConsentDialog>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->Dialog()->gameObject()->activeSelf());
    EXPECT_TRUE(screen->Background()->gameObject()->activeSelf());
    screen->PrivacyPolicyButton()->onClick.Invoke();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy"}));
    screen->AcceptButton()->onClick.Invoke();
    Settle();
    EXPECT_EQ(Consent().IsConsentedToOrvanta(), Ternary::True);
    EXPECT_TRUE(Consent().IsInitialized());
    EXPECT_EQ(engine::FindObjectOfType<ConsentDialog>(), nullptr);
}

}  // namespace
