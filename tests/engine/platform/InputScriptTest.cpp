/*
 * Checks the parser that turns script text of the form FRAME PHASE X Y into a list of pointer
 * events. Parsing also follows the state of one finger from line to line, so a script that is well
 * formed but impossible, such as a release without a press, is refused as a whole. Errors carry
 * the source name and a line number counted from 1. Load takes the same route with text read from
 * disk and uses the path as the name.
 */
#include "engine/platform/InputScript.h"

#include "PlatformTestSupport.h"
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

namespace {
using engine::InputScript;
using engine::PointerEventType;

TEST(InputScriptTest, AGoodScriptGivesItsEventsInOrder) {
    // Mixes the accepted layouts: leading blanks, tabs, repeated spaces, a \r before the newline,
    // an indented comment and a last line without a newline.
    const char* text =
        "# a tap, then a drag\n"
        "\n"
        "0 down 540 960\n"
        "  0\tmove 541.5   -2\r\n"
        "   # indented comment\n"
        "3 stationary 541.5 -2\n"
        "3 up 541.5 -2\n"
        "10 down 1e2 0\n"
        "12 cancel 0 0";  // no newline at the end
    std::string error;
    const auto script = InputScript::Parse(text, "input.txt", &error);
    ASSERT_TRUE(script) << error;
    const auto& events = script->events();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].frame, 0);
    EXPECT_EQ(events[0].pointer.type, PointerEventType::Down);
    EXPECT_EQ(events[0].pointer.x, 540.0f);
    EXPECT_EQ(events[0].pointer.y, 960.0f);
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[1].pointer.type, PointerEventType::Move);
    EXPECT_EQ(events[1].pointer.x, 541.5f);
    EXPECT_EQ(events[1].pointer.y, -2.0f);
    EXPECT_EQ(events[2].pointer.type, PointerEventType::Stationary);
    EXPECT_EQ(events[3].pointer.type, PointerEventType::Up);
    // Exponent notation is accepted: 1e2 reads as 100.
    EXPECT_EQ(events[4].pointer.x, 100.0f);
    EXPECT_EQ(events[5].frame, 12);
    EXPECT_EQ(events[5].pointer.type, PointerEventType::Cancel);
    EXPECT_EQ(events[5].line, 9);
    EXPECT_EQ(script->lastFrame(), 12);
}

TEST(InputScriptTest, EmptyAndCommentOnlyScriptsAreFine) {
    for (const char* text : {"", "\n\n", "# nothing\n   \n"}) {
        const auto script = InputScript::Parse(text, "input.txt");
        ASSERT_TRUE(script);
        EXPECT_TRUE(script->events().empty());
        // Frame 0 is a valid frame, so -1 marks a script without events.
        EXPECT_EQ(script->lastFrame(), -1);
    }
}

TEST(InputScriptTest, EachBadLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;  // the start of the message
    };
    // The first two entries have too few and too many fields. The next ones break a single field
    // each: a frame must be a plain non-negative integer that fits, a phase is lower case, and a
    // coordinate must be a finite number with nothing after it. The rest break rules between
    // lines: frames may not go back, though they may repeat, and a stationary event must repeat
    // the finger's last position, so 1 3 after 1 2 is refused.
    const Case cases[] = {
        {"0 down 1 2\n1 up 1\n", "input.txt:2: expected FRAME PHASE X Y"},
        {"0 down 1 2 3\n", "input.txt:1: expected FRAME PHASE X Y"},
        {"# c\n\ndown 1 2 3\n", "input.txt:3: expected FRAME PHASE X Y: FRAME 'down'"},
        {"-1 down 1 2\n", "input.txt:1: expected FRAME PHASE X Y: FRAME '-1'"},
        {"1.5 down 1 2\n", "input.txt:1: expected FRAME PHASE X Y: FRAME '1.5'"},
        {"+1 down 1 2\n", "input.txt:1: expected FRAME PHASE X Y: FRAME '+1'"},
        {"99999999999999999999 down 1 2\n", "input.txt:1: expected FRAME PHASE X Y: FRAME"},
        {"0 tap 1 2\n", "input.txt:1: expected FRAME PHASE X Y: PHASE 'tap'"},
        {"0 DOWN 1 2\n", "input.txt:1: expected FRAME PHASE X Y: PHASE 'DOWN'"},
        {"0 down x 2\n", "input.txt:1: expected FRAME PHASE X Y: X 'x'"},
        {"0 down 1 2px\n", "input.txt:1: expected FRAME PHASE X Y: Y '2px'"},
        {"0 down nan 2\n", "input.txt:1: expected FRAME PHASE X Y: X 'nan'"},
        {"0 down 1 inf\n", "input.txt:1: expected FRAME PHASE X Y: Y 'inf'"},
        {"5 down 1 2\n4 up 1 2\n", "input.txt:2: frame 4 comes before frame 5 of line 1"},
        {"0 move 1 2\n", "input.txt:1: 'move' while no finger is down"},
        {"0 up 1 2\n", "input.txt:1: 'up' while no finger is down"},
        {"0 cancel 1 2\n", "input.txt:1: 'cancel' while no finger is down"},
        {"0 stationary 1 2\n", "input.txt:1: 'stationary' while no finger is down"},
        {"0 down 1 2\n1 down 1 2\n", "input.txt:2: 'down' while the finger is already down"},
        {"0 down 1 2\n1 up 1 2\n2 up 1 2\n", "input.txt:3: 'up' while no finger is down"},
        {"0 down 1 2\n1 stationary 1 3\n", "input.txt:2: 'stationary' at 1 3 but the finger is at 1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "input.txt", &error));
        // Searching backwards from position 0 can match just at the start, so this is a "starts
        // with" test that leaves the end of the message free.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(InputScriptTest, LoadNamesTheFileInErrors) {
    platform_test::TempFolder dir;
    const std::string path = dir / "input.txt";
    ASSERT_TRUE(engine::Files::WriteAllText(path, "0 down 1 2\n\nbad\n"));
    std::string error;
    EXPECT_FALSE(InputScript::Load(path, &error));
    // Here the whole message is compared. The blank line counts, which puts the bad one at 3, and
    // a wrong number of fields names no single field.
    EXPECT_EQ(error, path + ":3: expected FRAME PHASE X Y");

    error.clear();
    EXPECT_FALSE(InputScript::Load(dir / "missing.txt", &error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
}

}  // namespace
