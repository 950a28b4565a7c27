#pragma once
// The game in a desktop window: real frame times (capped like the engine caps
// them), the mouse as the first finger, pause and mute while the window is in
// the background, and --screenshot pictures.

#include <string>

#include "app/runner/Runner.h"

namespace app {

// The exit code, or −1 (with the reason in error) when no window can be
// opened; the caller may then run headless.
int RunInWindow(const RunOptions& options, std::string& error);

}  // namespace app
