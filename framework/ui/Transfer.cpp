/*
 * Passes a tap from OnPointerClick through OnTap to OnClick, each of them overridable.
 */
#include "framework/ui/Transfer.h"

namespace Tavrin {

void Transfer::OnPointerClick(engine::PointerEventData&) { OnTap(); }

void Transfer::OnTap() { OnClick(); }

void Transfer::OnActivate() {
    ImageParts::OnActivate();
    UpdateRaycastTarget(true);
}

}  // namespace Tavrin
