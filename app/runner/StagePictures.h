#pragma once
// Pictures of stages for designers and reviewers: each stage drawn in a
// window as it stands when it comes into play, one PNG per stage, and a
// contact sheet per level with its stages side by side.

#include <string>
#include <vector>

#include "app/runner/StageSim.h"

namespace app {

// Writes DIR/<type>-level-<n>-stage-<m>.png and DIR/contact-sheet-<type>-level-<n>.png.
// Returns the number of pictures written, or -1 (error set) when no window
// can be opened or a stage cannot be built.
int WriteStagePictures(const std::vector<StageEntry>& stages, const std::string& dir, std::string& error);

}  // namespace app
