/*
 * Plays a looping tutorial hint built from child pieces. Awake resolves the pieces, OnActivate
 * starts the Play routine, and Play alternates two looks through ShowStep before it fades the
 * pieces and deactivates the viewer. The handle cor ties these together: activation replaces it,
 * deactivation stops and clears it, and Play clears it on reaching its own end.
 */
#include "game/stages/TapAndHoldOperationViewer.h"

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void TapAndHoldOperationViewer::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("repeatCount", repeatCount);
    v("tapFinger", tapFinger);
    v("releaseFinger", releaseFinger);
}

template <class T>
T* TapAndHoldOperationViewer::FindPiece(const char* name) const {
    for (T* piece : GetComponentsInChildren<T>(true))
        if (piece->gameObject()->name() == std::string_view(name)) return piece;
    return nullptr;
}

void TapAndHoldOperationViewer::Awake() {
    finger.Reset(FindPiece<Tavrin::ImageParts>("Finger"));
    tapArea.Reset(FindPiece<Tavrin::ImageParts>("Circle"));
    messageList.clear();
    // The order matters: ShowStep takes entry 0 as the tap text and later entries as release text.
    for (const char* name : {"TapAndHoldText", "ReleaseText"})
        if (Tavrin::TextParts* text = FindPiece<Tavrin::TextParts>(name)) messageList.emplace_back(text);
    UIParts::Awake();
}

bool TapAndHoldOperationViewer::CanActivate() { return static_cast<bool>(finger); }

void TapAndHoldOperationViewer::OnActivate() {
    UIParts::OnActivate();
    StopRoutine(cor);
    cor = StartRoutine(Play());
}

void TapAndHoldOperationViewer::OnDeactivate() {
    StopRoutine(cor);
    cor = {};
    UIParts::OnDeactivate();
}

bool TapAndHoldOperationViewer::IsPlaying() const { return cor && engine::RoutineScheduler::IsRunning(cor); }

void TapAndHoldOperationViewer::ShowStep(bool tap) {
    showsTap = tap;
    if (Tavrin::ImageParts* hand = finger.get()) {
        // White also restores the alpha that the fade of an earlier run left at 0.
        hand->ChangeColor(engine::Color::white);
        hand->ChangeImage(tap ? tapFinger.get() : releaseFinger.get());
    }
    const engine::Color lit = engine::Color::white;
    const engine::Color dim(1.0f, 1.0f, 1.0f, kDimAlpha);
    for (size_t i = 0; i < messageList.size(); ++i)
        if (Tavrin::TextParts* text = messageList[i].get()) text->ChangeTextColor((i == 0) == tap ? lit : dim);
}

engine::Routine TapAndHoldOperationViewer::Play() {
    if (Tavrin::ImageParts* area = tapArea.get()) area->Hide();
    // With the default 100 repeats the loop lasts 100 * 2 * 1.5 = 300 s; a count of 0 or less goes
    // straight to the fade.
    for (int32_t i = 0; i < repeatCount; ++i) {
        ShowStep(true);
        co_await engine::Seconds{kSwitchSeconds};
        ShowStep(false);
        co_await engine::Seconds{kSwitchSeconds};
    }
    const engine::Color gone(1.0f, 1.0f, 1.0f, 0.0f);
    if (Tavrin::ImageParts* hand = finger.get()) hand->ChangeColor(gone, kFadeSeconds);
    for (const auto& ref : messageList)
        if (Tavrin::TextParts* text = ref.get()) text->ChangeTextColor(gone, kFadeSeconds);
    co_await engine::Seconds{kFadeSeconds};
    // Cleared before Deactivate so that OnDeactivate, if reached from there, does not stop the
    // routine that is still running this line.
    cor = {};
    Deactivate();
}
