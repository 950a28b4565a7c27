#pragma once
// Lays the skin buttons of a page out in rows: the active children of this
// object, in order, fill `columns` cells per row from the top, centred
// horizontally. Runs after the frame's updates, so buttons handed out by
// the page's spawner take their place before they are drawn.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

class SkinItemGrid : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

    void Arrange();

    // Designer-set.
    int32_t columns = 3;
    engine::Vector2 cellSize{280.0f, 280.0f};
    engine::Vector2 spacing{30.0f, 30.0f};
};
