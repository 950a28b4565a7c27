/*
 * Lays out a string for its rectangle and turns the glyphs into textured quads. layout() gathers
 * the current settings and rebuilds the cached result when the text or a setting differs, so the
 * public fields can be changed without notice. PopulateMesh and preferredHeight read that cache;
 * preferredWidth makes its own layout.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Each setting that layout() fills in must be compared here, or changing it would leave the old
// layout in use.
bool SameSettings(const TextGenerationSettings& a, const TextGenerationSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
           a.horizontalOverflow == b.horizontalOverflow && a.verticalOverflow == b.verticalOverflow &&
           a.bestFit == b.bestFit && a.minSize == b.minSize && a.maxSize == b.maxSize && a.extents == b.extents;
}

}  // namespace

Font* Text::font() const {
    Font* f = font_.get();
    return f ? f : Font::GetDefault();
}

const TextLayout& Text::layout() {
    TextGenerationSettings s;
    s.font = font();
    s.fontSize = static_cast<float>(fontSize);
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.bestFit = resizeTextForBestFit;
    s.minSize = static_cast<float>(resizeTextMinSize);
    s.maxSize = static_cast<float>(resizeTextMaxSize);
    const RectTransform* rt = rectTransform();
    // The extents are part of the settings, so resizing the rectangle also triggers a new layout.
    s.extents = rt ? rt->rect().size() : Vector2::zero;
    if (!laid_ || laidText_ != text_ || !SameSettings(s, laidSettings_)) {
        TextGenerator::Layout(text_, s, layout_);
        laidText_ = text_;
        laidSettings_ = s;
        laid_ = true;
    }
    return layout_;
}

float Text::preferredWidth() {
    TextGenerationSettings s;
    s.font = font();
    s.fontSize = static_cast<float>(fontSize);
    s.lineSpacing = lineSpacing;
    // Overflow both ways keeps the rectangle's width from wrapping the text. The result is not
    // cached, so each call lays the text out again.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    TextLayout l;
    TextGenerator::Layout(text_, s, l);
    return l.preferredWidth;
}

float Text::preferredHeight() { return layout().preferredHeight; }

const Texture* Text::mainTexture() const { return Font::atlas(); }

void Text::PopulateMesh(UIMesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    const TextLayout& l = layout();
    const Rect r = rt->rect();
    // Glyph pictures at the size the text covers on screen.
    const float k = std::max(1e-3f, std::fabs(rt->lossyScale().y));
    // The size comes from the layout rather than the fontSize field. Size 40 at scale 1.5 asks for
    // 60 pixel glyphs.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(l.fontSize * k)));
    Font* f = font();
    const Color c = color();
    for (const TextGlyph& g : l.glyphs) {
        Font::GlyphImage img;
        if (!f->GetGlyphImage(g.character, pixelSize, img)) continue;
        // Image measures are in pixels, so dividing by k brings them back to local units: 30
        // pixels at scale 1.5 cover 20 units.
        const Vector2 min(r.x + g.x + img.left / k, r.y + g.baseline + img.bottom / k);
        const Vector2 max(min.x + img.width / k, min.y + img.height / k);
        mesh.AddRect(min, max, img.uv.min(), img.uv.max(), c);
    }
}

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text_);
    v("font", font_);
    v("fontSize", fontSize);
    v("lineSpacing", lineSpacing);
    v("alignment", alignment);
    v("horizontalOverflow", horizontalOverflow);
    v("verticalOverflow", verticalOverflow);
    v("resizeTextForBestFit", resizeTextForBestFit);
    v("resizeTextMinSize", resizeTextMinSize);
    v("resizeTextMaxSize", resizeTextMaxSize);
    // Drops the cached layout, so the next layout() call builds it afresh.
    if (v.IsWriting()) laid_ = false;
}

}  // namespace engine
