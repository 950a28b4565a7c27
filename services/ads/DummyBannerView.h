#pragma once
// The placeholder of a banner on machines without an ad network: a strip
// reading "Dummy Banner Ad", the size of a phone banner, at the requested
// position inside the safe area. Kept across scene loads.
//
// Its object holds a root canvas; the strip is the child "Banner".

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdPosition.h"

namespace Lumetta::Ads {

class DummyBannerView final : public engine::Behaviour {
public:
    static constexpr const char* BannerPath = "Banner";
    // A phone banner, in density-independent pixels.
    static constexpr float WidthDp = 320.0f;
    static constexpr float HeightDp = 50.0f;

    static DummyBannerView* Create(const std::string& templatePath);

    void Show(AdPosition position);
    void Hide();
    bool IsShown() const;
    AdPosition position() const { return position_; }
    engine::RectTransform* Strip();

private:
    AdPosition position_ = AdPosition::BottomCenter;
    engine::Ref<engine::RectTransform> strip_;
};

}  // namespace Lumetta::Ads
