/*
 * Turns a list of points into a camera-facing triangle ribbon. Submit brings the points into world
 * space, gives each a width, colour and texture coordinate in scratch_, and hands them to
 * BuildRibbon, which appends vertices and indices to the frame. The resulting index range goes
 * into a draw call whose material falls back to the default unlit one. Fewer than two points draw
 * nothing.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFrame.h"

namespace engine {

LineRenderer::LineRenderer() { SetShadowCastingMode(ShadowCastingMode::Off); }

// A negative count empties the line; shrinking drops points from the end.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

// An index out of range gives zero, which looks the same as a real point at the origin.
Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3::zero;
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) { positions_ = points; }

float LineRenderer::startWidth() const { return widthCurve.Evaluate(0.0f) * widthMultiplier; }
float LineRenderer::endWidth() const { return widthCurve.Evaluate(1.0f) * widthMultiplier; }

void LineRenderer::SetStartWidth(float w) {
    const float end = widthMultiplier != 0.0f ? widthCurve.Evaluate(1.0f) : 0.0f;
    widthMultiplier = 1.0f;
    widthCurve = AnimationCurve::Linear(0.0f, w, 1.0f, end);
}

// Reads the start width with the multiplier applied before resetting it to 1, so a curve start of
// 0.1 times 2 stays 0.2. The curve becomes a straight ramp, and keys between the ends are lost.
void LineRenderer::SetEndWidth(float w) {
    const float start = widthCurve.Evaluate(0.0f) * widthMultiplier;
    widthMultiplier = 1.0f;
    widthCurve = AnimationCurve::Linear(0.0f, start, 1.0f, w);
}

// With fewer than two points it returns false and leaves out untouched.
bool LineRenderer::ComputeWorldBounds(Bounds& out) {
    if (positions_.size() < 2) return false;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector3 lo = useWorldSpace ? positions_[0] : m.MultiplyPoint3x4(positions_[0]);
    Vector3 hi = lo;
    for (const Vector3& p : positions_) {
        const Vector3 w = useWorldSpace ? p : m.MultiplyPoint3x4(p);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
    }
    const float pad = std::max(startWidth(), endWidth()) * 0.5f;
    out = Bounds::FromMinMax(lo - Vector3(pad, pad, pad), hi + Vector3(pad, pad, pad));
    return true;
}

// Static and free of renderer state, so callers supply world-space points with their widths
// already multiplied. The index range is reported through firstIndex and indexCount, and the count
// stays 0 when there are too few points.
void LineRenderer::BuildRibbon(FrameData& frame, const std::vector<RibbonPoint>& pts, const RenderView& view, bool loop,
                               int capVertices, uint32_t& firstIndex, uint32_t& indexCount) {
    firstIndex = static_cast<uint32_t>(frame.indices.size());
    indexCount = 0;
    const size_t n = pts.size();
    if (n < 2) return;
    // An orthographic view looks the same way everywhere; in perspective the direction differs at
    // each point.
    auto facing = [&](const Vector3& p) {
        const Vector3 d = view.orthographic ? view.forward : (p - view.position);
        return d.normalized();
    };
    const uint32_t base = frame.AddVertices(static_cast<uint32_t>(n * 2));
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = pts[i].position;
        Vector3 t;
        // The direction at a point runs from its previous to its next neighbour. A loop wraps
        // around, adding n before subtracting 1 because the index is unsigned; an open line uses
        // the end point itself in place of the missing neighbour.
        if (loop) t = pts[(i + 1) % n].position - pts[(i + n - 1) % n].position;
        else t = pts[std::min(i + 1, n - 1)].position - pts[i == 0 ? 0 : i - 1].position;
        t = t.normalized();
        Vector3 side = Vector3::Cross(t, facing(p)).normalized();
        // A segment aimed straight at the camera has no sideways direction, so the view's up keeps
        // the ribbon from collapsing.
        if (side == Vector3::zero) side = view.up;
        // Corners widen a little so the ribbon keeps its width through bends.
        float widen = 1.0f;
        if (i > 0 && i + 1 < n) {
            const Vector3 a = (p - pts[i - 1].position).normalized(), b = (pts[i + 1].position - p).normalized();
            // A right-angle bend has c = 0 and widens by 1 / sqrt(0.5), about 1.41. The clamp at
            // -0.5 limits sharper bends to a factor of 2, so that hairpins don't grow long spikes.
            const float c = std::clamp(Vector3::Dot(a, b), -0.5f, 1.0f);
            widen = 1.0f / std::sqrt(std::max(0.25f, (1.0f + c) * 0.5f));
        }
        const Vector3 off = side * (pts[i].width * 0.5f * widen);
        const uint32_t col = PackColor(pts[i].color);
        Vertex& a = frame.vertices[base + i * 2];
        Vertex& b = frame.vertices[base + i * 2 + 1];
        a.position = p + off;
        b.position = p - off;
        a.normal = b.normal = -facing(p);
        // The second coordinate runs from 0 to 1 across the ribbon, so a cap's hub at 0.5 matches
        // the centre line and its rim at 0 matches an edge.
        a.uv = Vector2(pts[i].u, 0.0f);
        b.uv = Vector2(pts[i].u, 1.0f);
        a.color = b.color = col;
    }
    // Four points make three quads, or four in a loop, where the last one leads back to point 0.
    const size_t segs = loop ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        const uint32_t a = base + static_cast<uint32_t>(i * 2), c = base + static_cast<uint32_t>(((i + 1) % n) * 2);
        frame.AddQuadIndices(a, c, c + 1, a + 1);
    }
    if (!loop && capVertices > 0) {
        for (int end = 0; end < 2; ++end) {
            const size_t i = end == 0 ? 0 : n - 1;
            const Vector3 p = pts[i].position;
            // Points away from the line, so the half circle bulges outward at both ends.
            const Vector3 out = (end == 0 ? p - pts[1].position : p - pts[n - 2].position).normalized();
            const Vector3 side = Vector3::Cross(out, facing(p)).normalized();
            const float r = pts[i].width * 0.5f;
            const uint32_t col = PackColor(pts[i].color);
            // One hub plus capVertices + 2 rim points. With capVertices = 2 the rim lies at 0, 60,
            // 120 and 180 degrees and makes three triangles.
            const uint32_t hub = frame.AddVertices(static_cast<uint32_t>(capVertices) + 3);
            Vertex& h = frame.vertices[hub];
            h.position = p;
            h.uv = Vector2(pts[i].u, 0.5f);
            h.color = col;
            for (int k = 0; k <= capVertices + 1; ++k) {
                const float a = Mathf::PI * static_cast<float>(k) / static_cast<float>(capVertices + 1);
                Vertex& v = frame.vertices[hub + 1 + static_cast<uint32_t>(k)];
                v.position = p + (side * std::cos(a) + out * std::sin(a)) * r;
                v.uv = Vector2(pts[i].u, 0.0f);
                v.color = col;
                if (k > 0) frame.indices.insert(frame.indices.end(), {hub, hub + static_cast<uint32_t>(k), hub + 1 + static_cast<uint32_t>(k)});
            }
        }
    }
    indexCount = static_cast<uint32_t>(frame.indices.size()) - firstIndex;
}

void LineRenderer::Submit(FrameData& frame, const RenderView& view) {
    const size_t n = positions_.size();
    if (n < 2) return;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    scratch_.resize(n);
    float total = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        scratch_[i].position = useWorldSpace ? positions_[i] : m.MultiplyPoint3x4(positions_[i]);
        if (i > 0) total += Vector3::Distance(scratch_[i].position, scratch_[i - 1].position);
        // Holds the distance travelled so far, which Tile keeps as it is and the other modes
        // replace below.
        scratch_[i].u = total;
    }
    for (size_t i = 0; i < n; ++i) {
        // Width and colour follow the point's index, not its distance: the middle one of three
        // points gets t = 0.5 wherever it lies.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        scratch_[i].width = widthCurve.Evaluate(t) * widthMultiplier;
        scratch_[i].color = colorGradient.Evaluate(t);
        switch (textureMode) {
            // Segments of length 1 and 3 give 0, 0.25 and 1. The check avoids dividing by zero
            // when all points coincide.
            case LineTextureMode::Stretch: scratch_[i].u = total > 0 ? scratch_[i].u / total : 0.0f; break;
            case LineTextureMode::Tile: break;
            case LineTextureMode::DistributePerSegment: scratch_[i].u = t; break;
            case LineTextureMode::RepeatPerSegment: scratch_[i].u = static_cast<float>(i); break;
        }
    }
    DrawCall& call = frame.draws.emplace_back();
    BuildRibbon(frame, scratch_, view, loop, numCapVertices, call.firstIndex, call.indexCount);
    const Material* mat = sharedMaterial() ? sharedMaterial() : Material::defaultUnlit();
    Bounds b;
    // Cannot fail here, since n is at least 2.
    ComputeWorldBounds(b);
    FillDraw(call, mat, view, b.center);
    // Set after FillDraw so that these values stand.
    call.antialiasEdges = true;
    call.castShadows = false;
}

void LineRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("positions", positions_);
    v("useWorldSpace", useWorldSpace);
    v("loop", loop);
    v("textureMode", textureMode);
    v("numCapVertices", numCapVertices);
    v("widthMultiplier", widthMultiplier);
    v("widthCurve", widthCurve);
    v("colorGradient", colorGradient);
}

}  // namespace engine
