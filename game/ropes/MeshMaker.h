#pragma once
// Builds a strip mesh from a list of cross-sections: each section adds its
// right and left edge points, and each new pair closes two triangles with the
// pair before it. The v coordinate runs along the strip in units of
// uScrollSpeed, so a scrolling texture keeps its scale.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ropes/MeshInfo.h"


namespace Tavrin {

class MeshMaker : public engine::Behaviour {
public:
    MeshMaker() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // Both return the last section used (a default one for an empty list).
    MeshInfo MakeMesh(const std::vector<MeshInfo>& meshInfoList, bool hasCollider, float margin);
    MeshInfo MakeMesh(const std::vector<MeshInfo>& meshInfoList, engine::Material* mat, bool hasCollider,
                      float margin);

    void UpdateDirect(bool clockwise) { isClockwise = clockwise; }
    void ResetMesh();
    // The mesh collider takes the mesh as a convex shape.
    void ActivatePhysics();
    void AddPoint(const MeshInfo& meshInfo);

    const std::vector<engine::Vector3>& Points() const { return points; }
    const std::vector<engine::Vector3>& Vertices() const { return vertices; }
    const std::vector<engine::Vector2>& Uvs() const { return uvs; }
    const std::vector<int32_t>& CenterTris() const { return centerTris; }
    engine::Mesh* GetMesh() const { return mesh.get(); }

    // Designer-set.
    engine::Ref<engine::Material> centerMat;
    float uScrollSpeed = 12.0f;
    bool isClockwise = true;
    float margin = 0.02f;

protected:
    virtual void CreateMesh(const MeshInfo& meshInfo);
    virtual void SetFirstPoint(const MeshInfo& meshInfo);

    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshCollider> meshCollider;

    std::vector<engine::Vector3> points;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<int32_t> centerTris;
    engine::Ref<engine::Mesh> mesh;
    int offset = 0;
    float xoffset = 0.0f;

private:
    void FinishMesh(engine::Material* mat, bool setMaterial, bool hasCollider);
    // Holds the mesh until a filter takes it over.
    std::unique_ptr<engine::Mesh> ownMesh_;
};

}  // namespace Tavrin
