#pragma once
// The rumble of the first connected game controller that has one, found
// again when controllers come and go. Without a window (headless runs,
// tests) it finds nothing and stays silent.

#include "engine/platform/Rumble.h"

struct _SDL_GameController;

namespace engine {

class ControllerRumble final : public Rumble {
public:
    ControllerRumble() = default;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    bool Available() override { return Controller() != nullptr; }
    void Play(uint16_t strength, uint32_t milliseconds) override;
    void Stop() override;

private:
    _SDL_GameController* Controller();

    _SDL_GameController* controller_ = nullptr;
    bool initialised_ = false;
    bool unavailable_ = false;
};

}  // namespace engine
