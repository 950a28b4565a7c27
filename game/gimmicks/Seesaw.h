#pragma once
// Layout marker for a plank on a hinge to the world; the physics does the rest.

#include "engine/core/Component.h"

class Seesaw : public engine::Behaviour {
public:
    Seesaw() { SetFrameHooks(0); }
};
