#pragma once
// One screen: the UI parts below it that it shows and hides together, and an
// optional background image on its own object. Panels register with the
// PanelSwitcher above them and hide themselves before the game manager's
// first frame, which then shows the ones it wants.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/panels/PanelType.h"
#include "framework/ui/UIParts.h"

namespace Tavrin {

class Panel : public engine::Behaviour {
public:
    // Panels hide themselves in Start, before the game manager's Start shows some.
    static constexpr int kExecutionOrder = -100;
    int ExecutionOrder() const override { return kExecutionOrder; }

    Panel() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    // Finds the background and the UI parts below that are active now.
    void Awake() override;
    // Hides the panel (through the virtual Deactivate).
    void Start() override;

    virtual void Activate();
    virtual void Deactivate();

    void AddParts(UIParts* newParts);
    // For buttons bound in the scene.
    void Show();
    void Hide();
    void Switch();

    PanelType MyPanelType() const { return panelType; }
    bool IsActive() const { return isActive; }
    const std::vector<engine::Ref<UIParts>>& PartsList() const { return partsList; }
    engine::Image* Background() const { return background.get(); }

    PanelType panelType = PanelType::Title;

protected:
    void SetIsActive(bool active) { isActive = active; }

    std::vector<engine::Ref<UIParts>> partsList;
    bool isActive = false;
    engine::Ref<engine::Image> background;
};

}  // namespace Tavrin
