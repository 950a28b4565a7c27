/*
 * Shows and hides the overlay's buttons and icon on top of what the base panel does with its
 * parts. Unset references are skipped throughout.
 */
#include "framework/panels/GamePanel.h"

using Tavrin::UIParts;

namespace {

void ShowOrHide(UIParts* part, bool isShow) {
    if (!part) return;
    if (isShow) part->Activate();
    else if (part->IsActive()) part->Deactivate();
}

}  // namespace

void GamePanel::Fields(engine::FieldVisitor& v) {
    Panel::Fields(v);
    v("retryButton", retryButton);
    v("skipButton", skipButton);
    v("levelText", levelText);
    v("retryIcon", retryIcon);
    v("skinButton", skinButton);
}

void GamePanel::Activate() {
    // The base call shows its listed parts, so the two buttons must be hidden after it, not
    // before.
    Panel::Activate();
    if (retryButton) retryButton->Deactivate();
    if (skipButton) skipButton->Deactivate();
}

void GamePanel::UpdateRetryButtonState(bool isShow) { ShowOrHide(retryButton.get(), isShow); }

void GamePanel::UpdateSkipButton(bool isShow) { ShowOrHide(skipButton.get(), isShow); }

void GamePanel::OnRetryed(int32_t retryCount) {
    // A count of 1 leaves the skip button as it is; from 2 on it is shown.
    if (retryCount > 1 && skipButton) skipButton->Activate();
    if (retryButton) retryButton->Deactivate();
}

void GamePanel::EraseUnnecessaryUI() {
    // This isn't remembered: a later Activate shows these again if they are among the panel's
    // parts.
    if (retryIcon) retryIcon->Deactivate();
    if (skinButton) skinButton->Deactivate();
}
