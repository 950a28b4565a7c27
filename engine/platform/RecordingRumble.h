#pragma once
// A rumble motor for tests: present or not as the test says, and every
// request kept in order.

#include <cstdint>
#include <vector>

#include "engine/platform/Rumble.h"

namespace engine {

class RecordingRumble final : public Rumble {
public:
    struct Played {
        uint16_t strength = 0;
        uint32_t milliseconds = 0;
        bool operator==(const Played&) const = default;
    };

    bool present = true;
    std::vector<Played> played;
    int stops = 0;

    bool Available() override { return present; }
    void Play(uint16_t strength, uint32_t milliseconds) override {
        if (present) played.push_back({strength, milliseconds});
    }
    void Stop() override {
        if (present) ++stops;
    }
};

}  // namespace engine
