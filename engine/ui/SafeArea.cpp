/*
 * Clamps a RectTransform's anchors into the screen's safe area, and registers with UISystem while
 * enabled so that each layout pass calls Refresh.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

SafeArea::SafeArea() { SetFrameHooks(0); }

void SafeArea::OnEnable() {
    UISystem::Get().AddSafeArea(this);
    Apply();
}
void SafeArea::OnDisable() { UISystem::RemoveSafeArea(this); }

void SafeArea::Refresh() {
    if (Screen::safeArea() != lastArea_ || Screen::width() != lastWidth_ || Screen::height() != lastHeight_) Apply();
}

void SafeArea::Apply() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    // The design anchors are saved once, before the first clamp. Later fits start from them, so
    // the rectangle can grow back when the safe area does.
    if (!remembered_) {
        designMin_ = rt->anchorMin();
        designMax_ = rt->anchorMax();
        remembered_ = true;
    }
    const Rect a = Screen::safeArea();
    const float w = static_cast<float>(std::max(1, Screen::width())), h = static_cast<float>(std::max(1, Screen::height()));
    lastArea_ = a;
    lastWidth_ = Screen::width();
    lastHeight_ = Screen::height();
    // Safe edges as fractions of the screen: 50 to 950 of 1000 pixels gives 0.05 and 0.95, so
    // anchors 0 and 1 move in while 0.5 stays.
    const float x0 = a.xMin() / w, x1 = a.xMax() / w, y0 = a.yMin() / h, y1 = a.yMax() / h;
    rt->SetAnchors({std::clamp(designMin_.x, x0, x1), std::clamp(designMin_.y, y0, y1)},
                   {std::clamp(designMax_.x, x0, x1), std::clamp(designMax_.y, y0, y1)});
}

}  // namespace engine
