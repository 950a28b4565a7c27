/*
 * Places a placeholder banner strip on the screen. Each Show turns the requested position into
 * fractions of the safe area, converts those to anchors relative to the whole screen, and sizes
 * the strip from density-independent pixels. Without a strip child the object is still activated,
 * but nothing is laid out.
 */
#include "services/ads/DummyBannerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "services/ads/DisplayMetricsUtil.h"
#include "services/ads/ScreenTemplate.h"

namespace Lumetta::Ads {

DummyBannerView* DummyBannerView::Create(const std::string& templatePath) {
    return MakeScreenFromTemplate<DummyBannerView>(templatePath, "DummyBannerView");
}

engine::RectTransform* DummyBannerView::Strip() {
    // Only a found strip is kept; a missing one is searched for again at the next call.
    if (!strip_) {
        engine::Transform* node = transform()->Find(BannerPath);
        strip_.Reset(node ? dynamic_cast<engine::RectTransform*>(node) : nullptr);
    }
    return strip_.get();
}

void DummyBannerView::Show(AdPosition position) {
    position_ = position;
    gameObject()->SetActive(true);
    engine::RectTransform* strip = Strip();
    if (!strip) return;
    // The canvas works in screen pixels; the strip sits inside the safe area.
    const engine::Rect safe = engine::Screen::safeArea();
    // Falls back to 1 so that the anchor divisions below never divide by zero.
    const float w = static_cast<float>(engine::Screen::width() > 0 ? engine::Screen::width() : 1);
    const float h = static_cast<float>(engine::Screen::height() > 0 ? engine::Screen::height() : 1);
    float x = 0.5f;
    if (position == AdPosition::TopLeft || position == AdPosition::BottomLeft) x = 0.0f;
    if (position == AdPosition::TopRight || position == AdPosition::BottomRight) x = 1.0f;
    float y = 0.5f;
    if (IsTopPosition(position)) y = 1.0f;
    if (IsBottomPosition(position)) y = 0.0f;
    // With a safe area starting at 100 and 800 wide on a 1000 pixel screen, a right position gives
    // (100 + 800) / 1000 = 0.9.
    const float ax = (safe.x + x * safe.width) / w;
    const float ay = (safe.y + y * safe.height) / h;
    strip->SetAnchors({ax, ay}, {ax, ay});
    strip->SetPivot({x, y});
    strip->SetAnchoredPosition({0.0f, 0.0f});
    strip->SetSizeDelta({DisplayMetricsUtil::DpToPx(WidthDp), DisplayMetricsUtil::DpToPx(HeightDp)});
}

void DummyBannerView::Hide() { gameObject()->SetActive(false); }

bool DummyBannerView::IsShown() const { return gameObject()->activeSelf(); }

}  // namespace Lumetta::Ads
