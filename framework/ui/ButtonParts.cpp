/*
 * Turns a pointer click into the onClick event, at once or after a short scale animation on
 * buttonImage. OnTap plays the sound, picks the path and, for one-shot buttons, turns off the
 * raycast target. Show and Hide also reach buttonImage and the canvas group.
 */
#include "framework/ui/ButtonParts.h"
#include "feedback/ThisSoundManager.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace Tavrin {

using engine::Vector3;

void ButtonParts::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("buttonImage", buttonImage);
    v("isOnlyOnce", isOnlyOnce);
    v("useAniamtion", useAniamtion);
    v("onClick", onClick);
}

void ButtonParts::Awake() {
    ImageParts::Awake();
    canvasGroup.Reset(GetComponentInChildren<engine::CanvasGroup>(true));
}

void ButtonParts::OnPointerClick(engine::PointerEventData&) { OnTap(); }

void ButtonParts::OnTap() {
    if (ThisSoundManager::HasSoundDevice()) ThisSoundManager::Instance()->PlayFeel(AudioClipType::Tap, 0.7f);
    if (useAniamtion) PlayAnimation();
    else OnClick();
    // Does not wait for the animation, so a one-shot button takes no second tap while its image is
    // still growing.
    if (isOnlyOnce) Ignore();
}

void ButtonParts::PlayAnimation() {
    ImageParts* target = buttonImage.get();
    // With no active image to animate, the click is raised at once and the tap is not lost.
    if (!target || !target->gameObject()->activeInHierarchy()) {
        OnClick();
        return;
    }
    target->ChangeScale(Vector3::one, Vector3(1.15f, 1.15f, 1.15f), 0.125f, [this] { OnClick(); });
}

void ButtonParts::OnClick() { onClick.Invoke(); }

void ButtonParts::Ignore() { UpdateRaycastTarget(false); }

void ButtonParts::Enable() { UpdateRaycastTarget(true); }

void ButtonParts::Show() {
    ImageParts::Show();
    // buttonImage may be this very button, and Show is virtual, so without the check it would call
    // itself without end.
    if (buttonImage && buttonImage.get() != this) buttonImage->Show();
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
}

void ButtonParts::Hide() {
    ImageParts::Hide();
    if (buttonImage && buttonImage.get() != this) buttonImage->Hide();
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
}

void ButtonParts::ChangeColor(const engine::Color& color) {
    // The qualified call skips virtual dispatch; if buttonImage is this button, a plain call would
    // come straight back here.
    if (buttonImage) buttonImage->ImageParts::ChangeColor(color);
}

}  // namespace Tavrin
