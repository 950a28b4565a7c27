#pragma once
// Marks the screen canvas, so the framework finds it by type (the fade image
// is parented to it).

#include "engine/core/Component.h"

class TavrinCanvas : public engine::Behaviour {
public:
    TavrinCanvas() { SetFrameHooks(0); }
};
