/*
 * Lays children out in a row or a column by writing their anchors and anchored positions. One pass
 * gathers the active rectangles and adds up their lengths, the alignment then fixes where the run
 * starts, and a second pass walks it child by child. Coordinates are in the group's own rectangle,
 * whose y grows upwards, so a column runs downwards from its start.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

LayoutGroup::LayoutGroup(bool vertical) : vertical_(vertical) { SetFrameHooks(0); }

void LayoutGroup::OnEnable() {
    UISystem::Get().AddLayoutGroup(this);
    ArrangeChildren();
}
void LayoutGroup::OnDisable() { UISystem::RemoveLayoutGroup(this); }

void LayoutGroup::ArrangeChildren() {
    if (!transform()->IsKind(ComponentKind::RectTransform)) return;
    auto* self = static_cast<RectTransform*>(transform());
    // Reused between calls to save allocations; a nested call on the same thread would clear the
    // list in use.
    thread_local std::vector<RectTransform*> kids;
    kids.clear();
    for (Transform* c : self->children())
        if (c->IsKind(ComponentKind::RectTransform) && c->gameObject()->activeSelf())
            kids.push_back(static_cast<RectTransform*>(c));
    if (kids.empty()) return;
    const Rect r = self->rect();
    const float left = padding.x, right = padding.y, top = padding.z, bottom = padding.w;
    float total = 0.0f;
    for (RectTransform* k : kids) total += vertical_ ? k->rect().height : k->rect().width;
    // One gap fewer than children; the empty case has returned, so the unsigned subtraction cannot
    // wrap.
    total += spacing * static_cast<float>(kids.size() - 1);
    const int a = static_cast<int>(childAlignment);
    const int row = a / 3, col = a % 3;
    const float innerW = r.width - left - right, innerH = r.height - top - bottom;
    // Start of the run along the main axis.
    float along;
    // For a column this is the top of the first child. With innerH 300 and total 260, middle
    // alignment starts 280 above the inner bottom, leaving 20 at both ends.
    if (vertical_) along = row == 0 ? r.yMax() - top : row == 1 ? r.y + bottom + (innerH + total) * 0.5f : r.y + bottom + total;
    else along = col == 0 ? r.x + left : col == 1 ? r.x + left + (innerW - total) * 0.5f : r.xMax() - right - total;
    for (RectTransform* k : kids) {
        // Children are placed by their own centre, anchored at the group's centre.
        if (childForceExpandCross) {
            if (vertical_) k->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, innerW);
            else k->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, innerH);
        }
        const Rect kr = k->rect();
        k->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        float cx, cy;
        if (vertical_) {
            cy = along - kr.height * 0.5f;
            along -= kr.height + spacing;
            cx = col == 0 ? r.x + left + kr.width * 0.5f : col == 1 ? r.x + left + innerW * 0.5f : r.xMax() - right - kr.width * 0.5f;
        } else {
            cx = along + kr.width * 0.5f;
            along += kr.width + spacing;
            cy = row == 0 ? r.yMax() - top - kr.height * 0.5f : row == 1 ? r.y + bottom + innerH * 0.5f : r.y + bottom + kr.height * 0.5f;
        }
        // The anchored position places the pivot, not the centre: a pivot x of 0 on a width of 100
        // shifts the target by -50.
        const Vector2 pivotOffset((k->pivot().x - 0.5f) * kr.width, (k->pivot().y - 0.5f) * kr.height);
        // Anchor point is the parent's rect centre.
        const Vector2 anchorPoint = r.center();
        const Vector2 target(cx + pivotOffset.x - anchorPoint.x, cy + pivotOffset.y - anchorPoint.y);
        // An unchanged target is not written, which spares the child's subtree another layout
        // pass.
        if (k->anchoredPosition() != target) k->SetAnchoredPosition(target);
    }
}

void LayoutGroup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("padding", padding);
    v("spacing", spacing);
    v("childAlignment", childAlignment);
    v("childForceExpandCross", childForceExpandCross);
}

}  // namespace engine
