#pragma once
// The settings menu's icon: a tap opens or closes the menu. Without a window
// the buttons below iconListParent fan out downwards, 100 units apart (those
// below languageParent 130 apart); with one, the window pops up instead.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"

namespace Tavrin {

class SettingIcon : public ImageParts, public engine::IPointerClickHandler {
public:
    static constexpr float kMoveDuration = 0.25f;
    static constexpr float kIconSpacing = 100.0f;
    static constexpr float kLanguageSpacing = 130.0f;

    void Fields(engine::FieldVisitor& v) override;
    // Lists the buttons below the two parents.
    void Awake() override;
    void OnActivate() override;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnClick() { ChangeMode(); }
    void ChangeMode();
    // Open and close the menu.
    void Show() override;
    void Hide() override;

    bool IsShown() const { return isShown; }
    const std::vector<engine::Ref<ButtonParts>>& IconList() const { return iconList; }

    engine::Ref<engine::Transform> iconListParent;
    engine::Ref<engine::Transform> languageParent;
    engine::Ref<ImageParts> window;

private:
    std::vector<engine::Ref<ButtonParts>> iconList;
    std::vector<engine::Ref<ButtonParts>> iconList2;
    bool isShown = false;
};

}  // namespace Tavrin
