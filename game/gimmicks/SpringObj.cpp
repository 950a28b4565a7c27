/*
 * On Start, gives the stand renderers and the coil the shared materials held by the environment
 * manager; where the manager, a material or a renderer is missing, the present look stays.
 */
#include "game/gimmicks/SpringObj.h"

#include "framework/environment/EnvironmentManager.h"

void SpringObj::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("standList", standList);
    v("springRenderer", springRenderer);
}

void SpringObj::Start() {
    auto* environment = EnvironmentManager::Instance();
    if (!environment) return;
    if (engine::Material* stand = environment->SpringStandMat())
        for (const auto& renderer : standList)
            if (renderer) renderer->SetSharedMaterial(stand);
    if (engine::Material* coil = environment->SpringMat())
        if (springRenderer) springRenderer->SetSharedMaterial(coil);
}
