/*
 * Switches rope cutting on or off and hides overlay canvases while a room is shown. Cover records
 * just the canvases it turned off itself, so Uncover doesn't light up one that was already off.
 */
#include "game/economy/RoomCutState.h"

#include "engine/core/GameObject.h"
#include "game/ropes/FixCutter.h"

void RoomCutState::Update(engine::Behaviour* cutter, bool cut) {
    if (auto* fix = dynamic_cast<FixCutter*>(cutter)) {
        fix->UpdateCutState(cut);
        return;
    }
    if (cutter) cutter->SetEnabled(cut);
}

void RoomCutState::Cover(const engine::Component& own) {
    engine::Canvas* mine = own.GetComponentInParent<engine::Canvas>();
    // A nested canvas is traded for its root, because the loop below compares and hides root
    // canvases.
    if (mine) mine = mine->rootCanvas();
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>()) {
        if (canvas == mine || !canvas->enabled() || !canvas->isRootCanvas()) continue;
        // A camera canvas with no camera set is drawn as an overlay, so it counts as one.
        const bool overlay = canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay ||
                             (canvas->renderMode == engine::RenderMode::ScreenSpaceCamera && !canvas->worldCamera);
        if (!overlay || canvas->sortingOrder >= kCoverBelowOrder) continue;
        canvas->SetEnabled(false);
        covered.emplace_back(canvas);
    }
}

void RoomCutState::Uncover() {
    for (const auto& canvas : covered)
        if (canvas) canvas->SetEnabled(true);
    covered.clear();
}
