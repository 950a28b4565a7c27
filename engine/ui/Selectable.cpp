/*
 * Keeps the interactable, pressed and hovered flags of a control and turns them into one tint.
 * Pointer handlers and the enable calls change the flags, then call ShowState; Button adds the
 * click.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

namespace engine {

Selectable::Selectable() { SetFrameHooks(0); }

void Selectable::Awake() {
    if (!target_) target_.Reset(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    UISystem::Get();
    ShowState();
}

void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    ShowState();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Only the press is dropped; hovered_ stays, so switching back on under the pointer shows the
    // highlight.
    if (!on) pressed_ = false;
    ShowState();
}

bool Selectable::IsInteractable() const { return interactable_ && UISystem::GroupsAllowInteraction(gameObject()); }

void Selectable::ShowState() {
    Graphic* g = target_.get();
    if (!g) return;
    // The first match wins: disabled, then pressed, then hovered.
    if (!IsInteractable()) g->SetTint(disabledColor);
    else if (pressed_) g->SetTint(pressedColor);
    else if (hovered_) g->SetTint(highlightedColor);
    else g->SetTint(normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ShowState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    // No interactable check here: a control switched off during a press must still lose its
    // pressed state.
    pressed_ = false;
    ShowState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ShowState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ShowState();
}

void Selectable::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("interactable", interactable_);
    v("targetGraphic", target_);
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
}

void Button::OnPointerClick(PointerEventData&) {
    // Checked at the click itself, as the control or a group above may have been switched off
    // since the press.
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
