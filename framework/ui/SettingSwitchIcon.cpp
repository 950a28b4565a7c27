/*
 * Keeps the live setting, the stored value and the icon of one switch in step. Activation goes
 * from the store to the setting to the icon; a tap inverts the live setting, then updates the
 * store and the icon.
 */
#include "framework/ui/SettingSwitchIcon.h"

#include "services/app/EncryptedPrefs.h"

namespace Tavrin {

using Lumetta::IOUtility::EncryptedPrefs;

void SettingSwitchIcon::Fields(engine::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("enableState", enableState);
    v("disableState", disableState);
    v("activeColor", activeColor);
    v("deactiveColor", deactiveColor);
}

void SettingSwitchIcon::OnActivate() {
    ButtonParts::OnActivate();
    const bool enabled = EncryptedPrefs::LoadEncryptedBool(Key(), true);
    Apply(enabled);
    ShowState(enabled);
}

void SettingSwitchIcon::OnClick() {
    const bool enabled = !Current();
    Apply(enabled);
    EncryptedPrefs::SaveEncryptedBool(Key(), enabled);
    ShowState(enabled);
    // Comes last, so onClick listeners find the new state already applied and saved.
    ButtonParts::OnClick();
}

void SettingSwitchIcon::ShowState(bool enabled) {
    if (ImageParts* target = buttonImage.get()) target->ChangeImage(enabled ? enableState.get() : disableState.get());
    ChangeColor(enabled ? activeColor : deactiveColor);
}

}  // namespace Tavrin
