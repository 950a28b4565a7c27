/*
 * Fades the row in and out through the canvas group's alpha, without switching the object off.
 * Each Show also has keyList show its keys again.
 */
#include "game/skins/ChestKeyUI.h"

#include "engine/core/GameObject.h"

void ChestKeyUI::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("keyList", keyList);
}

void ChestKeyUI::Prepare() {
    canvasGroup.Reset(GetComponent<engine::CanvasGroup>());
    if (keyList) keyList->Prepare();
}

void ChestKeyUI::Show() {
    // Looked up here too, so Show works even when Prepare has not run.
    if (!canvasGroup) canvasGroup.Reset(GetComponent<engine::CanvasGroup>());
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    if (keyList) keyList->ShowKeys();
}

void ChestKeyUI::Hide() {
    if (!canvasGroup) canvasGroup.Reset(GetComponent<engine::CanvasGroup>());
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
}
