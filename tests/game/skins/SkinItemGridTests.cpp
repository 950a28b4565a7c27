// The page grid: buttons fill rows from the top, centred, and hidden ones
// leave no hole.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Rect.h"
#include "framework/FrameworkUITestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/skins/SkinItemGrid.h"

namespace {

class SkinItemGridTest : public fwtest::FrameworkUITest {};

TEST_F(SkinItemGridTest, ButtonsFillCentredRowsFromTheTopSkippingHiddenOnes) {
    engine::GameObject* page = Rect("Items", canvas(), {900, 900});
    auto* grid = page->AddComponent<SkinItemGrid>();
    grid->columns = 3;
    grid->cellSize = {200, 100};
    grid->spacing = {50, 20};
    std::vector<engine::RectTransform*> items;
    for (int i = 0; i < 5; ++i) items.push_back(Rect("Item", page->transform())->GetComponent<engine::RectTransform>());
    items[1]->gameObject()->SetActive(false);
    Frames(1);

    struct Cell {
        int item;
        float x, y;
    };
    // Rows of 3 × 200 + 2 × 50 = 700 wide, centred: the first cell's centre
    // is 250 left of the middle.
    for (Cell c : {Cell{0, -250, -50}, Cell{2, 0, -50}, Cell{3, 250, -50}, Cell{4, -250, -170}}) {
        EXPECT_FLOAT_EQ(items[c.item]->anchoredPosition().x, c.x) << "item " << c.item;
        EXPECT_FLOAT_EQ(items[c.item]->anchoredPosition().y, c.y) << "item " << c.item;
        EXPECT_FLOAT_EQ(items[c.item]->sizeDelta().x, 200.0f);
    }
}

}  // namespace
