// The game in a window: the screenshot of a known scene has the expected
// colours at a few pixels. Runs under Xvfb or SDL's offscreen driver; the
// picture tests skip where neither can open a window.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/runner/Runner.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;

namespace {

// Starts the built game as a child process and judges it by its exit code, its output and the
// picture it leaves behind. Each command is put together from the environment prefix, the binary's
// path and the options, then run through Shell. The fixture gives every such test its own assets
// and data folders, into which the test writes a small scene. Picture fitting and argument parsing
// are checked by direct calls, without a child process.
std::string Binary() { return std::string(DS_BINARY_DIR) + "/dropstrike"; }

// GL drivers keep a few allocations until exit; they are not ours to free.
std::string Env() {
    // These assignments are put in front of the command, so they apply to the child alone and
    // leave the test process as it is.
    std::string env = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ";
    // An empty DISPLAY counts as none. The null check has to come first, since the second half
    // dereferences the pointer.
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) env += "SDL_VIDEODRIVER=offscreen ";
    return env;
}

// Returns the exit code, or -1 when the pipe can't be opened or the command didn't end by a normal
// exit. Error output is merged into the captured text, so a failed expectation can print both.
int Shell(const std::string& command, std::string* output = nullptr) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    std::string out;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    if (output) *output = out;
    // The loop above reads to the end first; closing early could cut off a child that is still
    // writing. pclose then waits and returns a wait status, which has to be unpacked to get the
    // exit code.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool CanOpenWindow() { return Shell(Env() + Binary() + " --has-window") == 0; }

class AppWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("ds_window_test_" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an earlier run that was cut short may still
        // be here.
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "scenes");
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST(AppPicture, PortraitPictureFitsTheSurfaceWithBars) {
    // Here the height is the limit: the picture takes all 1080 rows and the spare width is split
    // into two bars of 656 pixels.
    const app::PictureRect wide = app::FitPicture(1920, 1080);
    EXPECT_EQ(wide.height, 1080);
    EXPECT_EQ(wide.width, 608);  // 1080 × 9 / 16 = 607.5
    EXPECT_EQ(wide.x, (1920 - 608) / 2);
    EXPECT_EQ(wide.y, 0);
    // Here the width is the limit: 540 × 16 / 9 = 960 rows, and the 240 left over make a bar of
    // 120 above and below.
    const app::PictureRect tall = app::FitPicture(540, 1200);
    EXPECT_EQ(tall.width, 540);
    EXPECT_EQ(tall.height, 960);
    EXPECT_EQ(tall.y, 120);
    // A 9:16 surface is filled completely, with no bar at the side.
    const app::PictureRect exact = app::FitPicture(1080, 1920);
    EXPECT_EQ(exact.width, 1080);
    EXPECT_EQ(exact.height, 1920);
    EXPECT_EQ(exact.x, 0);
}

TEST(AppArguments, ScreenshotAndSafeAreaOptions) {
    std::string error;
    // The four safe area values keep their order, so 60 lands at index 1 and 90 at index 3.
    auto o = app::ParseArguments({"--screenshot", "out.png", "--frames", "5", "--size", "90x160", "--safe-area", "0,60,0,90"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->frames, 5);
    EXPECT_EQ(o->width, 90);
    EXPECT_EQ(o->safeInsets[1], 60.0f);
    EXPECT_EQ(o->safeInsets[3], 90.0f);
    // Exactly three numbers are given where four are needed; the message has to name the option at
    // fault.
    EXPECT_FALSE(app::ParseArguments({"--safe-area", "1,2,3"}, error));
    EXPECT_NE(error.find("--safe-area"), std::string::npos);
    EXPECT_FALSE(app::ParseArguments({"--screenshot"}, error));
}

TEST_F(AppWindow, HeadlessRefusesAScreenshot) {
    // An empty scene is enough, because the run is expected to end with a refusal.
    std::ofstream(dir / "assets" / "scenes" / "Game.json") << R"({"objects": []})";
    std::string out;
    const int code = Shell(Env() + Binary() + " --headless --assets " + (dir / "assets").string() + " --data-dir " +
                               (dir / "data").string() + " --screenshot " + (dir / "x.png").string(),
                           &out);
    // The exact code matters: a crash or a failed start would also be non-zero, but would not be
    // this refusal.
    EXPECT_EQ(code, 2) << out;
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

TEST_F(AppWindow, ScreenshotOfAKnownSceneHasItsColours) {
    // Skipped rather than failed, as a machine without a display says nothing about the game.
    if (!CanOpenWindow()) GTEST_SKIP() << "no window here (neither a display nor SDL's offscreen driver)";
    // The scene below asks for the material as resource:Mat/Green, which is this folder and file
    // name under assets/resources.
    fs::create_directories(dir / "assets" / "resources" / "Mat");
    std::ofstream(dir / "assets" / "resources" / "Mat" / "Green.json")
        << R"({"type": "Material", "shader": "Unlit/Color", "color": [0, 1, 0, 1]})";
    // A blue background, a green unlit cube in the middle, a white UI bar at the top.
    std::ofstream(dir / "assets" / "scenes" / "Game.json") << R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 1, 1]}]},
      {"name": "Cube", "scale": [3, 3, 3],
       "components": [{"type": "MeshFilter", "primitive": "Cube"}, {"type": "MeshRenderer", "material": "resource:Mat/Green"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [{"name": "Bar", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 192]},
          {"type": "Image", "color": [1, 1, 1, 1]}]}]}
    ]})";
    const fs::path png = dir / "shot.png";
    std::string out;
    // 108 × 192 is exactly 9:16, so the picture fills the surface and no bars shift the pixels
    // that are sampled below.
    const int code = Shell(Env() + Binary() + " --assets " + (dir / "assets").string() + " --data-dir " +
                               (dir / "data").string() + " --size 108x192 --frames 3 --screenshot " + png.string(),
                           &out);
    // The child's output is the only clue to why it failed, so it is printed here, and the test
    // stops before it tries to load a picture that may not exist.
    ASSERT_EQ(code, 0) << out;
    std::string error;
    auto picture = engine::Texture2D::LoadPNG(png, error);
    ASSERT_NE(picture, nullptr) << error;
    ASSERT_EQ(picture->width(), 108);
    ASSERT_EQ(picture->height(), 192);
    // Allows each channel to be off by less than 0.08, about 20 steps of 255, so small differences
    // between drivers pass. Alpha isn't compared.
    auto near = [](engine::Color c, engine::Color want) {
        return std::fabs(c.r - want.r) < 0.08f && std::fabs(c.g - want.g) < 0.08f && std::fabs(c.b - want.b) < 0.08f;
    };
    // Texture rows count from the bottom.
    EXPECT_TRUE(near(picture->GetPixel(54, 96), engine::Color::green)) << "centre";
    // Far enough from the centre to miss the cube and show the camera's background.
    EXPECT_TRUE(near(picture->GetPixel(5, 40), engine::Color::blue)) << "lower left";
    EXPECT_TRUE(near(picture->GetPixel(54, 185), engine::Color::white)) << "top bar";
    // With row 185 white and row 160 blue, the bar's lower edge must lie between them, so a bar
    // that is too tall fails as well.
    EXPECT_TRUE(near(picture->GetPixel(54, 160), engine::Color::blue)) << "below the bar";
}

}  // namespace
