/*
 * Lays text out in font units, then scales it to world units and draws it as one quad per glyph in
 * a single draw call. Bounds and drawing both go through Lay first, which leaves the layout and
 * its size in members for them to share. Glyph images are requested at a pixel size estimated from
 * the camera, while the quads keep the size the layout gave them. Empty text has no bounds and
 * draws nothing.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Screen.h"

namespace engine {

TextMesh::TextMesh() { SetShadowCastingMode(ShadowCastingMode::Off); }

Font* TextMesh::font() const {
    Font* f = font_.get();
    return f ? f : Font::GetDefault();
}

void TextMesh::Lay() {
    if (laidText_ == text_ && laidSize_ == fontSize) return;
    TextGenerationSettings s;
    s.font = font();
    s.fontSize = static_cast<float>(std::max(1, fontSize));
    s.lineSpacing = lineSpacing;
    // The first pass runs with zero extents, so wrapping or truncation would have no room to work
    // in.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    // First pass for the size, second to align lines inside it.
    TextGenerator::Layout(text_, s, layout_);
    width_ = layout_.preferredWidth;
    height_ = layout_.preferredHeight;
    s.extents = Vector2(width_, height_);
    s.alignment = alignment == TextAlignment::Left ? TextAnchor::UpperLeft
                  : alignment == TextAlignment::Center ? TextAnchor::UpperCenter
                                                       : TextAnchor::UpperRight;
    TextGenerator::Layout(text_, s, layout_);
    laidText_ = text_;
    laidSize_ = fontSize;
}

bool TextMesh::ComputeWorldBounds(Bounds& out) {
    if (text_.empty()) return false;
    Lay();
    const float k = characterSize * 0.1f;
    const int a = static_cast<int>(anchor);
    // The anchor's column and row shift the block so that the anchor point lands on the origin.
    // MiddleRight is 5: column 2 gives ox = −width, row 1 gives oy = −height / 2.
    const float ox = -(static_cast<float>(a % 3) * 0.5f) * width_, oy = -(1.0f - static_cast<float>(a / 3) * 0.5f) * height_;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Bounds local = Bounds::FromMinMax({ox * k, oy * k, 0}, {(ox + width_) * k, (oy + height_) * k, 0});
    out = local.Transformed(m);
    return true;
}

void TextMesh::Submit(FrameData& frame, const RenderView& view) {
    if (text_.empty()) return;
    Lay();
    const float k = characterSize * 0.1f;  // world units per font unit
    const int a = static_cast<int>(anchor);
    const float ox = -(static_cast<float>(a % 3) * 0.5f) * width_, oy = -(1.0f - static_cast<float>(a / 3) * 0.5f) * height_;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    // Centre of the text block, which differs from the object's position unless the anchor is
    // MiddleCenter.
    const Vector3 center = m.MultiplyPoint3x4({(ox + width_ * 0.5f) * k, (oy + height_ * 0.5f) * k, 0});
    // Pixels per font unit where the text stands, for crisp glyphs.
    float pixelsPerUnit = 1.0f;
    if (view.camera) {
        const float h = static_cast<float>(Screen::height());
        const float scale = std::fabs(transform()->lossyScale().y) * k;
        // An orthographic view is twice orthographicSize high. With 1000 pixels, size 5 and scale
        // 0.1, one font unit covers 1000 / 10 × 0.1 = 10 pixels.
        if (view.orthographic) pixelsPerUnit = h / (2.0f * view.camera->orthographicSize()) * scale;
        else {
            // Depth along the view direction; the floor keeps the division below valid for text at
            // or behind the camera.
            const float d = std::max(0.1f, Vector3::Dot(center - view.position, view.forward));
            pixelsPerUnit = h / (2.0f * d * std::tan(view.camera->fieldOfView() * 0.5f * Mathf::Deg2Rad)) * scale;
        }
    }
    // The clamp limits only sharpness. Font size 100 at 10 pixels per unit asks for 1000 and gets
    // 256; toUnits then becomes 100 / 256, so the quads still come out at the laid-out size.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(layout_.fontSize * pixelsPerUnit)), 4, 256);
    const float toUnits = layout_.fontSize / static_cast<float>(pixelSize);
    Font* f = font();
    DrawCall& call = frame.draws.emplace_back();
    call.firstIndex = static_cast<uint32_t>(frame.indices.size());
    const uint32_t col = PackColor(color);
    for (const TextGlyph& g : layout_.glyphs) {
        Font::GlyphImage img;
        // Glyphs without an image add no quad, which is why the index count is taken from the
        // buffer after the loop.
        if (!f->GetGlyphImage(g.character, pixelSize, img)) continue;
        const float x0 = ox + g.x + img.left * toUnits, y0 = oy + g.baseline + img.bottom * toUnits;
        const float x1 = x0 + img.width * toUnits, y1 = y0 + img.height * toUnits;
        const Vector3 c[4] = {m.MultiplyPoint3x4({x0 * k, y0 * k, 0}), m.MultiplyPoint3x4({x0 * k, y1 * k, 0}),
                              m.MultiplyPoint3x4({x1 * k, y1 * k, 0}), m.MultiplyPoint3x4({x1 * k, y0 * k, 0})};
        const Vector2 uvs[4] = {img.uv.min(), {img.uv.xMin(), img.uv.yMax()}, img.uv.max(), {img.uv.xMax(), img.uv.yMin()}};
        const uint32_t base = frame.AddVertices(4);
        for (int i = 0; i < 4; ++i) {
            Vertex& v = frame.vertices[base + static_cast<uint32_t>(i)];
            v.position = c[i];
            v.normal = Vector3::back;
            v.uv = uvs[i];
            v.color = col;
        }
        frame.AddQuadIndices(base, base + 1, base + 2, base + 3);
    }
    call.indexCount = static_cast<uint32_t>(frame.indices.size()) - call.firstIndex;
    FillDraw(call, sharedMaterial() ? sharedMaterial() : Material::defaultUnlit(), view, center);
    // Set after FillDraw so that the atlas, which the glyph UVs refer to, is the texture that
    // stays on the call.
    call.texture = Font::atlas();
    call.castShadows = false;
}

void TextMesh::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("text", text_);
    v("font", font_);
    v("fontSize", fontSize);
    v("characterSize", characterSize);
    v("lineSpacing", lineSpacing);
    v("anchor", anchor);
    v("alignment", alignment);
    v("color", color);
    // The visitor may have replaced the font, spacing or alignment, so forget the laid-out size to
    // make the next Lay start over.
    if (v.IsWriting()) laidSize_ = -1;
}

}  // namespace engine
