/*
 * Shared part of the 2D colliders: it joins and leaves the physics world with enabling, and
 * funnels offset, material and loaded field changes through ShapeChanged(), while trigger changes
 * have their own call.
 */
#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

Collider2D::Collider2D() { SetFrameHooks(0); }

Collider2D::~Collider2D() {
    if (joined_) PhysicsWorld2D::Get().Leave(this);
}

void Collider2D::OnEnable() { PhysicsWorld2D::Get().Join(this); }

void Collider2D::OnDisable() {
    if (joined_) PhysicsWorld2D::Get().Leave(this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (joined_) PhysicsWorld2D::Get().TriggerChanged(this);
}

void Collider2D::SetOffset(const Vector2& offset) {
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

// Has no equality test, so assigning the same material again also marks the shape as changed.
void Collider2D::SetSharedMaterial(PhysicsMaterial2D* material) {
    material_.Reset(material);
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // Set even before joining, so the change is not forgotten while the collider is out of the
    // world.
    dirty_ = true;
    if (joined_) PhysicsWorld2D::Get().ShapeChanged(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return joined_ ? PhysicsWorld2D::FindBody(this) : nullptr; }

bool Collider2D::OverlapPoint(const Vector2& point) const {
    if (!joined_) return false;
    // Must precede the loop, so that pending changes are in the fixtures tested.
    PhysicsWorld2D::Get().Sync();
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

void Collider2D::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    // A local, because SetIsTrigger compares with the member before telling the world.
    bool trigger = isTrigger_;
    v("isTrigger", trigger);
    v("offset", offset_);
    v("material", material_);
    if (v.IsWriting()) {
        SetIsTrigger(trigger);
        ShapeChanged();
    }
}

}  // namespace engine
