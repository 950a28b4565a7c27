/*
 * Runs a placeholder full-screen ad: showing it sets the title, activates the object and starts a
 * countdown routine, and the close button stays hidden until the count reaches zero. The button
 * does not hide the screen itself but asks the ad manager to close the ad. The remaining time is
 * the state that the label, the button and the close check all follow.
 */
#include "services/ads/DummyAdsScreen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "services/ads/AdManager.h"
#include "services/ads/ScreenTemplate.h"

namespace Lumetta::Ads {
namespace {

// Null when either the path or the component is missing, so the parts stay optional and each use
// tests for them.
template <class T>
T* PartAt(engine::Transform* root, const char* path) {
    engine::Transform* node = root->Find(path);
    return node ? node->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

DummyAdsScreen* DummyAdsScreen::Create(const std::string& templatePath) {
    return MakeScreenFromTemplate<DummyAdsScreen>(templatePath, "DummyAdsScreen");
}

void DummyAdsScreen::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("countdownSeconds", countdownSeconds);
}

void DummyAdsScreen::FindParts() {
    // Runs once even when parts are missing; a second pass would add a second click listener to
    // the button.
    if (found_) return;
    found_ = true;
    title_.Reset(PartAt<engine::Text>(transform(), TitlePath));
    countdown_.Reset(PartAt<engine::Text>(transform(), CountdownPath));
    closeButton_.Reset(PartAt<engine::Button>(transform(), CloseButtonPath));
    if (!title_) engine::Log::Warning(std::string("DummyAdsScreen: no title text at ") + TitlePath);
    if (engine::Button* button = closeButton_.get()) {
        engine::Ref<DummyAdsScreen> self(this);
        closeListener_ = button->onClick.Add([self] {
            if (self) self->OnClickCloseButton();
        });
    }
}

void DummyAdsScreen::Show(AdType type) {
    FindParts();
    type_ = type;
    if (engine::Text* title = title_.get()) title->SetText("Dummy " + engine::EnumName(type) + " Ad");
    gameObject()->SetActive(true);
    // A zero or negative setting makes the ad closable at once, and no routine is started.
    remaining_ = countdownSeconds > 0.0f ? countdownSeconds : 0.0f;
    ShowRemaining();
    // A routine left over from an earlier Show would subtract from the same remaining time, and
    // the count would run twice as fast.
    StopRoutine(countdownRoutine_);
    if (remaining_ > 0.0f) countdownRoutine_ = StartRoutine(Countdown(this));
}

void DummyAdsScreen::Hide() {
    StopRoutine(countdownRoutine_);
    gameObject()->SetActive(false);
}

bool DummyAdsScreen::IsShown() const { return gameObject()->activeSelf(); }

void DummyAdsScreen::OnClickCloseButton() {
    if (!CanClose()) return;
    AdManager* ads = AdManager::Instance();
    if (type_ == AdType::Interstitial) ads->HideInterstitial();
    else ads->HideRewardBasedVideo();
}

std::string DummyAdsScreen::TitleText() {
    FindParts();
    return title_ ? title_->text() : std::string();
}

std::string DummyAdsScreen::CountdownText() {
    FindParts();
    return countdown_ ? countdown_->text() : std::string();
}

void DummyAdsScreen::ShowRemaining() {
    // Rounds up, so 2.4 s left reads "Close in 3" and the text empties only at zero.
    if (engine::Text* text = countdown_.get())
        text->SetText(remaining_ > 0.0f ? "Close in " + std::to_string(static_cast<int>(std::ceil(remaining_)))
                                        : std::string());
    if (engine::Button* button = closeButton_.get()) {
        button->SetInteractable(CanClose());
        button->gameObject()->SetActive(CanClose());
    }
}

engine::Routine DummyAdsScreen::Countdown(DummyAdsScreen* self) {
    // Ads run on real time: a slowed or paused game does not hold them.
    while (self->remaining_ > 0.0f) {
        co_await engine::NextFrame{};
        // Going from 2.05 to 2.03 keeps the ceiling at 3 and the text stays; from 2.01 to 1.99 it
        // drops to 2 and the text is set again.
        const float before = std::ceil(self->remaining_);
        self->remaining_ -= engine::Time::unscaledDeltaTime();
        // The text changes once a second, not every frame.
        if (self->remaining_ <= 0.0f || std::ceil(self->remaining_) != before) self->ShowRemaining();
    }
}

void DummyAdsScreen::OnDestroy() {
    if (engine::Button* button = closeButton_.get()) button->onClick.Remove(closeListener_);
}

}  // namespace Lumetta::Ads
