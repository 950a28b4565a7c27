/*
 * Turns one finger stroke into cuts. Update sends the touch phases to the start, move and end
 * handlers, which record the stroke in screen pixels and keep the cutting line in step. When the
 * finger lifts, the stroke becomes a CutStroke that is run against the ropes and then, in 3D mode,
 * against the soft boxes. A cut link's object is not destroyed here: its joint, solid collision
 * and drawing are turned off, and the rope's renderer is told to split at that link's id.
 */
#include "game/ropes/FixCutter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "feedback/ThisSoundManager.h"
#include "framework/effects/BaseEffect.h"
#include "framework/input/TapUtility.h"
#include "framework/math/ObjectSearcher.h"
#include "framework/math/TavrinMath.h"
#include "framework/pooling/ObjectPutter.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeRenderer.h"
#include "game/ropes/SoftBox.h"

using engine::Vector2;
using engine::Vector3;
using Tavrin::ObjectSearcher;

void FixCutter::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("cuttingLine", cuttingLine);
    v("is3dCutter", is3dCutter);
    v("canCut", canCut);
}

void FixCutter::Start() {
    if (CuttingLine* l = cuttingLine.get()) l->Hide();
}

void FixCutter::Update() {
    const TouchInfo info = Tavrin::TapUtility::GetTouchInfo();
    // While canCut is off every phase is dropped, Ended included, so a stroke cannot finish by
    // itself in that time.
    if (!CanCut(info) || !canCut) return;
    switch (info) {
        case TouchInfo::Began: OnStartCutPoint(Tavrin::TapUtility::GetTouchPosition()); break;
        case TouchInfo::Moved:
        case TouchInfo::Stationary: CalcCuttingline(Tavrin::TapUtility::GetTouchPosition()); break;
        case TouchInfo::Ended: OnEndCutPoint(); break;
        default: break;
    }
}

void FixCutter::UpdateCutState(bool cut) {
    canCut = cut;
    if (cut) return;
    // Needed because Update will not see the Ended of this stroke. If cutting comes back on with
    // the finger still down, the move and end handlers find no stroke and do nothing until the
    // next Began.
    stroking_ = false;
    if (CuttingLine* l = cuttingLine.get()) l->HideForcibly();
}

void FixCutter::OnStartCutPoint(const Vector2& pos) {
    stroking_ = true;
    strokeStart_ = pos;
    strokeEnd_ = pos;
    if (CuttingLine* l = cuttingLine.get()) l->OnStartCutting(pos);
}

void FixCutter::CalcCuttingline(const Vector2& pos) {
    if (!stroking_) return;
    strokeEnd_ = pos;
    if (CuttingLine* l = cuttingLine.get()) l->UpdateEndPoint(pos);
}

void FixCutter::OnEndCutPoint() {
    if (!stroking_) return;
    stroking_ = false;
    // Both results are stored before they are tested, so a cut rope does not keep the soft boxes
    // from being sliced, and a stroke that does both plays one sound.
    const bool cut = Cut();
    const bool sliced = is3dCutter && CutSoftBox();
    if (CuttingLine* l = cuttingLine.get()) l->OnEndCutting();
    if (cut || sliced) PlayCutSound();
}

CutStroke FixCutter::CurrentStroke() const {
    if (const engine::Camera* camera = engine::Camera::main())
        return CutStroke::FromScreen(*camera, strokeStart_, strokeEnd_);
    return CutStroke::FromWorld(strokeStart_, strokeStart_);
}

bool FixCutter::Cut() { return Cut(CurrentStroke()); }

bool FixCutter::Cut(const CutStroke& stroke) { return is3dCutter ? Cut3D(stroke) : Cut2D(stroke); }

bool FixCutter::Cut3D(const CutStroke& stroke) {
    const uint32_t mask = engine::LayerMask::GetMask({"Rope"});
    // A box swept from the stroke's start is the first gate; the thin box at the stroke's centre
    // then collects the links. A rope is cut only if both queries find something.
    if (!ObjectSearcher::HasObject(ObjectSearcher::Form::Box, stroke.Start3(), CutStroke::kQuickHalfExtents,
                                   stroke.Direction(), stroke.distance, mask))
        return false;
    const auto found = ObjectSearcher::GetObject(ObjectSearcher::Form::Box, stroke.Center3(),
                                                 stroke.ThinBoxHalfExtents(), Vector3(0.0f, 0.0f, stroke.angle), mask);
    if (!found || found->empty()) return false;

    cutRopes_.clear();
    bool cut = false;
    for (engine::Collider* collider : *found) {
        if (!collider) continue;
        engine::Transform* holder = collider->transform()->parent();
        // Links under one holder share its instance id as their key; a link without a parent is
        // its own key. If the query gives links 7 and 8 of one rope and then link 3 of another, 7
        // and 3 are cut, and 8 is skipped because its key is already listed.
        const int key = holder ? holder->gameObject()->GetInstanceID() : collider->gameObject()->GetInstanceID();
        if (std::find(cutRopes_.begin(), cutRopes_.end(), key) != cutRopes_.end()) continue;
        cutRopes_.push_back(key);
        CutLink(*collider);
        cut = true;
    }
    return cut;
}

void FixCutter::CutLink(engine::Collider& link) {
    engine::GameObject* go = link.gameObject();
    if (auto* joint = go->GetComponent<engine::HingeJoint>()) joint->SetBreakForce(-1.0f);
    link.SetIsTrigger(true);
    if (auto* renderer = go->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);

    engine::Transform* holder = go->transform()->parent();
    // Splitting relies on the hierarchy rope object, renderer holder, link. Split gets the link's
    // own id and the rope object's instance id, so the renderer must sit on the link's direct
    // parent. If a piece is absent, the link is still cut but no split is made.
    if (RopeRenderer* rope = holder ? holder->gameObject()->GetComponent<RopeRenderer>() : nullptr) {
        const RopePoint* point = go->GetComponent<RopePoint>();
        engine::Transform* ropeObject = rope->transform()->parent();
        if (point && ropeObject) rope->Split(point->MyId(), ropeObject->gameObject()->GetInstanceID());
    }

    PlayCutEffect(go->transform()->position());
}

bool FixCutter::CutSoftBox() { return CutSoftBox(CurrentStroke()); }

bool FixCutter::CutSoftBox(const CutStroke& stroke) {
    if (stroke.distance < 0.5f) return false;
    const uint32_t mask = engine::LayerMask::GetMask({"SoftBox"});
    // Unlike ropes there is no quick sweep first: its answer would not
    // decide anything here, the thin box alone does.
    const auto found = ObjectSearcher::GetObject(ObjectSearcher::Form::Box, stroke.Center3(),
                                                 stroke.ThinBoxHalfExtents(), Vector3(0.0f, 0.0f, stroke.angle), mask);
    if (!found || found->empty()) return false;

    // The plane stands on the stroke's line, its normal across the stroke.
    const Vector2 normal = TavrinMath::DegToVec(stroke.angle - 90.0f);
    // The normal has no z part, so the plane runs parallel to the z axis and the slice goes
    // straight through a box's depth.
    const SoftBox::Plane plane = SoftBox::Plane::FromNormalAndPoint({normal.x, normal.y, 0.0f}, stroke.Center3());
    cutBoxes_.clear();
    for (engine::Collider* collider : *found) {
        if (!collider) continue;
        engine::GameObject* go = collider->gameObject();
        // The key is the collider's own object, not its parent as for ropes: two colliders on one
        // box slice it once, while separate boxes under one parent are each sliced.
        const int key = go->GetInstanceID();
        if (std::find(cutBoxes_.begin(), cutBoxes_.end(), key) != cutBoxes_.end()) continue;
        cutBoxes_.push_back(key);
        if (SoftBox* box = go->GetComponent<SoftBox>()) box->Cut(plane);
        PlayCutEffect(go->transform()->position() + Vector3(0.0f, 0.0f, -3.0f));
    }
    return true;
}

void FixCutter::PlayCutEffect(const Vector3& at) {
    auto* putter = Tavrin::ObjectPutter::Instance();
    engine::Transform* effect =
        putter ? putter->PutObject(Tavrin::SpawnerType::Effect, Tavrin::ObjectType::CutEffect, false) : nullptr;
    if (!effect) return;
    auto* base = effect->gameObject()->GetComponent<Tavrin::BaseEffect>();
    if (!base) {
        effect->SetPosition(at);
        return;
    }
    // The callback runs when the effect finishes, and the object may be gone by then, so it holds
    // a Ref and tests it instead of keeping a raw pointer.
    engine::Ref<engine::GameObject> pooled(effect->gameObject());
    base->Play([pooled] {
        if (engine::GameObject* e = pooled.get()) e->SetActive(false);
    }, at);
}

void FixCutter::PlayCutSound() {
    if (auto* sound = ThisSoundManager::Instance())
        sound->Play(AudioClipType::Cut, Tavrin::SoundType::SE, Tavrin::SoundManager::Space::TwoD, 0, 0.8f);
}

// Takes just the first collider the overlap query reports, so a stroke cuts one flat link; there
// is no list of ropes as in Cut3D. The swept box is not turned, but the overlap box is: a stroke
// of length 6 at 30 degrees searches a 6 by 1 box turned by 30 degrees.
bool FixCutter::Cut2D(const CutStroke& stroke) {
    const uint32_t mask = engine::LayerMask::GetMask({"Rope"});
    const Vector2 dir(stroke.Direction().x, stroke.Direction().y);
    if (!engine::Physics2D::BoxCast(stroke.start, {0.5f, 2.0f}, 0.0f, dir, stroke.distance, mask).collider)
        return false;
    const auto found = engine::Physics2D::OverlapBoxAll(stroke.center, {stroke.distance, 1.0f}, stroke.angle, mask);
    if (found.empty() || !found.front()) return false;
    CutLink2D(*found.front());
    return true;
}

void FixCutter::CutLink2D(engine::Collider2D& link) {
    engine::GameObject* go = link.gameObject();
    // The hinge stops holding at once, where the 3D link waits for its joint to break. No cut
    // effect is played on this path.
    if (auto* joint = go->GetComponent<engine::HingeJoint2D>()) joint->SetEnabled(false);
    link.SetIsTrigger(true);
    if (auto* renderer = go->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    engine::Transform* holder = go->transform()->parent();
    if (RopeRenderer* rope = holder ? holder->gameObject()->GetComponent<RopeRenderer>() : nullptr) {
        const RopePoint* point = go->GetComponent<RopePoint>();
        engine::Transform* ropeObject = rope->transform()->parent();
        if (point && ropeObject) rope->Split(point->MyId(), ropeObject->gameObject()->GetInstanceID());
    }
}
