#pragma once
// Pointer events from the window, queued as they arrive and handed over at the
// next Input::BeginFrame. Coordinates are screen pixels with the origin at the
// bottom left (the window layer flips its top-left y). Main thread only.

#include "engine/platform/InputSource.h"

#include <cstddef>

namespace engine {

class DeviceInputSource final : public InputSource {
public:
    DeviceInputSource();

    // Button 0 is the finger; 1 and 2 (right, middle) only answer GetMouseButton.
    void MouseDown(float x, float y, int button = 0);
    void MouseMove(float x, float y);
    void MouseUp(float x, float y, int button = 0);
    // The window lost the pointer (focus gone): a held finger ends as Canceled.
    void Cancel();

    size_t PendingCount() const { return queue_.size(); }

    void Collect(std::int64_t frameIndex, std::vector<PointerEvent>& events) override;

private:
    std::vector<PointerEvent> queue_;
};

}  // namespace engine
