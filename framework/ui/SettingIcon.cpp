/*
 * Turns taps into opening and closing the settings menu, with isShown deciding the direction.
 * Awake collects the buttons, a tap runs through OnClick to ChangeMode, and Show or Hide then
 * animates either the window or both button lists. Show and Hide do not write isShown themselves,
 * so ChangeMode is the call that keeps the flag and the menu in step.
 */
#include "framework/ui/SettingIcon.h"

#include "engine/core/GameObject.h"
#include "framework/core/PersistentEvent.h"

namespace Tavrin {

using engine::Vector2;
using engine::Vector3;

namespace {

void ListButtons(engine::Transform* parent, std::vector<engine::Ref<ButtonParts>>& out) {
    out.clear();
    if (!parent) return;
    // The true argument takes in inactive children as well.
    for (ButtonParts* button : parent->gameObject()->GetComponentsInChildren<ButtonParts>(true)) out.emplace_back(button);
}

}  // namespace

void SettingIcon::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("iconListParent", iconListParent);
    v("languageParent", languageParent);
    v("window", window);
}

void SettingIcon::Awake() {
    ImageParts::Awake();
    isShown = false;
    ListButtons(iconListParent.get(), iconList);
    ListButtons(languageParent.get(), iconList2);
}

void SettingIcon::OnActivate() {
    ImageParts::OnActivate();
    // Show opens the window instead of the buttons, so they need no hiding here.
    if (window) return;
    for (const auto& button : iconList)
        if (button) button->Hide();
}

void SettingIcon::OnPointerClick(engine::PointerEventData&) { OnClick(); }

void SettingIcon::ChangeMode() {
    isShown = !isShown;
    if (isShown) Show();
    else Hide();
}

void SettingIcon::Show() {
    Rotate(90.0f, kMoveDuration);
    if (ImageParts* w = window.get()) {
        w->Show();
        w->Activate();
        // Pops in two steps: from 0 to 1.1 in 0.25 s, then back to 1 in 0.1 s.
        w->ChangeScale(Vector3::zero, Vector3::one * 1.1f, kMoveDuration,
                       [w] { w->ChangeScale(Vector3::one * 1.1f, Vector3::one, 0.1f); });
        w->UpdateRaycastTarget(true);
        return;
    }
    for (size_t i = 0; i < iconList.size(); ++i) {
        if (ButtonParts* button = iconList[i].get()) {
            // Counts from i + 1, so the first button lands at -100 and the second at -200.
            button->MovePosition(Vector2(0.0f, -kIconSpacing * static_cast<float>(i + 1)), kMoveDuration);
            button->Show();
        }
    }
    for (size_t i = 0; i < iconList2.size(); ++i) {
        if (ButtonParts* button = iconList2[i].get()) {
            // Counts from i, so the first button lands at 0 and the second at -130.
            button->MovePosition(Vector2(0.0f, -kLanguageSpacing * static_cast<float>(i)), kMoveDuration);
            button->Show();
        }
    }
}

void SettingIcon::Hide() {
    Rotate(0.0f, kMoveDuration);
    if (ImageParts* w = window.get()) {
        // The window is hidden in the last completion, so that both scale steps can still be seen.
        w->ChangeScale(Vector3::one, Vector3::one * 1.1f, 0.1f,
                       [w] { w->ChangeScale(Vector3::one * 1.1f, Vector3::zero, 0.2f, [w] { w->Hide(); }); });
        return;
    }
    // The buttons fold back under the icon, then disappear.
    for (auto* list : {&iconList, &iconList2})
        for (const auto& entry : *list)
            if (ButtonParts* button = entry.get()) button->MovePosition(Vector2::zero, kMoveDuration, [button] { button->Hide(); });
}

}  // namespace Tavrin
