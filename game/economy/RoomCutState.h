#pragma once
// Swipes on a room screen cut no rope: the rooms switch the cutter off
// while they are shown and back on when they close.

#include "engine/core/Component.h"

class RoomCutState {
public:
    // cutter may be any behaviour; a FixCutter also puts its line away.
    static void Update(engine::Behaviour* cutter, bool cut);
};
