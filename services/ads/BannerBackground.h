#pragma once
// The coloured strip behind a banner that a network draws without a
// background of its own: an inner cover the height of the banner at the
// banner's edge of the safe area, and an outer cover that fills the unsafe
// edge of the screen (notch, rounded corners) beyond it. Kept across scene
// loads; its canvas works in screen pixels.
//
// Parts under the object: a SafeAreaBounds "SafeAreaBounds" with the images
// "SafeAreaBounds/InnerCover" and "SafeAreaBounds/OuterCover".

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "services/ads/SafeAreaBounds.h"

namespace Lumetta::Ads {

class BannerBackground final : public engine::Behaviour {
public:
    static constexpr const char* InnerCoverPath = "SafeAreaBounds/InnerCover";
    static constexpr const char* OuterCoverPath = "SafeAreaBounds/OuterCover";

    static BannerBackground* Create(const std::string& templatePath);

    engine::Color color = engine::Color::white;
    void Fields(engine::FieldVisitor& v) override;

    // A colour with no opacity paints white.
    void Show(const engine::Color& color);
    void Hide();
    bool IsShown() const;
    // The banner's height in screen pixels: 32, 50 or 90 dp by platform,
    // screen height and orientation.
    float CalcBannerHeight() const;
    void DoLayout(float height);

    engine::Image* InnerCover();
    engine::Image* OuterCover();
    SafeAreaBounds* Bounds();

private:
    void FindParts();

    bool found_ = false;
    engine::Ref<SafeAreaBounds> bounds_;
    engine::Ref<engine::Image> innerCover_;
    engine::Ref<engine::Image> outerCover_;
};

}  // namespace Lumetta::Ads
