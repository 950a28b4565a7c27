#pragma once
// Lays text out in a rectangle: explicit line breaks, word wrap (CJK text may
// break between any two characters), nine alignments, vertical truncation and
// best fit. Units are those of the font size (canvas units for UI text,
// world units × 100 for text meshes); the result does not depend on the
// screen, so layout is the same headless and in a window.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    Font* font = nullptr;
    float fontSize = 14.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    Vector2 extents;  // the rectangle's size
};

struct TextGlyph {
    char32_t character = 0;
    float x = 0.0f;        // pen position from the rectangle's left edge
    float baseline = 0.0f; // from the rectangle's bottom edge, y up
    int line = 0;
};

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float width = 0.0f;
    float baseline = 0.0f;
};

struct TextLayout {
    std::vector<TextGlyph> glyphs;  // drawn characters (no spaces or breaks)
    std::vector<TextLine> lines;    // the lines shown (after truncation)
    float fontSize = 0.0f;          // the size used (best fit may shrink it)
    float preferredWidth = 0.0f;    // widest line
    float preferredHeight = 0.0f;   // all lines, truncated or not
    int totalLines = 0;             // before truncation
};

class TextGenerator {
public:
    static void Layout(std::string_view utf8, const TextGenerationSettings& settings, TextLayout& out);
    static void DecodeUtf8(std::string_view utf8, std::u32string& out);
    static bool IsCJK(char32_t c);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                  {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})
ENGINE_ENUM_NAMES(engine::HorizontalWrapMode, {"Wrap", 0}, {"Overflow", 1})
ENGINE_ENUM_NAMES(engine::VerticalWrapMode, {"Truncate", 0}, {"Overflow", 1})
