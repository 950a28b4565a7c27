/*
 * Drives a praise volume and the manager that shows its words, on a runtime rebuilt for each test.
 * Balls with a set speed fly through a trigger volume, and the tests read the outcome as the
 * number of words the spawner currently has lent out. That count also depends on time, because a
 * word returns to the pool when its animation ends, so the frame counts between steps matter. The
 * remaining tests call the word lookup or the manager directly and follow one word from pop-up to
 * reuse.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/pooling/Spawner.h"
#include "framework/ui/TextParts.h"
#include "game/gimmicks/PraiseChcker.h"
#include "game/gimmicks/PraiseManager.h"

using engine::Vector3;

namespace {

// One step at 60 frames a second, so frame counts convert to time: 12 frames are 0.2 s and 24 are
// 0.4 s.
constexpr float kFrame = 1.0f / 60.0f;

class Praise : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Random::InitState(3);
        auto* pool = engine::GameObject::Create("PraiseWords");
        pool->AddComponent<engine::RectTransform>();
        spawner = pool->AddComponent<Tavrin::Spawner>();
        spawner->Init(Tavrin::ObjectType::Null, MakeWordTemplate());
        auto* managerGo = engine::GameObject::Create("PraiseManager");
        // Kept inactive until textSpawner is set, so that whatever the manager does on activation
        // already finds its spawner.
        managerGo->SetActive(false);
        manager = managerGo->AddComponent<PraiseManager>();
        manager->textSpawner.Reset(spawner);
        managerGo->SetActive(true);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(kFrame);
    }

    static engine::GameObject* MakeWordTemplate() {
        engine::Runtime& r = engine::Runtime::Get();
        // The word template is created in the template store rather than among the scene's
        // objects; the spawner makes its words from it.
        engine::GameObject* tpl = r.CreateGameObject("PraiseWord", &r.templateStore());
        tpl->AddComponent<engine::RectTransform>();
        tpl->AddComponent<engine::Text>();
        tpl->AddComponent<Tavrin::TextParts>();
        return tpl;
    }

    PraiseChcker* MakeVolume(PraiseWord word, bool always, bool once) {
        auto* go = engine::GameObject::Create("PraiseVolume");
        // Centred at x 1, so a ball starting at x 0.3 at the same height flies through it towards
        // positive x.
        go->transform()->SetPosition({1.0f, 2.0f, 0.0f});
        auto* trigger = go->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        auto* volume = go->AddComponent<PraiseChcker>();
        volume->wordType = word;
        volume->isAlways = always;
        volume->isOnlyOnce = once;
        return volume;
    }

    static engine::Collider* Ball(float speed) {
        auto* go = engine::GameObject::Create("Ball");
        // The volume checks this tag; an object tagged otherwise earns no word.
        go->SetTag("StageObject");
        // Overlapping the volume from the start: it enters at the first step.
        go->transform()->SetPosition({0.3f, 2.0f, 0.0f});
        auto* body = go->AddComponent<engine::Rigidbody>();
        // Without gravity the ball keeps its height and the given speed stays its whole speed,
        // which the threshold test relies on.
        body->SetUseGravity(false);
        body->SetVelocity({speed, 0.0f, 0.0f});
        return go->AddComponent<engine::SphereCollider>();
    }

    // A ball flying through the volume at speed, through the real trigger
    // messages, for long enough that the volume has measured it.
    static void Cross(float speed) {
        Ball(speed);
        Frames(12);
    }

    int WordsOnScreen() const { return spawner->GetCountOfCurrentActivateObj(); }

    Tavrin::Spawner* spawner = nullptr;
    PraiseManager* manager = nullptr;
};

}  // namespace

// The threshold is inclusive: 14.9 earns nothing, 15.0 earns a word. The counts add up because the
// three crossings take 36 frames in all, and a word is still on screen after 47.
TEST_F(Praise, FifteenUnitsPerSecondIsTheLine) {
    MakeVolume(PraiseWord::COOL, false, false);
    Cross(14.9f);
    EXPECT_EQ(WordsOnScreen(), 0);
    Cross(15.0f);
    EXPECT_EQ(WordsOnScreen(), 1);
    Cross(40.0f);
    EXPECT_EQ(WordsOnScreen(), 2);
}

TEST_F(Praise, AlwaysPraisesEvenADriftingBall) {
    MakeVolume(PraiseWord::STRIKE, true, false);
    // At 0.5 units per second the ball moves just 0.1 units in the 12 frames, far below the speed
    // threshold, so the word can come only from isAlways.
    Cross(0.5f);
    EXPECT_EQ(WordsOnScreen(), 1);
    Cross(0.5f);
    EXPECT_EQ(WordsOnScreen(), 2);
}

TEST_F(Praise, OnlyOnceSwitchesTheVolumeOff) {
    PraiseChcker* volume = MakeVolume(PraiseWord::YEAH, false, true);
    Cross(20.0f);
    EXPECT_EQ(WordsOnScreen(), 1);
    // The first word is still up at this point, so a count that stays at 1 means the second ball
    // added none.
    Cross(20.0f);
    EXPECT_EQ(WordsOnScreen(), 1);
    EXPECT_FALSE(volume->GetComponent<engine::Collider>()->enabled());
}

TEST_F(Praise, OnlyBallsArePraised) {
    PraiseChcker* volume = MakeVolume(PraiseWord::YEAH, true, false);
    auto* pin = engine::GameObject::Create("Pin");
    pin->SetTag("Target");
    // Called directly, with isAlways set, so speed cannot be the reason for the refusal and the
    // tag alone decides.
    volume->OnTriggerEnter(*pin->AddComponent<engine::SphereCollider>());
    EXPECT_EQ(WordsOnScreen(), 0);
}

// Values outside the named words, here 8 and -1, must give an empty string rather than fail.
TEST_F(Praise, WordsByValue) {
    const std::map<PraiseWord, std::string> words = {
        {PraiseWord::YEAH, "Yeah!"},     {PraiseWord::COOL, "Cool!"},     {PraiseWord::WOOHOO, "Woohoo!"},
        {PraiseWord::YEAAAH, "Yeaaah!"}, {PraiseWord::COOOOL, "Cooool!"}, {PraiseWord::HOOOO, "Hoooo!"},
        {PraiseWord::STRIKE, "Strike!"}, {static_cast<PraiseWord>(8), ""}, {static_cast<PraiseWord>(-1), ""},
    };
    for (const auto& [word, text] : words) EXPECT_EQ(PraiseChcker::WordToStr(word), text);
}

TEST_F(Praise, RandomOnlyDrawsTheShortWords) {
    std::set<std::string> seen;
    for (int i = 0; i < 600; ++i) seen.insert(PraiseChcker::WordToStr(PraiseWord::RANDOM));
    // Set equality checks both directions: each short word turns up within the 600 draws, and no
    // longer word or "Strike!" ever does. The fixed seed makes the draws repeatable.
    EXPECT_EQ(seen, (std::set<std::string>{"Yeah!", "Cool!", "Woohoo!"}));
}

TEST_F(Praise, AWordPopsUpAboveTheSpotWobblesAndGoesBackToThePool) {
    Tavrin::TextParts* word = manager->Praise({100.0f, 300.0f, 0.0f}, "Cool!");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->MyText()->text(), "Cool!");
    // Without a camera the spot is taken as screen pixels: 200 out, tilted
    // at most 20 degrees, so at least 200 · cos 20° above.
    const Vector3 start = word->transform()->position();
    EXPECT_GE(start.y - 300.0f, 187.0f);
    // The sideways part of the same tilt: 200 · sin 20° is about 68.4, hence the limit of 69.
    EXPECT_LE(std::abs(start.x - 100.0f), 69.0f);
    EXPECT_NEAR(word->transform()->localScale().x, 0.0f, 0.1f);

    Frames(24);  // the slide: 0.4 s
    const Vector3 slid = word->transform()->position();
    // The slide is measured from the position at pop-up, so it covers 130 units whatever tilt was
    // drawn.
    EXPECT_NEAR((slid - start).magnitude(), 130.0f, 1.0f);
    EXPECT_NEAR(word->transform()->localScale().x, 1.0f, 1e-3f);
    Frames(3);  // into the squash
    // The wobble narrows the word while stretching it upwards, so the two axes must leave 1 in
    // opposite directions.
    EXPECT_LT(word->transform()->localScale().x, 1.0f);
    EXPECT_GT(word->transform()->localScale().y, 1.0f);
    Frames(20);  // back, and holding white
    EXPECT_NEAR(word->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(word->gameObject()->activeSelf());
    EXPECT_NEAR(word->MyText()->color().a, 1.0f, 1e-4f);
    Frames(50);  // faded and returned
    EXPECT_FALSE(word->gameObject()->activeSelf());
    EXPECT_EQ(WordsOnScreen(), 0);

    // The pool lends the same text again, reset.
    Tavrin::TextParts* again = manager->Praise({0.0f, 0.0f, 0.0f}, "Yeah!");
    // The same pointer proves reuse. Alpha has to be back at 1 because the word was faded out when
    // it was returned.
    EXPECT_EQ(again, word);
    EXPECT_NEAR(again->MyText()->color().a, 1.0f, 1e-4f);
}

TEST_F(Praise, SeveralWordsAtOnce) {
    manager->Praise({0.0f, 0.0f, 0.0f}, "Yeah!");
    manager->Praise({0.0f, 0.0f, 0.0f}, "Cool!");
    // The second word must not take over the first, which is still animating, so the pool lends
    // two separate objects.
    EXPECT_EQ(WordsOnScreen(), 2);
}
