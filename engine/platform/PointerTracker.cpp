/*
 * Makes one frame out of the queue: Advance clears the last frame's presses and releases, drops a
 * finished touch, and feeds events to Apply until one changes a button. Apply's result is what
 * ends the frame's share, so an event that just moves the pointer returns false. The touch's place
 * and phase are then settled from the mouse position.
 */
#include "engine/core/Vector2.h"
#include "engine/platform/PointerTracker.h"

#include <cstddef>

namespace engine {

PointerTracker::PointerTracker() { pending_.reserve(64); }

void PointerTracker::Reset() {
    pending_.clear();
    hasTouch_ = false;
    touch_ = Touch{};
    mouse_ = Vector2{};
    held_.fill(false);
    pressed_.fill(false);
    released_.fill(false);
}

bool PointerTracker::Apply(const PointerEvent& e) {
    switch (e.type) {
        case PointerEventType::Move:
            mouse_ = {e.x, e.y};
            return false;
        case PointerEventType::Stationary:
            return false;
        case PointerEventType::Down:
            mouse_ = {e.x, e.y};
            // A repeated press or an unknown button still moves the pointer, but does not end the
            // frame's share.
            if (!Valid(e.button) || held_[e.button]) return false;
            held_[e.button] = pressed_[e.button] = true;
            if (e.button == 0) {
                hasTouch_ = true;
                touch_ = Touch{0, e.x, e.y, 0.0f, 0.0f, TouchPhase::Began};
            }
            return true;
        case PointerEventType::Up:
            mouse_ = {e.x, e.y};
            if (!Valid(e.button) || !held_[e.button]) return false;
            held_[e.button] = false;
            released_[e.button] = true;
            if (e.button == 0) touch_.phase = TouchPhase::Ended;
            return true;
        case PointerEventType::Cancel:
            if (!held_[0]) return false;
            held_[0] = false;
            released_[0] = true;
            touch_.phase = TouchPhase::Canceled;
            return true;
    }
    return false;
}

void PointerTracker::Advance() {
    pressed_.fill(false);
    released_.fill(false);
    if (hasTouch_ && (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled)) {
        hasTouch_ = false;
        touch_ = Touch{};
    }
    const Vector2 before = mouse_;

    std::size_t taken = 0;
    // With Move, Down, Move, Up queued, this frame takes the first two and the next frame the
    // other two.
    while (taken < pending_.size()) {
        if (Apply(pending_[taken++])) break;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));

    // A finger that was already down follows the pointer; a new one starts where it was pressed.
    if (hasTouch_ && !pressed_[0]) {
        touch_.x = mouse_.x;
        touch_.y = mouse_.y;
        touch_.deltaX = mouse_.x - before.x;
        touch_.deltaY = mouse_.y - before.y;
        // Once the button is up, the Ended or Canceled set by Apply must stay.
        if (held_[0]) touch_.phase = mouse_ != before ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

}  // namespace engine
