#pragma once
// What a room screen does to the play underneath while it is shown: swipes
// cut no rope (the cutter is switched off and its line put away), and the
// stage's hints on overlay canvases are covered, as the shop does. Ads and
// banners, which sort at or above kCoverBelowOrder, stay.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

class RoomCutState {
public:
    static constexpr int kCoverBelowOrder = 900;

    // cutter may be any behaviour; a FixCutter also puts its line away.
    static void Update(engine::Behaviour* cutter, bool cut);

    // own: a component of the room; its root canvas stays.
    void Cover(const engine::Component& own);
    void Uncover();

private:
    std::vector<engine::Ref<engine::Canvas>> covered;
};
