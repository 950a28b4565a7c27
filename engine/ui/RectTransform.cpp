/*
 * Resolves anchors, pivot, anchored position and size delta into a size and a local position, and
 * works back from a pose to the anchored position. Setters change the inputs and call Apply, which
 * lays out this rectangle and then its RectTransform children, parent first since a child reads
 * its parent's rect. OnPoseChanged handles moves made from elsewhere; applying_ makes it ignore
 * the class's own writes. layoutParent_ and applied_ hold the parent and position last accounted
 * for.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    if (const Transform* p = parent(); p && p->IsKind(ComponentKind::RectTransform))
        return static_cast<const RectTransform*>(p)->rect();
    return Rect();
}

// The pivot is the local origin: size 200 by 100 with pivot (0.5, 0) spans x -100..100 and y
// 0..100.
Rect RectTransform::rect() const { return Rect(-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y); }

void RectTransform::Apply() {
    const Rect pr = ParentRect();
    const Vector2 a0(pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height);
    const Vector2 a1(pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height);
    const Vector2 oldSize = size_;
    // With a parent spanning x -200..200 and anchors 0.25 to 0.75, a0 is -100 and a1 is 100; a
    // size delta of 20 gives 220. Pivot 0.5 and anchored 10 then put the position at 10.
    size_ = Vector2(a1.x - a0.x + sizeDelta_.x, a1.y - a0.y + sizeDelta_.y);
    const Vector3 p(a0.x + (a1.x - a0.x) * pivot_.x + anchored_.x, a0.y + (a1.y - a0.y) * pivot_.y + anchored_.y,
                    localPosition().z);
    layoutParent_ = parent();
    applying_ = true;
    applied_ = p;
    if (localPosition() != p) SetLocalPosition(p);
    applying_ = false;
    (void)oldSize;
    ChildrenFollow();
}

void RectTransform::ChildrenFollow() {
    for (Transform* child : children())
        if (child->IsKind(ComponentKind::RectTransform)) static_cast<RectTransform*>(child)->Apply();
}

void RectTransform::DeriveAnchored() {
    const Rect pr = ParentRect();
    const Vector2 a0(pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height);
    const Vector2 a1(pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height);
    const Vector3 lp = localPosition();
    anchored_ = Vector2(lp.x - (a0.x + (a1.x - a0.x) * pivot_.x), lp.y - (a0.y + (a1.y - a0.y) * pivot_.y));
    applied_ = lp;
}

void RectTransform::OnPoseChanged() {
    if (applying_) return;
    if (parent() != layoutParent_) {
        // A new parent: the size follows its rectangle, the place stays.
        layoutParent_ = parent();
        const Rect pr = ParentRect();
        size_ = Vector2((anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x,
                        (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y);
        DeriveAnchored();
        ChildrenFollow();
        return;
    }
    // A turn or a change of scale leaves the position equal to applied_, so the anchored position
    // is kept.
    if (localPosition() != applied_) DeriveAnchored();
}

Vector2 RectTransform::offsetMin() const {
    const Rect r = rect();
    const Vector3 lp = localPosition();
    const Rect pr = ParentRect();
    const Vector2 a0(pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height);
    return Vector2(lp.x + r.x - a0.x, lp.y + r.y - a0.y);
}

Vector2 RectTransform::offsetMax() const {
    const Rect r = rect();
    const Vector3 lp = localPosition();
    const Rect pr = ParentRect();
    const Vector2 a1(pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height);
    return Vector2(lp.x + r.xMax() - a1.x, lp.y + r.yMax() - a1.y);
}

// Moves the lower left corner and keeps the upper right one. With pivot 0.5 and d = 10 the size
// drops by 10 and the pivot moves by 5, so the left edge gains 10 and the right edge 0.
void RectTransform::SetOffsetMin(const Vector2& v) {
    const Vector2 d = v - offsetMin();
    sizeDelta_ = sizeDelta_ - d;
    anchored_ = anchored_ + Vector2(d.x * (1.0f - pivot_.x), d.y * (1.0f - pivot_.y));
    Apply();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 d = v - offsetMax();
    sizeDelta_ = sizeDelta_ + d;
    anchored_ = anchored_ + Vector2(d.x * pivot_.x, d.y * pivot_.y);
    Apply();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    anchorMin_ = v;
    Apply();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    anchorMax_ = v;
    Apply();
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}
// The anchored position is kept, so the rectangle itself can shift: with both anchors at one
// point, width 100 and pivot x going from 0.5 to 0, it moves right by 50.
void RectTransform::SetPivot(const Vector2& v) {
    pivot_ = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
    anchored_ = v;
    Apply();
}
void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    anchored_ = v.xy();
    const Vector3 lp = localPosition();
    if (lp.z != v.z) {
        // z goes first because Apply carries the current z over. Without the guard OnPoseChanged
        // could derive anchored_ from the old x and y and lose the new value.
        applying_ = true;
        SetLocalPosition({lp.x, lp.y, v.z});
        applying_ = false;
    }
    Apply();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    sizeDelta_ = v;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect pr = ParentRect();
    const int i = static_cast<int>(axis);
    const float parentSize = i == 0 ? pr.width : pr.height;
    const float span = (i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y) * parentSize;
    if (i == 0) sizeDelta_.x = size - span;
    else sizeDelta_.y = size - span;
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    const float a = far ? 1.0f : 0.0f;
    if (vertical) {
        anchorMin_.y = anchorMax_.y = a;
        sizeDelta_.y = size;
        // Far edges count inwards, hence the minus signs: inset 10, size 100 and pivot 0.5 give
        // -60, so the rectangle's far side sits at -10.
        anchored_.y = far ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
    } else {
        anchorMin_.x = anchorMax_.x = a;
        sizeDelta_.x = size;
        anchored_.x = far ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
    }
    Apply();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

bool RectTransform::ContainsWorldPoint(const Vector2& point) const {
    // Through the inverse pose onto the rectangle's plane (z = 0 locally).
    const Matrix4x4 inv = worldToLocalMatrix();
    const Vector3 a = inv.MultiplyPoint3x4({point.x, point.y, 0});
    const Vector3 b = inv.MultiplyPoint3x4({point.x, point.y, 1});
    // d is the local change for one unit of world depth; sliding along it to z = 0 finds where the
    // line through the point meets the rectangle's plane. When d.z is 0 the line runs parallel and
    // a is tested as it is.
    const Vector3 d = b - a;
    Vector3 p = a;
    if (d.z != 0.0f) p = a + d * (-a.z / d.z);
    const Rect r = rect();
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

void RectTransform::DriveByCanvas(const Vector2& size, const Vector3& position, float scale) {
    const Vector3 s(scale, scale, 1.0f);
    const bool same = anchorMin_ == Vector2::zero && anchorMax_ == Vector2::zero && sizeDelta_ == size &&
                      size_ == size && localScale() == s && position == localPosition();
    if (same) return;
    anchorMin_ = anchorMax_ = Vector2::zero;
    pivot_ = Vector2(0.5f, 0.5f);
    sizeDelta_ = size;
    size_ = size;
    applying_ = true;
    SetLocalScale(s);
    SetLocalPosition(position);
    applied_ = position;
    layoutParent_ = parent();
    applying_ = false;
    // Stores the anchored position that matches the driven pose, so a later Apply under the same
    // parent lands on the same spot.
    DeriveAnchored();
    ChildrenFollow();
}

void RectTransform::Fields(FieldVisitor& v) {
    if (v.IsWriting()) {
        // Absent layout values keep what the current pose implies.
        layoutParent_ = parent();
        DeriveAnchored();
    }
    Transform::Fields(v);
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("anchoredPosition", anchored_);
    v("sizeDelta", sizeDelta_);
    // Runs once all inputs are in. x and y come from the anchored position, while z stays as
    // Transform::Fields left it.
    if (v.IsWriting()) Apply();
}

void RectTransform::CopyStateFrom(const Component& original) {
    Transform::CopyStateFrom(original);
    if (const auto* r = dynamic_cast<const RectTransform*>(&original)) {
        anchorMin_ = r->anchorMin_;
        anchorMax_ = r->anchorMax_;
        pivot_ = r->pivot_;
        anchored_ = r->anchored_;
        sizeDelta_ = r->sizeDelta_;
        // size_ is not copied: it follows from this object's own parent.
        Apply();
    }
}

}  // namespace engine
