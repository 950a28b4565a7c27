/*
 * Sends a pointer click through the overridable OnTap and OnClick to a light vibration, skipped
 * when vibrateOnTap is off or there is no vibration instance.
 */
#include "framework/ui/IconParts.h"

#include "feedback/TavrinVibration.h"

namespace Tavrin {

void IconParts::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("vibrateOnTap", vibrateOnTap);
}

void IconParts::OnPointerClick(engine::PointerEventData&) { OnTap(); }

void IconParts::OnTap() { OnClick(); }

void IconParts::OnClick() {
    if (!vibrateOnTap) return;
    if (TavrinVibration* vibration = TavrinVibration::Instance()) vibration->LightVibrate();
}

}  // namespace Tavrin
