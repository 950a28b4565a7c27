/*
 * Turns an ordered list of cross-sections into a textured strip mesh and hands it to the mesh
 * filter, with an optional material and convex collider. MakeMesh clears the working lists, seeds
 * them with the first section, appends the rest and uploads the result, so each step relies on the
 * state left by the one before. The virtual SetFirstPoint and CreateMesh decide what a section
 * adds.
 */
#include "game/ropes/MeshMaker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using engine::Vector2;
using engine::Vector3;

namespace Tavrin {

void MeshMaker::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("centerMat", centerMat);
    v("uScrollSpeed", uScrollSpeed);
    v("isClockwise", isClockwise);
    v("margin", margin);
}

void MeshMaker::Awake() {
    meshFilter.Reset(GetComponent<engine::MeshFilter>());
    meshRenderer.Reset(GetComponent<engine::MeshRenderer>());
    meshCollider.Reset(GetComponent<engine::MeshCollider>());
}

MeshInfo MeshMaker::MakeMesh(const std::vector<MeshInfo>& meshInfoList, bool hasCollider, float newMargin) {
    margin = newMargin;
    ResetMesh();
    // An empty list stops here with the working lists cleared, while the mesh, material and
    // collider state of an earlier build stay as they were.
    if (meshInfoList.empty()) return MeshInfo();
    SetFirstPoint(meshInfoList.front());
    for (size_t i = 1; i < meshInfoList.size(); ++i) AddPoint(meshInfoList[i]);
    FinishMesh(nullptr, false, hasCollider);
    return meshInfoList.back();
}

MeshInfo MeshMaker::MakeMesh(const std::vector<MeshInfo>& meshInfoList, engine::Material* mat, bool hasCollider,
                             float newMargin) {
    margin = newMargin;
    ResetMesh();
    if (meshInfoList.empty()) return MeshInfo();
    SetFirstPoint(meshInfoList.front());
    for (size_t i = 1; i < meshInfoList.size(); ++i) AddPoint(meshInfoList[i]);
    // Passing true makes a null mat count as a value to assign; the other overload leaves the
    // renderer's material alone.
    FinishMesh(mat, true, hasCollider);
    return meshInfoList.back();
}

void MeshMaker::ResetMesh() {
    points.clear();
    vertices.clear();
    uvs.clear();
    centerTris.clear();
    offset = 0;
    xoffset = 0.0f;
}

void MeshMaker::SetFirstPoint(const MeshInfo& meshInfo) {
    points.push_back(meshInfo.Pos());
    vertices.push_back(meshInfo.Right());
    vertices.push_back(meshInfo.Left());
    if (isClockwise) {
        uvs.emplace_back(1.0f, 0.0f);
        uvs.emplace_back(margin, 0.0f);
    } else {
        uvs.emplace_back(margin, 0.0f);
        uvs.emplace_back(1.0f, 0.0f);
    }
    // Each build gets a fresh mesh, because the previous one may already belong to the filter.
    ownMesh_ = std::make_unique<engine::Mesh>();
    mesh.Reset(ownMesh_.get());
}

void MeshMaker::AddPoint(const MeshInfo& meshInfo) {
    points.push_back(meshInfo.Pos());
    CreateMesh(meshInfo);
}

void MeshMaker::CreateMesh(const MeshInfo& meshInfo) {
    vertices.push_back(meshInfo.Right());
    vertices.push_back(meshInfo.Left());
    if (isClockwise) {
        uvs.emplace_back(1.0f, xoffset);
        uvs.emplace_back(margin, xoffset);
    } else {
        uvs.emplace_back(margin, xoffset);
        uvs.emplace_back(1.0f, xoffset);
    }
    // The pair's v is the length run before its own segment.
    if (points.size() >= 2) xoffset += (points[points.size() - 1] - points[points.size() - 2]).magnitude() / uScrollSpeed;
    // Neighbouring quads share an edge: offset 0 gives 0,1,2 and 1,3,2, and offset 2 gives 2,3,4
    // and 3,5,4. The new pair must already be in vertices.
    centerTris.insert(centerTris.end(), {offset, offset + 1, offset + 2, offset + 1, offset + 3, offset + 2});
    offset += 2;
}

void MeshMaker::FinishMesh(engine::Material* mat, bool setMaterial, bool hasCollider) {
    engine::Mesh* m = mesh.get();
    if (!m) return;
    m->Clear();
    m->SetVertices(vertices);
    m->SetUVs(uvs);
    m->SetTriangles(centerTris);
    m->RecalculateBounds();
    m->RecalculateNormals();
    // Tangents build on the normals and UVs, so they come last.
    m->RecalculateTangents();
    // Ownership moves to the filter here while the mesh reference keeps pointing at the same
    // object; without a filter, ownMesh_ goes on holding it.
    if (engine::MeshFilter* filter = meshFilter.get(); filter && ownMesh_) filter->SetMesh(std::move(ownMesh_));
    if (setMaterial)
        if (engine::MeshRenderer* r = meshRenderer.get()) r->SetSharedMaterial(mat);
    if (hasCollider) ActivatePhysics();
    else if (engine::MeshCollider* collider = meshCollider.get()) collider->SetEnabled(false);
}

void MeshMaker::ActivatePhysics() {
    engine::MeshCollider* collider = meshCollider.get();
    if (!collider) return;
    collider->SetConvex(true);
    collider->SetVertices(vertices);
    collider->SetEnabled(true);
}

}  // namespace Tavrin
