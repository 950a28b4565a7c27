/*
 * Checks the coloured strip drawn behind a banner ad: its height in pixels, where its two covers
 * sit, its colour, and how a UI container is fitted to the safe area. Sizes start as
 * density-independent pixels, which DisplayMetricsUtil turns into screen pixels, and the strip
 * takes its place from the ad manager's bannerPosition. Screen size, dots per inch, platform and
 * the ad manager are shared state, so a test sets them before it asks for a layout. The metrics
 * are cached when first read and must be reset after a screen change.
 */
#include "services/ads/BannerBackground.h"

#include <gtest/gtest.h>

#include <string>

#include "AdTestSupport.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/DisplayMetricsUtil.h"
#include "services/ads/SafeAreaBounds.h"

namespace {

using Lumetta::Ads::AdManager;
using Lumetta::Ads::AdPosition;
using Lumetta::Ads::BannerBackground;
using Lumetta::Ads::DisplayMetricsUtil;
using Lumetta::Ads::SafeAreaBounds;

class BannerTest : public adstest::AdTest {
protected:
    // The screen is set after the base set-up, which has just dropped the cached metrics, so the
    // first read in a test sees this screen: 320 dots per inch over the 160 of density 1 gives 2.
    void SetUp() override {
        AdTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::SetDpi(320.0f);  // density 2
    }
    void TearDown() override {
        engine::Screen::Reset();
        AdTest::TearDown();
    }
    BannerBackground* Make() {
        BannerBackground* background = BannerBackground::Create("ads/BannerBackground");
        Frames(1);
        return background;
    }
    static engine::RectTransform* Rect(engine::Component* c) {
        return dynamic_cast<engine::RectTransform*>(c->transform());
    }
    // A phone of that screen height in dp, at density 2.
    static void AndroidPhone(float heightDp) {
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        // Height in pixels is dp times density: 390 dp becomes 780 px. The dots per inch stay at
        // the fixture's 320, and the reset makes the next read see the new height.
        engine::Screen::SetSize(720, static_cast<int>(heightDp * 2.0f));
        DisplayMetricsUtil::Reset();
    }
};

TEST_F(BannerTest, DensityIndependentPixelsFollowTheScreensDotsPerInch) {
    EXPECT_FLOAT_EQ(DisplayMetricsUtil::Density(), 2.0f);
    // 50 dp is 50 × 2 plus half a pixel, 100.5; the way back takes the half off first, (100.5 -
    // 0.5) / 2 = 50.
    EXPECT_FLOAT_EQ(DisplayMetricsUtil::DpToPx(50), 100.5f);
    EXPECT_FLOAT_EQ(DisplayMetricsUtil::PxToDp(100.5f), 50.0f);
    EXPECT_EQ(DisplayMetricsUtil::HeightPixel(), 1920);
    EXPECT_EQ(DisplayMetricsUtil::WidthPixels(), 1080);
    // Read once: a later change is seen only after a reset.
    engine::Screen::SetDpi(0.0f);
    EXPECT_FLOAT_EQ(DisplayMetricsUtil::Density(), 2.0f);
    DisplayMetricsUtil::Reset();
    EXPECT_FLOAT_EQ(DisplayMetricsUtil::Density(), 1.0f);
}

TEST_F(BannerTest, TheStripHeightFollowsTheBannerSizesOfTheNetworks) {
    BannerBackground* background = Make();
    ASSERT_NE(background, nullptr);
    struct Case {
        const char* name;
        std::function<void()> device;
        float dp;
    };
    // Rows run in order on one strip and one ad manager. Each sets its own platform, since the
    // loop restores just the screen size and the metrics, and the MoPub row comes last because its
    // mediationType stays set for whatever follows.
    const Case cases[] = {
        {"Android phone 390 dp", [] { AndroidPhone(390); }, 32},
        {"Android phone 700 dp", [] { AndroidPhone(700); }, 50},
        {"Android phone 720 dp", [] { AndroidPhone(720); }, 50},
        {"Android phone 800 dp", [] { AndroidPhone(800); }, 90},
        {"iPad",
         [] {
             engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
             engine::Application::SetDeviceModel("iPad8,1");
         },
         90},
        {"iPhone portrait",
         [] {
             engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
             engine::Application::SetDeviceModel("iPhone12,1");
         },
         50},
        {"desktop landscape",
         [] {
             engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
             engine::Screen::SetSize(1920, 1080);
         },
         32},
        {"desktop portrait", [] { engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer); }, 50},
        {"MoPub on a tall Android phone",
         [] {
             // The same 800 dp phone gets 90 dp in an earlier row, but here the mediation type
             // wins over the height and keeps the strip at 50 dp.
             AndroidPhone(800);
             AdManager::Instance()->mediationType = Lumetta::Ads::AdMediationType::MopubWaterfall;
         },
         50},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(1080, 1920);
        DisplayMetricsUtil::Reset();
        c.device();
        EXPECT_FLOAT_EQ(background->CalcBannerHeight(), DisplayMetricsUtil::DpToPx(c.dp)) << c.name;
    }
}

TEST_F(BannerTest, AContainerOverTheWholeScreenEndsExactlyOnTheSafeArea) {
    // The insets are left, bottom, right, top: 60 at the bottom gives 60 / 1920 = 0.03125 for the
    // lower anchor, and 90 at the top gives 1 - 0.046875 = 0.953125 for the upper one.
    engine::Screen::SetSafeAreaInsets(0.0f, 60.0f, 0.0f, 90.0f);
    engine::GameObject* go = engine::GameObject::Create("Bounds");
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    auto* bounds = go->AddComponent<SafeAreaBounds>();
    Frames(1);  // fits itself when it starts
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 60.0f / 1920.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 1.0f - 90.0f / 1920.0f);
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, 1.0f);
    // A later fit starts again from the designer's anchors, not the fitted ones.
    engine::Screen::SetSafeAreaInsets(100.0f, 0.0f, 0.0f, 0.0f);
    // Starting from the fitted anchors would leave the lower one at 0.03125; with the bottom inset
    // gone it must be back at 0.
    bounds->ApplySafeArea();
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 100.0f / 1080.0f);
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 1.0f);
}

TEST_F(BannerTest, ACornerAnchorInsideTheSafeAreaStaysWhereTheDesignerPutIt) {
    engine::Screen::SetSafeAreaInsets(0.0f, 60.0f, 0.0f, 90.0f);
    engine::GameObject* go = engine::GameObject::Create("Bounds");
    auto* rect = go->AddComponent<engine::RectTransform>();
    // These anchors lie inside the safe range of 0.03125 to 0.953125, so they are left alone.
    // Squeezing them into that range in proportion would move 0.5 to about 0.492.
    rect->SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});
    go->AddComponent<SafeAreaBounds>()->ApplySafeArea();
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.25f, 0.5f));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(0.75f, 0.5f));
}

TEST_F(BannerTest, AColourWithNoOpacityPaintsTheStripWhite) {
    BannerBackground* background = Make();
    // Opacity 0 replaces the whole colour, red included, and the strip's color field turns white
    // along with both covers.
    background->Show(engine::Color(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(background->color, engine::Color::white);
    EXPECT_EQ(background->InnerCover()->color(), engine::Color::white);
    EXPECT_EQ(background->OuterCover()->color(), engine::Color::white);
    const engine::Color blue(0.1f, 0.2f, 0.9f, 1.0f);
    background->Show(blue);
    EXPECT_EQ(background->InnerCover()->color(), blue);
    EXPECT_EQ(background->OuterCover()->color(), blue);
    EXPECT_TRUE(background->IsShown());
    background->Hide();
    EXPECT_FALSE(background->IsShown());
}

TEST_F(BannerTest, TheCoversSitAtTheBannersEdgeOfTheSafeArea) {
    BannerBackground* background = Make();
    engine::RectTransform* inner = Rect(background->InnerCover());
    engine::RectTransform* outer = Rect(background->OuterCover());
    struct Case {
        AdPosition position;
        float edge, innerPivot, outerPivot;
        bool outerShown;
    };
    // The inner cover hangs on the safe area's edge and grows inward: at the top, edge 1 with
    // pivot 1 runs downwards. The outer one has the opposite pivot at the same edge, so it fills
    // the space beyond it. A centred banner touches no edge and hides the outer cover.
    const Case cases[] = {{AdPosition::TopLeft, 1, 1, 0, true},        {AdPosition::TopCenter, 1, 1, 0, true},
                          {AdPosition::TopRight, 1, 1, 0, true},       {AdPosition::BottomLeft, 0, 0, 1, true},
                          {AdPosition::BottomCenter, 0, 0, 1, true},   {AdPosition::BottomRight, 0, 0, 1, true},
                          {AdPosition::Centered, 0.5f, 0.5f, 0.5f, false}};
    for (const Case& c : cases) {
        const std::string name = engine::EnumName(c.position);
        AdManager::Instance()->bannerPosition = c.position;
        background->DoLayout(77.0f);
        EXPECT_EQ(inner->anchorMin(), engine::Vector2(0, c.edge)) << name;
        EXPECT_EQ(inner->anchorMax(), engine::Vector2(1, c.edge)) << name;
        EXPECT_EQ(inner->pivot(), engine::Vector2(0.5f, c.innerPivot)) << name;
        EXPECT_EQ(inner->anchoredPosition(), engine::Vector2(0, 0)) << name;
        EXPECT_FLOAT_EQ(inner->sizeDelta().y, 77.0f) << name;
        EXPECT_EQ(outer->gameObject()->activeSelf(), c.outerShown) << name;
        if (c.outerShown) {
            EXPECT_EQ(outer->anchorMin(), engine::Vector2(0, c.edge)) << name;
            EXPECT_EQ(outer->pivot(), engine::Vector2(0.5f, c.outerPivot)) << name;
        }
    }
}

TEST_F(BannerTest, ShownStripsAreLaidOutForTheBannerHeight) {
    BannerBackground* background = Make();
    AdManager::Instance()->bannerPosition = AdPosition::BottomCenter;
    background->Show(engine::Color::white);
    EXPECT_FLOAT_EQ(Rect(background->InnerCover())->sizeDelta().y, background->CalcBannerHeight());
    // A plain number beside the computed one: at density 2 the 50 dp strip is 100.5 px, so a
    // height of 0 on both sides could not pass.
    EXPECT_FLOAT_EQ(Rect(background->InnerCover())->sizeDelta().y, 100.5f);
}

}  // namespace
