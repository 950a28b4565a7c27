/*
 * Pointer events on a row of stars become a score handed to RateManager. Awake gathers and
 * connects the stars, Show connects the background and starts the wait, and from then on
 * isAvailable lets the handlers act. Pressing and dragging move rateScore; a release or a
 * background tap reports to RateManager and then destroys the dialog.
 */
#include "services/app/RateDialog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "services/app/RateManager.h"
#include "services/app/RateStar.h"

namespace Lumetta {

void RateDialog::Awake() {
    if (auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>()) {
        const bool portrait = engine::Screen::height() > engine::Screen::width();
        // The canvas is laid out for 900 by 1600 or the reverse; a square screen counts as
        // landscape.
        scaler->referenceResolution = portrait ? engine::Vector2{900.0f, 1600.0f} : engine::Vector2{1600.0f, 900.0f};
    }
    stars_.clear();
    if (engine::Transform* row = transform()->Find("Background/Dialog/Stars")) {
        for (RateStar* star : row->gameObject()->GetComponentsInChildren<RateStar>(true)) stars_.emplace_back(star);
    }
    // Stars are ordered by their own index, whatever their place in the hierarchy; equal indexes
    // keep the order they were found in.
    std::stable_sort(stars_.begin(), stars_.end(),
                     [](const engine::Ref<RateStar>& a, const engine::Ref<RateStar>& b) { return a->index < b->index; });
    // The handlers hold this reference and not a bare pointer, so an event that arrives once the
    // dialog is gone finds null and does nothing.
    engine::Ref<RateDialog> self(this);
    for (auto& ref : stars_) {
        RateStar* star = ref.get();
        star->Awake();  // its image, before it is painted below
        star->onPointerDown.Add([self](int32_t i) {
            if (RateDialog* d = self.get()) d->OnStarDown(i);
        });
        star->onPointerEnter.Add([self](int32_t i) {
            if (RateDialog* d = self.get()) d->OnStarEnter(i);
        });
        star->onPointerUp.Add([self](int32_t i) {
            if (RateDialog* d = self.get()) d->OnStarUp(i);
        });
    }
    SetRateScore(0, false);
    // Added to the dialog's own object only when there is no current one, so it goes away with the
    // dialog.
    if (!engine::EventSystem::current()) gameObject()->AddComponent<engine::EventSystem>();
}

void RateDialog::Show(const std::string& title) {
    gameObject()->SetActive(true);
    title_ = title;
    if (engine::Transform* t = transform()->Find("Background/Dialog/Title"))
        if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetText(title);
    isAvailable = false;
    if (engine::Transform* t = transform()->Find("Background"))
        if (auto* button = t->gameObject()->GetComponent<engine::Button>()) {
            engine::Ref<RateDialog> self(this);
            button->onClick.Add([self] {
                if (RateDialog* dialog = self.get()) dialog->PostponeToRate();
            });
        }
    StartRoutine(BecomeAvailable());
}

engine::Routine RateDialog::BecomeAvailable() {
    co_await engine::RealSeconds{waitTapDuration};
    isAvailable = true;
}

void RateDialog::Hide() {
    // Lowered before the destroy, so a further tap reaching this object cannot answer twice.
    isAvailable = false;
    engine::Object::Destroy(gameObject());
}

void RateDialog::PostponeToRate() {
    if (!isAvailable) return;
    // Unrated with score 0 stamps the present time, and CanShow measures the postponed wait from
    // it.
    RateManager::Instance()->SetState(RateManager::RateState::Unrated, 0);
    Hide();
}

// Indexes start at 0 and scores at 1: a score of 3 lights indexes 0, 1 and 2 and turns off 3 and
// 4. A rate of 7 is held to 5, and stars that no longer exist are skipped.
void RateDialog::SetRateScore(int32_t rate, bool animate) {
    rateScore = std::clamp(rate, MinRateScore, MaxRateScore);
    for (auto& ref : stars_) {
        RateStar* star = ref.get();
        if (!star) continue;
        if (star->index + 1 > rateScore) star->TurnOff();
        else star->TurnOn(animate);
    }
}

void RateDialog::OnStarDown(int32_t index) {
    if (!isAvailable) return;
    isSelecting = true;
    SetRateScore(index + 1, true);
}

void RateDialog::OnStarEnter(int32_t index) {
    // Entering a star without a press before it, as a hovering pointer does, must not change the
    // score.
    if (!isAvailable || !isSelecting) return;
    SetRateScore(index + 1, true);
}

// The star's index is ignored, since the score last lit is what counts: a press on index 1 dragged
// to index 3 sets 2, then 4, and 4 is sent.
void RateDialog::OnStarUp(int32_t) {
    if (!isAvailable) return;
    isSelecting = false;
    RateManager::Instance()->Rate(rateScore);
    Hide();
}

}  // namespace Lumetta
