#pragma once
// Marks an object of the garage's model display; it has no behaviour.

#include "engine/core/Component.h"

class SkinSelection : public engine::Behaviour {
public:
    SkinSelection() { SetFrameHooks(0); }
};
