#pragma once
// The screens of the game; each panel carries one of these.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

enum class PanelType : int32_t {
    Title = 0,
    Game = 1,
    Continue = 2,
    LevelClear = 3,
    Shop = 4,
    NewSkinNotify = 5,
    ChestRoom = 6,
    BoxRoom = 7,
};

ENGINE_ENUM_NAMES(PanelType, {"Title", 0}, {"Game", 1}, {"Continue", 2}, {"LevelClear", 3}, {"Shop", 4},
                  {"NewSkinNotify", 5}, {"ChestRoom", 6}, {"BoxRoom", 7})
