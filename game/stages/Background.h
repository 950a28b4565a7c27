#pragma once
// The backdrop behind every stage; its renderer takes the background material
// of the colour type of the stage being built.

#include "engine/core/Component.h"

class Background : public engine::Behaviour {
public:
    Background() { SetFrameHooks(0); }

    void Init();
};
