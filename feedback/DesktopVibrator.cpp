/*
 * Every request is reduced to one strength and one length and ends in a single SDL rumble, so
 * pauses inside a pattern and its repeat index are lost. The controller is looked up again on each
 * call: Controller() starts SDL's controller support when first needed, keeps the open controller
 * while it stays attached, and otherwise searches for another.
 */
#include "feedback/DesktopVibrator.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace Lumetta {
namespace {

// How long an off/on pattern buzzes: from its first on time to the end of its last.
int64_t BuzzLength(std::span<const int64_t> pattern) {
    // For {100, 200, 50, 300} the on times run from 100 to 300 and from 350 to 650, which gives
    // 550. The leading off time is not waited for.
    int64_t t = 0, first = -1, end = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Negative times count as zero, so t never moves backwards.
        const int64_t d = std::max<int64_t>(0, pattern[i]);
        if (i % 2 == 1 && d > 0) {
            if (first < 0) first = t;
            end = t + d;
        }
        t += d;
    }
    return first < 0 ? 0 : end - first;
}

}  // namespace

_SDL_GameController* DesktopVibrator::Controller() const {
    // A failed start is remembered, so the warning is logged once and not on every vibration.
    if (unavailable_) return nullptr;
    // No window, no player holding a controller: headless runs stay silent.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    if (!initialised_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            engine::Log::Warning(std::string("Vibration: no game controller support (") + SDL_GetError() + ")");
            unavailable_ = true;
            return nullptr;
        }
        initialised_ = true;
    }
    // Refreshes SDL's view of the controllers before the attachment check and the search below
    // rely on it.
    SDL_GameControllerUpdate();
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
    // The handle of an unplugged controller must be closed, and cleared so that a fruitless search
    // returns null.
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
        // Closed again so that only the controller kept in controller_ stays open.
        SDL_GameControllerClose(c);
    }
    return controller_;
}

bool DesktopVibrator::HasVibrator() const { return Controller() != nullptr; }
bool DesktopVibrator::HasAmplitudeControl() const { return Controller() != nullptr; }

void DesktopVibrator::Rumble(int amplitude, int64_t milliseconds) {
    SDL_GameController* c = Controller();
    if (!c || milliseconds <= 0) return;
    // Scales 0..255 to SDL's 16-bit range: 192 becomes 49344. The product stays within int because
    // the clamp comes first.
    const Uint16 strength = static_cast<Uint16>(std::clamp(amplitude, 0, 255) * 0xFFFF / 255);
    // Capped at one minute before narrowing, since a larger 64-bit value could wrap.
    const Uint32 length = static_cast<Uint32>(std::min<int64_t>(milliseconds, 60000));
    SDL_GameControllerRumble(c, strength, strength, length);
}

void DesktopVibrator::VibrateDefault() { Rumble(PlainAmplitude, DefaultMilliseconds); }

void DesktopVibrator::Vibrate(int64_t milliseconds) { Rumble(PlainAmplitude, milliseconds); }

void DesktopVibrator::Vibrate(std::span<const int64_t> pattern, int /*repeat*/) {
    Rumble(PlainAmplitude, BuzzLength(pattern));
}

void DesktopVibrator::VibrateOneShot(int64_t milliseconds, int amplitude) { Rumble(amplitude, milliseconds); }

void DesktopVibrator::VibrateWaveform(std::span<const int64_t> timings, std::span<const int> amplitudes,
                                      int /*repeat*/) {
    // The strongest amplitude wins: {0, 80, 0, 200} rumbles at 200 throughout.
    int amplitude = amplitudes.empty() ? PlainAmplitude : 0;
    for (int a : amplitudes) amplitude = std::max(amplitude, a);
    Rumble(amplitude, BuzzLength(timings));
}

void DesktopVibrator::Cancel() {
    // Rumble() ignores a length of zero, so stopping calls SDL directly.
    if (SDL_GameController* c = Controller()) SDL_GameControllerRumble(c, 0, 0, 0);
}

}  // namespace Lumetta
