#pragma once
// Text in the world, facing −z like a sprite. One font-size unit is
// characterSize / 10 world units, so fontSize 10 with characterSize 1 gives
// letters about one unit high.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextGenerator.h"

namespace engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class TextMesh : public Renderer {
public:
    TextMesh();

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    Font* font() const;
    void SetFont(Font* f) { font_.Reset(f); }
    int fontSize = 10;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    Color color = Color::white;

    bool ComputeWorldBounds(Bounds& out) override;
    void Submit(FrameData& frame, const RenderView& view) override;
    void Fields(FieldVisitor& v) override;

private:
    void Lay();
    std::string text_;
    Ref<Font> font_;
    TextLayout layout_;
    std::string laidText_;
    int laidSize_ = -1;
    float width_ = 0, height_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAlignment, {"Left", 0}, {"Center", 1}, {"Right", 2})
