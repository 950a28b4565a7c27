#pragma once
// The transform of UI objects: a rectangle placed by anchors (fractions of the
// parent's rectangle), a pivot, an anchored position and a size delta, as UI
// programmers know them. Adding it to an object replaces its plain transform.
//
//   anchor points   a0 = parent.min + anchorMin × parent.size, a1 likewise
//   size            = (a1 − a0) + sizeDelta
//   localPosition   = a0 + (a1 − a0) × pivot + anchoredPosition   (z: anchoredPosition3D.z)
//   rect            = (−pivot × size, size) around the local origin
//
// Setting the local or world position moves the anchored position with it;
// a change of a rectangle re-places the rectangles below it at once, so the
// layout is the same headless and in a window.

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() { MarkKind(ComponentKind::RectTransform); }
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& anchoredPosition() const { return anchored_; }
    Vector3 anchoredPosition3D() const { return {anchored_.x, anchored_.y, localPosition().z}; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetAnchoredPosition3D(const Vector3& v);
    void SetSizeDelta(const Vector2& v);
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // In the rectangle's own space, around its pivot.
    Rect rect() const;
    // Bottom left, top left, top right, bottom right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    // Whether a world point, seen along z, falls inside the rectangle.
    bool ContainsWorldPoint(const Vector2& point) const;

    // Used by canvases that size their own rectangle to the screen.
    void DriveByCanvas(const Vector2& size, const Vector3& position, float scale);

    void Fields(FieldVisitor& v) override;
    void CopyStateFrom(const Component& original) override;

protected:
    void OnPoseChanged() override;

private:
    Rect ParentRect() const;
    // Recomputes size and local position from the layout values.
    void Apply();
    void ChildrenFollow();
    void DeriveAnchored();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchored_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 size_{100.0f, 100.0f};
    Vector3 applied_;  // the local position the layout last set
    const Transform* layoutParent_ = nullptr;
    bool applying_ = false;
};

}  // namespace engine
