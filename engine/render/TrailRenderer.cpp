/*
 * Records where the object has been and draws the recorded points as a ribbon. LateUpdate drops
 * expired points from the front and adds new ones at the back, so the list stays ordered from
 * oldest to newest. Submit walks it backwards from the object's present position and gives each
 * point a width and colour by its age. Recorded points are world positions, so they stay put when
 * the object moves.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFrame.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    // Asks for LateUpdate, without which no points would be recorded or dropped.
    SetFrameHooks(HookLateUpdate);
    SetShadowCastingMode(ShadowCastingMode::Off);
    points_.reserve(64);
}

void TrailRenderer::SetStartWidth(float w) {
    // Read before the multiplier is reset, since endWidth includes it: a curve ending at 0.1 with
    // multiplier 2 keeps its end width of 0.2. The whole curve becomes a straight line between the
    // two widths.
    const float end = endWidth();
    widthMultiplier = 1.0f;
    widthCurve = AnimationCurve::Linear(0.0f, w, 1.0f, end);
}

void TrailRenderer::SetEndWidth(float w) {
    const float start = startWidth();
    widthMultiplier = 1.0f;
    widthCurve = AnimationCurve::Linear(0.0f, start, 1.0f, w);
}

void TrailRenderer::Clear() { points_.clear(); }

// An index outside the list gives the zero vector.
Vector3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)].position : Vector3::zero;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    // Oldest points first; drop those past their time.
    size_t dead = 0;
    while (dead < points_.size() && now - points_[dead].born > time) ++dead;
    if (dead) points_.erase(points_.begin(), points_.begin() + static_cast<long>(dead));
    // Checked after the expiry step, so a trail that stops emitting still fades away.
    if (!emitting) return;
    const Vector3 p = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance) points_.push_back({p, now});
}

bool TrailRenderer::ComputeWorldBounds(Bounds& out) {
    if (points_.empty()) return false;
    Vector3 lo = points_[0].position, hi = lo;
    for (const Point& p : points_) {
        lo = Vector3::Min(lo, p.position);
        hi = Vector3::Max(hi, p.position);
    }
    // The ribbon starts at the object, which may be up to minVertexDistance past the newest point.
    const Vector3 head = transform()->position();
    lo = Vector3::Min(lo, head);
    hi = Vector3::Max(hi, head);
    const float pad = std::max(startWidth(), endWidth()) * 0.5f;
    out = Bounds::FromMinMax(lo - Vector3(pad, pad, pad), hi + Vector3(pad, pad, pad));
    return true;
}

void TrailRenderer::Submit(FrameData& frame, const RenderView& view) {
    const float now = Time::time();
    scratch_.clear();
    // From the object (age 0) back to the tail.
    const Vector3 head = transform()->position();
    if (emitting) scratch_.push_back({head, startWidth(), colorGradient.Evaluate(0.0f), 0.0f});
    for (size_t i = points_.size(); i-- > 0;) {
        // A point just recorded at the head's position would repeat it and make a segment of zero
        // length.
        if (emitting && i + 1 == points_.size() && points_[i].position == head) continue;
        // A point born 2 seconds ago with a time of 5 has age 0.4. A time of zero puts recorded
        // points at the tail's age and avoids the division.
        const float age = time > 0.0f ? std::clamp((now - points_[i].born) / time, 0.0f, 1.0f) : 1.0f;
        scratch_.push_back({points_[i].position, widthCurve.Evaluate(age) * widthMultiplier, colorGradient.Evaluate(age), age});
    }
    // A ribbon needs two points; leaving before the draw call is added keeps an empty one out of
    // the frame.
    if (scratch_.size() < 2) return;
    DrawCall& call = frame.draws.emplace_back();
    LineRenderer::BuildRibbon(frame, scratch_, view, false, numCapVertices, call.firstIndex, call.indexCount);
    const Material* mat = sharedMaterial() ? sharedMaterial() : Material::defaultUnlit();
    FillDraw(call, mat, view, head);
    call.antialiasEdges = true;
    call.castShadows = false;
}

void TrailRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("time", time);
    v("minVertexDistance", minVertexDistance);
    v("emitting", emitting);
    v("numCapVertices", numCapVertices);
    v("widthMultiplier", widthMultiplier);
    v("widthCurve", widthCurve);
    v("colorGradient", colorGradient);
}

}  // namespace engine
