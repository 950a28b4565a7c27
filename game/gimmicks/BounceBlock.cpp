#include "game/gimmicks/BounceBlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void BounceBlock::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("initScale", initScale);
}

void BounceBlock::Start() { initScale = transform()->localScale(); }

void BounceBlock::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || other->tag() != "StageObject") return;
    // Starts from the rest scale each time, so quick hits never pile up.
    ChangeScale(initScale, initScale + kSquash, kSquashTime);
}
