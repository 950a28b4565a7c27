/*
 * Registers the light with RenderSystem when enabled and takes it out when disabled, and passes
 * its settings to the field visitor after those of Behaviour.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Light::Light() { SetFrameHooks(0); }

void Light::OnEnable() { RenderSystem::Get().AddLight(this); }
void Light::OnDisable() { RenderSystem::RemoveLight(this); }

void Light::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("lightType", type);  // "type" names the component in scene files
    v("color", color);
    v("intensity", intensity);
    v("shadows", shadows);
    v("shadowStrength", shadowStrength);
}

}  // namespace engine
