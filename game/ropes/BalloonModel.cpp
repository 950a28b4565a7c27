#include "game/ropes/BalloonModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "framework/environment/EnvironmentManager.h"

ENGINE_REGISTER_TYPE(BalloonModel)

void BalloonModel::Start() {
    auto* renderer = GetComponentInChildren<engine::Renderer>();
    if (!renderer) return;
    if (auto* environment = EnvironmentManager::Instance())
        if (engine::Material* mat = environment->BalloonMat()) renderer->SetSharedMaterial(mat);
}
