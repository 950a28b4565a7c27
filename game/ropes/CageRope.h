#pragma once
// Layout marker: a rope that belongs to a cage. It has no behaviour.

#include "engine/core/Component.h"

class CageRope : public engine::Behaviour {
public:
    CageRope() { SetFrameHooks(0); }
};
