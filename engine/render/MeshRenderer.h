#pragma once
// Draws the mesh of the MeshFilter on the same object, one material per
// sub-mesh.

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    bool ComputeWorldBounds(Bounds& out) override;
    void Submit(FrameData& frame, const RenderView& view) override;

private:
    Ref<MeshFilter> filter_;
    MeshFilter* Filter();
};

}  // namespace engine
