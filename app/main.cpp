#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/LayerTypes.h"
#include "app/runner/Runner.h"
#include "engine/core/Clock.h"

int main(int argc, char** argv) {
    app::LayerTypes::RegisterAll();
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args)
        if (a == "--has-window") return app::CanOpenWindow() ? 0 : 1;
    std::string error;
    auto options = app::ParseArguments(args, error);
    if (!options) {
        std::fprintf(stderr, "dropstrike: %s\n%s", error.c_str(), app::UsageText());
        return 2;
    }
    // One time source, before anything reads the time: the frame clock for
    // headless runs (autoplay included), wall time in a window.
    if (options->headless || options->autoplay > 0) engine::Clock::UseFrameClock();
    else engine::Clock::UseWallTime();
    return app::Run(*options);
}
