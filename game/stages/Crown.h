#pragma once
// The crown over a crown pin: turns about its own up axis.

#include "framework/world/MapObject.h"

class Crown : public Tavrin::MapObject {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    // Degrees per second.
    float speed = 30.0f;
};
