/*
 * Registers the render module's loaders and types in a single call, first the resource loaders,
 * then the components and assets with the type registry.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

void engine::RenderTypes::Register() {
    // Resource loaders by file extension.
    engine::Font::RegisterLoaders();
    // The sprite loader handles .png and asks Resources for a Texture2D of the same path, falling
    // back to reading the image itself, so sprites and textures share the same files.
    engine::Sprite::RegisterLoaders();
    engine::Texture2D::RegisterLoaders();
    // The list is written out by hand, so a type added to the module needs its own line. Renderer
    // is left out: it has pure virtual methods and cannot be instantiated.
    engine::TypeRegistry::Register<engine::Camera>();
    engine::TypeRegistry::Register<engine::Font>();
    engine::TypeRegistry::Register<engine::Light>();
    engine::TypeRegistry::Register<engine::LineRenderer>();
    engine::TypeRegistry::Register<engine::Material>();
    engine::TypeRegistry::Register<engine::Mesh>();
    engine::TypeRegistry::Register<engine::MeshFilter>();
    engine::TypeRegistry::Register<engine::MeshRenderer>();
    engine::TypeRegistry::Register<engine::ParticleSystem>();
    engine::TypeRegistry::Register<engine::Sprite>();
    engine::TypeRegistry::Register<engine::SpriteRenderer>();
    engine::TypeRegistry::Register<engine::TextMesh>();
    engine::TypeRegistry::Register<engine::Texture2D>();
    engine::TypeRegistry::Register<engine::TrailRenderer>();
}
