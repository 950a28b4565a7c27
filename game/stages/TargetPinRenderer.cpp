/*
 * Forwards the invisible event to the stored callback unless it is muted or unset.
 */
#include "game/stages/TargetPinRenderer.h"

void TargetPinRenderer::OnBecameInvisible() {
    if (isIgnore || !onBecameInvisibleAciton) return;
    onBecameInvisibleAciton();
}
