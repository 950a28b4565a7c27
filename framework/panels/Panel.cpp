/*
 * Shows and hides a group of UI parts and an optional background as one screen, and forwards
 * button requests to the switcher by panel type. Awake collects the parts that the later calls
 * work on.
 */
#include "framework/panels/Panel.h"

#include "engine/core/GameObject.h"
#include "framework/core/PersistentEvent.h"
#include "framework/panels/PanelSwitcher.h"

namespace Tavrin {

void Panel::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("panelType", panelType);
}

void Panel::Awake() {
    background.Reset(GetComponent<engine::Image>());
    // Emptying the list first keeps a repeated Awake from listing parts twice.
    partsList.clear();
    for (UIParts* part : GetComponentsInChildren<UIParts>(false)) partsList.emplace_back(part);
}

void Panel::Start() { Deactivate(); }

void Panel::Activate() {
    if (background) background->SetEnabled(true);
    isActive = true;
    for (const auto& part : partsList)
        if (part) part->Activate();
}

void Panel::Deactivate() {
    if (background) background->SetEnabled(false);
    isActive = false;
    // The active parts are gathered before any is hidden, so the loop that hides them doesn't
    // depend on partsList staying unchanged.
    std::vector<UIParts*> shown;
    for (const auto& part : partsList)
        if (part && part->IsActive()) shown.push_back(part.get());
    for (UIParts* part : shown) part->Deactivate();
}

void Panel::AddParts(UIParts* newParts) {
    if (!newParts) return;
    // The new part keeps its current visibility until the panel is next shown or hidden.
    partsList.emplace_back(newParts);
    newParts->SetParent(transform());
}

void Panel::Show() {
    // The switcher looks the panel up by type, so the panel registered under panelType is the one
    // shown. Without a switcher nothing happens.
    if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->ShowEvent(panelType);
}

void Panel::Hide() {
    if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->HideEvent(panelType);
}

void Panel::Switch() {
    if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->SwitchEvent(panelType);
}

}  // namespace Tavrin
