/*
 * Chooses between a referenced mesh, which wins, and a shared primitive. Calling mesh() switches
 * the filter to a private copy, so later edits do not reach other users of the shared mesh.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshFilter::sharedMesh() const {
    if (Mesh* m = shared_.get()) return m;
    return MeshPrimitives::Shared(primitive_);
}

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    shared_.Reset(mesh);
    // Null keeps the primitive, which sharedMesh() then falls back to.
    if (mesh) primitive_ = PrimitiveType::None;
}

Mesh* MeshFilter::mesh() {
    Mesh* current = sharedMesh();
    if (own_ && current == own_.get()) return own_.get();
    // With no current mesh this makes an empty one.
    auto copy = std::make_unique<Mesh>(current);
    own_ = std::move(copy);
    shared_.Reset(own_.get());
    primitive_ = PrimitiveType::None;
    return own_.get();
}

void MeshFilter::SetMesh(std::unique_ptr<Mesh> mesh) {
    own_ = std::move(mesh);
    shared_.Reset(own_.get());
    primitive_ = PrimitiveType::None;
}

void MeshFilter::SetPrimitive(PrimitiveType type) {
    primitive_ = type;
    shared_.Reset();
}

void MeshFilter::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("primitive", primitive_);
    // A mesh built at run time is not a designer value: copies share it.
    v("mesh", shared_);
}

}  // namespace engine
