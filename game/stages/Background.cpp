#include "game/stages/Background.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "framework/environment/EnvironmentManager.h"

ENGINE_REGISTER_TYPE(Background)

void Background::Init() {
    auto* renderer = GetComponent<engine::Renderer>();
    auto* environment = EnvironmentManager::Instance();
    if (!renderer || !environment) return;
    renderer->SetSharedMaterial(environment->BackgroundMat());
}
