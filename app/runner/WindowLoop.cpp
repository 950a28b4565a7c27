/*
 * Runs the game in an SDL window, or renders chosen frames of it to PNG files, with setup, loop
 * and teardown in one function. Setup opens the window, creates the GL backend on it, sizes the
 * picture and then boots the game or a stage preview. Each turn of the loop drains the events,
 * picks a time step, runs one engine frame and then saves the picture or swaps the window. Mouse
 * positions go through the mapping that the last resize left behind, and measured frame times may
 * lower the quality tier. Picture runs use fixed steps and leave the loop without ever swapping.
 */
#include "app/runner/WindowLoop.h"

#include "app/runner/Autoplay.h"
#include "app/runner/FrameOverlay.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/RoomPreview.h"
#include "app/runner/StagePreview.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DesktopNotificationService.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/UrlOpener.h"
#include "services/app/LocalDateTime.h"
#include "engine/platform/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace app {
namespace {

// Sends both notices to each behaviour, the pause flag being the opposite of the focus flag:
// losing focus gives OnApplicationFocus(false) and then OnApplicationPause(true).
void TellBehaviours(bool focused) {
    engine::SceneManager::ForEachLoadedRoot([focused](engine::GameObject* root) {
        for (auto* b : root->GetComponentsInChildren<engine::Behaviour>(true)) {
            engine::Runtime::Guarded(b, "OnApplicationFocus", [b, focused] { b->OnApplicationFocus(focused); });
            engine::Runtime::Guarded(b, "OnApplicationPause", [b, focused] { b->OnApplicationPause(!focused); });
        }
        return true;
    });
}

// Window pixels to picture pixels (origin bottom left).
struct Mapping {
    float scaleX = 1, scaleY = 1;  // drawable pixels per window unit
    PictureRect picture;
    int drawableHeight = 0;
    // Mouse y counts down from the top while picture y counts up from the bottom, hence the
    // subtraction from the drawable height. With a 1920 x 1080 drawable at scale 1 the picture
    // starts at x 656, so the mouse at (700, 100) becomes (44, 980). The result tells whether the
    // point was inside before any clamping, so a clamped position can still return false.
    bool ToPicture(float wx, float wy, float& px, float& py, bool clamp) const {
        px = wx * scaleX - static_cast<float>(picture.x);
        py = static_cast<float>(drawableHeight) - wy * scaleY - static_cast<float>(picture.y);
        const bool inside = px >= 0 && py >= 0 && px < static_cast<float>(picture.width) &&
                            py < static_cast<float>(picture.height);
        // The upper limit is the last pixel, width - 1, because a position equal to the width
        // already counts as outside.
        if (clamp) {
            px = std::clamp(px, 0.0f, static_cast<float>(picture.width - 1));
            py = std::clamp(py, 0.0f, static_cast<float>(picture.height - 1));
        }
        return inside;
    }
};

// Watches the first frames of a tier: true when they are too slow for the
// display, so the caller moves to a lower tier and the watch starts again.
class TierProbe {
public:
    // Gives a verdict once per window of frames: the first 3 are ignored, the next 8 are summed,
    // and the 11th call compares their mean. All calls before that return false. A window that is
    // fast enough ends the watch for good.
    bool Record(double frameSeconds, double period) {
        if (stopped_) return false;
        // The first frames of a tier compile shaders and upload meshes.
        if (++seen_ <= kSkip) return false;
        sum_ += frameSeconds;
        if (seen_ < kSkip + kWatch) return false;
        last_ = sum_ / kWatch;
        // Starting again from zero makes the next tier skip its own first frames too.
        seen_ = 0;
        sum_ = 0.0;
        if (last_ <= period * kHeadroom) {
            stopped_ = true;
            return false;
        }
        // The third true verdict is the last one, so a run drops at most three tiers.
        if (++lowered_ >= 3) stopped_ = true;
        return true;
    }
    void Stop() { stopped_ = true; }
    // The mean of the last full window, which outlives the reset of the sum so that the caller can
    // log it.
    double last() const { return last_; }

private:
    static constexpr int kSkip = 3, kWatch = 8;
    static constexpr double kHeadroom = 0.9;
    int seen_ = 0, lowered_ = 0;
    double sum_ = 0.0, last_ = 0.0;
    bool stopped_ = false;
};

constexpr const char* kSettingsFile = "settings.json";

// Seconds since this process started (from the kernel's start time, so the
// loading of shared libraries before main counts too).
double SecondsSinceStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself contain spaces or a ")", so the search
    // runs from the end. The fields start two characters further on, after the space.
    const size_t close = stat.rfind(')');
    // A file that cannot be read leaves an empty string and ends here with -1.
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Field 22 of the file is the start time; the text after ")" begins at field 3.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    // The start time is counted from boot in clock ticks, so the clock must count from boot as
    // well. At 100 ticks per second, a start at 12345 is 123.45 s after boot.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - std::stod(field) / ticks;
}

}  // namespace

// Leaves bottomUp untouched when the backend cannot read its pixels.
bool ReadScreenshot(engine::RenderBackend& backend, std::vector<uint8_t>& bottomUp, int& width, int& height) {
    std::vector<uint8_t> rgba;
    if (!backend.ReadPixels(rgba, width, height)) return false;
    // ReadPixels gives the top row first; textures keep the bottom row first.
    bottomUp.resize(rgba.size());
    // Four bytes per pixel. With a height of 3, target row 0 takes source row 2, row 1 stays in
    // the middle and row 2 takes source row 0.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy(rgba.begin() + static_cast<long>(row * static_cast<size_t>(height - 1 - y)),
                  rgba.begin() + static_cast<long>(row * static_cast<size_t>(height - y)),
                  bottomUp.begin() + static_cast<long>(row * static_cast<size_t>(y)));
    return true;
}

// False covers both a failed read and a failed write; callers cannot tell them apart.
bool SaveScreenshot(engine::RenderBackend& backend, const std::string& file) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadScreenshot(backend, pixels, w, h)) return false;
    engine::Texture2D picture(w, h);
    picture.SetPixels32(pixels);
    return picture.SavePNG(file);
}

// Finds the largest centred 9:16 rectangle in the surface; a surface without area gives the
// default rectangle.
PictureRect FitPicture(int surfaceWidth, int surfaceHeight) {
    PictureRect r;
    if (surfaceWidth <= 0 || surfaceHeight <= 0) return r;
    // Portrait 9:16; the wider surface gets bars left and right.
    if (static_cast<long>(surfaceWidth) * 16 > static_cast<long>(surfaceHeight) * 9) {
        // A 1920 x 1080 surface lands here, as 30720 is more than 9720: the height stays 1080, the
        // width is 607.5 rounded to 608, and x becomes 656. An exact 1080 x 1920 surface takes the
        // other branch and is filled completely.
        r.height = surfaceHeight;
        r.width = std::max(1, static_cast<int>(std::lround(surfaceHeight * 9.0 / 16.0)));
    } else {
        r.width = surfaceWidth;
        r.height = std::max(1, static_cast<int>(std::lround(surfaceWidth * 16.0 / 9.0)));
    }
    r.x = (surfaceWidth - r.width) / 2;
    r.y = (surfaceHeight - r.height) / 2;
    return r;
}

// Tries the real thing with a small hidden window, since a window may open and its GL still be
// unusable. The backend is declared after the window and so is destroyed before it, while the
// context still exists.
bool CanOpenWindow() {
    engine::Window::Options o;
    o.width = 64;
    o.height = 64;
    o.hidden = true;
    std::string error;
    auto w = engine::Window::Open(o, error);
    if (!w) return false;
    engine::GLRenderBackend probe;
    return probe.ok();
}

// The folder override has to come before the path is asked for, because the settings file is
// looked up in that folder. Problems in the file are only logged, and the settings that Load
// returned are used.
static engine::GraphicsSettings ReadGraphicsSettings(const RunOptions& o) {
    if (!o.dataDir.empty()) engine::DataFolder::SetOverride(o.dataDir);
    std::vector<std::string> errors;
    const std::string file = (std::filesystem::path(engine::DataFolder::Path()) / kSettingsFile).string();
    engine::GraphicsSettings g = engine::GraphicsSettings::Load(file, errors);
    for (const std::string& e : errors) engine::Log::Warning(e);
    return g;
}

// A failed boot returns 1, not -1, so the caller can tell it from a missing window or an unusable
// GL.
int RunInWindow(const RunOptions& o, std::string& error) {
    const bool screenshot = !o.screenshot.empty();
    engine::Window::Options wo;
    if (o.width > 0) {
        wo.width = o.width;
        wo.height = o.height;
    }
    // A picture run saves its frames without swapping, so it has no display to wait for.
    wo.vsync = !screenshot;
    // A software GL rasterizes on one thread per core by default; a few are
    // enough for this picture and leave the rest of the machine alone.
    setenv("LP_NUM_THREADS", "4", 0);
    auto window = engine::Window::Open(wo, error);
    if (!window) return -1;
    // The tier: fixed by the settings file, else by the GL, lowered below if
    // the first frames are too slow for it. Pictures show the best look.
    const engine::GraphicsSettings graphics = ReadGraphicsSettings(o);
    const std::string renderer = engine::GLRenderBackend::RendererName();
    engine::RenderQuality quality = engine::RenderQuality::ForRenderer(renderer);
    // A tier fixed in the settings wins even for pictures. Only automatic runs in a live window
    // may change tier later.
    if (!graphics.automatic) quality = graphics.fixed;
    else if (screenshot) engine::RenderQuality::ForTier("high", quality);
    const bool adaptive = graphics.automatic && !screenshot;
    // Shared with RenderSystem, while this function keeps its own pointer for presenting, timing
    // and changing the quality.
    auto gl = std::make_shared<engine::GLRenderBackend>(graphics.Apply(quality));
    if (!gl->ok()) {
        error = "OpenGL 3.3 is not usable here";
        return -1;
    }
    engine::Log::Info("GL renderer " + renderer + ": quality tier " + quality.tier);
    engine::RenderSystem::SetBackend(gl);
    FrameOverlay overlay;
    overlay.SetTier(quality.tier);
    // The display's frame period: vsync waits for it where there is one,
    // the limiter below where there is none.
    SDL_DisplayMode mode{};
    // An unknown or zero refresh rate counts as 60 Hz, a period of 16.7 ms.
    const int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const double period = 1.0 / static_cast<double>(refresh);
    TierProbe probe;

    Mapping map;
    // Run at the start and again on every size event. Mouse events come in window units but
    // drawing is in pixels: a 960 wide window with a 1920 wide drawable has scale 2. The game is
    // told the size of the fitted picture, not that of the window with its bars.
    auto refreshSize = [&] {
        int dw = 0, dh = 0, ww = 0, wh = 0;
        window->DrawableSize(dw, dh);
        window->WindowSize(ww, wh);
        map.scaleX = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
        map.scaleY = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
        map.drawableHeight = dh;
        map.picture = FitPicture(dw, dh);
        engine::Screen::SetSize(map.picture.width, map.picture.height);
    };
    refreshSize();
    // Needs the scale that refreshSize has just worked out.
    engine::Screen::SetDpi(window->DisplayDpi() * map.scaleX);

    // Pictures need no sound; elsewhere a missing sound device only mutes the game.
    if (!screenshot) {
        std::string audioError;
        std::shared_ptr<engine::AudioBackend> sound = engine::SdlMixerBackend::Open(audioError);
        if (sound) engine::AudioSystem::SetBackend(sound);
        else engine::Log::Warning(audioError + " (without a sound card set SDL_AUDIODRIVER=dummy); the game is silent");
    }

    auto device = std::make_shared<engine::DeviceInputSource>();
    // With an input script this device is not installed as the source, though the loop goes on
    // feeding it mouse events.
    if (o.inputScript.empty()) engine::Input::SetSource(device);
    // Pictures stay free of outside effects: links and notifications are only recorded.
    if (!screenshot) {
        if (!o.dataDir.empty()) engine::DataFolder::SetOverride(o.dataDir);
        engine::UrlOpener::UseDesktop();
        engine::LocalNotificationService::SetInstance(
            std::make_shared<engine::DesktopNotificationService>(engine::DataFolder::Path(), "Dropstrike"));
    }

    // A stage preview boots (and boots again) through its file; a broken
    // file leaves its errors on screen, never the window closed.
    std::unique_ptr<StagePreview> preview;
    if (!o.stageFile.empty()) {
        preview = std::make_unique<StagePreview>(o.stageFile, o, device);
        preview->Load();
    } else if (!Boot(o)) {
        // The game is shut down while its backends are still in place, and only then are they
        // removed.
        Shutdown();
        engine::RenderSystem::SetBackend(nullptr);
        engine::AudioSystem::SetBackend(nullptr);
        return 1;
    }
    engine::Application::SetIsPlaying(true);

    // A picture run needs a last frame to save, so it gets at least one. In a live window a
    // negative count sets no limit.
    const int frames = screenshot ? (o.frames > 0 ? o.frames : 1) : o.frames;
    // A picture run draws only the frames it saves: the simulation and the
    // visibility notices run every frame without a backend that draws.
    auto shotName = [&](int n) {
        // The frame number goes between stem and extension: out/shot.png at frame 30 becomes
        // out/shot-30.png.
        const std::filesystem::path p(o.screenshot);
        return (p.parent_path() / (p.stem().string() + "-" + std::to_string(n) + p.extension().string())).string();
    };
    // The last frame is saved whether or not it is in the list.
    auto saved = [&](int n) { return n == frames || std::find(o.shots.begin(), o.shots.end(), n) != o.shots.end(); };
    auto drawsFrame = [&](int n) { return !screenshot || saved(n); };
    std::shared_ptr<engine::RenderBackend> blind = std::make_shared<engine::NullRenderBackend>();
    const float fixedStep = 1.0f / 60.0f;
    // pressed is true from a left press inside the picture until its release or cancellation, so
    // the game never gets a left release without its press.
    bool running = true, focused = true, pressed = false;
    // A watching preview keeps playing while the designer is in the editor.
    const bool pausesInBackground = !screenshot && !(preview && o.watch);
    int frame = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    int exitCode = 0;
    double firstFrame = -1.0, frameSum = 0.0;
    while (running) {
        SDL_Event e;
        // In the background the game waits for events instead of spinning.
        const bool idle = !focused && !screenshot;
        // The event that ends the wait is put back for the poll loop below to handle. The 100 ms
        // limit lets the notifications be checked even when no event comes.
        if (idle && SDL_WaitEventTimeout(&e, 100)) SDL_PushEvent(&e);
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                        refreshSize();
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused && pausesInBackground) {
                        focused = false;
                        // The button may be released over another window, and that release would
                        // not arrive here, so the touch is cancelled now.
                        if (pressed) device->Cancel();
                        pressed = false;
                        engine::AudioListener::SetPause(true);
                        TellBehaviours(false);
                        // The player may not come back: what the game saved goes to disk now.
                        engine::PlayerPrefs::FlushAndWait();
                        engine::Log::Info("Window in the background: paused");
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused) {
                        focused = true;
                        last = SDL_GetPerformanceCounter();  // no jump over the pause
                        engine::AudioListener::SetPause(false);
                        TellBehaviours(true);
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        float x, y;
                        // A left press on the bars is dropped, since it lies outside the picture.
                        // The other buttons are moved to the nearest edge instead.
                        if (map.ToPicture(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y, false)) {
                            device->MouseDown(x, y, 0);
                            pressed = true;
                        }
                    } else {
                        float x, y;
                        map.ToPicture(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y, true);
                        device->MouseDown(x, y, e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
                    }
                    break;
                case SDL_MOUSEBUTTONUP: {
                    float x, y;
                    // Clamped, so that a drag ending on the bars still ends, at the edge of the
                    // picture.
                    map.ToPicture(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y, true);
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        if (pressed) device->MouseUp(x, y, 0);
                        pressed = false;
                    } else {
                        device->MouseUp(x, y, e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
                    }
                    break;
                }
                case SDL_KEYDOWN:
                    if (e.key.keysym.scancode == SDL_SCANCODE_F3 && !e.key.repeat) overlay.Toggle();
                    // The reload replaces the running stage, so a touch held on it is cancelled
                    // first. Key repeats are ignored, and holding the key loads once.
                    if (e.key.keysym.scancode == SDL_SCANCODE_R && !e.key.repeat && preview) {
                        if (pressed) device->Cancel();
                        pressed = false;
                        preview->Load();
                    }
                    break;
                case SDL_MOUSEMOTION: {
                    float x, y;
                    map.ToPicture(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y, true);
                    device->MouseMove(x, y);
                    break;
                }
                default: break;
            }
        }
        if (!running) break;
        // Due notifications show while the window is in the background.
        engine::LocalNotificationService::Instance().Poll(Lumetta::LocalDateTime::NowTimePoint(), focused);
        // No frame runs here and last does not advance, which is why regaining focus has to set it
        // again.
        if (!focused && !screenshot) continue;

        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / ticks);
        last = now;
        // Pictures come from the same fixed steps as headless runs.
        if (screenshot) dt = fixedStep;
        // After a long stall the game moves on by no more than the engine's maximum step.
        dt = std::clamp(dt, 0.0f, engine::Time::maximumDeltaTime());
        if (preview) {
            if (o.watch) preview->Poll(static_cast<double>(SDL_GetTicks64()) / 1000.0);
            preview->BeforeFrame();
        }
        // The counter goes up only after the frame has run, so the coming frame is frame + 1.
        const bool draws = drawsFrame(frame + 1);
        if (screenshot) engine::RenderSystem::SetBackend(draws ? std::static_pointer_cast<engine::RenderBackend>(gl) : blind);
        // The physics time is a running total; the difference across the frame is this frame's
        // share.
        const double physicsBefore = engine::Physics::stepSeconds();
        engine::Runtime::Get().Frame(dt);
        const Uint64 logicDone = SDL_GetPerformanceCounter();
        ++frame;
        if (!o.preview.empty()) RoomPreview::Frame(o.preview, frame);
        if (!draws) continue;
        int dw = 0, dh = 0;
        window->DrawableSize(dw, dh);
        gl->Present(dw, dh);
        // A picture that cannot be written sets the exit code, but the run goes on to the later
        // ones.
        if (screenshot && frame < frames) {
            const std::string name = shotName(frame);
            if (!SaveScreenshot(*gl, name)) {
                engine::Log::Error("Cannot write the screenshot " + name);
                exitCode = 1;
            } else {
                std::printf("dropstrike: frame %d saved to %s\n", frame, name.c_str());
            }
            continue;
        }
        // The last picture gets the plain file name, without a number.
        if (screenshot && frame >= frames) {
            if (!SaveScreenshot(*gl, o.screenshot)) {
                engine::Log::Error("Cannot write the screenshot " + o.screenshot);
                exitCode = 1;
            } else {
                std::printf("dropstrike: frame %d saved to %s (%dx%d)\n", frame, o.screenshot.c_str(),
                            map.picture.width, map.picture.height);
            }
            break;
        }
        window->Swap();
        const Uint64 swapped = SDL_GetPerformanceCounter();
        // Taken after the swap, so the time includes getting the first picture to the display.
        if (frame == 1) {
            firstFrame = SecondsSinceStart();
            char line[96];
            std::snprintf(line, sizeof line, "First frame %.2f s after start", firstFrame);
            engine::Log::Info(line);
        }
        // Counts from after the events to the end of the swap; the wait at the bottom of the loop
        // is left out.
        frameSum += static_cast<double>(swapped - now) / ticks;
        FrameTimes times;
        times.frame = static_cast<double>(swapped - now) / ticks;
        times.physics = engine::Physics::stepSeconds() - physicsBefore;
        times.draw = gl->drawSeconds();
        // Frame() covers physics and drawing too, so both are taken off: 12 ms with 3 of physics
        // and 4 of drawing leaves 5 of logic. The floor at zero absorbs small differences between
        // the separate timings.
        times.logic = std::max(0.0, static_cast<double>(logicDone - now) / ticks - times.physics - times.draw);
        times.present = static_cast<double>(swapped - logicDone) / ticks;
        overlay.Record(times);
        if (adaptive && probe.Record(times.frame, period)) {
            engine::RenderQuality lower;
            if (engine::RenderQuality::Lower(quality.tier, lower)) {
                engine::Log::Info("Frames take " + std::to_string(static_cast<int>(probe.last() * 1e3)) +
                                  " ms on tier " + quality.tier + ": using " + lower.tier);
                quality = lower;
                // The lower tier passes through the same user settings as the first one did.
                gl->SetQuality(graphics.Apply(quality));
                overlay.SetTier(quality.tier);
            } else {
                // There is no lower tier left, so further measuring could change nothing.
                probe.Stop();
            }
        }
        if (frames >= 0 && frame >= frames) break;
        // Where swapping does not wait for the display, wait here instead.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks;
        // At 60 Hz with 10 ms spent, 6.67 ms remain and the cast makes it 6, so the delay asked
        // for does not overshoot the period. When the swap has already waited for the display,
        // less than half a millisecond is left and the delay is skipped.
        if (spent < period - 0.0005) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
    }
    engine::Application::SetIsPlaying(false);
    if (o.report) {
        nlohmann::ordered_json j;
        j["renderer"] = renderer;
        j["tier"] = quality.tier;
        j["frames"] = frame;
        // Rounded to milliseconds. Picture runs never take this time and report -1, with a mean of
        // 0.
        j["firstFrameSeconds"] = std::round(firstFrame * 1000.0) / 1000.0;
        // Milliseconds with one decimal: a mean of 0.01634 s becomes 163.4, then 163, then 16.3.
        j["meanFrameMs"] = frame > 0 ? std::round(frameSum / frame * 1e4) / 10.0 : 0.0;
        j["peakRssKiB"] = PeakResidentKiB();
        std::printf("%s\n", j.dump().c_str());
    }
    // The game goes first, while its services and backends still exist. The GL backend is released
    // before the window, because its context belongs to the window.
    Shutdown();
    engine::UrlOpener::UseRecorder();
    engine::LocalNotificationService::SetInstance(nullptr);
    engine::RenderSystem::SetBackend(nullptr);
    engine::AudioSystem::SetBackend(nullptr);
    gl.reset();
    window.reset();
    return exitCode;
}

}  // namespace app
