#pragma once
// Fits its rectangle's anchors into the device's safe area (away from a notch
// or rounded corners): each anchor coordinate the designer set is clamped
// into the safe rectangle, normalised by the screen size. It fits itself when
// it starts and, when the screen may rotate, at every orientation change.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Lumetta::Ads {

class SafeAreaBounds final : public engine::Behaviour {
public:
    // The first call remembers the designer's anchors; later calls start from them.
    void ApplySafeArea();
    engine::RectTransform* container();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::RectTransform> container_;
    std::optional<engine::Vector2> anchorMin_;
    std::optional<engine::Vector2> anchorMax_;
    uint64_t orientationListener_ = 0;
};

}  // namespace Lumetta::Ads
