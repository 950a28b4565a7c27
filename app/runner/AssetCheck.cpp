/*
 * Checks the game's JSON assets by loading them through the engine's own readers and collecting
 * what goes wrong as lines of text. One entry point takes a single stage file; the other walks the
 * scenes, templates and resources folders and then the level tables. Both capture the log first
 * and then load the project settings, since layer names come from there. The runtime is reset
 * before a file is read, so objects from one file do not leak into the next. Checks on a loaded
 * object run after a clean read, so one fault does not set off a string of others.
 */
#include "app/runner/AssetCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/runner/Runner.h"
#include "app/runner/StageSim.h"
#include "app/runner/TextFitCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectReader.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ropes/HangTarget3D.h"
#include "game/stages/Stage.h"

namespace fs = std::filesystem;

namespace app {
namespace {

// A missing folder gives an empty list and is not an error.
std::vector<fs::path> JsonFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

std::string Rel(const fs::path& p) { return fs::relative(p, engine::Resources::AssetsRoot()).generic_string(); }

// "Ball" or "Targets/Pin3": the object's path below the template's root.
std::string PathBelow(const engine::Transform* root, const engine::Transform* t) {
    std::string path;
    // Walks upwards and puts each name in front: Pin3 first, then Targets/Pin3. If t is the root
    // itself, the path stays empty and the root's name is returned.
    for (; t && t != root; t = t->parent()) path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path.empty() ? root->gameObject()->name() : path;
}

// Rounds to two decimals, and %g drops trailing zeros: 3.14159 prints as 3.14 and 1.50 as 1.5.
std::string Fixed(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(std::round(v * 100.0f) / 100.0f));
    return buf;
}

// Bodies of a stage template must stay inside the stage box about its root.
void CheckStageBox(const std::string& file, engine::GameObject* root, std::vector<std::string>& errors) {
    // Templates without a Stage on the root pass unchecked, so this can be called for any
    // template, and a null root is accepted.
    if (!root || !root->GetComponent<Stage>()) return;
    const int stageLayer = engine::LayerMask::NameToLayer("StageObject");
    const engine::Vector3 box = Stage::StageHalfExtents;
    // An object can be found by more than one of the loops below, for instance through its
    // Rigidbody and its Collider; this keeps it from being reported twice.
    std::vector<const engine::Transform*> seen;
    auto check = [&](const engine::Transform* t) {
        if (std::find(seen.begin(), seen.end(), t) != seen.end()) return;
        seen.push_back(t);
        // Measured in the root's local space, so where the root itself stands does not matter. The
        // object's position is tested, not the extent of its shape, and a point exactly on the
        // boundary passes.
        const engine::Vector3 p = root->transform()->InverseTransformPoint(t->position());
        if (std::fabs(p.x) <= box.x && std::fabs(p.y) <= box.y && std::fabs(p.z) <= box.z) return;
        errors.push_back(file + ": " + PathBelow(root->transform(), t) + ".position: body at (" + Fixed(p.x) + ", " +
                         Fixed(p.y) + ", " + Fixed(p.z) + ") is outside the stage box of half extents " +
                         Fixed(box.x) + " x " + Fixed(box.y) + " x " + Fixed(box.z));
    };
    // Kinematic bodies are skipped here, but one with a collider on the stage layer is still
    // caught by the last loop.
    for (auto* body : root->GetComponentsInChildren<engine::Rigidbody>(true))
        if (!body->isKinematic()) check(body->transform());
    for (auto* body : root->GetComponentsInChildren<HangTarget3D>(true)) check(body->transform());
    for (auto* collider : root->GetComponentsInChildren<engine::Collider>(true))
        if (stageLayer >= 0 && collider->gameObject()->layer() == stageLayer) check(collider->transform());
}

// Every stage a level table names must be a stage template.
void CheckLevelTables(std::vector<std::string>& errors) {
    std::vector<StageEntry> stages;
    std::string error;
    if (!ListStages(stages, error)) {
        errors.push_back(error);
        return;
    }
    for (const StageEntry& s : stages) {
        engine::Runtime::Reset();
        engine::GameObject* t = engine::Resources::LoadTemplate(s.templatePath);
        // Names the exact table entry, for example levelInfoList[2].stageList[0], so the faulty
        // line can be found in the JSON.
        const std::string where = "resources/" + s.table + ".json: levelInfoList[" +
                                  std::to_string(s.row) + "].stageList[" + std::to_string(s.stage) + "]";
        if (!t) errors.push_back(where + ": template " + s.templatePath + " is missing or broken");
        else if (!t->GetComponent<Stage>()) errors.push_back(where + ": template " + s.templatePath + " has no Stage on its root");
    }
}

}  // namespace

// An empty result means the file passed. The global runtime is reset on the way, so objects alive
// before the call must not be used after it.
std::vector<std::string> CheckStageFile(const std::string& file) {
    std::vector<std::string> errors;
    engine::LogCapture log;
    engine::Runtime::Reset();
    // Layer names come from the project settings.
    if (!LoadProjectSettings()) {
        // Takes entries of any level, as there is nothing else to explain the failure; the fixed
        // text covers an empty log.
        for (const auto& e : log.Entries()) errors.push_back(e.text);
        if (errors.empty()) errors.push_back("ProjectSettings.json is broken");
        return errors;
    }
    if (!fs::is_regular_file(file)) {
        errors.push_back(file + ": cannot be read");
        return errors;
    }
    engine::GameObject* t = engine::ObjectReader::ReadTemplate(fs::path(file), errors);
    if (errors.empty() && t && !t->GetComponent<Stage>())
        errors.push_back(file + ": components: the root needs a Stage (or FirstStage, TutorialStage, BonusStage)");
    if (errors.empty()) CheckStageBox(file, t, errors);
    // A reader that returns nothing without giving a reason must not pass as success.
    if (errors.empty() && !t) errors.push_back(file + ": cannot be read as a template");
    // Templates it names are read on the way and report through the log.
    for (const auto& e : log.Entries())
        if (e.level == engine::LogLevel::Error && std::find(errors.begin(), errors.end(), e.text) == errors.end())
            errors.push_back(e.text);
    engine::Runtime::Reset();
    return errors;
}

AssetReport CheckAssets() {
    AssetReport report;
    engine::LogCapture log;
    if (!LoadProjectSettings()) {
        for (const auto& e : log.Entries()) report.errors.push_back(e.text);
        // Counts as one broken file, so a caller looking at the numbers does not take the run for
        // a pass.
        report.files = report.broken = 1;
        return report;
    }
    // Counts one file per call, and one broken file however many errors it has.
    auto add = [&](const std::vector<std::string>& errors) {
        ++report.files;
        if (errors.empty()) return;
        ++report.broken;
        report.errors.insert(report.errors.end(), errors.begin(), errors.end());
    };

    const fs::path root = engine::Resources::AssetsRoot();
    for (const fs::path& f : JsonFiles(root / "scenes")) {
        engine::Runtime::Reset();
        std::vector<std::string> errors;
        // The null root stands for the whole scene just read; the template checks pass their root
        // object instead.
        if (engine::ObjectReader::ReadScene(f, errors) && errors.empty()) CheckTextFit(Rel(f), nullptr, errors);
        add(errors);
    }
    for (const fs::path& f : JsonFiles(root / "templates")) {
        engine::Runtime::Reset();
        std::vector<std::string> errors;
        engine::GameObject* t = engine::ObjectReader::ReadTemplate(f, errors);
        if (errors.empty()) CheckStageBox(Rel(f), t, errors);
        if (errors.empty()) CheckTextFit(Rel(f), t, errors);
        add(errors);
    }
    for (const fs::path& f : JsonFiles(root / "resources")) {
        engine::Runtime::Reset();
        std::vector<std::string> errors;
        nlohmann::json j;
        try {
            std::ifstream in(f);
            j = nlohmann::json::parse(in);
        } catch (const nlohmann::json::exception& e) {
            // Reports the file and goes on, so one syntax error does not hide problems in the
            // files after it.
            add({Rel(f) + ": not valid JSON: " + e.what()});
            continue;
        }
        // Any of these keys marks the file as a template. This is tested before type, so a file
        // with both is read as a template.
        if (j.is_object() && (j.contains("components") || j.contains("children") || j.contains("template"))) {
            engine::GameObject* t = engine::ObjectReader::ReadTemplate(j, Rel(f), errors);
            if (errors.empty()) CheckTextFit(Rel(f), t, errors);
        } else if (j.is_object() && j.contains("type")) {
            engine::Resources::ReadAssetFile(f, typeid(engine::Object), nullptr, errors);
        } else {
            // Typed by the code that loads it; reading it needs that class.
            ++report.files;
            continue;
        }
        add(errors);
    }
    if (fs::exists(root / "scenes" / "Game.json")) {
        std::vector<std::string> errors;
        CheckLevelTables(errors);
        if (!errors.empty()) {
            // The table check is not a file of its own: it raises the broken count by one at most
            // and leaves the file count alone.
            ++report.broken;
            report.errors.insert(report.errors.end(), errors.begin(), errors.end());
        }
    } else {
        // The game starts in this scene and refuses to run without it.
        add({"scenes/Game.json: missing; the game starts in the scene \"Game\" and cannot run without it"});
    }
    // Errors that went to the log while reading (templates referenced by path).
    bool logged = false;
    // The log spans the whole run, so an entry can no longer be tied to a file. New ones are added
    // to the errors, and the broken count is raised below if it is still zero, so the report
    // cannot look like a pass.
    for (const auto& e : log.Entries()) {
        if (e.level != engine::LogLevel::Error) continue;
        if (std::find(report.errors.begin(), report.errors.end(), e.text) != report.errors.end()) continue;
        report.errors.push_back(e.text);
        logged = true;
    }
    if (logged && report.broken == 0) report.broken = 1;
    engine::Runtime::Reset();
    return report;
}

}  // namespace app
