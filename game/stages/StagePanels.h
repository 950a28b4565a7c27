#pragma once
// The panels the stage code talks to, looked up without the switcher's error
// line: a scene without one of them (tests, tools, the headless runner's
// smaller scenes) simply has nothing to show.

#include "framework/panels/GamePanel.h"
#include "framework/panels/PanelSwitcher.h"

namespace StagePanels {

template <class T>
T* Find(PanelType type) {
    auto* switcher = Tavrin::PanelSwitcher::Instance();
    if (!switcher) return nullptr;
    const auto& panels = switcher->PanelDict();
    auto it = panels.find(type);
    return it == panels.end() ? nullptr : dynamic_cast<T*>(it->second.get());
}

inline GamePanel* Game() { return Find<GamePanel>(PanelType::Game); }

}  // namespace StagePanels
