/*
 * Turns the command line into one run of the game. ParseArguments fills a RunOptions, and Run
 * hands it to the autoplay, to the window or to its own headless loop. Boot installs the engine's
 * process-wide state and loads the scene, and Shutdown takes that state down again. The two belong
 * together even when Boot fails, because it may stop halfway with systems, saves and services
 * already installed. Reports are made from live objects, so they have to come before Shutdown.
 */
#include "app/runner/Runner.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <exception>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/LayerTypes.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "feedback/ServiceTexts.h"
#include "game/stages/GameLinks.h"
#include "game/stages/LevelManager.h"
#include "services/ads/RuntimeInitializer.h"
#include "game/stages/PlayReport.h"
#include "game/stages/ThisStageManager.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectReader.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/EmptyInputSource.h"
#include "engine/platform/FileNotificationService.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveSystem.h"
#include "engine/platform/SaveWriter.h"
#include "engine/platform/ScriptInputSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "app/runner/RoomPreview.h"
#include "app/runner/Autoplay.h"
#include "app/runner/StagePreview.h"
#include "app/runner/WindowLoop.h"
#include "engine/platform/DeviceInputSource.h"

namespace app {
namespace {

// Samples input at the start of every frame; frame indices count from 0.
class InputSystem final : public engine::System {
public:
    int SystemOrder() const override { return -1000; }
    // One is taken off because the engine has already counted the running frame, while touch
    // scripts number the first frame 0.
    void BeginFrame() override { engine::Input::BeginFrame(engine::Time::frameCount() - 1); }
};

// The runtime is given plain pointers to these two, so they live as long as the process, and
// Shutdown removes them by the same addresses.
InputSystem g_inputSystem;
engine::SaveSystem g_saveSystem;

// A data folder of its own for one run, removed at its end.
struct ScratchFolder {
    std::string path;
    // mkdtemp writes the folder's name over the six X's in place, so it needs a writable string.
    // The path is kept only on success, so after a failure the destructor has nothing to remove.
    bool Make() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dropstrike-preview-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return false;
        path = pattern;
        return true;
    }
    // The error_code form of remove_all reports a failed removal through ec instead of throwing,
    // since an exception leaving a destructor would end the program.
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// The whole text has to be a number: "", "12a", "+5" and a value too large for an int are refused.
// "-5" passes, so callers check the range themselves. After a false answer out may still have
// changed, as "12a" leaves 12 in it.
bool ParseInt(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// A missing file is no error, but one that is there must be right, or Boot stops. Names are set as
// the loop goes, so those before a bad entry stay set when false is returned.
bool LoadProjectSettings() {
    const auto file = engine::Resources::AssetsRoot() / "ProjectSettings.json";
    std::ifstream in(file);
    if (!in) return true;  // the engine's own layers suffice
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error("ProjectSettings.json: not valid JSON: " + std::string(e.what()));
        return false;
    }
    if (auto layers = j.find("layers"); layers != j.end()) {
        if (!layers->is_object()) {
            engine::Log::Error("ProjectSettings.json: layers: expected {\"8\": \"Name\", ...}");
            return false;
        }
        for (auto it = layers->begin(); it != layers->end(); ++it) {
            int index = -1;
            // JSON keys are text, so the index is parsed from it: "8" names layer 8, while "32",
            // "-1" and "8x" are refused.
            if (!ParseInt(it.key(), index) || index < 0 || index > 31 || !it->is_string()) {
                engine::Log::Error("ProjectSettings.json: layers." + it.key() + ": expected a layer 0..31 with a name");
                return false;
            }
            engine::LayerMask::SetLayerName(index, it->get<std::string>());
        }
    }
    // After the names: the collision matrix names layers.
    std::vector<std::string> errors;
    if (!engine::Physics::ApplyProjectSettings(j, errors)) {
        // Every error the physics settings gave is logged, not just the first, so they can be
        // mended in one go.
        for (const auto& e : errors) engine::Log::Error("ProjectSettings.json: " + e);
        return false;
    }
    return true;
}

const char* UsageText() {
    return "usage: dropstrike [options]\n"
           "  --headless          run without window or sound at a fixed 1/60 s per frame\n"
           "  --frames N          stop after N frames\n"
           "  --input FILE        play a touch script (lines: FRAME PHASE X Y)\n"
           "  --data-dir DIR      keep saved data in DIR (also DROPSTRIKE_DATA_DIR)\n"
           "  --assets DIR        read assets from DIR (also DROPSTRIKE_ASSETS)\n"
           "  --seed N            seed of the random numbers (default 0)\n"
           "  --report            print a JSON summary of the play at exit\n"
           "  --autoplay N        play N levels by itself from the saved progress (headless),\n"
           "                      one JSON line per event\n"
           "  --size WxH          screen size in pixels (headless default 1080x1920)\n"
           "  --scene NAME        the scene to start (default Game)\n"
           "  --screenshot FILE   save the last frame (see --frames, default 1) as a PNG and exit\n"
           "  --preview NAME      open a reward room or a garage page for pictures (chest, chest-open,\n"
           "                      chest-prize, box, box-open, garage-N)\n"
           "  --shots N,N,...     with --screenshot: also save these frames as FILE-N.png\n"
           "  --safe-area L,B,R,T simulate a phone's unsafe edges, in pixels\n"
           "  --stage-file FILE   play this stage template as the first stage of level 1 (R plays it\n"
           "                      again; saved data goes to a scratch folder unless --data-dir is given)\n"
           "  --watch             with --stage-file: load the file again whenever it changes\n"
           "  --has-window        exit 0 when this build can open a window\n"
           "  --help              this text\n";
}

// Stops at the first bad argument, with error set and no options returned. An option given twice
// keeps its last value. Rules about options that need or exclude each other wait until after the
// loop, since the options may come in any order.
std::optional<RunOptions> ParseArguments(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // It is taken whatever it looks like, which lets "-3" reach the range check of its own
        // option and get that option's message.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--report") o.report = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return std::nullopt;
            // 0 is allowed and runs no frames; Run reads a negative count as "not given", so none
            // may come from the command line.
            if (!ParseInt(*v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number of 0 or more, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--autoplay") {
            const std::string* v = value("a number of levels");
            if (!v) return std::nullopt;
            if (!ParseInt(*v, o.autoplay) || o.autoplay < 1) {
                error = "--autoplay needs a whole number of levels of 1 or more, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--input") {
            const std::string* v = value("a script file");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--input needs a script file, not an empty name";
                return std::nullopt;
            }
            o.inputScript = *v;
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--assets") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.assetsDir = *v;
        } else if (a == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            // Parsed into a wider type than the seed itself, so that 4294967296 is seen to be too
            // large and refused instead of wrapping round to 0. A minus sign is refused too, as
            // from_chars does not take one for an unsigned type.
            unsigned long long seed = 0;
            auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || ptr != v->data() + v->size() || seed > 0xFFFFFFFFull) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
            o.seed = static_cast<uint32_t>(seed);
        } else if (a == "--size") {
            const std::string* v = value("WIDTHxHEIGHT");
            if (!v) return std::nullopt;
            const size_t x = v->find('x');
            // The test for a missing x comes first, since the splits below rely on its position.
            // In "1080x1920" it is 4, which gives "1080" and "1920"; "1080x1920x2" fails because
            // "1920x2" is not wholly a number.
            if (x == std::string::npos || !ParseInt(v->substr(0, x), o.width) ||
                !ParseInt(v->substr(x + 1), o.height) || o.width <= 0 || o.height <= 0) {
                error = "--size needs WIDTHxHEIGHT, like 1080x1920, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            const std::string* v = value("a PNG file");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--stage-file") {
            const std::string* v = value("a stage template file");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--stage-file needs a stage template file, not an empty name";
                return std::nullopt;
            }
            o.stageFile = *v;
        } else if (a == "--watch") {
            o.watch = true;
        } else if (a == "--preview") {
            const std::string* v = value("a room or garage page");
            if (!v) return std::nullopt;
            if (!RoomPreview::IsKnown(*v)) {
                error = "--preview knows chest, chest-open, chest-prize, box, box-open and garage-N, not '" + *v + "'";
                return std::nullopt;
            }
            o.preview = *v;
        } else if (a == "--shots") {
            const std::string* v = value("frame numbers, like 120,180");
            if (!v) return std::nullopt;
            // A second --shots replaces the first list instead of adding to it.
            o.shots.clear();
            size_t start = 0;
            while (true) {
                const size_t comma = v->find(',', start);
                int n = 0;
                // For "120,180" the comma is at 3, so the first piece is "120" and the next search
                // starts at 4; no further comma is found and the rest, "180", ends the list. An
                // empty piece, as in "120," or "120,,180", is no number and is refused.
                if (!ParseInt(v->substr(start, comma == std::string::npos ? std::string::npos : comma - start), n) ||
                    n < 1) {
                    error = "--shots needs frame numbers of 1 or more separated by commas, not '" + *v + "'";
                    return std::nullopt;
                }
                o.shots.push_back(n);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (a == "--safe-area") {
            const std::string* v = value("LEFT,BOTTOM,RIGHT,TOP");
            if (!v) return std::nullopt;
            float parts[4];
            size_t start = 0;
            int count = 0;
            bool good = true;
            // Ends at a bad piece, at the last comma or with four numbers read. "0,60,0" leaves
            // count at 3 and is refused, so parts is copied only once all four values are filled.
            while (good && count < 4) {
                const size_t comma = v->find(',', start);
                const std::string piece = v->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                int n = 0;
                good = ParseInt(piece, n) && n >= 0;
                parts[count++] = static_cast<float>(n);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            if (!good || count != 4) {
                error = "--safe-area needs four whole numbers of pixels, like 0,60,0,90, not '" + *v + "'";
                return std::nullopt;
            }
            std::copy(parts, parts + 4, o.safeInsets);
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.watch && o.stageFile.empty()) {
        error = "--watch watches a stage file: add --stage-file FILE";
        return std::nullopt;
    }
    if (!o.stageFile.empty() && (o.autoplay > 0 || !o.inputScript.empty() || !o.preview.empty() || o.scene != "Game")) {
        error = "--stage-file plays its stage in the game scene by hand: it cannot be used with --autoplay, --input, "
                "--preview or --scene";
        return std::nullopt;
    }
    return o;
}

// The order matters. The assets and data folders are set before anything is read from them, and
// the layers, saved values, clock, input and loader are in place before the scene's objects come
// to life. On false, what was installed so far stays, and the caller still has to call Shutdown.
bool Boot(const RunOptions& o, const std::function<void()>& beforeScene) {
    LayerTypes::RegisterAll();
    GameLinks::Install();
    ServiceTexts::Install();
    if (!o.assetsDir.empty()) engine::Resources::SetAssetsRoot(o.assetsDir);
    if (!o.dataDir.empty()) engine::DataFolder::SetOverride(o.dataDir);
    // Saves are written behind the frames, by the writer thread; Shutdown waits for them.
    engine::SaveWriter::Get().SetEnabled(true);
    // Needs the override above to be set already, or the saved values would come from the default
    // folder.
    engine::PlayerPrefs::UseStoreAt(engine::DataFolder::Path());
    engine::Random::InitState(o.seed);
    // The program installs its clock first; a caller that did not (tests)
    // gets the frame clock headless, so saved dates repeat run after run.
    if (o.headless && !engine::Clock::Installed()) engine::Clock::UseFrameClock();

    // Headless runs record what would reach the desktop; a window installs
    // the desktop's own notification service before it boots.
    engine::HttpRequest::SetOffline(o.headless);
    if (o.headless) {
        // The log lies in the run's own data folder, so a scratch or test folder keeps its
        // notifications to itself.
        engine::LocalNotificationService::SetInstance(std::make_shared<engine::FileNotificationService>(
            engine::Files::Combine(engine::DataFolder::Path(), "notifications.jsonl")));
    }

    // A width of 0 or less means no size was given. With a window this call is left out, and the
    // size is not set here.
    if (o.width > 0 && o.headless) engine::Input::SetScreenSize(o.width, o.height);
    engine::Screen::SetSafeAreaInsets(o.safeInsets[0], o.safeInsets[1], o.safeInsets[2], o.safeInsets[3]);
    // A script takes the place of other input with or without a window. With neither a script nor
    // --headless the source is left as it is, so a windowed run keeps the one it has.
    if (!o.inputScript.empty()) {
        std::string error;
        auto script = engine::InputScript::Load(o.inputScript, &error);
        if (!script) {
            engine::Log::Error(error);
            return false;
        }
        engine::Input::SetSource(std::make_shared<engine::ScriptInputSource>(std::move(*script)));
    } else if (o.headless) {
        engine::Input::SetSource(std::make_shared<engine::EmptyInputSource>());
    }
    engine::Runtime::Get().AddSystem(&g_inputSystem);
    engine::Runtime::Get().AddSystem(&g_saveSystem);

    if (!LoadProjectSettings()) return false;
    engine::SceneManager::SetLoader(&engine::ObjectReader::LoadSceneByName);
    // The services start once per process, before the first scene.
    static bool servicesStarted = false;
    // Static, so a second Boot in the same process, after a Shutdown, does not start the services
    // again.
    if (!servicesStarted) {
        servicesStarted = true;
        Lumetta::RuntimeInitializer::InitializeBeforeSceneLoad();
    }
    // The caller's last chance to change state before the scene's objects exist; by now settings,
    // saved values and input are ready. An empty function is skipped.
    if (beforeScene) beforeScene();
    if (!engine::SceneManager::LoadSceneImmediate(o.scene)) {
        engine::Log::Error("The game cannot start: scene '" + o.scene + "' is broken");
        return false;
    }
    return true;
}

// The quit hooks run first, while the scene, the systems and the saved values still stand, because
// a hook may want to save. PlayerPrefs closes before the writer is switched off, so that its last
// values can still be written.
void Shutdown() {
    engine::SceneManager::ForEachLoadedRoot([](engine::GameObject* root) {
        // A disabled behaviour hears nothing, this hook included; one that
        // throws must not keep the others from saving.
        for (auto* b : root->GetComponentsInChildren<engine::Behaviour>(true)) {
            if (!b->enabled()) continue;
            try {
                b->OnApplicationQuit();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Exception in OnApplicationQuit of ") + b->gameObject()->name() + ": " +
                                   e.what());
            }
        }
        return true;
    });
    engine::Runtime::Get().RemoveSystem(&g_inputSystem);
    engine::Runtime::Get().RemoveSystem(&g_saveSystem);
    engine::Runtime::Reset();
    engine::PlayerPrefs::Shutdown();
    engine::SaveWriter::Get().SetEnabled(false);
    // These two are process-wide and were changed by a headless Boot; they are put back so that a
    // later run does not inherit them.
    engine::LocalNotificationService::SetInstance(nullptr);
    engine::HttpRequest::SetOffline(false);
}

// Returns 2 for options that do not go together and 1 when the game or its stage could not be
// started. The codes of the autoplay and the window are passed on as they are. It works on a copy
// of the options, since the data folder and the headless flag may change on the way.
int Run(const RunOptions& options) {
    RunOptions o = options;
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (o.autoplay > 0) {
        if (!o.headless || !o.screenshot.empty() || !o.inputScript.empty() || o.frames >= 0) {
            engine::Log::Error("--autoplay runs headless on its own input: use it with --headless, without "
                               "--screenshot, --input or --frames");
            return 2;
        }
        return RunAutoplay(o);
    }
    if (!o.shots.empty() && o.screenshot.empty()) {
        engine::Log::Error("--shots names extra pictures of a --screenshot run: add --screenshot FILE");
        return 2;
    }
    // A preview keeps the player's saved progress out of it.
    ScratchFolder scratch;
    // A folder given with --data-dir is used as it is and kept. The scratch folder belongs to this
    // function's scope, so it is removed on every return, after Shutdown has finished with the
    // saves in it.
    if (!o.stageFile.empty() && o.dataDir.empty()) {
        if (!scratch.Make()) {
            engine::Log::Error("--stage-file: no scratch data folder can be made");
            return 1;
        }
        o.dataDir = scratch.path;
    }
    if (!o.headless) {
        std::string error;
        const int code = RunInWindow(o, error);
        // A negative code means that no window could be had, with the reason in error. The run
        // then goes on headless, unless a picture was asked for, which needs a window.
        if (code >= 0) return code;
        if (!o.screenshot.empty()) {
            engine::Log::Error("--screenshot needs a window: " + error);
            return 1;
        }
        engine::Log::Warning(error + "; running headless");
        // Boot reads this flag for its clock, network, notifications and input, so it must be set
        // before the boot below.
        o.headless = true;
    } else if (!o.screenshot.empty()) {
        engine::Log::Error("--screenshot draws a picture and cannot be used with --headless");
        return 2;
    }
    engine::RenderSystem::SetBackend(nullptr);
    engine::AudioSystem::SetBackend(nullptr);
    std::unique_ptr<StagePreview> preview;
    if (!o.stageFile.empty()) {
        // Here the preview takes the place of the Boot call below. The result of Load is not
        // looked at yet: the loop runs either way, and playing() decides the exit code at the end.
        preview = std::make_unique<StagePreview>(o.stageFile, o, std::make_shared<engine::DeviceInputSource>());
        preview->Load();
    } else if (!Boot(o)) {
        Shutdown();
        return 1;
    }
    // Without --frames the headless loop runs 600 frames, which is 10 seconds of game time.
    const int frames = o.frames >= 0 ? o.frames : 600;
    int fixedSteps = 0;
    for (int i = 0; i < frames; ++i) {
        if (preview) {
            // Headless, the file is looked at on the game's clock.
            if (o.watch) preview->Poll(i / 60.0);
            preview->BeforeFrame();
        }
        // Each frame advances the game by the same 1/60 s however long it really took, so the loop
        // runs as fast as the machine allows. The physics steps are added up separately, as a
        // frame need not hold exactly one.
        engine::Runtime::Get().Frame(1.0f / 60.0f);
        fixedSteps += engine::Runtime::Get().fixedStepsLastFrame();
    }
    // Printed before Shutdown, which resets the runtime that the time, scene and object count are
    // read from.
    std::printf("dropstrike: ran %d frames (%d physics steps, %.2f s of game time) of scene '%s' with %zu objects\n",
                frames, fixedSteps, static_cast<double>(engine::Time::time()),
                engine::SceneManager::GetActiveScene().name().c_str(), engine::Runtime::Get().objectCount());
    if (o.report) std::printf("%s\n", PlayReportJson(frames).c_str());
    Shutdown();
    return preview && !preview->playing() ? 1 : 0;
}

// Looks for the managers in the running scene, so call it before Shutdown. Where one is missing,
// its values stay at 0 and "Normal" and the report is still complete. The ordered JSON type keeps
// the keys in the order they are set here.
std::string PlayReportJson(int frames) {
    int level = 0, stage = 0;
    std::string levelType = "Normal";
    if (auto* levels = engine::FindObjectOfType<Tavrin::LevelManager>()) level = levels->CurrentLevel();
    if (auto* stages = ThisStageManager::Instance()) {
        stage = stages->GetStageInfo().currentLevel;
        levelType = stages->MyLevelType() == LevelType::Bonus ? "Bonus" : "Normal";
    }
    nlohmann::ordered_json j;
    j["level"] = level;
    j["levelType"] = levelType;
    j["stage"] = stage;
    j["stagesCleared"] = PlayReport::stagesCleared();
    j["pinsKnocked"] = PlayReport::pinsKnocked();
    j["frames"] = frames;
    return j.dump();
}

}  // namespace app
