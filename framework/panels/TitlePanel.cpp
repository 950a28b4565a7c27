/*
 * Ties the cross-promotion spot and a window image to the title screen's opening and closing. The
 * base panel's step runs first in each method, and the adjustments here follow it.
 */
#include "framework/panels/TitlePanel.h"

#include "framework/core/GameProgress.h"

namespace Tavrin {

void TitlePanel::Fields(engine::FieldVisitor& v) {
    Panel::Fields(v);
    v("crossPromotion", crossPromotion);
    v("window", window);
}

void TitlePanel::Start() {
    // The base Start calls the virtual Deactivate, so this class's version can hide the spot; Play
    // must therefore come after it.
    Panel::Start();
    currentLevel = GameProgress::CurrentLevel();
    if (Lumetta::CrossPromotionAdPlayer* spot = crossPromotion.get()) {
        if (ShowsCrossPromotion()) spot->Play();
        else spot->Hide();
    }
}

void TitlePanel::Activate() {
    Panel::Activate();
    if (ShowsCrossPromotion())
        if (Lumetta::CrossPromotionAdPlayer* spot = crossPromotion.get())
            if (!spot->HasFailed()) spot->Show();
    // Done after the base call, which would otherwise show the window again if it is among the
    // parts. Its raycast target is turned off too.
    if (ImageParts* w = window.get()) {
        w->Hide();
        w->Deactivate();
        w->UpdateRaycastTarget(false);
    }
}

void TitlePanel::Deactivate() {
    Panel::Deactivate();
    if (ShowsCrossPromotion())
        if (Lumetta::CrossPromotionAdPlayer* spot = crossPromotion.get()) spot->Hide();
}

}  // namespace Tavrin
