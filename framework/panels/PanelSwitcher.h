#pragma once
// The one way screens change: registers the panels below it by type at
// creation, and shows, hides or switches to a panel by type. An operation on
// a type without a panel logs one error line and does nothing else.

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "framework/core/SingletonComponent.h"
#include "framework/panels/Panel.h"
#include "framework/panels/PanelType.h"
#include "framework/ui/UIParts.h"

namespace Tavrin {

class PanelSwitcher : public SingletonComponent<PanelSwitcher> {
public:
    PanelSwitcher() { SetFrameHooks(0); }

    void Awake() override;

    bool HasPanel(PanelType key) const;
    Panel* GetPanel(PanelType panelType) const;
    // A registered panel of another class is an error, and the answer is null.
    template <class T>
    T* GetPanel(PanelType panelType) const {
        Panel* panel = GetPanel(panelType);
        if (!panel) return nullptr;
        T* typed = dynamic_cast<T*>(panel);
        if (!typed)
            engine::Log::Error("error. " + engine::EnumName(panelType) + " panel is not a " + engine::ShortTypeName<T>());
        return typed;
    }
    void AddParts(PanelType panelType, UIParts* parts);
    void ShowEvent(PanelType panelType);
    void HideEvent(PanelType panelType);
    // Hides every shown panel (the target included), then shows the target.
    void SwitchEvent(PanelType toEventType);

    const std::map<PanelType, engine::Ref<Panel>>& PanelDict() const { return panelDict; }

private:
    Panel* Registered(PanelType key) const;

    std::map<PanelType, engine::Ref<Panel>> panelDict;
};

}  // namespace Tavrin
