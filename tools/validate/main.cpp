// Reads every designer file of the game the way the game reads it, and says
// what is broken before the game is run: scenes, templates and data assets.
// Exit code 1 when anything is broken.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectReader.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> JsonFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Rel(const fs::path& p) { return fs::relative(p, engine::Resources::AssetsRoot()).generic_string(); }

}  // namespace

int main(int argc, char** argv) {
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
    engine::LogCapture log;
    if (!app::LoadProjectSettings()) {
        for (const auto& e : log.Entries()) std::printf("%s\n", e.text.c_str());
        std::printf("0 passed, 1 failed\n");
        return 1;
    }

    int files = 0, broken = 0;
    auto report = [&](const std::vector<std::string>& errors) {
        ++files;
        if (errors.empty()) return;
        ++broken;
        for (const auto& e : errors) std::printf("%s\n", e.c_str());
    };

    const fs::path root = engine::Resources::AssetsRoot();
    for (const fs::path& f : JsonFiles(root / "scenes")) {
        engine::Runtime::Reset();
        std::vector<std::string> errors;
        engine::ObjectReader::ReadScene(f, errors);
        report(errors);
    }
    for (const fs::path& f : JsonFiles(root / "templates")) {
        engine::Runtime::Reset();
        std::vector<std::string> errors;
        engine::ObjectReader::ReadTemplate(f, errors);
        report(errors);
    }
    for (const fs::path& f : JsonFiles(root / "resources")) {
        engine::Runtime::Reset();
        std::vector<std::string> errors;
        nlohmann::json j;
        try {
            std::ifstream in(f);
            j = nlohmann::json::parse(in);
        } catch (const nlohmann::json::exception& e) {
            report({Rel(f) + ": not valid JSON: " + e.what()});
            continue;
        }
        if (j.is_object() && (j.contains("components") || j.contains("children") || j.contains("template"))) {
            engine::ObjectReader::ReadTemplate(j, Rel(f), errors);
        } else if (j.is_object() && j.contains("type")) {
            engine::Resources::ReadAssetFile(f, typeid(engine::Object), nullptr, errors);
        } else {
            // Typed by the code that loads it; reading it needs that class.
            ++files;
            continue;
        }
        report(errors);
    }
    // Errors that went to the log while reading (templates referenced by path).
    for (const auto& e : log.Entries())
        if (e.level == engine::LogLevel::Error) std::printf("%s\n", e.text.c_str());
    const int failed = broken + (log.Count(engine::LogLevel::Error) > 0 && broken == 0 ? 1 : 0);
    engine::Runtime::Reset();
    std::printf("%d passed, %d failed\n", files - failed, failed);
    return failed == 0 ? 0 : 1;
}
