/*
 * Turns script text into a checked list of finger events. Parse cuts the text into lines, splits
 * each into fields, converts them, and then checks the event against the frame order and a
 * simulated finger that is up, or down at a known place. The first bad line ends the parse with a
 * message and no script, so a script that comes back holds only events that passed. Load reads a
 * file and hands its text to Parse, with the path as the name used in messages.
 */
#include "engine/platform/InputScript.h"

#include "engine/platform/Files.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// The carriage return counts as blank so that files with CRLF line ends parse like those with LF.
constexpr std::string_view kBlank = " \t\r";

// The views point into the caller's text and last only as long as it does. "10 down 540 960" gives
// four fields, a line of blanks none.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t start = line.find_first_not_of(kBlank);
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        const size_t end = line.find_first_of(kBlank);
        fields.push_back(line.substr(0, end));
        if (end == std::string_view::npos) break;
        line.remove_prefix(end);
    }
    return fields;
}

// The end check refuses trailing characters, so "12x" fails instead of reading as 12. A number too
// large for 64 bits fails through `ec`.
bool ParseFrame(std::string_view text, std::int64_t& frame) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frame);
    return ec == std::errc() && end == text.data() + text.size() && frame >= 0;
}

// from_chars accepts "inf" and "nan", which isfinite then refuses. It also ignores the C locale,
// so the decimal separator is a point on every machine.
bool ParseCoordinate(std::string_view text, float& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParsePhase(std::string_view text, PointerEventType& type) {
    if (text == "down") type = PointerEventType::Down;
    else if (text == "move") type = PointerEventType::Move;
    else if (text == "stationary") type = PointerEventType::Stationary;
    else if (text == "up") type = PointerEventType::Up;
    else if (text == "cancel") type = PointerEventType::Cancel;
    else return false;
    return true;
}

// Gives the shortest text that reads back as the same float, so 540 appears in messages as "540".
std::string Number(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view sourceName,
                                              std::string* error) {
    InputScript script;
    int lineNumber = 0;
    bool fingerDown = false;
    float fingerX = 0.0f, fingerY = 0.0f;

    auto fail = [&](const std::string& what) -> std::optional<InputScript> {
        if (error) *error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };

    // The line number test lets an empty text through once, as a blank line; the result is a valid
    // script without events.
    while (!text.empty() || lineNumber == 0) {
        const size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        ++lineNumber;

        const std::vector<std::string_view> fields = Fields(line);
        if (fields.empty() || fields[0].front() == '#') continue;
        if (fields.size() != 4) return fail("expected FRAME PHASE X Y");

        Event event;
        event.line = lineNumber;
        if (!ParseFrame(fields[0], event.frame))
            return fail("expected FRAME PHASE X Y: FRAME " + Quote(fields[0]) + " is not a non-negative integer");
        if (!ParsePhase(fields[1], event.pointer.type))
            return fail("expected FRAME PHASE X Y: PHASE " + Quote(fields[1]) +
                        " is not one of down, move, stationary, up, cancel");
        if (!ParseCoordinate(fields[2], event.pointer.x))
            return fail("expected FRAME PHASE X Y: X " + Quote(fields[2]) + " is not a number");
        if (!ParseCoordinate(fields[3], event.pointer.y))
            return fail("expected FRAME PHASE X Y: Y " + Quote(fields[3]) + " is not a number");

        // Equal frames pass, so several events can share one; a line for frame 11 after one for
        // frame 30 is refused.
        if (!script.events_.empty() && event.frame < script.events_.back().frame)
            return fail("frame " + std::to_string(event.frame) + " comes before frame " +
                        std::to_string(script.events_.back().frame) + " of line " +
                        std::to_string(script.events_.back().line));

        const std::string phase(fields[1]);
        switch (event.pointer.type) {
            case PointerEventType::Down:
                if (fingerDown) return fail("'down' while the finger is already down");
                fingerDown = true;
                break;
            case PointerEventType::Stationary:
                if (!fingerDown) return fail("'stationary' while no finger is down");
                // Exact comparison is fine here because both sides come from the same conversion:
                // "540" and "540.0" give the same float.
                if (event.pointer.x != fingerX || event.pointer.y != fingerY)
                    return fail("'stationary' at " + std::string(fields[2]) + " " + std::string(fields[3]) +
                                " but the finger is at " + Number(fingerX) + " " + Number(fingerY) +
                                " (use 'move' to move it)");
                break;
            case PointerEventType::Move:
            case PointerEventType::Up:
            case PointerEventType::Cancel:
                if (!fingerDown) return fail(Quote(phase) + " while no finger is down");
                // Up and cancel lift the finger, which is what allows a later down; a move leaves
                // it pressed.
                if (event.pointer.type != PointerEventType::Move) fingerDown = false;
                break;
        }
        // A cancel's coordinates must be valid numbers but do not move the finger, just as
        // PointerTracker leaves the mouse in place on a cancel.
        if (event.pointer.type != PointerEventType::Cancel) {
            fingerX = event.pointer.x;
            fingerY = event.pointer.y;
        }
        script.events_.push_back(event);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    std::string readError;
    std::optional<std::string> text = Files::ReadAllText(path, &readError);
    if (!text) {
        if (error) *error = readError;
        return std::nullopt;
    }
    return Parse(*text, path, error);
}

}  // namespace engine
