/*
 * Scales the turn by the frame time, so its rate does not depend on frame rate.
 */
#include "game/stages/Crown.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Crown::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("speed", speed);
}

void Crown::Update() { transform()->Rotate(engine::Vector3::up, speed * engine::Time::deltaTime()); }
