#pragma once
// Scripted finger input for headless runs and tests.
//
// Format: one event per line,
//
//     FRAME PHASE X Y
//
//   FRAME  a non-negative integer, the frame index at which the event applies;
//          frames must not decrease from one line to the next.
//   PHASE  down | move | stationary | up | cancel
//   X Y    screen pixels, origin at the bottom left, y up.
//
// Fields are separated by spaces or tabs. Blank lines and lines whose first
// non-blank character is '#' are ignored. The finger must be down for move,
// stationary, up and cancel, and up for down; stationary repeats the finger's
// position. Once down, the finger reports Stationary on frames without an
// event; after up or cancel there is no touch from the next frame on. Several
// events on one frame are taken in order, a press or release at most per
// frame, the rest on the frames after (see PointerTracker).
//
// Example, a tap at frame 10 and a drag to the left from frame 30:
//
//     10 down 540 960
//     11 up   540 960
//     30 down 800 400
//     35 move 500 400
//     40 up   500 400
//
// Any malformed line makes the whole script an error, "<file>:<line>: <what>".

#include "engine/platform/PointerEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputScript {
public:
    struct Event {
        std::int64_t frame = 0;
        PointerEvent pointer;
        int line = 0;  // where it was written, for messages
    };

    // `sourceName` names the script in error messages (usually its file name).
    static std::optional<InputScript> Parse(std::string_view text, std::string_view sourceName,
                                            std::string* error = nullptr);
    static std::optional<InputScript> Load(const std::string& path, std::string* error = nullptr);

    const std::vector<Event>& events() const { return events_; }
    // The frame of the last event; −1 for an empty script.
    std::int64_t lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

private:
    std::vector<Event> events_;
};

}  // namespace engine
