/*
 * Recomputes the place of each active child every frame, so a button that is switched on or off
 * moves the later ones along without any call from outside.
 */
#include "game/skins/SkinItemGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void SkinItemGrid::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("columns", columns);
    v("cellSize", cellSize);
    v("spacing", spacing);
}

void SkinItemGrid::LateUpdate() { Arrange(); }

void SkinItemGrid::Arrange() {
    // At least one column, since the cell index is divided by this number.
    const int32_t cols = std::max<int32_t>(1, columns);
    const float rowWidth = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    int32_t index = 0;
    for (engine::Transform* child : transform()->children()) {
        // Skipped children do not advance index, so they leave no gap.
        if (!child->gameObject()->activeSelf()) continue;
        auto* rect = dynamic_cast<engine::RectTransform*>(child);
        if (!rect) continue;
        const int32_t col = index % cols;
        const int32_t row = index / cols;
        // Anchored to the top centre of the grid.
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(cellSize);
        // With the default sizes a row is 3 * 280 + 2 * 30 = 900 wide and the columns sit at x =
        // -310, 0 and 310. The fifth button has index 4, so column 1 and row 1, at (0, -450).
        const float x = -rowWidth * 0.5f + cellSize.x * 0.5f + static_cast<float>(col) * (cellSize.x + spacing.x);
        const float y = -cellSize.y * 0.5f - static_cast<float>(row) * (cellSize.y + spacing.y);
        const engine::Vector2 target{x, y};
        if (rect->anchoredPosition().x != target.x || rect->anchoredPosition().y != target.y)
            rect->SetAnchoredPosition(target);
        ++index;
    }
}
