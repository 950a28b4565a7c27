// Stages that are one layout, as they stand or mirrored, are found and
// named; stages that differ where a player would see it are not.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/runner/LayoutCheck.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(DS_SOURCE_DIR) / "tests/fixtures/layout";

app::StageLayout Read(const std::string& name) {
    app::StageLayout layout;
    std::string error;
    EXPECT_TRUE(app::LayoutCheck::Read(kFixtures / (name + ".json"), name, layout, error)) << error;
    return layout;
}

app::StageEntry Entry(const std::string& name, int row) {
    app::StageEntry e;
    e.levelType = "Normal";
    e.row = row;
    e.templatePath = "stages/" + name;
    e.templateFile = (kFixtures / (name + ".json")).string();
    return e;
}

}  // namespace

TEST(LayoutCheck, ReadsAnchorsThroughTheirParents) {
    const app::StageLayout layout = Read("Original");
    // Two rope hooks, the ball, the floor, two blocks and three pins; the
    // frame-out volume and the empty groups are no anchors.
    ASSERT_EQ(layout.anchors.size(), 9u);
    int pins = 0;
    for (const app::LayoutAnchor& a : layout.anchors) {
        if (a.kind == "furniture/Floor") {
            // No scale of its own: the template's.
            EXPECT_FLOAT_EQ(a.sx, 18.0f);
            EXPECT_FLOAT_EQ(a.sy, 1.5f);
        }
        if (a.kind != "pin") continue;
        ++pins;
        // The pins stand at y 0 inside Targets, which stands at y -11.
        EXPECT_FLOAT_EQ(a.y, -11.0f);
    }
    EXPECT_EQ(pins, 3);
}

TEST(LayoutCheck, MatchesCopiesMirrorImagesAndTheSameSetOnly) {
    struct Case {
        const char* other;
        bool matches;
        bool mirrored;
        bool sameAnchors;
    };
    const Case cases[] = {
        {"Mirrored", true, true, true},               // every anchor at -x, the ramp tilted the other way, in another order
        {"Nudged", true, false, true},                // moved and turned within the tolerance; a block turned half round
        {"RopesMoved", true, false, false},           // other hooks, the ball elsewhere, a gold pin: the same set
        {"Shelved", false, false, false},             // one block moved to hold the pins on a shelf
        {"MirroredTurnedBlock", false, false, false}, // mirrored, but the ramp still tilts as before
        {"PinOnShelf", false, false, false},          // a second row of pins
    };
    const app::StageLayout original = Read("Original");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        const std::vector<app::StageLayout> layouts = {original, Read(c.other)};
        const auto matches = app::LayoutCheck::FindMatches(layouts);
        ASSERT_EQ(matches.size(), c.matches ? 1u : 0u);
        if (!c.matches) continue;
        EXPECT_EQ(matches[0].mirrored, c.mirrored);
        EXPECT_EQ(matches[0].sameAnchors, c.sameAnchors);
    }
}

TEST(LayoutCheck, CarsFacingAwayAreNoMirrorImageUnlessTurned) {
    auto car = [](float x, float turnY) {
        app::StageLayout l;
        app::LayoutAnchor a;
        a.kind = "Car";
        a.x = x;
        a.y = -10.0f;
        a.facing = turnY > 90.0f ? -1 : 1;
        l.anchors.push_back(a);
        return l;
    };
    // A car driving right from the left is mirrored by one driving left from the right.
    EXPECT_TRUE(app::LayoutCheck::Same(app::LayoutCheck::Mirrored(car(-4.0f, 0.0f)), car(4.0f, 180.0f)));
    EXPECT_FALSE(app::LayoutCheck::Same(app::LayoutCheck::Mirrored(car(-4.0f, 0.0f)), car(4.0f, 0.0f)));
}

TEST(LayoutCheck, TableFaultsNameBothStagesOncePerRepeat) {
    const std::vector<app::StageEntry> stages = {Entry("Original", 0), Entry("Shelved", 1), Entry("Mirrored", 2),
                                                 Entry("Shelved", 3), Entry("RopesMoved", 4)};
    const std::vector<std::string> faults = app::LayoutCheck::CheckStages(stages);
    // RopesMoved also stands on the mirrored set of Mirrored: one line names
    // its earliest match.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], "layout: " + stages[3].Label() + " is the same template as " + stages[1].Label());
    EXPECT_EQ(faults[1], "layout: " + stages[2].Label() + " is a mirror image of " + stages[0].Label());
    EXPECT_EQ(faults[2], "layout: " + stages[4].Label() + " stands on the same set as " + stages[0].Label() +
                             " (furniture, gimmicks and pin rows; only ropes and bodies moved)");

    const std::vector<app::StageEntry> distinct = {Entry("Original", 0), Entry("Shelved", 1), Entry("PinOnShelf", 2)};
    EXPECT_TRUE(app::LayoutCheck::CheckStages(distinct).empty());
}

TEST(LayoutCheck, BrokenFileIsAFaultNamingIt) {
    std::string pattern = (fs::temp_directory_path() / "layout-check-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"{ \"name\": ", "not valid JSON"},
        {"{ \"children\": [ { \"position\": [1, 2] } ] }", "children[0]: position, rotation and scale"},
        {"{ \"children\": 3 }", "children: expected a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path file = dir / "Broken.json";
        std::ofstream(file) << c.text;
        app::StageLayout layout;
        std::string error;
        EXPECT_FALSE(app::LayoutCheck::Read(file, "Broken", layout, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    fs::remove_all(dir);
}
