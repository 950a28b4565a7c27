#pragma once
// UI text: a string laid out in the rectangle (line breaks, wrap, alignment,
// truncation, best fit) with a font whose glyphs are drawn at the size they
// appear on screen. Without a font it uses the default font, whose CJK
// fallback covers Japanese and Chinese.

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/render/Font.h"
#include "engine/render/TextGenerator.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Font* font() const;
    void SetFont(Font* f) { font_.Reset(f); }
    int fontSize = 40;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Laid out for the current rectangle.
    const TextLayout& layout();
    float preferredWidth();
    float preferredHeight();

    const Texture* mainTexture() const override;
    void PopulateMesh(UIMesh& mesh) override;
    void Fields(FieldVisitor& v) override;

private:
    std::string text_;
    Ref<Font> font_;
    TextLayout layout_;
    // What the cached layout was made from.
    std::string laidText_;
    TextGenerationSettings laidSettings_;
    bool laid_ = false;
};

}  // namespace engine
