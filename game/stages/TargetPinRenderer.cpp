/*
 * Forwards the invisible event to the stored callback, unless ignored or not set.
 */
#include "game/stages/TargetPinRenderer.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TargetPinRenderer)

void TargetPinRenderer::OnBecameInvisible() {
    if (isIgnore || !onBecameInvisibleAciton) return;
    onBecameInvisibleAciton();
}
