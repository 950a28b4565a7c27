/*
 * Draws the score and the floating text for each increase, pulling both numbers from ScoreManager
 * instead of receiving them. Preapre fills whichever display parts are unset, then each Notify
 * refreshes the score text and, given a usable position and a non-zero increase, takes a text from
 * the spawner. That text is placed in screen space, held for a while, shrunk and deactivated by a
 * routine running on it.
 */
#include "framework/economy/ScoreObserver.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "framework/economy/ScoreManager.h"
#include "framework/panels/Panel.h"
#include "framework/panels/PanelSwitcher.h"

namespace Tavrin {

using engine::Vector2;
using engine::Vector3;

namespace {

engine::GameObject* CopyOf(const char* path) {
    const engine::GameObject* tpl = engine::Resources::Load<engine::GameObject>(path);
    if (!tpl) {
        engine::Log::Error(std::string("ScoreObserver: the template ") + path + " is missing");
        return nullptr;
    }
    engine::GameObject* copy = engine::Object::Instantiate(tpl);
    copy->SetActive(true);
    return copy;
}

// any_cast matches the exact stored type, so only a std::string or a const char* counts as a
// message. A null pointer or another type gives nullopt, which AddValueText treats differently
// from an empty string.
std::optional<std::string> MessageOf(const std::any& message) {
    if (const auto* s = std::any_cast<std::string>(&message)) return *s;
    if (const auto* c = std::any_cast<const char*>(&message)) {
        if (*c) return std::string(*c);
    }
    return std::nullopt;
}

}  // namespace

void ScoreObserver::Fields(engine::FieldVisitor& v) {
    Observer::Fields(v);
    v("scoreText", scoreText);
    v("addScoreTextSpawner", addScoreTextSpawner);
}

void ScoreObserver::Awake() { Preapre(); }

// Each part is handled separately, so one that is already set is kept and a second call builds
// only what is still unset. If a template is missing, its part stays empty and the methods using
// it do nothing.
void ScoreObserver::Preapre() {
    PanelSwitcher* switcher = PanelSwitcher::Instance();
    if (!scoreText) {
        if (engine::GameObject* copy = CopyOf(kScoreTextTemplate)) {
            scoreText.Reset(copy->GetComponent<BaseTextParts>());
            if (scoreText) {
                if (switcher) switcher->AddParts(PanelType::Game, scoreText.get());
                scoreText->ChangeScale(Vector3::one);
                scoreText->MovePositionOnAnchor({0.0f, -275.0f});
            }
        }
    }
    if (!addScoreTextSpawner) {
        if (engine::GameObject* copy = CopyOf(kSpawnerTemplate)) {
            // Without a switcher or a game panel the spawner's copy is still set up, just not
            // parented to the panel.
            Panel* game = switcher && switcher->HasPanel(PanelType::Game) ? switcher->GetPanel(PanelType::Game) : nullptr;
            if (game) copy->transform()->SetParent(game->transform(), false);
            copy->transform()->SetLocalScale(Vector3::one);
            addScoreTextSpawner.Reset(copy->GetComponent<Spawner>());
            if (addScoreTextSpawner)
                addScoreTextSpawner->Init(ObjectType::Null,
                                          engine::Resources::Load<engine::GameObject>(kAddScoreTextTemplate));
        }
    }
}

void ScoreObserver::Notify() {
    if (ScoreManager* scores = ScoreManager::Instance())
        if (scoreText) scoreText->UpdateText(std::to_string(scores->CurrentScore()));
}

void ScoreObserver::Notify(const std::any& worldPos) {
    Notify();
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so such a call
    // still refreshes the score but floats nothing.
    const Vector3* pos = std::any_cast<Vector3>(&worldPos);
    ScoreManager* scores = ScoreManager::Instance();
    if (pos && scores && scores->AdditionalScore() != 0) ShowAddValue(scores->AdditionalScore(), *pos);
}

void ScoreObserver::Notify(const std::any& worldPos, const std::any& message) {
    Notify();
    const Vector3* pos = std::any_cast<Vector3>(&worldPos);
    ScoreManager* scores = ScoreManager::Instance();
    if (pos && scores && scores->AdditionalScore() != 0)
        ShowAddValue(AddValueText(MessageOf(message), scores->AdditionalScore()), *pos);
}

std::string ScoreObserver::AddValueText(const std::optional<std::string>& message, int32_t value) {
    // With a value of 30, "Nice" gives "Nice", a line break and "+30", while an empty message
    // gives "+30" on a single line.
    if (message && message->empty()) return "+" + std::to_string(value);
    return message.value_or(std::string()) + "\n+" + std::to_string(value);
}

BaseTextParts* ScoreObserver::TakeText() {
    if (!addScoreTextSpawner) return nullptr;
    engine::Transform* t = addScoreTextSpawner->Pop();
    return t ? t->gameObject()->GetComponent<BaseTextParts>() : nullptr;
}

// With no main camera the world position is passed through unchanged.
Vector3 ScoreObserver::ScreenPoint(const Vector3& worldPos) {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(worldPos) : worldPos;
}

// The plain number stays where it is placed: 0.75 seconds at full size, then 0.2 seconds
// shrinking.
void ScoreObserver::ShowAddValue(int32_t value, const Vector3& worldPos) {
    BaseTextParts* text = TakeText();
    if (!text) return;
    text->MovePosition(ScreenPoint(worldPos));
    text->ChangeScale(Vector3::one);
    ShowAddValue(text, "+" + std::to_string(value), 0.75f, 0.2f);
}

void ScoreObserver::ShowAddValue(const std::string& message, const Vector3& worldPos) {
    BaseTextParts* text = TakeText();
    if (!text) return;
    const Vector3 screen = ScreenPoint(worldPos);
    text->MovePosition(screen);
    // The rise is animated in anchored coordinates, so the text is first put at its screen point
    // and its anchored position read back as the start. It then climbs 60 units in a quarter of a
    // second.
    const Vector2 from = text->MyAnchoredPos();
    text->MovePosition(from, from + Vector2{0.0f, 60.0f}, 0.25f);
    text->ChangeScale(Vector3(0.8f, 0.8f, 0.8f));
    text->Rotate(Vector3(0.0f, 0.0f, engine::Random::Range(-10.0f, 10.0f)));
    ShowAddValue(text, message, 1.0f, 0.1f);
}

void ScoreObserver::ShowAddValue(BaseTextParts* text, const std::string& message, float duration, float fadeTime) {
    if (!text) return;
    text->UpdateText(message);
    text->Activate();
    // On the text itself, so a text handed out again stops the old one.
    text->StartRoutine(HoldThenShrink(engine::Ref<BaseTextParts>(text), duration, fadeTime));
}

// Holds a Ref, not a bare pointer, because the text may be gone after the wait or by the end of
// the shrink; both places check it again.
engine::Routine ScoreObserver::HoldThenShrink(engine::Ref<BaseTextParts> text, float duration, float fadeTime) {
    co_await engine::Seconds{duration};
    if (BaseTextParts* t = text.get())
        t->ChangeScale(Vector3(0.0f, 0.0f, 1.0f), fadeTime, [text] {
            if (BaseTextParts* done = text.get()) done->Deactivate();
        });
}

}  // namespace Tavrin
