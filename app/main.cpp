/*
 * Turns the command line into options for the runner; --has-window is answered before parsing, and
 * arguments that do not parse end with exit code 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args)
        if (a == "--has-window") return app::CanOpenWindow() ? 0 : 1;
    std::string error;
    auto options = app::ParseArguments(args, error);
    if (!options) {
        std::fprintf(stderr, "dropstrike: %s\n%s", error.c_str(), app::UsageText());
        return 2;
    }
    return app::Run(*options);
}
