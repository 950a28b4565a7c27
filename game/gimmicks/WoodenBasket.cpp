/*
 * Puts one more test before the box's speed check: colliders already inside the basket are let
 * off.
 */
#include "game/gimmicks/WoodenBasket.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

bool WoodenBasket::IsInside(const engine::Collider* collider) const {
    // Queried afresh for each hit; an x scale of 1.5 gives a radius of 1.5.
    const auto inside = engine::Physics::OverlapSphere(transform()->position(), transform()->localScale().x);
    return std::find(inside.begin(), inside.end(), collider) != inside.end();
}

void WoodenBasket::OnCollision(const engine::Collision& collision) {
    if (!IsBreaker(collision)) return;
    if (IsInside(collision.collider())) return;
    if (collision.relativeVelocity().magnitude() >= breakPower) Break();
}
