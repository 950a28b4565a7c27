/*
 * Builds the consent screen's object tree in code and runs its fades, its turning mark and its
 * button listeners. CreateDefault makes the children first and adds the ConsentDialog component
 * last, because Awake looks the parts up by name and the search is not repeated. Changes to the
 * background and the dialog go through Fade, with one routine handle for each of the two, so a new
 * fade replaces the one still running on that part. The show, hide and bind methods tolerate a
 * missing part, and the callbacks hold Refs because they can run after the screen is gone.
 */
#include "services/ads/ConsentDialog.h"

#include <algorithm>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/app/TimedRoutines.h"

namespace Lumetta::Consent {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr int SortingOrderOverEverything = 30000;

// The parent is set before the anchors, which are fractions of the parent's rectangle. With both
// anchors equal, size is the plain width and height; with anchors apart, it is added to the span
// between them, so {0, 0} fills that span exactly.
RectTransform* Child(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetParent(parent, false);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Image* Panel(RectTransform* rect, const Color& color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

// The label has no size of its own and fills the share of its parent given by the anchors. The
// title's 0.05 to 0.95 across a 640 wide dialog gives 576, and its 0.78 to 0.95 of a height of 560
// gives about 95.
engine::Text* Label(RectTransform* parent, const char* name, const char* text, int size, const Color& color,
                    Vector2 anchorMin, Vector2 anchorMax) {
    RectTransform* rect = Child(name, parent, anchorMin, anchorMax, {0, 0}, {0, 0});
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->SetColor(color);
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Text takes no taps, so a tap on a button's caption reaches the button's image beneath it.
    label->SetRaycastTarget(false);
    return label;
}

// The anchors sit at the middle of the dialog's bottom edge, so y counts upwards from there. At
// 150 and 62 the two buttons are 88 apart, which leaves a gap of 24 between their heights of 64.
// The name has to match the path that FindParts searches for.
void MakeButton(RectTransform* dialog, const char* name, const char* text, float y, const Color& fill,
                const Color& ink) {
    RectTransform* rect = Child(name, dialog, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, y}, {520, 64});
    engine::Image* image = Panel(rect, fill);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    Label(rect, "Text", text, 30, ink, {0, 0}, {1, 1});
}

}  // namespace

ConsentDialog::ScreenFormat ConsentDialog::GetScreenFormat() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // The format follows from the comparison alone, however small the difference: 1080 by 1920 is
    // Portrait, 1920 by 1080 Landscape, and Square needs exactly equal sides.
    if (w < h) return ScreenFormat::Portrait;
    return w == h ? ScreenFormat::Square : ScreenFormat::Landscape;
}

engine::Vector2 ConsentDialog::ReferenceResolutionFor(ScreenFormat format) {
    switch (format) {
        case ScreenFormat::Portrait: return {800, 450};
        case ScreenFormat::Square: return {900, 900};
        case ScreenFormat::Landscape: return {1600, 900};
    }
    // Reached just for a value outside the enum, since the switch covers its three members.
    return {800, 450};
}

ConsentDialog* ConsentDialog::CreateDefault() {
    GameObject* root = GameObject::Create("ConsentDialog");
    root->AddComponent<RectTransform>();
    root->AddComponent<engine::CanvasScaler>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = SortingOrderOverEverything;
    // Before the first scene there is nothing else to take the player's taps.
    if (!engine::EventSystem::current()) root->AddComponent<engine::EventSystem>();
    // The cast holds because a RectTransform was added to the root above.
    auto* rootRect = static_cast<RectTransform*>(root->transform());

    RectTransform* background = Child("Background", rootRect, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Panel(background, Color(0.0f, 0.0f, 0.0f, 0.72f));
    background->gameObject()->AddComponent<engine::CanvasGroup>();

    // Both anchors are at the centre, so the dialog keeps its 640 by 560 reference units on any
    // screen shape, while the background stretches from corner to corner.
    RectTransform* dialog = Child("Dialog", rootRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 560});
    Panel(dialog, Color(0.98f, 0.97f, 0.94f, 1.0f));
    dialog->gameObject()->AddComponent<engine::CanvasGroup>();
    const Color ink(0.13f, 0.14f, 0.18f, 1.0f);
    Label(dialog, "Title", "Your privacy", 40, ink, {0.05f, 0.78f}, {0.95f, 0.95f});
    engine::Text* body = Label(dialog, "Message",
                               "We and our partners use data from this device to show ads, measure how the game "
                               "is played and improve it. Please read our privacy policy, then accept to play.",
                               26, ink, {0.08f, 0.36f}, {0.92f, 0.78f});
    body->alignment = engine::TextAnchor::UpperCenter;
    MakeButton(dialog, "PrivacyPolicy Button", "Privacy Policy", 150, Color(0.86f, 0.87f, 0.90f, 1.0f), ink);
    MakeButton(dialog, "Accept Button", "Accept", 62, Color(0.16f, 0.55f, 0.95f, 1.0f), Color::white);

    RectTransform* indicator = Child("Indicator", rootRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
    engine::Image* mark = Panel(indicator, Color(1.0f, 1.0f, 1.0f, 0.9f));
    mark->type = engine::ImageType::Filled;
    mark->fillMethod = engine::FillMethod::Radial360;
    // Three quarters of the circle are filled; the open quarter lets the player see the mark turn.
    mark->SetFillAmount(0.75f);
    mark->SetRaycastTarget(false);

    // Added after the children exist: were it awake earlier, FindParts would note the parts as
    // missing and not look again. EnsureAwake makes Awake run before the screen is handed out, so
    // a caller can show the dialog at once without a later Awake hiding it.
    ConsentDialog* screen = root->AddComponent<ConsentDialog>();
    engine::Runtime::Get().EnsureAwake(screen);
    return screen;
}

void ConsentDialog::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    FindParts();
    // Chosen once from the screen's shape at this moment; turning the device later does not change
    // it.
    if (scaler_) scaler_->referenceResolution = ReferenceResolutionFor(GetScreenFormat());
    HideDialog(0.0f);
    HideIndicator();
}

void ConsentDialog::FindParts() {
    if (found_) return;
    // Set before the search, so a part that a template lacks stays null and is not searched for on
    // every access. The accessors call this method too, so they work before Awake has run.
    found_ = true;
    engine::Transform* self = transform();
    auto group = [&](const char* path) -> engine::CanvasGroup* {
        engine::Transform* t = self->Find(path);
        return t ? t->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    };
    auto button = [&](const char* path) -> engine::Button* {
        engine::Transform* t = self->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    };
    scaler_.Reset(gameObject()->GetComponent<engine::CanvasScaler>());
    background_.Reset(group("Background"));
    dialog_.Reset(group("Dialog"));
    privacyButton_.Reset(button("Dialog/PrivacyPolicy Button"));
    acceptButton_.Reset(button("Dialog/Accept Button"));
    indicator_.Reset(self->Find("Indicator"));
}

engine::Button* ConsentDialog::PrivacyPolicyButton() {
    FindParts();
    return privacyButton_.get();
}
engine::Button* ConsentDialog::AcceptButton() {
    FindParts();
    return acceptButton_.get();
}
engine::CanvasGroup* ConsentDialog::Background() {
    FindParts();
    return background_.get();
}
engine::CanvasGroup* ConsentDialog::Dialog() {
    FindParts();
    return dialog_.get();
}
engine::Transform* ConsentDialog::Indicator() {
    FindParts();
    return indicator_.get();
}

// Moves the group's alpha from one value to the other, then runs finish. The start value is
// applied whatever the alpha was, so a fade that interrupts another begins at its own from and not
// at the current alpha.
void ConsentDialog::Fade(engine::CanvasGroup* group, float from, float to, float duration,
                         std::function<void()> finish, engine::RoutineHandle& handle) {
    // Two fades on one handle would both write the alpha, so the earlier one is stopped first.
    StopRoutine(handle);
    group->SetAlpha(from);
    // The routine can outlive the group, so the callbacks keep a Ref and test it at each use.
    engine::Ref<engine::CanvasGroup> target(group);
    auto end = [target, to, finish = std::move(finish)] {
        if (target) target->SetAlpha(to);
        if (finish) finish();
    };
    // Without a duration, or while the screen's object is inactive, the end state and finish are
    // applied inside this call and no routine starts. This also keeps a zero duration out of the
    // division below.
    if (duration <= 0.0f || !gameObject()->activeInHierarchy()) {
        end();
        return;
    }
    handle = TimedRoutines::DoOnEveryFrame(
        this, duration,
        [target, from, to, duration](float elapsed) {
            // Linear and clamped: from 0 to 1 over 0.5 seconds, 0.2 seconds give an alpha of 0.4,
            // and a late frame at 0.6 seconds gives 1 and not 1.2.
            if (target) target->SetAlpha(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        },
        end);
}

void ConsentDialog::ShowBackgrond(float duration) {
    engine::CanvasGroup* background = Background();
    if (!background) return;
    background->gameObject()->SetActive(true);
    Fade(background, 0.0f, 1.0f, duration, nullptr, backgroundFade_);
}

// With destroys set, the end of the fade destroys the whole screen and not just its background. At
// a duration of 0 that happens before this method returns, so a caller should be done with the
// screen by then.
void ConsentDialog::HideBackground(float duration, bool destroys) {
    engine::CanvasGroup* background = Background();
    engine::Ref<ConsentDialog> self(this);
    auto finish = [self, destroys] {
        if (!self) return;
        if (engine::CanvasGroup* bg = self->background_.get()) bg->gameObject()->SetActive(false);
        if (destroys) engine::Object::Destroy(self->gameObject());
    };
    // A template without a background still has to be taken down when destroys is set, so the
    // finish step runs on its own.
    if (!background) return finish();
    Fade(background, 1.0f, 0.0f, duration, finish, backgroundFade_);
}

void ConsentDialog::SetButtonsInteractable(bool on) {
    if (engine::Button* b = PrivacyPolicyButton()) b->SetInteractable(on);
    if (engine::Button* b = AcceptButton()) b->SetInteractable(on);
}

void ConsentDialog::ShowDialog(float duration) {
    engine::CanvasGroup* dialog = Dialog();
    if (!dialog) return;
    dialog->gameObject()->SetActive(true);
    // Taps are refused until the dialog is fully visible; the end of the fade turns the buttons
    // on. With a duration of 0 they are already on when this returns.
    SetButtonsInteractable(false);
    engine::Ref<ConsentDialog> self(this);
    Fade(dialog, 0.0f, 1.0f, duration, [self] {
        if (self) self->SetButtonsInteractable(true);
    }, dialogFade_);
}

void ConsentDialog::HideDialog(float duration) {
    engine::CanvasGroup* dialog = Dialog();
    if (!dialog) return;
    // Turned off before the fade, so a button can't be pressed while the dialog vanishes. The
    // object itself stays active until the fade ends, and ShowDialog activates it again.
    SetButtonsInteractable(false);
    engine::Ref<ConsentDialog> self(this);
    Fade(dialog, 1.0f, 0.0f, duration, [self] {
        if (self && self->dialog_) self->dialog_->gameObject()->SetActive(false);
    }, dialogFade_);
}

void ConsentDialog::ShowIndicator() {
    // A second call would otherwise leave two routines turning the same mark at double speed. One
    // step of 30 degrees every 0.1 seconds makes a full turn in 1.2 seconds, until HideIndicator
    // stops the routine.
    StopRoutine(spin_);
    engine::Transform* mark = Indicator();
    if (!mark) return;
    mark->gameObject()->SetActive(true);
    engine::Ref<engine::Transform> target(mark);
    // Clockwise as the player sees it: negative about the view axis.
    spin_ = TimedRoutines::DoRepeatedly(this, IndicatorStepSeconds, false, -1, [target](int) {
        if (target) target->Rotate(engine::Vector3(0, 0, 1), -IndicatorStepDegrees);
    });
}

void ConsentDialog::HideIndicator() {
    StopRoutine(spin_);
    if (engine::Transform* mark = Indicator()) mark->gameObject()->SetActive(false);
}

void ConsentDialog::BindPrivacyPolicyButton(std::function<void()> onClick) {
    engine::Button* button = PrivacyPolicyButton();
    if (!button) return;
    // Binding replaces the listener set here before, so one tap does not run an old callback as
    // well as the new one. An empty function just removes it, and an id of 0 means that nothing is
    // bound.
    if (privacyListener_) button->onClick.Remove(privacyListener_);
    privacyListener_ = onClick ? button->onClick.Add(std::move(onClick)) : 0;
}

void ConsentDialog::BindAcceptButton(std::function<void()> onClick) {
    engine::Button* button = AcceptButton();
    if (!button) return;
    // The consent manager may bind this button more than once, with a different follow-up each
    // time, so the earlier listener has to go first.
    if (acceptListener_) button->onClick.Remove(acceptListener_);
    acceptListener_ = onClick ? button->onClick.Add(std::move(onClick)) : 0;
}

}  // namespace Lumetta::Consent
