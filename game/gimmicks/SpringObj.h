#pragma once
// The frame of a spring: it takes the stage colours for the stand and coil.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class SpringObj : public engine::Behaviour {
public:
    SpringObj() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    // Designer-set.
    std::vector<engine::Ref<engine::Renderer>> standList;
    engine::Ref<engine::Renderer> springRenderer;
};
