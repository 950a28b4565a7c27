/*
 * Puts the environment's balloon material on the first renderer found under the model, and changes
 * nothing if renderer, environment or material is missing.
 */
#include "game/ropes/BalloonModel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "framework/environment/EnvironmentManager.h"

void BalloonModel::Start() {
    auto* renderer = GetComponentInChildren<engine::Renderer>();
    if (!renderer) return;
    if (auto* environment = EnvironmentManager::Instance())
        if (engine::Material* mat = environment->BalloonMat()) renderer->SetSharedMaterial(mat);
}
