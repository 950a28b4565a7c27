/*
 * Plays rumble through SDL on whichever controller Controller() finds at the time of the call. It
 * keeps an open controller while that stays attached, and otherwise closes it and searches again.
 */
#include "engine/platform/ControllerRumble.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

_SDL_GameController* ControllerRumble::Controller() {
    if (unavailable_) return nullptr;
    // No window, no player holding a controller: headless runs stay silent.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    if (!initialised_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warning(std::string("Vibration: no game controller support (") + SDL_GetError() + ")");
            // Remembered so that a failed start is neither tried nor logged again.
            unavailable_ = true;
            return nullptr;
        }
        initialised_ = true;
    }
    // Refreshes SDL's view of the devices before the attached test below relies on it.
    SDL_GameControllerUpdate();
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        if (SDL_GameControllerHasRumble(c)) {
            controller_ = c;
            break;
        }
        // Controllers without rumble are closed again, so at most one stays open.
        SDL_GameControllerClose(c);
    }
    return controller_;
}

void ControllerRumble::Play(uint16_t strength, uint32_t milliseconds) {
    if (SDL_GameController* c = Controller()) SDL_GameControllerRumble(c, strength, strength, milliseconds);
}

void ControllerRumble::Stop() {
    if (SDL_GameController* c = Controller()) SDL_GameControllerRumble(c, 0, 0, 0);
}

}  // namespace engine
