/*
 * Keeps one process-wide record of source, tracker, frame index and screen size. Each BeginFrame
 * lets the source append events to the tracker's queue and then advances the tracker, and the
 * getters read the result without changing it. Changing the source resets the tracker as well, so
 * queued events and held buttons do not pass from one source to the next.
 */
#include "engine/platform/Input.h"

#include "engine/core/Vector2.h"
#include "engine/platform/EmptyInputSource.h"
#include "engine/platform/PointerTracker.h"

namespace engine {
namespace {

struct InputState {
    std::shared_ptr<InputSource> source = std::make_shared<EmptyInputSource>();
    PointerTracker tracker;
    std::int64_t frameIndex = -1;
    int width = Input::kHeadlessWidth;
    int height = Input::kHeadlessHeight;
};

InputState& State() {
    static InputState state;
    return state;
}

}  // namespace

void Input::BeginFrame(std::int64_t frameIndex) {
    InputState& s = State();
    s.frameIndex = frameIndex;
    // Collecting comes before advancing, so an event due this frame can show in this frame; the
    // other way round it would wait for the next.
    s.source->Collect(frameIndex, s.tracker.Pending());
    s.tracker.Advance();
}

std::int64_t Input::frameIndex() { return State().frameIndex; }

int Input::touchCount() { return State().tracker.HasTouch() ? 1 : 0; }

Touch Input::GetTouch(int index) {
    const PointerTracker& t = State().tracker;
    if (index != 0 || !t.HasTouch()) return Touch{};
    return t.GetTouch();
}

Vector2 Input::mousePosition() { return State().tracker.MousePosition(); }
bool Input::GetMouseButton(int button) { return State().tracker.IsHeld(button); }
bool Input::GetMouseButtonDown(int button) { return State().tracker.WasPressed(button); }
bool Input::GetMouseButtonUp(int button) { return State().tracker.WasReleased(button); }

int Input::screenWidth() { return State().width; }
int Input::screenHeight() { return State().height; }

void Input::SetScreenSize(int width, int height) {
    State().width = width;
    State().height = height;
}

void Input::SetSource(std::shared_ptr<InputSource> source) {
    InputState& s = State();
    // Null is swapped for an empty source, which lets BeginFrame and source() dereference the
    // pointer unchecked.
    s.source = source ? std::move(source) : std::make_shared<EmptyInputSource>();
    s.tracker.Reset();
}

InputSource& Input::source() { return *State().source; }

void Input::Reset() {
    InputState& s = State();
    s.source = std::make_shared<EmptyInputSource>();
    s.tracker.Reset();
    s.frameIndex = -1;
    s.width = kHeadlessWidth;
    s.height = kHeadlessHeight;
}

}  // namespace engine
