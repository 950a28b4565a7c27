#pragma once
// A tappable icon that gives a light buzz when tapped.

#include "engine/ui/EventHandlers.h"
#include "framework/ui/ImageParts.h"

namespace Tavrin {

class IconParts : public ImageParts, public engine::IPointerClickHandler {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    virtual void OnTap();
    virtual void OnClick();

    bool vibrateOnTap = true;
};

}  // namespace Tavrin
