/*
 * Recolours a pillar from the shared environment materials, and leaves it as it is when it has no
 * renderer or no environment exists.
 */
#include "game/gimmicks/Pillar.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "framework/environment/EnvironmentManager.h"

void Pillar::Init() {
    auto* renderer = GetComponent<engine::Renderer>();
    auto* environment = EnvironmentManager::Instance();
    if (!renderer || !environment) return;
    std::vector<engine::Material*> mats = renderer->sharedMaterials();
    // Slot 1 must exist before it is written. A colour the environment lacks leaves its slot
    // unchanged, which is null for one just added here.
    if (mats.size() < 2) mats.resize(2, nullptr);
    if (engine::Material* block = environment->BlockMat()) mats[0] = block;
    if (engine::Material* centre = environment->PillarCenterMat()) mats[1] = centre;
    renderer->SetSharedMaterials(mats);
}
