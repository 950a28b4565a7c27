/*
 * Writes the current best score into a text part, making that part from a template when none was
 * assigned. Awake settles which text is used, and Notify then rewrites the whole text from
 * ScoreManager.
 */
#include "framework/economy/BestScoreObserver.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "feedback/LanguageTranslater.h"
#include "framework/economy/ScoreManager.h"
#include "framework/panels/PanelSwitcher.h"

namespace Tavrin {

void BestScoreObserver::Fields(engine::FieldVisitor& v) {
    Observer::Fields(v);
    v("scoreText", scoreText);
}

void BestScoreObserver::Awake() {
    if (!scoreText) Preapre();
}

void BestScoreObserver::Preapre() {
    const engine::GameObject* tpl = engine::Resources::Load<engine::GameObject>(kTemplate);
    if (!tpl) {
        engine::Log::Error(std::string("BestScoreObserver: the template ") + kTemplate + " is missing");
        return;
    }
    engine::GameObject* copy = engine::Object::Instantiate(tpl);
    copy->SetActive(true);
    scoreText.Reset(copy->GetComponent<BaseTextParts>());
    // A template without a BaseTextParts leaves scoreText empty, and Notify then returns without
    // writing.
    if (!scoreText) return;
    if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->AddParts(PanelType::Title, scoreText.get());
    scoreText->ChangeScale(engine::Vector3::one);
    scoreText->MovePositionOnAnchor({0.0f, -400.0f});
}

void BestScoreObserver::Notify() {
    ScoreManager* scores = ScoreManager::Instance();
    if (!scoreText || !scores) return;
    // Nothing is put between the two pieces: "Best " and 120 give "Best 120", so the translation
    // must bring its own space.
    scoreText->UpdateText(LanguageTranslater::Loc(scoreText->languageKey) + std::to_string(scores->CurrentBestScore()));
}

}  // namespace Tavrin
