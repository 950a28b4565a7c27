#pragma once
// The flat rope kinds of the rope pool, and the hook record layouts may keep.

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

enum class RopeType : int32_t {
    Rubber = 0,
    Straight = 1,
};

ENGINE_ENUM_NAMES(RopeType, {"Rubber", 0}, {"Straight", 1})

// Kept for layouts that describe their hooks; nothing reads it.
struct HookInfo {
    RopeType type = RopeType::Rubber;
    float length = 0.0f;
    int32_t depth = 0;
    engine::Vector2 hookPos;
    engine::Ref<engine::Transform> hangTarget;

    void Fields(engine::FieldVisitor& v) {
        v("type", type);
        v("length", length);
        v("depth", depth);
        v("hookPos", hookPos);
        v("hangTarget", hangTarget);
    }
};

// The bow of a rope's chain: 0 hangs straight.
struct RopeInfo {
    float addLength = 0.0f;

    void Fields(engine::FieldVisitor& v) { v("addLength", addLength); }
};
