#pragma once
// Layout marker for a thrown hook. It has no behaviour.

#include "engine/core/Component.h"

class Throwhook : public engine::Behaviour {
public:
    Throwhook() { SetFrameHooks(0); }
};
