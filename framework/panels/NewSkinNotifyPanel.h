#pragma once
// The screen of the new-skin notice; showing it shows the notice.

#include "engine/core/Ref.h"
#include "framework/panels/Panel.h"
#include "framework/shop/NewSkinNotifyDialog.h"

namespace Tavrin::Skin {

class NewSkinNotifyPanel : public Panel {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Finds the notice below it.
    void Awake() override;
    void Activate() override;

    engine::Ref<NewSkinNotifyDialog> dialog;
};

}  // namespace Tavrin::Skin
