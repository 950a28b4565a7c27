#pragma once
// Keeps the in-play HUD off the play: every collider, pin and rope anchor of
// a stage, projected to the screen through the game camera where the stage
// comes into play, must stay clear of every element of the game panel (and,
// on a level's first stage, of the title panel shown over it) and of the
// banner. Checked on a 9:16 phone, a tall notched phone and a 3:4 tablet,
// with the HUD laid out by the game scene itself.

#include <string>
#include <vector>

#include "app/runner/StageSim.h"

namespace check {

// One text per overlap ("Targets/BasePin0 under GamePanel/SkinButton on
// 9:16 1080x1920"); empty when the stage keeps clear. A stage or scene that
// cannot be built gives one text saying why. Uses the data folder already
// set; leaves the runtime reset for the next stage.
std::vector<std::string> FindHudOverlaps(const app::StageEntry& stage);

}  // namespace check
