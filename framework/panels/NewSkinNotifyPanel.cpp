/*
 * Opens the notice together with its panel, using the assigned dialog or else one found among the
 * children.
 */
#include "framework/panels/NewSkinNotifyPanel.h"

namespace Tavrin::Skin {

void NewSkinNotifyPanel::Fields(engine::FieldVisitor& v) {
    Panel::Fields(v);
    v("dialog", dialog);
}

void NewSkinNotifyPanel::Awake() {
    Panel::Awake();
    // The search includes inactive children, so a notice that starts switched off is found.
    if (!dialog) dialog.Reset(GetComponentInChildren<NewSkinNotifyDialog>(true));
}

void NewSkinNotifyPanel::Activate() {
    Panel::Activate();
    if (NewSkinNotifyDialog* notice = dialog.get()) notice->Show();
}

}  // namespace Tavrin::Skin
