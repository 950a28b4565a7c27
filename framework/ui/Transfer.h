#pragma once
// A tappable image that turns a tap into a step of the game flow.

#include "engine/ui/EventHandlers.h"
#include "framework/ui/ImageParts.h"

namespace Tavrin {

class Transfer : public ImageParts, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& e) override;
    virtual void OnTap();
    virtual void OnClick() {}
    // Marks the part active and makes its image catch touches.
    void OnActivate() override;
};

}  // namespace Tavrin
