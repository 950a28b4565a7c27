/*
 * Both hit handlers play an effect and then vibrate; they differ only in the effect type they pass
 * on.
 */
#include "game/ropes/MiniBall.h"

void MiniBall::OnCollideToBlock(const engine::Collision& collision) {
    PlayHitEffect(Tavrin::ObjectType::NormalCollisionEffect, collision, 0.75f, false);
    HeavyVibrate();
}

void MiniBall::OnCollideToTarget(const engine::Collision& collision) {
    PlayHitEffect(Tavrin::ObjectType::CollisionEffect, collision, 0.75f, false);
    HeavyVibrate();
}
