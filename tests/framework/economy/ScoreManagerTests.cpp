/*
 * Covers the score keeper, the displays it notifies, and the combo counter. MakeScores writes the
 * current and best score to the encrypted store, wires a recording display to the keeper and calls
 * Init, which reads the saved values back. Increases then go through the keeper to whichever
 * observer is assigned, a recorder in some cases and the real score display in others. A reset
 * writes to the store without refreshing the best score held in memory. The combo cases need no
 * saved data and judge the counter by its value and its message text.
 */
#include "framework/economy/ScoreManager.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Text.h"
#include "feedback/LanguageTranslater.h"
#include "framework/FrameworkUITestSupport.h"
#include "framework/economy/BestScoreObserver.h"
#include "framework/economy/ComboManager.h"
#include "framework/economy/ScoreObserver.h"
#include "framework/ui/Message.h"
#include "framework/ui/TextParts.h"
#include "services/app/EncryptedPrefs.h"

namespace {

using Lumetta::IOUtility::EncryptedPrefs;
using Tavrin::ScoreManager;

// Remembers what the score keeper asks it to show.
class RecordingObserver final : public Tavrin::Observer {
public:
    void Notify() override { ++plain; }
    void Notify(const std::any& a, const std::any& b) override {
        // The casts need the exact types and throw otherwise, so the message has to arrive as a
        // std::string, not as a character pointer. Both lists grow in one call, which lets an
        // index pair a place with its message.
        positions.push_back(std::any_cast<engine::Vector3>(a));
        messages.push_back(std::any_cast<std::string>(b));
    }
    int plain = 0;
    std::vector<engine::Vector3> positions;
    std::vector<std::string> messages;
};

class ScoreTest : public fwtest::FrameworkUITest {
protected:
    // A keeper whose displays are recorders, over saved scores.
    ScoreManager* MakeScores(int current, int best) {
        // Both values must be stored before Init, which reads them. This also writes zeros, so the
        // keys exist in every case built with this helper.
        EncryptedPrefs::SaveEncryptedInt(ScoreManager::Key, current);
        EncryptedPrefs::SaveEncryptedInt(ScoreManager::BestScoreKey, best);
        engine::GameObject* go = engine::GameObject::Create("Scores");
        go->SetActive(false);
        auto* scores = go->AddComponent<ScoreManager>();
        recorder = go->AddComponent<RecordingObserver>();
        // Assigned before activation and Init, so that the first notification reaches the
        // recorder.
        scores->scoreObserver = recorder;
        go->SetActive(true);
        scores->Init();
        return scores;
    }
    RecordingObserver* recorder = nullptr;
};

TEST_F(ScoreTest, InitReadsTheSavedScoresAndShowsThem) {
    ScoreManager* scores = MakeScores(40, 90);
    EXPECT_EQ(scores->CurrentScore(), 40);
    EXPECT_EQ(scores->CurrentBestScore(), 90);
    EXPECT_EQ(scores->AdditionalScore(), 0);
    // Activation and Init together refresh the display exactly once.
    EXPECT_EQ(recorder->plain, 1);
}

struct CapCase {
    int start;
    int add;
    int expected;
};

class ScoreCapTest : public ScoreTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(ScoreCapTest, IncreaseStopsExactlyAtTheCap) {
    const CapCase& c = GetParam();
    ScoreManager* scores = MakeScores(c.start, 0);
    scores->Increase(c.add);
    EXPECT_EQ(scores->CurrentScore(), c.expected);
    // The increment is kept as asked for, not as applied: adding 100 to 999,999,990 raises the
    // score by 9 but reports 100.
    EXPECT_EQ(scores->AdditionalScore(), c.add);
    // The overload with a place and message adds once more and must respect the same cap.
    scores->Increase(c.add, {1, 2, 3}, "Nice");
    // The sum is taken in long long because the last row gives 999,999,999 + 2,147,483,647 =
    // 3,147,483,646, more than a 32-bit int can hold.
    EXPECT_EQ(scores->CurrentScore(), std::min<long long>(static_cast<long long>(c.expected) + c.add, 999999999));
}

// The rows stay below the cap, land on it exactly (999,999,990 + 9), overshoot it, and start on it
// with the largest int, where a plain int addition in the keeper would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreCapTest,
                         ::testing::Values(CapCase{0, 5, 5}, CapCase{999999990, 5, 999999995},
                                           CapCase{999999990, 9, 999999999}, CapCase{999999990, 100, 999999999},
                                           CapCase{999999999, 2147483647, 999999999}));

TEST_F(ScoreTest, AnIncreaseWithAPlaceTellsTheDisplayWhereAndWhat) {
    ScoreManager* scores = MakeScores(0, 0);
    scores->Increase(7, {1, 2, 3}, "Combo");
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_EQ(recorder->messages[0], "Combo");
    EXPECT_EQ(recorder->positions[0], (engine::Vector3{1, 2, 3}));
}

struct ResetCase {
    const char* name;
    int current;
    int best;
    // The best score expected in the store after the reset, which can differ from the one in
    // memory.
    int savedBest;
};

class ScoreResetTest : public ScoreTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ScoreResetTest, ResetSavesOnlyABetterScoreAsTheBest) {
    const ResetCase& c = GetParam();
    ScoreManager* scores = MakeScores(c.current, c.best);
    scores->ResetCurrentScore();
    // The fallback of -1 is no possible result here, so a missing key cannot pass for a saved 0 in
    // the check of the current score below.
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt(ScoreManager::BestScoreKey, -1), c.savedBest);
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt(ScoreManager::Key, -1), 0);
    EXPECT_EQ(scores->CurrentScore(), 0);
    // The best in memory is the one read at Init.
    EXPECT_EQ(scores->CurrentBestScore(), c.best);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreResetTest,
                         ::testing::Values(ResetCase{"Better", 120, 100, 120}, ResetCase{"Equal", 100, 100, 100},
                                           ResetCase{"Worse", 80, 100, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AddTextCase {
    const char* name;
    // No message and an empty message are different inputs with different texts.
    std::optional<std::string> message;
    std::string expected;
};

// The joining function is static, so these cases need no scene.
class ScoreAddTextTest : public ::testing::TestWithParam<AddTextCase> {};

TEST_P(ScoreAddTextTest, TheFloatingTextJoinsMessageAndIncrement) {
    EXPECT_EQ(Tavrin::ScoreObserver::AddValueText(GetParam().message, 25), GetParam().expected);
}

// An empty message gives the increment alone, while a missing one still leaves its line break in
// front: "\n+25".
INSTANTIATE_TEST_SUITE_P(Cases, ScoreAddTextTest,
                         ::testing::Values(AddTextCase{"Empty", std::string(), "+25"},
                                           AddTextCase{"Message", std::string("Great"), "Great\n+25"},
                                           AddTextCase{"None", std::nullopt, "\n+25"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ScoreDisplayTest : public ScoreTest {
protected:
    // A score display with its own text and a pool of floating texts.
    Tavrin::ScoreObserver* MakeDisplay() {
        engine::GameObject* go = engine::GameObject::Create("Display");
        // Inactive until the score text and the pool are assigned.
        go->SetActive(false);
        auto* display = go->AddComponent<Tavrin::ScoreObserver>();
        display->scoreText = TextPart<Tavrin::TextParts>("Score", canvas());
        engine::GameObject* poolObject = Rect("Pool", canvas(), {10, 10});
        auto* pool = poolObject->AddComponent<Tavrin::Spawner>();
        engine::GameObject* tpl = Rect("Add", canvas(), {200, 60});
        tpl->AddComponent<engine::Text>();
        tpl->AddComponent<Tavrin::TextParts>();
        // The template is switched off, so the one active floating text counted later is a copy
        // lent by the pool.
        tpl->SetActive(false);
        pool->Init(Tavrin::ObjectType::Null, tpl);
        display->addScoreTextSpawner = pool;
        go->SetActive(true);
        return display;
    }
};

TEST_F(ScoreDisplayTest, FloatingTextsShowTheIncreaseThenShrinkAway) {
    ScoreManager* scores = MakeScores(10, 0);
    Tavrin::ScoreObserver* display = MakeDisplay();
    // Replaces the recorder after Init has run, so the 10 never reached this display; its first
    // text is 10 + 5 = 15.
    scores->scoreObserver = display;
    scores->Increase(5, {0, 0, 0}, "");
    auto* scoreText = dynamic_cast<Tavrin::TextParts*>(display->scoreText.get());
    EXPECT_EQ(scoreText->MyText()->text(), "15");
    std::vector<engine::Transform*> active = display->addScoreTextSpawner->GetCurrentActiveObjList();
    // An ASSERT, because the next line takes the first entry.
    ASSERT_EQ(active.size(), 1u);
    auto* floating = active[0]->gameObject()->GetComponent<Tavrin::TextParts>();
    EXPECT_EQ(floating->MyText()->text(), "+5");

    scores->Increase(0, {0, 0, 0}, "Zero");  // nothing floats for no increase
    // No frame has passed since the first increase, so its text is still active and the count
    // stays 1 instead of rising to 2.
    EXPECT_EQ(display->addScoreTextSpawner->GetCountOfCurrentActivateObj(), 1);
    // Ninety frames are enough for the text to shrink and go back to the pool.
    Frames(90);
    EXPECT_EQ(display->addScoreTextSpawner->GetCountOfCurrentActivateObj(), 0);
}

TEST_F(ScoreTest, TheBestScoreReadsItsLanguageKeyAndTheNumber) {
    ScoreManager* scores = MakeScores(0, 321);
    engine::GameObject* go = engine::GameObject::Create("Best");
    go->SetActive(false);
    auto* best = go->AddComponent<Tavrin::BestScoreObserver>();
    auto* text = TextPart<Tavrin::TextParts>("BestText", canvas());
    // The key is set before the display wakes. The expected text is built with Loc for the same
    // key, so the case does not depend on the wording of one language.
    text->languageKey = "title.best";
    best->scoreText = text;
    go->SetActive(true);
    scores->bestScoreObserver = best;
    // Init runs a second time because the best score display was assigned after the first run
    // inside MakeScores.
    scores->Init();
    EXPECT_EQ(text->MyText()->text(), LanguageTranslater::Loc("title.best") + "321");
}

class ComboTest : public fwtest::FrameworkUITest {
protected:
    Tavrin::ComboManager* MakeCombo() {
        engine::GameObject* go = engine::GameObject::Create("Combo");
        auto* combo = go->AddComponent<Tavrin::ComboManager>();
        message = TextPart<Tavrin::Message>("Message", canvas());
        // The message must be wired before the frame below and before the combo calls, which write
        // to it.
        combo->message = message;
        Frames(1);
        return combo;
    }
    std::string Said() const { return message->MyText()->text(); }
    Tavrin::Message* message = nullptr;
};

TEST_F(ComboTest, HitsInARowCountAndAMissStartsAgain) {
    Tavrin::ComboManager* combo = MakeCombo();
    // The counter is 0 until Init starts a row at 1. Two hits make 1 + 2 = 3, and a miss goes back
    // to 1, not to 0.
    EXPECT_EQ(combo->CurrentCombo(), 0);
    combo->Init();
    EXPECT_EQ(combo->CurrentCombo(), 1);
    combo->Increase();
    combo->Increase();
    EXPECT_EQ(combo->CurrentCombo(), 3);
    EXPECT_EQ(Said(), "GOOD!");
    combo->ResetCombo();
    EXPECT_EQ(combo->CurrentCombo(), 1);
    EXPECT_EQ(Said(), "MISS");
}

TEST_F(ComboTest, AMissAtTheStartOfARowSaysNothing) {
    Tavrin::ComboManager* combo = MakeCombo();
    combo->Init();
    // A marker text: if the miss wrote anything, this would be replaced. The counter stands at 1
    // here, so there is no row to break.
    message->UpdateText("quiet");
    combo->ResetCombo();
    EXPECT_EQ(Said(), "quiet");
    EXPECT_EQ(combo->CurrentCombo(), 1);
}

}  // namespace
