/*
 * Turns UTF-8 text into positioned glyphs inside a box whose origin is the bottom left, with y
 * going up. Layout decodes the text, breaks it into lines with BreakLines, shrinking the font size
 * first if best fit asks for it, then drops lines that do not fit and places the rest by
 * alignment. Lines are index ranges into the decoded text, so that text must stay unchanged until
 * the glyphs are placed.
 */
#include "engine/render/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace engine {
namespace {

struct Piece {
    size_t begin, end;  // characters of one line, end exclusive
};

// Splits the text into lines for one font size; returns the widest line.
float BreakLines(const std::u32string& text, const Font& font, float size, float width, bool wrap,
                 std::vector<Piece>& lines) {
    lines.clear();
    float widest = 0.0f;
    // Trailing blanks do not count towards a line's width. Layout trims and measures the same way,
    // so alignment agrees with the preferred width.
    auto widthOf = [&](size_t b, size_t e) {
        while (e > b && (text[e - 1] == U' ' || text[e - 1] == U'\t')) --e;
        float w = 0.0f;
        for (size_t i = b; i < e; ++i) {
            w += font.Advance(text[i], size);
            if (i + 1 < e) w += font.Kerning(text[i], text[i + 1], size);
        }
        return w;
    };
    size_t start = 0;
    // The <= gives empty text and text ending in a newline a last empty line: "a\n" yields two
    // lines.
    while (start <= text.size()) {
        size_t stop = text.find(U'\n', start);
        if (stop == std::u32string::npos) stop = text.size();
        // One paragraph: [start, stop).
        size_t lineBegin = start;
        float x = 0.0f;
        size_t lastBreak = std::u32string::npos;  // index where the next line may start
        for (size_t i = start; i < stop; ++i) {
            const char32_t c = text[i];
            const float adv = font.Advance(c, size);
            // Spaces never start a new line, so they may hang past the edge. The i > lineBegin
            // test keeps at least one character on each wrapped line, however narrow the box.
            if (wrap && width > 0.0f && x + adv > width + 1e-3f && i > lineBegin && c != U' ') {
                // Cuts at the last break opportunity, or in mid-word if the line has none. With
                // advances of 10 and a width of 50, "aa bbb" overflows at the last b and is cut at
                // index 3, before the first b.
                size_t cut = lastBreak != std::u32string::npos && lastBreak > lineBegin ? lastBreak : i;
                lines.push_back({lineBegin, cut});
                widest = std::max(widest, widthOf(lineBegin, cut));
                lineBegin = cut;
                while (lineBegin < stop && text[lineBegin] == U' ') ++lineBegin;
                lastBreak = std::u32string::npos;
                x = 0.0f;
                // Characters between the cut and i have moved to the new line, so their advances
                // count there: 20 in that example.
                for (size_t k = lineBegin; k < i; ++k) x += font.Advance(text[k], size);
            }
            x += adv;
            if (c == U' ') lastBreak = i + 1;
            else if (TextGenerator::IsCJK(c)) lastBreak = i + 1;
            // Allows a break before a CJK character even when the one in front of it is a Latin
            // letter.
            if (i + 1 < stop && TextGenerator::IsCJK(text[i + 1])) lastBreak = i + 1;
        }
        lines.push_back({lineBegin, stop});
        widest = std::max(widest, widthOf(lineBegin, stop));
        if (stop == text.size()) break;
        start = stop + 1;
    }
    return widest;
}

}  // namespace

bool TextGenerator::IsCJK(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0xAC00 && c <= 0xD7AF);
}

// The lead byte decides the length: E2 82 AC takes three bytes and gives U+20AC. An invalid lead
// byte or a sequence cut off by the end of the text gives U+FFFD and moves on by one byte.
void TextGenerator::DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c = 0xFFFD;
        size_t len = 1;
        if (b < 0x80) c = b;
        else if ((b >> 5) == 0x6 && i + 1 < s.size()) {
            c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((b >> 4) == 0xE && i + 2 < s.size()) {
            c = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((b >> 3) == 0x1E && i + 3 < s.size()) {
            c = ((b & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            len = 4;
        }
        // Dropping carriage returns makes "\r\n" a single line break.
        if (c != U'\r') out.push_back(c);
        i += len;
    }
}

void TextGenerator::Layout(std::string_view utf8, const TextGenerationSettings& st, TextLayout& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.fontSize = st.fontSize;
    out.preferredWidth = out.preferredHeight = 0.0f;
    out.totalLines = 0;
    Font* font = st.font ? st.font : Font::GetDefault();
    // The results were reset above, so these early returns leave an empty layout rather than the
    // previous one.
    if (!font || utf8.empty()) return;
    // Kept per thread so repeated layouts can reuse the buffers' memory.
    thread_local std::u32string text;
    thread_local std::vector<Piece> pieces;
    DecodeUtf8(utf8, text);
    const bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float W = st.extents.x, H = st.extents.y;

    float size = std::max(1.0f, st.fontSize);
    float widest = 0.0f;
    // Baseline steps between the lines, plus the first ascender and last descender. Three lines
    // with a step of 20, ascender 16 and descender -4 take 40 + 20 = 60.
    auto heightOf = [&](float s, size_t n) {
        if (n == 0) return 0.0f;
        return font->LineHeight(s) * st.lineSpacing * static_cast<float>(n - 1) + font->Ascender(s) - font->Descender(s);
    };
    if (st.bestFit) {
        // The lower bound is accepted even if the text still does not fit, which ends the loop. A
        // range of 12 to 13.5 tries 13.5, 12.5 and 12. If minSize exceeds maxSize, maxSize becomes
        // the lower bound.
        const float lo = std::max(1.0f, std::min(st.minSize, st.maxSize));
        size = std::max(lo, st.maxSize);
        // Whole sizes from the largest down, as designers set them.
        for (;;) {
            widest = BreakLines(text, *font, size, W, wrap, pieces);
            const bool fits = heightOf(size, pieces.size()) <= H + 1e-3f && (!wrap || widest <= W + 1e-3f || W <= 0);
            if (fits || size <= lo) break;
            size = std::max(lo, size - 1.0f);
        }
    } else {
        widest = BreakLines(text, *font, size, W, wrap, pieces);
    }
    out.fontSize = size;
    out.preferredWidth = widest;
    // Count and preferred size describe the whole text, before any lines are truncated.
    out.totalLines = static_cast<int>(pieces.size());
    out.preferredHeight = heightOf(size, pieces.size());

    const float lineHeight = font->LineHeight(size) * st.lineSpacing;
    const float ascender = font->Ascender(size);
    size_t shown = pieces.size();
    if (st.verticalOverflow == VerticalWrapMode::Truncate) {
        // Only lines that fit whole are shown.
        while (shown > 0 && heightOf(size, shown) > H + 1e-3f) --shown;
    }
    const float block = heightOf(size, shown);
    const int a = static_cast<int>(st.alignment);
    // Alignment values run row by row, three to a row: 5 is row 1, column 2, which means middle
    // right.
    const int row = a / 3, col = a % 3;
    // With H = 100 and a block of 60, the top edge is at 100, 80 or 60 for the three rows.
    float top;  // y of the block's top edge
    if (row == 0) top = H;
    else if (row == 1) top = (H + block) * 0.5f;
    else top = block;
    for (size_t li = 0; li < shown; ++li) {
        const Piece& p = pieces[li];
        size_t e = p.end;
        while (e > p.begin && (text[e - 1] == U' ' || text[e - 1] == U'\t')) --e;
        float w = 0.0f;
        for (size_t i = p.begin; i < e; ++i) {
            w += font->Advance(text[i], size);
            if (i + 1 < e) w += font->Kerning(text[i], text[i + 1], size);
        }
        float x = col == 0 ? 0.0f : col == 1 ? (W - w) * 0.5f : W - w;
        const float baseline = top - ascender - lineHeight * static_cast<float>(li);
        TextLine line;
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        line.width = w;
        line.baseline = baseline;
        for (size_t i = p.begin; i < e; ++i) {
            const char32_t c = text[i];
            // Blanks produce no glyph but still move x, so glyphCount can be smaller than the
            // number of characters.
            if (c != U' ' && c != U'\t') out.glyphs.push_back({c, x, baseline, static_cast<int>(li)});
            x += font->Advance(c, size);
            if (i + 1 < e) x += font->Kerning(c, text[i + 1], size);
        }
        line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
        out.lines.push_back(line);
    }
}

}  // namespace engine
