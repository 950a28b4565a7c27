// The tutorial line stretches from its start mark to a finger it follows;
// the tap-and-hold hint alternates its two pictures and texts on its clock,
// then fades out and puts itself away.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/FrameworkUITestSupport.h"
#include "framework/input/TapUtility.h"
#include "framework/math/TavrinMath.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/RawImageParts.h"
#include "framework/ui/TextParts.h"
#include "game/stages/TapAndHoldOperationViewer.h"
#include "game/stages/TutorialLine.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Moves the line's end to the finger while it touches, as a drag hint does.
class LineFollower : public engine::Behaviour {
public:
    // An ended or absent touch leaves the end point alone, which is why the line stays where the
    // finger let go.
    void Update() override {
        const TouchInfo phase = Tavrin::TapUtility::GetTouchInfo();
        if (line && (phase == TouchInfo::Began || phase == TouchInfo::Moved ||
                     phase == TouchInfo::Stationary)) {
            const Vector2 p = Tavrin::TapUtility::GetTouchPosition();
            line->UpdateEndPoint({p.x, p.y, 0.0f});
        }
    }
    // Set only after the component has been added, so Update checks it for null.
    TutorialLine* line = nullptr;
};

class TutorialLineTest : public fwtest::FrameworkUITest {
protected:
    void SetUp() override {
        FrameworkUITest::SetUp();
        engine::GameObject* go = Rect("TutorialLine", canvas());
        // Kept inactive until both marks and the raw line are assigned and the start mark is in
        // place, so that activation finds them ready.
        go->SetActive(false);
        line = go->AddComponent<TutorialLine>();
        line->startPoint = ImagePart<Tavrin::ImageParts>("Start", go->transform(), {60, 60});
        line->endPoint = ImagePart<Tavrin::ImageParts>("End", go->transform(), {60, 60});
        engine::GameObject* raw = Rect("Line", go->transform(), {100, 256});
        raw->AddComponent<engine::RawImage>();
        // A scale other than one makes the length margin matter: if everything above has scale
        // one, the margin has to come out as 2.
        raw->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
        line->rawline = raw->AddComponent<Tavrin::RawImageParts>();
        line->startPoint->MovePosition(Vector3{300, 500, 0});
        go->SetActive(true);
        go->AddComponent<LineFollower>()->line = line;
        Frames(1);
    }
    TutorialLine* line = nullptr;
};

TEST_F(TutorialLineTest, TheLineFollowsADraggedFingerFromItsStartMark) {
    const float margin = line->lengthMargin;
    // The margin is the inverse of the line's scale on screen, so that a width multiplied by it is
    // drawn at its true length.
    EXPECT_NEAR(margin * line->rawline->transform()->lossyScale().x, 1.0f, 1e-4f);
    device->MouseDown(500, 500);
    Frames(1);
    EXPECT_NEAR(line->Distance(), 200.0f, 0.01f);
    // The drag goes on: the end keeps up with the finger every frame.
    for (int i = 1; i <= 4; ++i) {
        // The last step, i = 4, reaches (700, 800), the end point that the figures below are
        // worked out from.
        device->MouseMove(500 + 50.0f * static_cast<float>(i), 500 + 75.0f * static_cast<float>(i));
        Frames(1);
        EXPECT_NEAR(line->EndPos().x, 500 + 50.0f * static_cast<float>(i), 0.01f);
        EXPECT_NEAR(line->EndPos().y, 500 + 75.0f * static_cast<float>(i), 0.01f);
    }
    // Start (300, 500), end (700, 800): 500 pixels at atan(3/4).
    EXPECT_NEAR(line->Distance(), 500.0f, 0.01f);
    // Start to end is (400, 300), about 36.87 degrees. The angle is compared with the shared
    // helper and then with a separate atan2, so a mistake common to the line and the helper would
    // still show.
    EXPECT_NEAR(line->Angle(), TavrinMath::VecToDeg({400, 300}), 1e-3f);
    EXPECT_NEAR(line->Angle(), std::atan2(300.0f, 400.0f) * 180.0f / 3.14159265f, 1e-3f);
    // Halfway between the marks: (300 + 700) / 2 = 500 and (500 + 800) / 2 = 650.
    const Vector3 centre = line->CenterPos();
    EXPECT_NEAR(centre.x, 500.0f, 0.01f);
    EXPECT_NEAR(centre.y, 650.0f, 0.01f);
    EXPECT_NEAR(line->rawline->transform()->localEulerAngles().z, line->Angle(), 1e-3f);
    EXPECT_NEAR(line->rawline->Width(), 500.0f * margin, 0.01f);
    EXPECT_NEAR(line->rawline->Height(), TutorialLine::kLineHeight, 0.01f);
    // The texture span grows with the width, so the pattern keeps its size however long the line
    // gets. With a margin of 2 this is 1000 / 256 * 6, about 23.4.
    EXPECT_NEAR(line->rawline->MyUVRect().width, 500.0f * margin / 256.0f * 6.0f, 1e-3f);
    // Drawn on screen, the line spans the marks exactly.
    EXPECT_NEAR(line->rawline->Width() * line->rawline->transform()->lossyScale().x, 500.0f, 0.01f);

    // Released, the line stays where the finger left it.
    device->MouseUp(700, 800);
    Frames(2);
    EXPECT_NEAR(line->Distance(), 500.0f, 0.01f);
}

TEST_F(TutorialLineTest, WithoutACameraTheWorldPointsAreTheScreenPoints) {
    // Straight above the start mark, so there is no horizontal part and the angle must still come
    // out as 90. No frame is run: the distances and the angle follow from the call itself.
    line->UpdateEndPoint({300, 900, 0});
    EXPECT_NEAR(line->DistanceInWorld(), line->Distance(), 1e-3f);
    EXPECT_NEAR(line->Angle(), 90.0f, 1e-3f);
}

class TapAndHoldViewerTest : public fwtest::FrameworkUITest {
protected:
    void SetUp() override {
        FrameworkUITest::SetUp();
        engine::GameObject* go = Rect("Viewer", canvas());
        go->SetActive(false);
        // The finger, the circle and the texts exist before the viewer is added and are never
        // assigned to it; the first test checks that the viewer finds them by itself.
        finger = ImagePart<Tavrin::ImageParts>("Finger", go->transform());
        circle = ImagePart<Tavrin::ImageParts>("Circle", go->transform());
        engine::GameObject* texts = Rect("Texts", go->transform());
        tapText = TextPart<Tavrin::TextParts>("TapAndHoldText", texts->transform());
        releaseText = TextPart<Tavrin::TextParts>("ReleaseText", texts->transform());
        viewer = go->AddComponent<TapAndHoldOperationViewer>();
        // Two rounds of 3 s each, so the fade begins at 6 s.
        viewer->repeatCount = 2;
        viewer->tapFinger = &tap;
        viewer->releaseFinger = &release;
        go->SetActive(true);
        // Each test starts with the hint put away and shows it through Activate.
        viewer->Deactivate();
    }
    // Runs up to a moment counted from the start of the test, not for a length of time. The small
    // tolerance keeps summed rounding errors from adding a frame. Frames run directly are not
    // counted, and Activate does not reset the count.
    void RunTo(float seconds) {
        while (elapsed_ + 1e-4f < seconds) {
            Frames(1);
            elapsed_ += fwtest::kFrame;
        }
    }
    float TextAlpha(Tavrin::TextParts* t) const { return t->CurrentTextColor().a; }

    // Blank pictures that are told apart only by their addresses.
    engine::Sprite tap, release;
    Tavrin::ImageParts* finger = nullptr;
    Tavrin::ImageParts* circle = nullptr;
    Tavrin::TextParts* tapText = nullptr;
    Tavrin::TextParts* releaseText = nullptr;
    TapAndHoldOperationViewer* viewer = nullptr;

private:
    float elapsed_ = 0;
};

TEST_F(TapAndHoldViewerTest, ThePicturesAlternateOnTheClockThenTheHintFadesAndPutsItselfAway) {
    ASSERT_EQ(viewer->finger.get(), finger);
    ASSERT_EQ(viewer->tapArea.get(), circle);
    ASSERT_EQ(viewer->messageList.size(), 2u);
    viewer->Activate();
    ASSERT_TRUE(viewer->IsPlaying());
    EXPECT_FALSE(circle->MyImage()->enabled());
    // Expected at each moment: the pressed picture, the lit text.
    struct Moment {
        float at;
        bool tap;
    };
    // Each pair of moments lies 0.2 s and 1.6 s into the first round, then 0.1 s and 1.6 s into
    // the second, which starts at 3 s. The text that is not lit is dimmed to 0.4, not hidden.
    for (const Moment m : {Moment{0.2f, true}, Moment{1.6f, false}, Moment{3.1f, true}, Moment{4.6f, false}}) {
        RunTo(m.at);
        SCOPED_TRACE(m.at);
        EXPECT_EQ(viewer->ShowsTap(), m.tap);
        EXPECT_EQ(finger->MySprite(), m.tap ? &tap : &release);
        EXPECT_NEAR(TextAlpha(tapText), m.tap ? 1.0f : 0.4f, 1e-4f);
        EXPECT_NEAR(TextAlpha(releaseText), m.tap ? 0.4f : 1.0f, 1e-4f);
    }
    // After two rounds (6 s) everything fades for a second.
    RunTo(6.5f);
    // Halfway through the fade the hint is still active and its alpha lies between the two ends.
    // At 7.2 s the fade, which ends at 7 s, is over.
    EXPECT_TRUE(viewer->IsActive());
    EXPECT_LT(finger->MyColor().a, 0.9f);
    EXPECT_GT(finger->MyColor().a, 0.1f);
    RunTo(7.2f);
    EXPECT_FALSE(viewer->IsActive());
    EXPECT_FALSE(viewer->gameObject()->activeSelf());
    EXPECT_FALSE(viewer->IsPlaying());
}

TEST_F(TapAndHoldViewerTest, ShownAgainItStartsOverAndWithoutAFingerItStaysAway) {
    viewer->Activate();
    RunTo(2.0f);
    EXPECT_FALSE(viewer->ShowsTap());
    // Activated again without being put away first, at a moment when the release picture shows.
    // One frame later the tap picture is back, so the clock must have started over.
    viewer->Activate();
    Frames(1);
    EXPECT_TRUE(viewer->ShowsTap());
    viewer->Deactivate();
    EXPECT_FALSE(viewer->IsPlaying());

    // With the finger reference emptied, Activate must leave the object inactive, as the
    // Deactivate above left it.
    viewer->finger.Reset(nullptr);
    viewer->Activate();
    EXPECT_FALSE(viewer->gameObject()->activeSelf());
}

}  // namespace
