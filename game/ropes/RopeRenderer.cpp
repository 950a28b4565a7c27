/*
 * Keeps a rope's drawn shape in step with its links. UpdatePos stores the transforms to follow,
 * and each LateUpdate turns their current positions into linePoints_, which feed both the line and
 * the tube. For a segment cut, OnCut only finds where the swipe crosses and passes that to the
 * BaseRope; Split is what divides the list, destroys links and frees the body.
 */
#include "game/ropes/RopeRenderer.h"

#include <cmath>
#include <memory>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Renderer.h"
#include "framework/math/TavrinMath.h"
#include "game/ropes/BaseRope.h"
#include "game/ropes/HangTarget3D.h"
#include "game/ropes/RopePoint.h"

using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

void RopeRenderer::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("isHide", isHide);
    v("hasCollider", hasCollider);
    v("eraseRopeBothInCut", eraseRopeBothInCut);
}

void RopeRenderer::Awake() {
    TakeParts();
    // Init repeats this lookup on the hook object when no rope was found here.
    if (Transform* parent = transform()->parent()) myRope.Reset(parent->gameObject()->GetComponent<BaseRope>());
}

void RopeRenderer::LateUpdate() {
    // UpdateLine must come first, since PushLine and DrawTube both read the points it fills.
    UpdateLine();
    PushLine();
    if (hasCollider) UpdateCollision();
    DrawTube();
}

void RopeRenderer::DrawTube() {
    engine::LineRenderer* l = line.get();
    if (!l) return;
    const bool drawn = engine::RenderSystem::backend().wantsFrames();
    if (!drawn) {
        if (engine::MeshRenderer* r = tubeRenderer_.get()) r->SetEnabled(false);
        return;
    }
    // The tube object is made once, on the first drawn frame. It keeps a zero local offset under
    // this object, so points in this object's space fit it unchanged.
    if (!tubeFilter_) {
        engine::GameObject* go = engine::GameObject::Create("Tube");
        go->transform()->SetParent(transform(), false);
        go->SetLayer(gameObject()->layer());
        tubeFilter_.Reset(go->AddComponent<engine::MeshFilter>());
        tubeFilter_->SetMesh(std::make_unique<engine::Mesh>());
        tubeRenderer_.Reset(go->AddComponent<engine::MeshRenderer>());
        engine::Material* m = engine::Resources::Load<engine::Material>("Materials/Ropes/RopeTube");
        tubeRenderer_->SetSharedMaterial(m ? m : l->sharedMaterial());
    }
    // The flat line is switched off but still supplies the width and the point count for the tube.
    l->SetEnabled(false);
    tubeRenderer_->SetEnabled(l->positionCount() >= 2);
    // After a cut the loose end jumps back towards the hook and rings out.
    const size_t samples = linePoints_.size() < 2 ? 0 : (linePoints_.size() - 1) * RopeTube::kSamplesPerSpan + 1;
    // One offset per tube sample, all zero unless a recoil is running; 4 points make 3 spans,
    // hence 3 * kSamplesPerSpan + 1 samples.
    recoil_.assign(samples, Vector3::zero);
    if (recoilAge_ >= 0.0f && samples > 1) {
        recoilAge_ += engine::Time::deltaTime();
        // A swing of 3.5 cycles per second that starts at 0.45 and fades with a 0.16 s time
        // constant. At the 0.8 s cutoff the envelope is 0.45 * e^-5, about 0.003, so stopping
        // there makes no visible jump.
        const float amp = 0.45f * std::exp(-recoilAge_ / 0.16f) * std::cos(recoilAge_ * 6.2831853f * 3.5f);
        const Vector3 toHook = (linePoints_.front() - linePoints_.back()).normalized();
        for (size_t i = 0; i < samples; ++i) {
            const float w = static_cast<float>(i) / static_cast<float>(samples - 1);
            // The square keeps the hook end still and gathers the motion at the loose end: halfway
            // along, a sample moves a quarter as far as the tip.
            recoil_[i] = toHook * (amp * w * w);
        }
        // A negative age means no recoil is running.
        if (recoilAge_ > 0.8f) recoilAge_ = -1.0f;
    }
    tube_.Build(linePoints_, HalfWidth(), *tubeFilter_->mesh(), recoil_);
}

void RopeRenderer::TakeParts() {
    if (!line) line.Reset(GetComponent<engine::LineRenderer>());
    if (hasCollider && !ropeColl) ropeColl.Reset(GetComponent<engine::PolygonCollider2D>());
}

void RopeRenderer::Init(Transform* hookTrans) {
    if (!hookTrans) return;
    // Parts added after creation (a rope assembled in code) are taken here.
    TakeParts();
    transform()->SetParent(hookTrans, false);
    transform()->SetLocalPosition(Vector3::zero);
    if (!myRope) myRope.Reset(hookTrans->gameObject()->GetComponent<BaseRope>());
}

void RopeRenderer::UpdatePos(const std::vector<Ref<Transform>>& list) {
    // The caller may pass this object's own list, which needs no copy.
    if (&list != &vertices) vertices = list;
    linePoints_.resize(vertices.size());
    if (engine::LineRenderer* l = line.get()) l->SetPositionCount(static_cast<int>(vertices.size()));
    if (!isHide) return;
    for (const auto& entry : vertices) {
        Transform* t = entry.get();
        // Only entries with a RopePoint are hidden, so a hanging body in the same list stays
        // visible.
        if (!t || !t->gameObject()->GetComponent<RopePoint>()) continue;
        if (auto* r = t->gameObject()->GetComponent<engine::Renderer>()) r->SetEnabled(false);
    }
}

void RopeRenderer::Reset() {
    vertices.clear();
    linePoints_.clear();
    PushLine();
}

void RopeRenderer::UpdateLine() {
    const Vector3 origin = transform()->position();
    linePoints_.clear();
    // Entries whose transform is gone are skipped. Subtracting the position alone gives local
    // points only while this object is neither rotated nor scaled.
    for (const auto& entry : vertices)
        if (Transform* t = entry.get()) linePoints_.push_back(t->position() - origin);
}

// Cuts the list at the first entry with ropeId. With links 0 to 5 and then the body, ropeId 3
// leaves 0, 1 and 2 in head_ and puts 3, 4, 5 and the body in tail_. Both are copies, because
// vertices may be replaced before tail_ is used for the last time.
void RopeRenderer::Split(int ropeId, int hookId) {
    head_.clear();
    tail_.clear();
    size_t k = vertices.size();
    for (size_t i = 0; i < vertices.size(); ++i) {
        Transform* t = vertices[i].get();
        const RopePoint* point = t ? t->gameObject()->GetComponent<RopePoint>() : nullptr;
        if (point && point->MyId() == ropeId) {
            k = i;
            break;
        }
    }
    if (k < vertices.size()) {
        head_.assign(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(k));
        tail_.assign(vertices.begin() + static_cast<std::ptrdiff_t>(k), vertices.end());
    }

    // The RopePoint test spares the hanging body, which is in the tail but must outlive its links.
    for (const auto& entry : tail_)
        if (Transform* t = entry.get(); t && t->gameObject()->GetComponent<RopePoint>())
            engine::Object::Destroy(t->gameObject());

    BaseRope* rope = myRope.get();
    if (eraseRopeBothInCut) {
        for (const auto& entry : head_)
            if (Transform* t = entry.get(); t && t->gameObject()->GetComponent<RopePoint>())
                engine::Object::Destroy(t->gameObject());
        if (rope) rope->Reset();
        else Reset();
    } else if (rope) {
        rope->UpdateNodeList(head_);
        // The recoil starts only where an upper part remains to spring back.
        recoilAge_ = 0.0f;
    } else {
        UpdatePos(head_);
        recoilAge_ = 0.0f;
    }

    // The body is the last entry of the tail. Only its joint under hookId is released.
    if (!tail_.empty())
        if (Transform* last = tail_.back().get())
            if (auto* body = last->gameObject()->GetComponent<HangTarget3D>()) body->ReleaseJoint(hookId);
}

void RopeRenderer::OnCut(const Vector2& startPos, const Vector2& endPos) {
    if (engine::PolygonCollider2D* coll = ropeColl.get()) coll->SetEnabled(false);
    // The swipe is in world space, so the points are read again from the transforms instead of
    // from linePoints_.
    worldPoints_.clear();
    for (const auto& entry : vertices)
        if (Transform* t = entry.get()) worldPoints_.push_back(Vector2(t->position()));
    // Writing i + 1 < size() keeps an empty list from wrapping the unsigned count. The search runs
    // from the hook and stops at the first crossing, so one call splits the rope at most once.
    for (size_t i = 0; i + 1 < worldPoints_.size(); ++i) {
        float rate = 0.0f;
        if (!TavrinMath::IsCross(startPos, endPos, worldPoints_[i], worldPoints_[i + 1], rate)) continue;
        if (BaseRope* rope = myRope.get()) rope->SplitRope(static_cast<int>(i), rate);
        return;
    }
}

// For points (0,0) and (2,0), half width 0.5 and origin zero, the path is (0,-0.5), (2,-0.5),
// (2,0.5), (0,0.5). Going out along one side and back along the other keeps the outline a single
// loop. The work and path buffers are cleared first, so callers can reuse them.
void RopeRenderer::BuildColliderPath(std::span<const Vector2> points, float halfWidth, const Vector2& origin,
                                     std::vector<VerticesInfo>& work, std::vector<Vector2>& path) {
    path.clear();
    work.clear();
    const size_t n = points.size();
    if (n < 2) return;
    work.resize(n);
    for (size_t i = 0; i < n; ++i) {
        work[i].pos = points[i];
        if (i > 0) work[i - 1].direct = (points[i] - points[i - 1]).normalized();
    }
    // The last point starts no segment and borrows the direction before it; the n < 2 check makes
    // n - 2 valid.
    work[n - 1].direct = work[n - 2].direct;
    for (VerticesInfo& info : work) {
        const Vector2 left = Vector2::Perpendicular(info.direct);  // +90 degrees
        info.rightPos = info.pos + left * halfWidth - origin;
        info.leftPos = info.pos - left * halfWidth - origin;
    }
    path.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) path.push_back(work[i].leftPos);
    // Testing before the decrement lets the unsigned index reach 0 without wrapping.
    for (size_t i = n; i-- > 0;) path.push_back(work[i].rightPos);
}

void RopeRenderer::UpdateCollision() {
    worldPoints_.clear();
    for (const auto& entry : vertices)
        if (Transform* t = entry.get()) worldPoints_.push_back(Vector2(t->position()));
    // The outline is built in world space and made relative to this object by subtracting its
    // position.
    const Vector3 origin = transform()->position();
    BuildColliderPath(worldPoints_, HalfWidth(), Vector2(origin.x, origin.y), infos_, colliderPath_);
    // Fewer than two points have no outline: the last one stays.
    if (colliderPath_.empty()) return;
    if (engine::PolygonCollider2D* coll = ropeColl.get()) coll->SetPath(0, colliderPath_);
}

// Takes the line's start width for the whole rope, and gives 0 when there is no line.
float RopeRenderer::HalfWidth() const {
    const engine::LineRenderer* l = line.get();
    return l ? l->startWidth() * 0.5f : 0.0f;
}

void RopeRenderer::PushLine() {
    if (engine::LineRenderer* l = line.get()) l->SetPositions(linePoints_);
}
