/*
 * Builds the quads and triangle fans for sprites and raw textures. Image::PopulateMesh starts from
 * the rectangle and the sprite's UVs, may narrow the rectangle to the sprite's aspect, then takes
 * one branch: nine slices, a cropped quad, a radial fan or a single stretched quad. Partial fills
 * cut positions and UVs together, so the picture is uncovered, not squeezed. Without a
 * RectTransform nothing is emitted.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Carries p's relative place in r over to uv. A side of zero length maps to the low UV edge
// instead of dividing by zero.
Vector2 UVAt(const Rect& r, const Rect& uv, const Vector2& p) {
    const float fx = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    const float fy = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {uv.x + uv.width * fx, uv.y + uv.height * fy};
}

// Where a ray from c at angle a (degrees, counter-clockwise from +x) leaves r.
Vector2 Boundary(const Rect& r, const Vector2& c, float a) {
    const float rad = a * Mathf::Deg2Rad;
    const Vector2 d(std::cos(rad), std::sin(rad));
    // t ends as the distance to the nearest side ahead of the ray. From (0.5, 0.5) at 45 degrees
    // both sides give about 0.707, which lands on (1, 1).
    float t = 1e30f;
    // Components below 1e-6 count as parallel. At 90 degrees rounding leaves the cosine slightly
    // off zero, and from a hub on the side x = 0 that would give t = 0 and collapse the point onto
    // the hub.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    if (t > 1e29f) t = 0.0f;
    return {c.x + d.x * t, c.y + d.y * t};
}

}  // namespace

void Image::SetFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

const Texture* Image::mainTexture() const {
    const Sprite* s = sprite_.get();
    return s ? s->texture() : nullptr;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const Sprite* s = sprite_.get();
    if (!rt || !s) return;
    const Rect r = s->rect();
    // Converts pixels to UI units: 200 pixels at 50 pixels per unit give 400. The floor avoids a
    // division by zero.
    const float k = 100.0f / std::max(1e-3f, s->pixelsPerUnit());
    rt->SetSizeDelta({r.width * k, r.height * k});
}

void Image::Radial(UIMesh& mesh, const Rect& rect, const Rect& uv, const Color& c) const {
    // Angles are taken in the unit square and stretched onto the rectangle,
    // so the fill amount is also the share of the area covered.
    const Rect r(0, 0, 1, 1);
    auto place = [&rect](const Vector2& p) { return Vector2(rect.x + p.x * rect.width, rect.y + p.y * rect.height); };
    Vector2 center = r.center();
    float start = 0.0f, sweep = 360.0f;
    // The mask keeps the table lookups within 0..3 whatever value fillOrigin holds.
    const int o = fillOrigin & 3;
    if (fillMethod == FillMethod::Radial360) {
        static const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        start = starts[o];
        sweep = 360.0f;
    } else if (fillMethod == FillMethod::Radial180) {
        // Centre on the origin edge; sweep across the inside.
        static const float inward[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        static const Vector2 edges[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        center = Vector2(r.x + r.width * edges[o].x, r.y + r.height * edges[o].y);
        // The sweep begins a quarter turn to one side of the inward direction and passes through
        // it. Origin 0 clockwise starts at 180 degrees and ends at 0 when full.
        start = inward[o] + (fillClockwise ? 90.0f : -90.0f);
        sweep = 180.0f;
    } else {
        static const float inward[4] = {45.0f, -45.0f, -135.0f, 135.0f};
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        center = Vector2(r.x + r.width * corners[o].x, r.y + r.height * corners[o].y);
        start = inward[o] + (fillClockwise ? 45.0f : -45.0f);
        sweep = 90.0f;
    }
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float total = sweep * fillAmount_;
    if (total <= 0.0f) return;
    // Sample angles: both ends and every corner in between, so the fan
    // follows the rectangle's edges exactly.
    float angles[8];
    int n = 0;
    angles[n++] = 0.0f;
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vector2& k : corners) {
        const Vector2 d = k - center;
        if (d.x * d.x + d.y * d.y < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // rel is how far the sweep turns before it meets the corner, wrapped to 0..360. For
        // Radial360 from the bottom, clockwise and half full, start is -90 and total is 180: the
        // corners come at 45, 135, 225 and 315, so the first two join and the fan covers the left
        // half.
        float rel = (a - start) * dir;
        rel = std::fmod(rel, 360.0f);
        if (rel < 0.0f) rel += 360.0f;
        if (rel > 1e-4f && rel < total - 1e-4f) angles[n++] = rel;
    }
    angles[n++] = total;
    // The corners were visited in a fixed order, while the fan needs rising angles to join
    // neighbours.
    for (int i = 1; i < n; ++i)  // at most six values
        for (int j = i; j > 0 && angles[j - 1] > angles[j]; --j) std::swap(angles[j - 1], angles[j]);
    const uint32_t hub = mesh.AddVertex(place(center), UVAt(r, uv, center), c);
    uint32_t prev = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 p = Boundary(r, center, start + dir * angles[i]);
        const uint32_t cur = mesh.AddVertex(place(p), UVAt(r, uv, p), c);
        if (i > 0) mesh.AddTriangle(hub, prev, cur);
        prev = cur;
    }
}

void Image::PopulateMesh(UIMesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const Sprite* s = sprite_.get();
    const Rect uv = s ? s->uvRect() : Rect(0, 0, 1, 1);
    const Color c = color();
    if (preserveAspect && s) {
        const Rect sr = s->rect();
        const float aspect = sr.height > 0 ? sr.width / sr.height : 1.0f;
        if (r.width / std::max(1e-6f, r.height) > aspect) {
            const float w = r.height * aspect;
            // The spare width is split by the pivot, so the pivot stays at the local origin. A
            // square sprite in 200 by 100 with pivot 0.5 becomes 100 wide and moves in by 50.
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        }
    }
    if (type == ImageType::Sliced && s && s->border() != Vector4()) {
        const Vector4 b = s->border();
        const float k = 100.0f / std::max(1e-3f, s->pixelsPerUnit());
        float l = b.x * k, bo = b.y * k, ri = b.z * k, t = b.w * k;
        // Borders wider than the rectangle shrink together.
        if (l + ri > r.width && l + ri > 0) {
            // Borders of 40 and 40 in a width of 60 get f = 0.75 and become 30 each; the middle
            // column then has no width and is skipped in the loop.
            const float f = r.width / (l + ri);
            l *= f;
            ri *= f;
        }
        if (bo + t > r.height && bo + t > 0) {
            const float f = r.height / (bo + t);
            bo *= f;
            t *= f;
        }
        const Texture* tex = s->texture();
        const float tw = tex ? static_cast<float>(tex->width()) : 1.0f, th = tex ? static_cast<float>(tex->height()) : 1.0f;
        const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
        // The UV cuts use the unscaled pixel borders, so a shrunken border still shows its whole
        // part of the texture.
        const float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
        const float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                if (x == 1 && y == 1 && !fillCenter) continue;
                if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
                mesh.AddRect({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
            }
        return;
    }
    if (type == ImageType::Filled) {
        if (fillAmount_ <= 0.0f) return;
        if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
            Rect f = r, fu = uv;
            if (fillMethod == FillMethod::Horizontal) {
                f.width = r.width * fillAmount_;
                fu.width = uv.width * fillAmount_;
                if (fillOrigin == 1) {
                    // The width is already cut here, so the far edge stays put: 200 wide at 0.25
                    // leaves the last 50.
                    f.x = r.xMax() - f.width;
                    fu.x = uv.xMax() - fu.width;
                }
            } else {
                f.height = r.height * fillAmount_;
                fu.height = uv.height * fillAmount_;
                if (fillOrigin == 1) {
                    f.y = r.yMax() - f.height;
                    fu.y = uv.yMax() - fu.height;
                }
            }
            mesh.AddRect(f.min(), f.max(), fu.min(), fu.max(), c);
            return;
        }
        if (fillAmount_ >= 1.0f) {
            mesh.AddRect(r.min(), r.max(), uv.min(), uv.max(), c);
            return;
        }
        Radial(mesh, r, uv, c);
        return;
    }
    mesh.AddRect(r.min(), r.max(), uv.min(), uv.max(), c);
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite_);
    v("imageType", type);  // "type" names the component in scene files
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount_);
    v("fillClockwise", fillClockwise);
    v("fillCenter", fillCenter);
    v("preserveAspect", preserveAspect);
    // The visitor fills fillAmount_ directly, past the setter, so the clamp is applied again;
    // Radial relies on a total no larger than the sweep.
    if (v.IsWriting()) SetFillAmount(fillAmount_);
}

const Texture* RawImage::mainTexture() const { return texture_.get(); }

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const Texture* t = texture_.get();
    if (!rt || !t) return;
    // A uvRect that shows the texture more than once grows the size with it: 256 pixels at a UV
    // width of 2 give 512.
    rt->SetSizeDelta({static_cast<float>(t->width()) * uvRect.width, static_cast<float>(t->height()) * uvRect.height});
}

void RawImage::PopulateMesh(UIMesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    mesh.AddRect(r.min(), r.max(), uvRect.min(), uvRect.max(), color());
}

void RawImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("texture", texture_);
    v("uvRect", uvRect);
}

}  // namespace engine
