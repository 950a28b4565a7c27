/*
 * Checks which row a level index picks, including the indexes for which the formulas have no
 * answer. MakeTable gives every row its own position as id, so RowOf turns a lookup into a number
 * that can be compared directly. Further tests cover sharing and sorting of the row list, and hold
 * the stage table to the same lookup formulas with templates in place of rows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/stages/StageTestSupport.h"
#include "engine/core/Log.h"
#include "game/stages/LevelTable.h"
#include "game/stages/StageTable.h"

using gametest::GameTest;

namespace {

std::unique_ptr<LevelTable> MakeTable(int rows) {
    auto table = std::make_unique<LevelTable>();
    table->SetName("Normal");
    for (int i = 0; i < rows; ++i) table->levelInfoList().emplace_back(i, 4);
    return table;
}

// -1 stands for no row. MakeTable's ids start at 0, so the two cannot be confused.
int RowOf(const LevelInfo* info) { return info ? info->id : -1; }

struct RowCase {
    int rows;
    int index;
    int expectedRow;
};

class LevelTableRowRule : public ::testing::TestWithParam<RowCase> {};

}  // namespace

// Row 0 is played once; past the last row the cycle runs over rows 1..Max-1
// without restarting at row 1.
TEST_P(LevelTableRowRule, PicksTheRowOfAnIndex) {
    const RowCase c = GetParam();
    auto table = MakeTable(c.rows);
    EXPECT_EQ(RowOf(table->PickLevelInfo(c.index)), c.expectedRow) << "index " << c.index;
}

// Past the end the row is index % (rows - 1) + 1. With 100 rows, index 100 gives 100 % 99 + 1 = 2,
// 197 gives 99 and 198 wraps to 1. Two rows leave a cycle of one, so 2 and 57 both give row 1.
INSTANTIATE_TEST_SUITE_P(LevelRowCases, LevelTableRowRule,
                         ::testing::Values(RowCase{100, 0, 0}, RowCase{100, 1, 1}, RowCase{100, 99, 99},
                                           RowCase{100, 100, 2}, RowCase{100, 101, 3}, RowCase{100, 197, 99},
                                           RowCase{100, 198, 1}, RowCase{100, 199, 2}, RowCase{12, 11, 11},
                                           RowCase{12, 12, 2}, RowCase{12, 21, 11}, RowCase{12, 22, 1},
                                           RowCase{2, 0, 0}, RowCase{2, 1, 1}, RowCase{2, 2, 1},
                                           RowCase{2, 57, 1}));

TEST(LevelTable, TargetAndCyclingLookupsFollowTheirFormulas) {
    auto table = MakeTable(5);
    EXPECT_EQ(RowOf(table->GetTargetLevelInfo(7)), 2);  // 7 % 5
    EXPECT_EQ(RowOf(table->GetLevelInfo(7)), 4);        // 7 % 4 + 1
    // This lookup cycles from the start, so index 0 gives row 1, where PickLevelInfo gives row 0.
    EXPECT_EQ(RowOf(table->GetLevelInfo(0)), 1);
    EXPECT_EQ(table->MaxLevel(), 5);
}

// A one-row table past its end would divide by zero and a negative index
// would read before the list; both play the first row and say why.
TEST(LevelTable, IndexesWithoutARowFallBackToTheFirstRow) {
    auto single = MakeTable(1);
    auto normal = MakeTable(3);
    // Opened before the lookups, because it is asked afterwards for the messages they log.
    engine::LogCapture log;
    EXPECT_EQ(RowOf(single->PickLevelInfo(0)), 0);
    EXPECT_EQ(RowOf(single->PickLevelInfo(5)), 0);
    EXPECT_EQ(RowOf(normal->PickLevelInfo(-1)), 0);
    EXPECT_TRUE(log.Contains("one-row table"));
    EXPECT_TRUE(log.Contains("negative"));
}

// With no first row to fall back to, both lookups return null, so a caller has to check the
// result.
TEST(LevelTable, AnEmptyTableHasNoRow) {
    LevelTable empty;
    engine::LogCapture log;
    EXPECT_EQ(empty.PickLevelInfo(0), nullptr);
    EXPECT_EQ(empty.GetLevelInfo(3), nullptr);
    EXPECT_TRUE(log.Contains("has no rows"));
}

TEST(LevelTable, CopySharesTheRowListAndRearrangeReplacesIt) {
    auto original = std::make_unique<LevelTable>();
    original->levelType = LevelType::Bonus;
    // Id 1 comes twice, and distance records the order of adding, 1 to 4, so the sort can be
    // checked for keeping equal ids in order.
    for (int id : {3, 1, 2, 1}) {
        original->levelInfoList().emplace_back(id, 1);
        original->levelInfoList().back().distance = static_cast<int>(original->levelInfoList().size());
    }
    LevelTable copy;
    copy.Copy(*original);
    EXPECT_EQ(copy.levelType, LevelType::Bonus);
    // Row 3 carries this 99 from here on, which is why it ends the sorted distances below.
    original->levelInfoList()[0].distance = 99;
    EXPECT_EQ(copy.levelInfoList()[0].distance, 99) << "both tables read one list";

    // Sorts by id into a list of its own. Ids 3, 1, 2, 1 with distances 99, 2, 3, 4 become 1, 1,
    // 2, 3 with 2, 4, 3, 99.
    copy.Rearrange();
    std::vector<int> ids, distances;
    for (const LevelInfo& row : copy.levelInfoList()) {
        ids.push_back(row.id);
        distances.push_back(row.distance);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(distances, (std::vector<int>{2, 4, 3, 99})) << "equal ids keep their order";
    EXPECT_EQ(original->levelInfoList()[0].id, 3) << "the original keeps the old list";
}

class StageTableLookups : public GameTest {};

TEST_F(StageTableLookups, FollowTheLevelTableFormulas) {
    StageTable table;
    std::vector<engine::GameObject*> templates;
    for (int i = 0; i < 4; ++i) {
        templates.push_back(MakeTemplate("S" + std::to_string(i)));
        table.stageTemplateList.emplace_back(templates.back());
    }
    // With four templates this is 6 % 4 = 2.
    EXPECT_EQ(table.GetTargetStage(6), templates[2]);
    EXPECT_EQ(table.GetStage(6), templates[1]);  // 6 % 3 + 1
    // A negative index gives the first stage, as it gives the first row in the level table.
    EXPECT_EQ(table.GetStage(-2), templates[0]);
}
