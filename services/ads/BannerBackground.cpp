/*
 * Shows, colours and places the two covers behind a banner. Show activates the object, paints both
 * covers, works out the banner height for the device and passes it to DoLayout, which reads the
 * banner position from the AdManager. The template's parts are looked up on first use, and a
 * missing part is skipped. Show and DoLayout need a live AdManager.
 */
#include "services/ads/BannerBackground.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdManager.h"
#include "services/ads/DisplayMetricsUtil.h"
#include "services/ads/ScreenTemplate.h"

namespace Lumetta::Ads {
namespace {

engine::Image* ImageAt(engine::Transform* root, const char* path) {
    engine::Transform* node = root->Find(path);
    return node ? node->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// Null when the component is missing or its transform is not a RectTransform; DoLayout then leaves
// that cover alone.
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

}  // namespace

BannerBackground* BannerBackground::Create(const std::string& templatePath) {
    return MakeScreenFromTemplate<BannerBackground>(templatePath, "BannerBackground");
}

void BannerBackground::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("color", color);
}

// The flag is set before the lookup, so the search and its warning happen once per object, even
// when parts are missing.
void BannerBackground::FindParts() {
    if (found_) return;
    found_ = true;
    bounds_.Reset(gameObject()->GetComponentInChildren<SafeAreaBounds>(true));
    innerCover_.Reset(ImageAt(transform(), InnerCoverPath));
    outerCover_.Reset(ImageAt(transform(), OuterCoverPath));
    if (!bounds_ || !innerCover_ || !outerCover_)
        engine::Log::Warning("BannerBackground: the template lacks its safe area or covers");
}

SafeAreaBounds* BannerBackground::Bounds() {
    FindParts();
    return bounds_.get();
}
engine::Image* BannerBackground::InnerCover() {
    FindParts();
    return innerCover_.get();
}
engine::Image* BannerBackground::OuterCover() {
    FindParts();
    return outerCover_.get();
}

void BannerBackground::Show(const engine::Color& c) {
    gameObject()->SetActive(true);
    color = c.a <= 0.0f ? engine::Color::white : c;
    if (engine::Image* inner = InnerCover()) inner->SetColor(color);
    if (engine::Image* outer = OuterCover()) outer->SetColor(color);
    DoLayout(CalcBannerHeight());
}

void BannerBackground::Hide() { gameObject()->SetActive(false); }

bool BannerBackground::IsShown() const { return gameObject()->activeSelf(); }

// MoPub with real ads gets 50 dp on every device. Otherwise an iPad gets 90 dp, Android goes by
// screen height, and the rest get 32 dp in landscape and 50 dp in portrait.
float BannerBackground::CalcBannerHeight() const {
    const AdManager* ads = AdManager::Instance();
    if (ads->UsesDummyAds() || ads->MediationType() != AdMediationType::MopubWaterfall) {
        const engine::RuntimePlatform platform = engine::Application::platform();
        if (platform == engine::RuntimePlatform::IPhonePlayer &&
            engine::Application::deviceModel().find("iPad") != std::string::npos)
            return DisplayMetricsUtil::DpToPx(90);
        if (platform == engine::RuntimePlatform::Android) {
            // The height is in pixels, so the dp limits are converted before comparing. Both
            // limits are inclusive: 400 dp gives a 32 dp banner, 700 dp gives 50 and 800 dp gives
            // 90.
            const float height = static_cast<float>(DisplayMetricsUtil::HeightPixel());
            if (height <= DisplayMetricsUtil::DpToPx(400)) return DisplayMetricsUtil::DpToPx(32);
            if (height <= DisplayMetricsUtil::DpToPx(720)) return DisplayMetricsUtil::DpToPx(50);
            return DisplayMetricsUtil::DpToPx(90);
        }
        if (engine::Screen::orientation() != engine::ScreenOrientation::Portrait &&
            engine::Screen::orientation() != engine::ScreenOrientation::PortraitUpsideDown)
            return DisplayMetricsUtil::DpToPx(32);
    }
    return DisplayMetricsUtil::DpToPx(50);
}

void BannerBackground::DoLayout(float height) {
    // The covers are children of the safe area and anchored to it, so it is fitted to the screen
    // first.
    if (SafeAreaBounds* bounds = Bounds()) bounds->ApplySafeArea();
    engine::RectTransform* inner = RectOf(InnerCover());
    engine::RectTransform* outer = RectOf(OuterCover());
    const AdPosition position = AdManager::Instance()->BannerPosition();
    // Both covers are anchored to the same edge line and their pivots send them opposite ways. At
    // the top, edge 1 with inner pivot 1 hangs the inner cover down into the safe area, while
    // outer pivot 0 makes the outer one grow up out of it.
    float edge = 0.5f, innerPivot = 0.5f, outerPivot = 0.5f;
    // A centred banner touches no screen edge, so there is nothing for the outer cover to fill.
    const bool hasOuter = position != AdPosition::Centered;
    if (IsTopPosition(position)) {
        edge = 1.0f;
        innerPivot = 1.0f;
        outerPivot = 0.0f;
    } else if (IsBottomPosition(position)) {
        edge = 0.0f;
        innerPivot = 0.0f;
        outerPivot = 1.0f;
    }
    if (inner) {
        inner->SetAnchors({0.0f, edge}, {1.0f, edge});
        inner->SetPivot({0.5f, innerPivot});
        inner->SetAnchoredPosition({0.0f, 0.0f});
        // The anchors span the full width, so a width delta of 0 means as wide as the parent; they
        // meet vertically, so the height is taken as it is.
        inner->SetSizeDelta({0.0f, height});
    }
    if (outer) {
        outer->gameObject()->SetActive(hasOuter);
        if (hasOuter) {
            outer->SetAnchors({0.0f, edge}, {1.0f, edge});
            outer->SetPivot({0.5f, outerPivot});
            outer->SetAnchoredPosition({0.0f, 0.0f});
            // Keeps the outer cover's own height, since only the inner one follows the banner.
            outer->SetSizeDelta({0.0f, outer->sizeDelta().y});
        }
    }
}

}  // namespace Lumetta::Ads
