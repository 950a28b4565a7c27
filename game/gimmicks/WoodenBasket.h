#pragma once
// A wooden box shaped as a basket: a ball that lands inside it (its collider
// within the sphere of the basket's x scale around the basket) does not
// break it; any other hard hit does.

#include "game/gimmicks/WoodenBox.h"

class WoodenBasket : public WoodenBox {
public:
    void OnCollision(const engine::Collision& collision) override;
    // Whether collider lies within the basket's sphere.
    bool IsInside(const engine::Collider* collider) const;
};
