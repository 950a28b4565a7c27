/*
 * Steps a sentence label through its fades and its growth, frame by frame, on an engine runtime
 * that is reset around each test. Prepare has to come first, since it finds the canvas group and
 * hides it; Show then fades in and grows afterwards.
 */
#include "feedback/SentenceUI.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"

namespace {

class LocalisationSentenceUITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::GameObject* go = engine::GameObject::Create("Sentence");
        group = go->AddComponent<engine::CanvasGroup>();
        sentence = go->AddComponent<SentenceUI>();
        // Straight curves from 0 to 1 make progress equal to the elapsed share of the duration, so
        // the expected values need no easing.
        sentence->imageColorCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        sentence->scaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    }
    void TearDown() override { engine::Runtime::Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(1.0f / 60.0f);
    }
    engine::CanvasGroup* group = nullptr;
    SentenceUI* sentence = nullptr;
};

TEST_F(LocalisationSentenceUITest, PrepareTakesTheGroupAndHides) {
    EXPECT_FALSE(sentence->myCanvas);
    sentence->Prepare();
    EXPECT_EQ(sentence->myCanvas.get(), group);
    EXPECT_EQ(group->alpha(), 0.0f);
}

TEST_F(LocalisationSentenceUITest, ShowFadesInThenGrows) {
    sentence->Prepare();
    sentence->Show();
    std::vector<float> alphas = {group->alpha()};
    // The cap of 30 samples makes a fade that never completes fail instead of looping forever.
    while (alphas.back() < 1.0f && alphas.size() < 30) {
        // No growing while the fade runs.
        EXPECT_EQ(sentence->transform()->localScale().x, 1.0f);
        Frames(1);
        alphas.push_back(group->alpha());
    }
    EXPECT_EQ(alphas.front(), 0.0f);  // the fade's first step starts from 0
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_GT(alphas[i], alphas[i - 1]);
    EXPECT_EQ(alphas.back(), 1.0f);
    // The first sample was taken before any frame, so the elapsed frames are one fewer than the
    // samples. The margin allows for the fade ending on a frame boundary.
    EXPECT_NEAR(static_cast<float>(alphas.size() - 1) / 60.0f, SentenceUI::ShowFadeDuration, 1.5f / 60.0f);

    // 25 frames are about 0.42 s, enough to finish the grow.
    Frames(25);  // the 0.3 s grow
    EXPECT_NEAR(sentence->transform()->localScale().x, SentenceUI::GrowScale, 1e-5f);
    EXPECT_NEAR(sentence->transform()->localScale().y, SentenceUI::GrowScale, 1e-5f);
}

TEST_F(LocalisationSentenceUITest, ANewFadeReplacesTheRunningOne) {
    sentence->Prepare();
    int finished = 0;
    sentence->ChangeAlpha(0.0f, 1.0f, 1.0f, [&] { ++finished; });
    Frames(10);
    const float reached = group->alpha();
    EXPECT_GT(reached, 0.0f);
    // This shorter overload takes only the target and the duration, and starts at the current
    // alpha to avoid a jump. At 0.25 s it needs 15 frames, so the 30 below suffice.
    sentence->ChangeAlpha(0.0f, 0.25f);  // from where it is, down to 0
    EXPECT_EQ(sentence->startAlpha, reached);
    EXPECT_EQ(sentence->endAlpha, 0.0f);
    Frames(30);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(finished, 0);  // the stopped fade never finishes

    sentence->ChangeAlpha(1.0f, 0.5f, 0.0f, [&] { ++finished; });  // no duration: done on the next frame
    // With zero duration the end value applies at once, while the callback still waits for a
    // frame.
    EXPECT_EQ(group->alpha(), 0.5f);
    Frames(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(LocalisationSentenceUITest, WithoutAGroupNothingFails) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    SentenceUI* s = bare->AddComponent<SentenceUI>();
    s->Prepare();
    s->Show();
    Frames(30);
    EXPECT_EQ(s->Alpha(), 0.0f);
}

}  // namespace
