/*
 * Puts the environment's background material on the backdrop's renderer as a shared material;
 * lacking either, the renderer stays as it was.
 */
#include "game/stages/Background.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "framework/environment/EnvironmentManager.h"

void Background::Init() {
    auto* renderer = GetComponent<engine::Renderer>();
    auto* environment = EnvironmentManager::Instance();
    if (!renderer || !environment) return;
    renderer->SetSharedMaterial(environment->BackgroundMat());
}
