#pragma once
// What the stage's pickups share: a spinning model, taken once by a ball or a
// pin, then rising with a turn and shrinking away.

#include <functional>

#include "engine/core/Transform.h"
#include "framework/world/MapObject.h"

namespace engine {
class Collider;
}

class PickupObj : public Tavrin::MapObject {
public:
    bool IsTaken() const { return isTaken_; }

    // Whether other may take a pickup: a ball or a pin, by tag or by layer.
    static bool IsCollector(const engine::Collider& other);

protected:
    // Turns the model about world up; called every frame.
    void Spin(engine::Transform* model, float degreesPerSecond);
    // True once, for the first collector; the pickup's trigger goes off then.
    bool Take(const engine::Collider& other);
    // Rise 4 units with a full turn over 0.3 s, shrink to nothing over 0.2 s,
    // stay invisible for holdSeconds, then deactivate.
    void RiseAndVanish(float holdSeconds);

private:
    bool isTaken_ = false;
};
