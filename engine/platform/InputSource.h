#pragma once
// Where the frame's pointer events come from: a script, the window, or nothing.
// Input::BeginFrame asks the source once per frame.

#include "engine/platform/PointerEvent.h"

#include <cstdint>
#include <vector>

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;

    // Appends the events that are due by frame `frameIndex` to `events`, in order.
    // Events a frame cannot take (see PointerTracker) stay queued there and are
    // applied on later frames.
    virtual void Collect(std::int64_t frameIndex, std::vector<PointerEvent>& events) = 0;
};

}  // namespace engine
