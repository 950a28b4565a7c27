#include "game/economy/RoomCutState.h"

#include "game/ropes/FixCutter.h"

void RoomCutState::Update(engine::Behaviour* cutter, bool cut) {
    if (auto* fix = dynamic_cast<FixCutter*>(cutter)) {
        fix->UpdateCutState(cut);
        return;
    }
    if (cutter) cutter->SetEnabled(cut);
}
