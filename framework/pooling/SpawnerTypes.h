/*
 * Defines the numbered kinds that pick a spawner table and a spawner, and registers a name for
 * each number.
 */
#pragma once
// Kinds of spawner tables and of pooled objects. A table's resource is
// "Spawner/SpawnerTable_" followed by its kind's name.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Tavrin {

enum class SpawnerType : int32_t {
    MapObject = 0,
    Effect = 1,
    Rope = 2,
};

enum class ObjectType : int32_t {
    // The default of a spawner before Init and of a fresh table row.
    Null = 0,
    RubberRope = 1,
    StraightRope = 2,
    CollisionEffect = 3,
    Ball = 4,
    BaseHook = 5,
    CutEffect = 6,
    Balloon = 7,
    ExplosionEffect = 8,
    NormalCollisionEffect = 9,
    RichBackground = 10,
    GlitterEffect = 11,
};

}  // namespace Tavrin

enum class MapObjType : int32_t {
    ThreeD = 0,
    TwoD = 1,
};

// These lists repeat the enum values by hand, so a new or renumbered kind must be changed in both
// places.
ENGINE_ENUM_NAMES(Tavrin::SpawnerType, {"MapObject", 0}, {"Effect", 1}, {"Rope", 2})
ENGINE_ENUM_NAMES(Tavrin::ObjectType, {"Null", 0}, {"RubberRope", 1}, {"StraightRope", 2}, {"CollisionEffect", 3},
                  {"Ball", 4}, {"BaseHook", 5}, {"CutEffect", 6}, {"Balloon", 7}, {"ExplosionEffect", 8},
                  {"NormalCollisionEffect", 9}, {"RichBackground", 10}, {"GlitterEffect", 11})
ENGINE_ENUM_NAMES(MapObjType, {"ThreeD", 0}, {"TwoD", 1})
