#pragma once
// A block-coloured pillar with a centre stripe: material slot 0 takes the
// block colour, slot 1 the pillar-centre colour.

#include "engine/core/Component.h"

class Pillar : public engine::Behaviour {
public:
    Pillar() { SetFrameHooks(0); }

    void Start() override { Init(); }
    void Init();
};
