#pragma once
// Marks an object of the garage's model display; it has no behaviour.

#include "engine/core/Component.h"

class SkinReplica : public engine::Behaviour {
public:
    SkinReplica() { SetFrameHooks(0); }
};
