/*
 * Moves a content strip sideways by a normalised position and settles it on pages. Drags change
 * position_ directly; releasing picks a page and GoToPage sets target_, which Update then
 * approaches frame by frame. Every move ends in Place, which offsets the content from the anchored
 * x it had at the start.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ScrollSnap::ScrollSnap() { SetFrameHooks(HookUpdate); }

void ScrollSnap::Awake() {
    if (RectTransform* c = content.get()) {
        baseX_ = c->anchoredPosition().x;
        haveBase_ = true;
    }
}

float ScrollSnap::Scrollable() const {
    const RectTransform* c = content.get();
    if (!c) return 0.0f;
    const RectTransform* view = viewport.get() ? viewport.get() : dynamic_cast<const RectTransform*>(transform());
    const float viewWidth = view ? view->rect().width : 0.0f;
    const float s = c->rect().width - viewWidth;
    if (s > 0.0f) return s;
    // Content no wider than the view still pages, by one view width per page: 3 pages in a 400
    // wide view scroll 800.
    return viewWidth * static_cast<float>(std::max(0, pages_ - 1));
}

void ScrollSnap::Place() {
    RectTransform* c = content.get();
    if (!c) return;
    if (!haveBase_) {
        baseX_ = c->anchoredPosition().x;
        haveBase_ = true;
    }
    // The content moves left as the position grows; its y is kept.
    c->SetAnchoredPosition({baseX_ - position_ * Scrollable(), c->anchoredPosition().y});
}

void ScrollSnap::SetPages(int horizontal, int vertical) {
    (void)vertical;
    pages_ = std::max(1, horizontal);
    page_ = std::clamp(page_, 0, pages_ - 1);
}

void ScrollSnap::SetHorizontalNormalizedPosition(float n) {
    position_ = n;
    Place();
}

void ScrollSnap::GoToPage(int page, bool immediate) {
    page = std::clamp(page, 0, pages_ - 1);
    target_ = static_cast<float>(page) * pageStep();
    const bool changed = page != page_;
    page_ = page;
    // A jump also ends a running glide, so Update cannot pull the content back.
    if (immediate) {
        snapping_ = false;
        SetHorizontalNormalizedPosition(target_);
        return;
    }
    snapping_ = true;
    if (changed) onPageChanged.Invoke(page_);
}

void ScrollSnap::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    snapping_ = false;
    dragStart_ = position_;
    dragStartPage_ = page_;
    onStartDrag.Invoke();
}

void ScrollSnap::OnDrag(PointerEventData& e) {
    const RectTransform* c = content.get();
    const float scrollable = Scrollable();
    if (!c || scrollable <= 0.0f) return;
    const Transform* p = c->parent();
    const float scale = p ? std::max(1e-6f, std::fabs(p->lossyScale().x)) : 1.0f;
    // Past the ends it follows at half pace.
    float n = position_ - e.delta.x / scale / scrollable;
    // The whole step is halved once it would end outside 0 to 1, not just the part beyond the end.
    if (n < 0.0f || n > 1.0f) n = position_ - e.delta.x / scale / scrollable * 0.5f;
    SetHorizontalNormalizedPosition(n);
}

void ScrollSnap::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    const float step = pageStep();
    int page = dragStartPage_;
    if (step > 0.0f) {
        const float moved = (position_ - dragStart_) / step;
        // With 3 pages a step is 0.5: a drag of 0.1 moves 0.2 of a page and turns one page. From
        // half a page on, the nearest page to the position wins instead.
        if (std::fabs(moved) >= swipeThreshold && std::fabs(moved) < 0.5f) page = dragStartPage_ + (moved > 0 ? 1 : -1);
        else page = static_cast<int>(std::lround(position_ / step));
    }
    GoToPage(page, false);
}

void ScrollSnap::Update() {
    if (!snapping_ || dragging_) return;
    const float scrollable = Scrollable();
    const float dt = Time::unscaledDeltaTime();
    const float f = std::clamp(dt * snapSpeed, 0.0f, 1.0f);
    float n = position_ + (target_ - position_) * f;
    // Easing alone only creeps closer, so the last half unit of content is skipped; the exact
    // assignment makes the equality test below succeed.
    if (std::fabs(target_ - n) * std::max(1.0f, scrollable) < 0.5f) n = target_;
    SetHorizontalNormalizedPosition(n);
    if (n == target_) {
        // Cleared before the event, so a listener may call GoToPage and start a new glide.
        snapping_ = false;
        onFinishSnap.Invoke(page_);
    }
}

void ScrollSnap::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("content", content);
    v("viewport", viewport);
    v("snapSpeed", snapSpeed);
    v("swipeThreshold", swipeThreshold);
    v("horizontalPages", pages_);
}

}  // namespace engine
