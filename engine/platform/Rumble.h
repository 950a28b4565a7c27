#pragma once
// A rumble motor: on the desktop the first game controller that has one,
// the stand-in for a phone's vibrator. One rumble plays at a time; a new one
// replaces it. Main thread only.

#include <cstdint>

namespace engine {

class Rumble {
public:
    virtual ~Rumble() = default;
    // True when there is a motor to drive now (devices come and go).
    virtual bool Available() = 0;
    // strength 0 (still) to 65535 (full), for `milliseconds`.
    virtual void Play(uint16_t strength, uint32_t milliseconds) = 0;
    virtual void Stop() = 0;
};

}  // namespace engine
