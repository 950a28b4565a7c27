#pragma once
// The game in a desktop window: real frame times (capped like the engine caps
// them), the mouse as the first finger, pause and mute while the window is in
// the background, and --screenshot pictures.

#include <cstdint>
#include <string>
#include <vector>

#include "app/runner/Runner.h"

namespace engine {
class RenderBackend;
}

namespace app {

// The frame last drawn, bottom row first (RGBA); false when it cannot be read.
bool ReadScreenshot(engine::RenderBackend& backend, std::vector<uint8_t>& bottomUp, int& width, int& height);
// The same as a PNG file.
bool SaveScreenshot(engine::RenderBackend& backend, const std::string& file);

// The exit code, or −1 (with the reason in error) when no window can be
// opened; the caller may then run headless.
int RunInWindow(const RunOptions& options, std::string& error);

}  // namespace app
