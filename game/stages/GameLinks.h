#pragma once
// The calls the lower layers make into the game: the stage in play for the
// stop judgement and the pickups, the pins for explosions, the cutter for
// the shop, and the progress and level-clear questions of the framework.
// The program installs them once at boot, before any scene loads; they
// reach the managers only when asked, so the order of the creation hooks
// does not matter. Installing again restores them.

class GameLinks {
public:
    static void Install();
};
