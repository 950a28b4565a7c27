#pragma once
// Plays levels by itself, headless, through the real scene: from the saved
// progress, each stage with the strokes the level checker found for it
// (solved before the scene starts), through the level-clear screen and the
// scene reload into the next level. Every event is one JSON line on stdout:
//
//   {"event":"sceneLoaded","level":0,"levelType":"Normal"}
//   {"event":"stageStart","level":0,"levelType":"Normal","stage":0,"attempt":0}
//   {"event":"cut","stage":0,"ropes":[1],"time":0.5}
//   {"event":"stageClear","stage":0}
//   {"event":"retry","stage":0}            a found stroke did not clear it here
//   {"event":"stageSkip","stage":0}        no found stroke cleared it
//   {"event":"stageLost","stage":0}        a bonus stage used its balls up
//   {"event":"levelClear","level":0,"levelType":"Normal"}
//   {"event":"coinsPaid","coins":8,"balance":8}
//   {"event":"chestRoom",...}, {"event":"boxRoom",...}   see RoomWalker.h
//
// It ends after N level clears, once the next level's scene has loaded.
// Stages are played through app/runner/StageDriver.h, as the level checker
// plays them, so a retry, a skip or a lost stage is a checker fault: the exit
// code is then 1.

#include <string>

#include "app/runner/Runner.h"

namespace app {

// The process exit code: 0 when every level was played to its end with
// no retry, skip or lost stage.
int RunAutoplay(const RunOptions& options);

// Resident set size of this process in KiB: now and its peak.
long ResidentKiB();
long PeakResidentKiB();

}  // namespace app
