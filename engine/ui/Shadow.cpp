/*
 * Holds the settings and copy offsets that UISystem::Submit reads to draw shadows and outlines.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"

namespace engine {

Shadow::Shadow() {
    SetFrameHooks(0);
    // Submit finds effects by this kind; Outline gets it through this constructor.
    MarkKind(ComponentKind::Shadow);
}

void Shadow::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("effectColor", effectColor);
    v("effectDistance", effectDistance);
    v("useGraphicAlpha", useGraphicAlpha);
}

Vector2 Outline::CopyOffset(int index) const {
    const float x = effectDistance.x, y = effectDistance.y;
    // With (2, -2) the copies land at (2, -2), (2, 2), (-2, -2) and (-2, 2).
    switch (index) {
        case 0: return {x, y};
        case 1: return {x, -y};
        case 2: return {-x, y};
        default: return {-x, -y};
    }
}

}  // namespace engine
