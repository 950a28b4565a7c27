/*
 * Puts the block on its layer at start, then gives it the environment's block material if there is
 * one.
 */
#include "game/gimmicks/BaseBlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Renderer.h"
#include "framework/environment/EnvironmentManager.h"

void BaseBlock::Start() {
    const int layer = engine::LayerMask::NameToLayer("Block");
    // An unknown layer name gives a negative index, and the block then keeps the layer it has.
    if (layer >= 0) gameObject()->SetLayer(layer);
    Init();
}

void BaseBlock::Init() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    if (auto* environment = EnvironmentManager::Instance())
        if (engine::Material* mat = environment->BlockMat()) renderer->SetSharedMaterial(mat);
}
