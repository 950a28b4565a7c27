// The pointer through the canvas: the topmost raycast target wins, canvas
// groups let rays through, a full-screen fade blocks everything, and press,
// release, click and drag reach the objects that ask for them.

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "UITestSupport.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::Vector2;

// Drives the event system in two ways: direct raycasts that ask which graphic lies on top at a
// point, and simulated mouse input that runs through Frame to buttons and listeners. Points are
// screen pixels from the bottom left, and on the 1080 by 1920 screen the canvas centre is (540,
// 960). Tap presses in one frame and releases in the next, so both steps are seen separately. The
// tests call Frame before building anything, which gives the canvas its size; raycasts after that
// need no further frame.
class UIEvents : public presentation_test::UITest {
protected:
    void Tap(Vector2 p) {
        device->MouseDown(p.x, p.y);
        Frame();
        device->MouseUp(p.x, p.y);
        Frame();
    }
};

// Takes every pointer and drag event and logs it under the object's name, so one list shows who
// got what and in which order. The log pointer must be set before any input arrives. Drag steps
// are only counted, because their number depends on how many frames the pointer moves.
struct Listener : engine::Behaviour, engine::IPointerDownHandler, engine::IPointerUpHandler,
                  engine::IPointerClickHandler, engine::IBeginDragHandler, engine::IDragHandler, engine::IEndDragHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(engine::PointerEventData&) override { log->push_back(name() + " down"); }
    void OnPointerUp(engine::PointerEventData&) override { log->push_back(name() + " up"); }
    void OnPointerClick(engine::PointerEventData&) override { log->push_back(name() + " click"); }
    void OnBeginDrag(engine::PointerEventData&) override { log->push_back(name() + " begin drag"); }
    void OnDrag(engine::PointerEventData&) override { drags++; }
    void OnEndDrag(engine::PointerEventData&) override { log->push_back(name() + " end drag"); }
    int drags = 0;
};

TEST_F(UIEvents, TopmostTargetInDrawingOrderIsHit) {
    Frame();
    Image* back = ImageAt("back", root(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Covers x 340 to 740 and y 860 to 1060, so (540, 960) is on it and (100, 100) is only on the
    // full-screen image behind.
    Image* button = ImageAt("button", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    Image* label = ImageAt("label", button->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The label fills the button and is drawn over it; as no raycast target it leaves the hit to
    // the button.
    label->SetRaycastTarget(false);
    EXPECT_EQ(engine::EventSystem::RaycastTop({540, 960}), button);
    EXPECT_EQ(engine::EventSystem::RaycastTop({100, 100}), back);
    std::vector<engine::Graphic*> all;
    engine::EventSystem::RaycastAll({540, 960}, all);
    // The list runs from the top down, and the label is missing from it altogether.
    EXPECT_EQ(all, (std::vector<engine::Graphic*>{button, back}));
    // A later sibling draws on top.
    button->transform()->SetAsFirstSibling();
    EXPECT_EQ(engine::EventSystem::RaycastTop({540, 960}), back);
}

TEST_F(UIEvents, CanvasGroupsLetRaysThroughAndTheFadeBlocksEverything) {
    Frame();
    Image* back = ImageAt("back", root(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Image* dialog = ImageAt("dialog", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    // Sits 100 above the dialog's bottom edge at y = 660, so it is centred on (540, 760) and
    // covers y 700 to 820. The point (540, 960) is therefore on the dialog but not on this image.
    Image* ok = ImageAt("ok", dialog->transform(), {0.5f, 0}, {0.5f, 0}, {0, 100}, {300, 120});
    auto* group = dialog->gameObject()->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    // The group switches off rays for the dialog it sits on, so the hit falls through to the image
    // behind.
    EXPECT_EQ(engine::EventSystem::RaycastTop({540, 960}), back);
    // A nested group that ignores its parents catches rays again.
    auto* inner = ok->gameObject()->AddComponent<engine::CanvasGroup>();
    inner->ignoreParentGroups = true;
    EXPECT_EQ(engine::EventSystem::RaycastTop({540, 760}), ok);
    group->blocksRaycasts = true;
    // The fade: a clear full-screen image at the end of the canvas.
    Image* fade = ImageAt("fade", root(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // A fully transparent image still catches rays; only the raycast target flag, cleared further
    // down, lets them pass.
    fade->SetColor(engine::Color::clear);
    EXPECT_EQ(engine::EventSystem::RaycastTop({540, 760}), fade);
    EXPECT_EQ(engine::EventSystem::RaycastTop({5, 5}), fade);
    fade->SetRaycastTarget(false);
    EXPECT_EQ(engine::EventSystem::RaycastTop({540, 760}), ok);
    fade->gameObject()->SetActive(false);
    dialog->SetEnabled(false);  // its own rectangle stops catching; its child still does
    // The point is inside the dialog, which reaches up to y = 1260, but above its child, so
    // nothing of the dialog is left to catch it.
    EXPECT_EQ(engine::EventSystem::RaycastTop({540, 1100}), back);
}

TEST_F(UIEvents, HigherSortingOrderCanvasIsOnTop) {
    Frame();
    Image* under = ImageAt("under", root(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* second = GameObject::Create("Overlay");
    second->AddComponent<engine::RectTransform>();
    auto* c2 = second->AddComponent<engine::Canvas>();
    Image* over = ImageAt("over", second->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Changed between raycasts without a Frame, so the order is read at the time of each raycast.
    c2->sortingOrder = -1;
    EXPECT_EQ(engine::EventSystem::RaycastTop({540, 960}), under);
    c2->sortingOrder = 5;
    EXPECT_EQ(engine::EventSystem::RaycastTop({540, 960}), over);
}

TEST_F(UIEvents, MaskClipsRays) {
    Frame();
    auto* viewport = Rect("viewport", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    Image* wide = ImageAt("wide", viewport, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 100});
    // The image is 1000 wide and reaches from x = 40 to 1040, but the mask shows only 440 to 640.
    // So 590 hits it, while 840 is on the image and outside the mask. The viewport has no graphic
    // of its own, hence the null result.
    EXPECT_EQ(engine::EventSystem::RaycastTop({540 + 50, 960}), wide);
    EXPECT_EQ(engine::EventSystem::RaycastTop({540 + 300, 960}), nullptr);
}

TEST_F(UIEvents, ButtonClicksOnPressAndReleaseOverIt) {
    Frame();
    Image* img = ImageAt("button", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto* button = img->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // Pressed on it, released elsewhere: no click.
    device->MouseDown(540, 960);
    Frame();
    EXPECT_TRUE(button->isPressed());
    // One frame after the press the tint is already the full pressed colour.
    EXPECT_EQ(img->tint(), button->pressedColor);
    device->MouseMove(100, 100);
    // Moved and released before the next frame, so the button sees the pointer leave and the
    // release together.
    device->MouseUp(100, 100);
    Frame();
    EXPECT_EQ(clicks, 1);
    // Not interactable, or under a group that is not: no click.
    button->SetInteractable(false);
    Tap({540, 960});
    // Switched back on first, so that the second tap can fail only because of the group. The count
    // stays at 1 from the first tap.
    button->SetInteractable(true);
    img->gameObject()->AddComponent<engine::CanvasGroup>()->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEvents, WithoutAnEventSystemNothingIsRouted) {
    Frame();
    Image* img = ImageAt("button", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto* button = img->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // Removed at once and not at the end of a frame, so it is already gone when the tap begins.
    engine::Object::DestroyImmediate(engine::GameObject::Find("EventSystem"));
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UIEvents, EventsGoUpToTheNearestHandlerAndADragTakesThePress) {
    Frame();
    std::vector<std::string> log;
    Image* page = ImageAt("page", root(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* pageListener = page->gameObject()->AddComponent<Listener>();
    pageListener->log = &log;
    // An item inside the page with a click handler but no drag handler.
    Image* item = ImageAt("item", page->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    // Covers the item and is hit first, but has no handler, so the press climbs to the button on
    // its parent.
    auto* icon = ImageAt("icon", item->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    (void)icon;
    auto* button = item->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    device->MouseDown(540, 960);  // on the icon: the button above it takes the press
    Frame();
    device->MouseMove(545, 960);  // under the drag threshold
    Frame();
    // Now 160 pixels from the press, the pointer has passed the threshold. The button handles no
    // drags, so the drag goes further up to the page, and the button loses its press.
    device->MouseMove(700, 960);
    Frame();
    device->MouseUp(700, 960);
    Frame();
    EXPECT_EQ(clicks, 0);
    // The page logs no down or up, because the press belonged to the button.
    EXPECT_EQ(log, (std::vector<std::string>{"page begin drag", "page end drag"}));
    EXPECT_GE(pageListener->drags, 1);
    EXPECT_FALSE(button->isPressed());

    log.clear();
    // Outside the item, which covers x 390 to 690, so the page is hit directly and gets the whole
    // press.
    Tap({100, 100});  // on the page itself
    EXPECT_EQ(log, (std::vector<std::string>{"page down", "page up", "page click"}));
}

}  // namespace
