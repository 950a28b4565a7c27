#pragma once
// A screen-space canvas drawn over everything: a backdrop and one white,
// top-left aligned text, for the tools' own screens (frame overlay, the
// preview's error page). Callers place the two rectangles.

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

struct TextPanel {
    engine::GameObject* root = nullptr;
    engine::RectTransform* backRect = nullptr;
    engine::Image* back = nullptr;
    engine::RectTransform* textRect = nullptr;
    engine::Text* text = nullptr;

    static TextPanel Build(const char* name, const engine::Color& backColor, int fontSize);
};

}  // namespace app
