#pragma once
// A horizontal scroll view that settles on whole pages: the content strip
// follows drags, and when the finger lifts it glides to the nearest page (or
// the next one after a swipe longer than swipeThreshold of a page). When it
// has settled, onFinishSnap gets the page index. Paging runs on unscaled time.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class ScrollSnap : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollSnap();

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the own rectangle when empty
    float snapSpeed = 12.0f;      // how fast it glides, per second
    float swipeThreshold = 0.12f; // of a page, to turn a page with a short swipe

    Event<int> onFinishSnap;
    Event<int> onPageChanged;
    Event<> onStartDrag;

    // Pages across and down; only horizontal paging moves (vertical pages must be 1).
    void SetPages(int horizontal, int vertical = 1);
    int horizontalPages() const { return pages_; }
    // 1 / (pages − 1): the normalised distance between pages.
    float pageStep() const { return pages_ > 1 ? 1.0f / static_cast<float>(pages_ - 1) : 0.0f; }
    int currentPage() const { return page_; }
    bool isSnapping() const { return snapping_; }
    bool isDragging() const { return dragging_; }
    // 0 at the first page, 1 at the last.
    float horizontalNormalizedPosition() const { return position_; }
    void SetHorizontalNormalizedPosition(float n);
    // Glides there (or jumps, with no event, when immediate).
    void GoToPage(int page, bool immediate = false);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void Fields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float Scrollable() const;
    void Place();
    int pages_ = 1;
    int page_ = 0;
    float position_ = 0.0f;
    float target_ = 0.0f;
    bool snapping_ = false;
    bool dragging_ = false;
    float dragStart_ = 0.0f;
    int dragStartPage_ = 0;
    float baseX_ = 0.0f;
    bool haveBase_ = false;
};

}  // namespace engine
