#pragma once
// Holds the mesh a MeshRenderer draws: a shared mesh (an asset or a built-in
// primitive named by the "primitive" field), or the filter's own copy once
// game code asks for mesh() to change it.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;

    Mesh* sharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    // The filter's own mesh: a copy of the shared one made on first use.
    Mesh* mesh();
    // Takes ownership of a mesh built in code.
    void SetMesh(std::unique_ptr<Mesh> mesh);

    PrimitiveType primitive() const { return primitive_; }
    void SetPrimitive(PrimitiveType type);

    void Fields(FieldVisitor& v) override;

private:
    Ref<Mesh> shared_;
    std::unique_ptr<Mesh> own_;
    PrimitiveType primitive_ = PrimitiveType::None;
};

}  // namespace engine
