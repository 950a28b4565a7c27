#pragma once
// Boots the engine and runs the game: argument parsing, start-up, the frame
// loop (headless at a fixed 1/60 s, or in a window once one exists), and a
// clean shutdown that flushes saved data.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct RunOptions {
    bool headless = false;
    bool help = false;
    int frames = -1;          // run until quit when negative
    bool report = false;      // print a JSON summary of the play at exit
    int autoplay = 0;         // play this many levels by itself (headless)
    std::string inputScript;  // FRAME PHASE X Y lines
    std::string dataDir;
    std::string assetsDir;
    std::string scene = "Game";
    uint32_t seed = 0;
    int width = 0;  // 0: the headless default or the window default
    int height = 0;
    std::string screenshot;  // save the last frame (--frames N) as this PNG
    std::string preview;     // a room or garage page to show (RoomPreview.h)
    std::vector<int> shots;  // also save these frames, as the screenshot's name plus "-N"
    std::string stageFile;   // play this stage template file as level 1's first stage
    bool watch = false;      // with stageFile: load it again whenever it changes
    // Simulated unsafe edges in pixels (a phone's notch), left/bottom/right/top.
    float safeInsets[4] = {0, 0, 0, 0};
};

// Null (and a message in error) for arguments that make no sense.
std::optional<RunOptions> ParseArguments(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

// One line of JSON: level, stage within the level, stages cleared, pins
// knocked, frames run.
std::string PlayReportJson(int frames);

// Returns the process exit code.
int Run(const RunOptions& options);

// True when this build, on this machine, can open a window with OpenGL.
bool CanOpenWindow();

// The largest picture of the game's 9:16 shape inside a surface, centred;
// x and y are the bars' sizes.
struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
};
PictureRect FitPicture(int surfaceWidth, int surfaceHeight);

// Start-up shared by the game, the tools and integration tests: data folder,
// preference store, random seed, input, layers, scene loader. False (with
// the reason logged) when the game cannot start. beforeScene runs once the
// preference store is open, before the scene loads (tools set saved values).
bool Boot(const RunOptions& options, const std::function<void()>& beforeScene = {});
// Layer names from assets/ProjectSettings.json; false (logged) when broken.
bool LoadProjectSettings();
void Shutdown();

}  // namespace app
