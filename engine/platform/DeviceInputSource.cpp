/*
 * Buffers window pointer events in arrival order until Collect() moves them to the caller's list,
 * so each event is delivered once.
 */
#include "engine/platform/DeviceInputSource.h"

namespace engine {

DeviceInputSource::DeviceInputSource() { queue_.reserve(64); }

void DeviceInputSource::MouseDown(float x, float y, int button) {
    queue_.push_back({PointerEventType::Down, x, y, button});
}

void DeviceInputSource::MouseMove(float x, float y) { queue_.push_back({PointerEventType::Move, x, y, 0}); }

void DeviceInputSource::MouseUp(float x, float y, int button) {
    queue_.push_back({PointerEventType::Up, x, y, button});
}

void DeviceInputSource::Cancel() { queue_.push_back({PointerEventType::Cancel, 0.0f, 0.0f, 0}); }

void DeviceInputSource::Collect(std::int64_t, std::vector<PointerEvent>& events) {
    // Appends, so events already in the list stay ahead of these. Clearing keeps the queue's
    // capacity for the next frame.
    events.insert(events.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

}  // namespace engine
