/*
 * Maps each panel type to one live panel and passes show, hide and switch requests to it. Awake
 * fills the map, and every request then checks HasPanel first, which does the error logging for
 * all of them.
 */
#include "framework/panels/PanelSwitcher.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace Tavrin {

void PanelSwitcher::Awake() {
    SingletonComponent::Awake();
    std::vector<Panel*> panels = GetComponentsInChildren<Panel>(true);
    // Sorting fixes the order in which panels are switched on. Among panels of equal type the
    // stable sort keeps the found order, and the last one takes the map entry.
    std::stable_sort(panels.begin(), panels.end(),
                     [](const Panel* a, const Panel* b) { return a->MyPanelType() < b->MyPanelType(); });
    for (Panel* panel : panels) {
        engine::Ref<Panel> alive(panel);
        if (!panel->gameObject()->activeSelf()) panel->gameObject()->SetActive(true);
        // The reference is tested after SetActive, so a panel that is gone by then isn't
        // registered.
        if (alive) panelDict[panel->MyPanelType()] = alive;
    }
}

Panel* PanelSwitcher::Registered(PanelType key) const {
    auto it = panelDict.find(key);
    // An entry whose panel no longer exists gives null too, just like a missing key.
    return it == panelDict.end() ? nullptr : it->second.get();
}

bool PanelSwitcher::HasPanel(PanelType key) const {
    if (Registered(key)) return true;
    engine::Log::Error("error. panel switcher hasn't " + engine::EnumName(key) + " panel.");
    return false;
}

Panel* PanelSwitcher::GetPanel(PanelType panelType) const {
    return HasPanel(panelType) ? Registered(panelType) : nullptr;
}

void PanelSwitcher::AddParts(PanelType panelType, UIParts* parts) {
    if (HasPanel(panelType)) Registered(panelType)->AddParts(parts);
}

void PanelSwitcher::ShowEvent(PanelType panelType) {
    if (HasPanel(panelType)) Registered(panelType)->Activate();
}

void PanelSwitcher::HideEvent(PanelType panelType) {
    if (HasPanel(panelType)) Registered(panelType)->Deactivate();
}

void PanelSwitcher::SwitchEvent(PanelType toEventType) {
    // Checking before anything is hidden leaves the current screen up when the target type has no
    // panel.
    if (!HasPanel(toEventType)) return;
    std::vector<Panel*> shown;
    for (const auto& [type, panel] : panelDict)
        if (panel && panel->IsActive()) shown.push_back(panel.get());
    // A target that is already shown is closed and opened again, so its Activate runs afresh.
    for (Panel* panel : shown) panel->Deactivate();
    ShowEvent(toEventType);
}

}  // namespace Tavrin
