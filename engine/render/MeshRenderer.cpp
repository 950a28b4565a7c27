/*
 * Turns the mesh of the neighbouring MeshFilter into draw calls, one for each sub-mesh that has
 * triangles.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderFrame.h"

namespace engine {

MeshFilter* MeshRenderer::Filter() {
    MeshFilter* f = filter_.get();
    // The cached filter is looked up again when it is gone or now belongs to another object.
    if (!f || f->gameObject() != gameObject()) {
        f = GetComponent<MeshFilter>();
        filter_.Reset(f);
    }
    return f;
}

bool MeshRenderer::ComputeWorldBounds(Bounds& out) {
    MeshFilter* f = Filter();
    const Mesh* m = f ? f->sharedMesh() : nullptr;
    if (!m || m->vertexCount() == 0) return false;
    out = m->bounds().Transformed(transform()->localToWorldMatrix());
    return true;
}

void MeshRenderer::Submit(FrameData& frame, const RenderView& view) {
    MeshFilter* f = Filter();
    const Mesh* m = f ? f->sharedMesh() : nullptr;
    if (!m) return;
    const Matrix4x4& model = transform()->localToWorldMatrix();
    // One world-space centre, taken from the whole mesh, serves all its sub-mesh draws.
    const Vector3 center = model.MultiplyPoint3x4(m->bounds().center);
    for (int sub = 0; sub < m->subMeshCount(); ++sub) {
        // Skipping leaves the numbering alone, so later sub-meshes still get their own material
        // slot.
        if (m->GetTriangles(sub).empty()) continue;
        DrawCall& call = frame.draws.emplace_back();
        call.mesh = m;
        call.submesh = sub;
        call.model = model;
        FillDraw(call, MaterialAt(sub), view, center);
    }
}

}  // namespace engine
