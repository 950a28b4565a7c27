// The swipe hint's hand presses the touch circle and drags it: it moves with
// the circle at its laid-out offset, and both go back to the start for the
// next round.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "framework/FrameworkUITestSupport.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"
#include "game/stages/TutorialFinger.h"

namespace {

using engine::Vector2;

class TutorialFingerTest : public fwtest::FrameworkUITest {
protected:
    void SetUp() override {
        FrameworkUITest::SetUp();
        circle = ImagePart<Tavrin::ImageParts>("Circle", canvas(), {90, 90});
        circle->MovePositionOnAnchor(kCircleStart);
        engine::GameObject* go = Rect("Finger", canvas(), {150, 150});
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        finger = go->AddComponent<TutorialFinger>();
        finger->circleImage = circle;
        finger->cutText = TextPart<Tavrin::TextParts>("Hint", canvas());
        finger->direction = {1.0f, 0.0f};
        finger->distance = 200;
        go->SetActive(true);
        finger->MovePositionOnAnchor(kCircleStart + kOffset);
        Frames(1);
    }
    // Game time from the start of the hint, in whole frames.
    void RunTo(float seconds) {
        while (elapsed_ + 1e-4f < seconds) {
            Frames(1);
            elapsed_ += fwtest::kFrame;
        }
    }
    static void ExpectNear(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1.0f);
        EXPECT_NEAR(actual.y, expected.y, 1.0f);
    }

    static constexpr Vector2 kCircleStart{-100, 250};
    static constexpr Vector2 kOffset{40, -60};
    Tavrin::ImageParts* circle = nullptr;
    TutorialFinger* finger = nullptr;

private:
    float elapsed_ = 0;
};

TEST_F(TutorialFingerTest, TheHandDragsTheCircleAndBothComeBackForTheNextRound) {
    finger->PlayTutorial();
    ASSERT_TRUE(finger->IsPlaying());

    RunTo(1.2f);  // pressed, the swipe not yet begun
    ExpectNear(finger->MyAnchoredPos(), kCircleStart + kOffset);
    EXPECT_NEAR(finger->transform()->localEulerAngles().x, 35.0f, 0.01f);

    // Mid-swipe and at its end the hand keeps its offset from the circle.
    for (float t : {2.4f, 3.5f}) {
        SCOPED_TRACE(t);
        RunTo(t);
        ExpectNear(finger->MyAnchoredPos() - circle->MyAnchoredPos(), kOffset);
    }
    ExpectNear(circle->MyAnchoredPos(), kCircleStart + Vector2{200, 0});
    ExpectNear(finger->MyAnchoredPos(), kCircleStart + kOffset + Vector2{200, 0});

    RunTo(4.0f);  // lifted
    EXPECT_NEAR(finger->transform()->localEulerAngles().x, 0.0f, 0.01f);

    RunTo(5.6f);  // the next round has begun
    ExpectNear(circle->MyAnchoredPos(), kCircleStart);
    ExpectNear(finger->MyAnchoredPos(), kCircleStart + kOffset);

    finger->StopLoop();
    EXPECT_FALSE(finger->IsPlaying());
}

}  // namespace
