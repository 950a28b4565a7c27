#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context. Under
// Xvfb or SDL's "offscreen" video driver it works without a screen.

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Window {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool hidden = false;
        bool resizable = true;
        bool vsync = true;
        std::string title = "Dropstrike";
    };

    // Null, with the reason in error, when no window or context can be made.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pixels of the GL surface (larger than the window's size on HiDPI screens).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    float DisplayDpi() const;
    void Swap();
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
