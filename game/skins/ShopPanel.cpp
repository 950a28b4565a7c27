/*
 * Opens and closes the shop in steps that undo each other: the garage is shown or hidden, cutting
 * goes off or on, and overlay canvases are disabled or restored. The covered list holds just the
 * canvases this panel switched off, so closing does not enable one that was already off.
 */
#include "game/skins/ShopPanel.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/core/GameManager.h"
#include "framework/core/PersistentEvent.h"

namespace Tavrin::Skin {

void ShopPanel::Fields(engine::FieldVisitor& v) {
    Panel::Fields(v);
    v("fixCutter", fixCutter);
    v("garage", garage);
    v("cuttingLine", cuttingLine);
}

void ShopPanel::Awake() {
    Panel::Awake();
    Garage* g = garage.get();
    if (!g) return;
    // Climbs from each part towards the root and drops the part if the garage is met on the way,
    // the garage itself included. Empty references stay in the list.
    std::erase_if(partsList, [g](const engine::Ref<UIParts>& part) {
        for (engine::Transform* t = part ? part->transform() : nullptr; t; t = t->parent())
            if (t == g->transform()) return true;
        return false;
    });
}

void ShopPanel::Activate() {
    if (Garage* g = garage.get()) g->Show();
    SetIsActive(true);
    UpdateCutState(false);
    CoverOverlays();
}

void ShopPanel::Deactivate() {
    if (Garage* g = garage.get()) g->Hide();
    Panel::Deactivate();
    UpdateCutState(true);
    UncoverOverlays();
}

void ShopPanel::OnTapClose() {
    if (GameManager* game = GameManager::Instance()) game->LoadScene();
}

void ShopPanel::CoverOverlays() {
    engine::Canvas* own = GetComponentInParent<engine::Canvas>();
    // The loop below handles root canvases only, so the shop's own canvas must be compared as a
    // root too; otherwise the shop could switch itself off.
    if (own) own = own->rootCanvas();
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>()) {
        if (canvas == own || !canvas->enabled() || !canvas->isRootCanvas()) continue;
        // A camera-space canvas with no camera counts as an overlay as well.
        const bool overlay = canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay ||
                             (canvas->renderMode == engine::RenderMode::ScreenSpaceCamera && !canvas->worldCamera);
        // The limit itself is not covered: order 899 is switched off, 900 stays.
        if (!overlay || canvas->sortingOrder >= kCoverBelowOrder) continue;
        canvas->SetEnabled(false);
        covered.emplace_back(canvas);
    }
}

void ShopPanel::UncoverOverlays() {
    // A canvas can be destroyed while the shop is open, so each reference is checked first.
    for (const auto& canvas : covered)
        if (canvas) canvas->SetEnabled(true);
    covered.clear();
}

void ShopPanel::UpdateCutState(bool cut) {
    if (Handler() && Handler()(fixCutter.get(), cut)) return;
    if (engine::Behaviour* cutter = fixCutter.get()) cutter->SetEnabled(cut);
    if (UIParts* line = cuttingLine.get()) line->gameObject()->SetActive(cut);
}

}  // namespace Tavrin::Skin
