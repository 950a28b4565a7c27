/*
 * Opens an SDL window with its OpenGL context and gives access to its sizes, DPI and buffer swap.
 * Open works in a fixed order: video system, context attributes, window, context, swap interval.
 * The destructor takes the context down before the window it belongs to.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

namespace engine {

std::unique_ptr<Window> Window::Open(const Options& o, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                  flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot make an OpenGL 3.3 context: ") + SDL_GetError();
        // Returning destroys w, whose destructor closes the window and leaves the video system;
        // the null context is skipped.
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
void Window::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

float Window::DisplayDpi() const {
    float ddpi = 0, hdpi = 0, vdpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Zero means the density is unknown, so callers must check before dividing by it.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) != 0) return 0.0f;
    return ddpi;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
