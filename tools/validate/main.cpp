// Reads every designer file of the game the way the game reads it, and says
// what is broken before the game is run: scenes, templates and data assets.
// Exit code 1 when anything is broken. (dropstrike-check --validate runs the
// same checks.)

#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/AssetCheck.h"
#include "app/runner/LayerTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

int main(int argc, char** argv) {
    app::LayerTypes::RegisterAll();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string assets;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--assets" && i + 1 < args.size()) assets = args[++i];
        else {
            std::fprintf(stderr, "usage: dropstrike-validate [--assets DIR]\n");
            return 2;
        }
    }
    if (!assets.empty()) engine::Resources::SetAssetsRoot(assets);
    engine::Log::SetPrintEnabled(false);
    const app::AssetReport report = app::CheckAssets();
    for (const std::string& line : report.errors) std::printf("%s\n", line.c_str());
    std::printf("%d passed, %d failed\n", report.files - report.broken, report.broken);
    return report.broken == 0 ? 0 : 1;
}
