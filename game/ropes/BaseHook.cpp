/*
 * Puts the environment's hook material on the first renderer found under the hook; a missing
 * renderer, environment or material leaves the look unchanged.
 */
#include "game/ropes/BaseHook.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "framework/environment/EnvironmentManager.h"

void BaseHook::OnUpdateMat() {
    auto* renderer = GetComponentInChildren<engine::Renderer>();
    if (!renderer) return;
    if (auto* environment = EnvironmentManager::Instance())
        if (engine::Material* mat = environment->HookMat()) renderer->SetSharedMaterial(mat);
}
