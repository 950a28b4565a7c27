/*
 * Turns a sprite into one world-space quad. The same four corners feed both the bounds and the
 * draw, so what is drawn stays inside what is reported. Without a sprite there are no bounds and
 * no draw call. Otherwise the quad is appended to the frame's shared buffers, and its draw call
 * covers just those six indices.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFrame.h"

namespace engine {

namespace {
// Built on first use and kept for the rest of the program; renderers without a material of their
// own share it.
Material* SpriteMaterial() {
    static Material* m = [] {
        auto* made = new Material("Sprites/Default");
        made->SetName("Sprites-Default");
        return made;
    }();
    return m;
}
}  // namespace

SpriteRenderer::SpriteRenderer() { SetShadowCastingMode(ShadowCastingMode::Off); }

// Needs a sprite, which both callers check first. Corners run lower left, upper left, upper right,
// lower right, the order the UVs follow. A 200 × 100 pixel region at 100 pixels per unit with a
// centred pivot spans x −1..1 and y −0.5..0.5.
void SpriteRenderer::Corners(Vector3 out[4]) const {
    const Sprite* s = sprite_.get();
    const Rect r = s->rect();
    const float ppu = std::max(1e-3f, s->pixelsPerUnit());
    const float w = r.width / ppu, h = r.height / ppu;
    const float x0 = -s->pivot().x * w, y0 = -s->pivot().y * h;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    out[0] = m.MultiplyPoint3x4({x0, y0, 0});
    out[1] = m.MultiplyPoint3x4({x0, y0 + h, 0});
    out[2] = m.MultiplyPoint3x4({x0 + w, y0 + h, 0});
    out[3] = m.MultiplyPoint3x4({x0 + w, y0, 0});
}

bool SpriteRenderer::ComputeWorldBounds(Bounds& out) {
    if (!sprite_) return false;
    Vector3 c[4];
    Corners(c);
    Vector3 lo = c[0], hi = c[0];
    for (const Vector3& p : c) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    out = Bounds::FromMinMax(lo, hi);
    return true;
}

void SpriteRenderer::Submit(FrameData& frame, const RenderView& view) {
    const Sprite* s = sprite_.get();
    if (!s) return;
    Vector3 c[4];
    Corners(c);
    const Rect uv = s->uvRect();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // Flipping swaps UVs only, so the quad keeps its place even when the pivot is off centre.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Vector2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    DrawCall& call = frame.draws.emplace_back();
    call.firstIndex = static_cast<uint32_t>(frame.indices.size());
    const uint32_t base = frame.AddVertices(4);
    const uint32_t col = PackColor(color);
    for (int k = 0; k < 4; ++k) {
        Vertex& v = frame.vertices[base + static_cast<uint32_t>(k)];
        v.position = c[k];
        v.normal = Vector3::back;
        v.uv = uvs[k];
        v.color = col;
    }
    frame.AddQuadIndices(base, base + 1, base + 2, base + 3);
    call.indexCount = 6;
    FillDraw(call, sharedMaterial() ? sharedMaterial() : SpriteMaterial(), view, (c[0] + c[2]) * 0.5f);
    call.texture = s->texture();
    call.castShadows = false;
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("sprite", sprite_);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
}

}  // namespace engine
