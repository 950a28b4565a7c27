#include "app/runner/WindowLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/runner/RoomPreview.h"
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
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace app {
namespace {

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
    bool ToPicture(float wx, float wy, float& px, float& py, bool clamp) const {
        px = wx * scaleX - static_cast<float>(picture.x);
        py = static_cast<float>(drawableHeight) - wy * scaleY - static_cast<float>(picture.y);
        const bool inside = px >= 0 && py >= 0 && px < static_cast<float>(picture.width) &&
                            py < static_cast<float>(picture.height);
        if (clamp) {
            px = std::clamp(px, 0.0f, static_cast<float>(picture.width - 1));
            py = std::clamp(py, 0.0f, static_cast<float>(picture.height - 1));
        }
        return inside;
    }
};

}  // namespace

bool ReadScreenshot(engine::RenderBackend& backend, std::vector<uint8_t>& bottomUp, int& width, int& height) {
    std::vector<uint8_t> rgba;
    if (!backend.ReadPixels(rgba, width, height)) return false;
    // ReadPixels gives the top row first; textures keep the bottom row first.
    bottomUp.resize(rgba.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy(rgba.begin() + static_cast<long>(row * static_cast<size_t>(height - 1 - y)),
                  rgba.begin() + static_cast<long>(row * static_cast<size_t>(height - y)),
                  bottomUp.begin() + static_cast<long>(row * static_cast<size_t>(y)));
    return true;
}

bool SaveScreenshot(engine::RenderBackend& backend, const std::string& file) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadScreenshot(backend, pixels, w, h)) return false;
    engine::Texture2D picture(w, h);
    picture.SetPixels32(pixels);
    return picture.SavePNG(file);
}

PictureRect FitPicture(int surfaceWidth, int surfaceHeight) {
    PictureRect r;
    if (surfaceWidth <= 0 || surfaceHeight <= 0) return r;
    // Portrait 9:16; the wider surface gets bars left and right.
    if (static_cast<long>(surfaceWidth) * 16 > static_cast<long>(surfaceHeight) * 9) {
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

int RunInWindow(const RunOptions& o, std::string& error) {
    const bool screenshot = !o.screenshot.empty();
    engine::Window::Options wo;
    if (o.width > 0) {
        wo.width = o.width;
        wo.height = o.height;
    }
    wo.vsync = !screenshot;
    auto window = engine::Window::Open(wo, error);
    if (!window) return -1;
    auto gl = std::make_shared<engine::GLRenderBackend>();
    if (!gl->ok()) {
        error = "OpenGL 3.3 is not usable here";
        return -1;
    }
    engine::RenderSystem::SetBackend(gl);

    Mapping map;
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
    engine::Screen::SetDpi(window->DisplayDpi() * map.scaleX);

    // Pictures need no sound; elsewhere a missing sound device only mutes the game.
    if (!screenshot) {
        std::string audioError;
        std::shared_ptr<engine::AudioBackend> sound = engine::SdlMixerBackend::Open(audioError);
        if (sound) engine::AudioSystem::SetBackend(sound);
        else engine::Log::Warning(audioError + " (without a sound card set SDL_AUDIODRIVER=dummy); the game is silent");
    }

    auto device = std::make_shared<engine::DeviceInputSource>();
    if (o.inputScript.empty()) engine::Input::SetSource(device);
    // Pictures stay free of outside effects: links and notifications are only recorded.
    if (!screenshot) {
        if (!o.dataDir.empty()) engine::DataFolder::SetOverride(o.dataDir);
        engine::UrlOpener::UseDesktop();
        engine::LocalNotificationService::SetInstance(
            std::make_shared<engine::DesktopNotificationService>(engine::DataFolder::Path(), "Dropstrike"));
    }

    if (!Boot(o)) {
        engine::RenderSystem::SetBackend(nullptr);
        return 1;
    }
    engine::Application::SetIsPlaying(true);

    const int frames = screenshot ? (o.frames > 0 ? o.frames : 1) : o.frames;
    // A picture run draws only the frames it saves: the simulation and the
    // visibility notices run every frame without a backend that draws.
    auto shotName = [&](int n) {
        const std::filesystem::path p(o.screenshot);
        return (p.parent_path() / (p.stem().string() + "-" + std::to_string(n) + p.extension().string())).string();
    };
    auto saved = [&](int n) { return n == frames || std::find(o.shots.begin(), o.shots.end(), n) != o.shots.end(); };
    auto drawsFrame = [&](int n) { return !screenshot || saved(n); };
    std::shared_ptr<engine::RenderBackend> blind = std::make_shared<engine::NullRenderBackend>();
    const float fixedStep = 1.0f / 60.0f;
    bool running = true, focused = true, pressed = false;
    int frame = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    int exitCode = 0;
    while (running) {
        SDL_Event e;
        // In the background the game waits for events instead of spinning.
        const bool idle = !focused && !screenshot;
        if (idle && SDL_WaitEventTimeout(&e, 100)) SDL_PushEvent(&e);
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                        refreshSize();
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused && !screenshot) {
                        focused = false;
                        if (pressed) device->Cancel();
                        pressed = false;
                        engine::AudioListener::SetPause(true);
                        TellBehaviours(false);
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
                    map.ToPicture(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y, true);
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        if (pressed) device->MouseUp(x, y, 0);
                        pressed = false;
                    } else {
                        device->MouseUp(x, y, e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
                    }
                    break;
                }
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
        if (!focused && !screenshot) continue;

        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / ticks);
        last = now;
        // Pictures come from the same fixed steps as headless runs.
        if (screenshot) dt = fixedStep;
        dt = std::clamp(dt, 0.0f, engine::Time::maximumDeltaTime());
        const bool draws = drawsFrame(frame + 1);
        if (screenshot) engine::RenderSystem::SetBackend(draws ? std::static_pointer_cast<engine::RenderBackend>(gl) : blind);
        engine::Runtime::Get().Frame(dt);
        ++frame;
        if (!o.preview.empty()) RoomPreview::Frame(o.preview, frame);
        if (!draws) continue;
        int dw = 0, dh = 0;
        window->DrawableSize(dw, dh);
        gl->Present(dw, dh);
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
        if (frames >= 0 && frame >= frames) break;
    }
    engine::Application::SetIsPlaying(false);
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
