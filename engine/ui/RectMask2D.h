#pragma once
// Clips the graphics below it to its rectangle (as seen on screen), for
// drawing and for pointer rays alike.

#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Behaviour {
public:
    RectMask2D() {
        SetFrameHooks(0);
        MarkKind(ComponentKind::RectMask2D);
    }
};

}  // namespace engine
