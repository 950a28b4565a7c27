/*
 * Start fits the anchors once and, on a rotatable screen, subscribes to orientation changes that
 * run the same fit again. OnDestroy drops that subscription. A listener id of 0 means there is
 * none.
 */
#include "services/ads/SafeAreaBounds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/render/Screen.h"
#include "services/app/ApplicationStatusDetector.h"

namespace Lumetta::Ads {

engine::RectTransform* SafeAreaBounds::container() {
    if (!container_) container_.Reset(dynamic_cast<engine::RectTransform*>(transform()));
    return container_.get();
}

void SafeAreaBounds::ApplySafeArea() {
    engine::RectTransform* rect = container();
    if (!rect) return;
    // Clamping the current anchors instead would add up: an edge pushed in for portrait would stay
    // in after turning to landscape.
    if (!anchorMin_ || !anchorMax_) {
        anchorMin_ = rect->anchorMin();
        anchorMax_ = rect->anchorMax();
    }
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (width <= 0.0f || height <= 0.0f) return;
    const engine::Rect safe = engine::Screen::safeArea();
    const float left = safe.xMin() / width, right = safe.xMax() / width;
    const float bottom = safe.yMin() / height, top = safe.yMax() / height;
    // On a 1000 x 2000 screen whose safe area spans y 100 to 1900, bottom is 0.05 and top 0.95, so
    // anchors y 0 and 1 become 0.05 and 0.95, while 0.5 stays.
    auto fit = [&](const engine::Vector2& a) {
        return engine::Vector2{std::clamp(a.x, left, right), std::clamp(a.y, bottom, top)};
    };
    rect->SetAnchors(fit(*anchorMin_), fit(*anchorMax_));
}

void SafeAreaBounds::Start() {
    ApplySafeArea();
    if (!ApplicationStatusDetector::IsOrientationRotatable()) return;
    if (ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance()) {
        // The handler tests this Ref before each fit and does nothing once it is empty.
        engine::Ref<SafeAreaBounds> self(this);
        orientationListener_ = detector->OnChangeOrientation.Add([self](DeviceOrientation) {
            if (self) self->ApplySafeArea();
        });
    }
}

void SafeAreaBounds::OnDestroy() {
    if (orientationListener_ == 0) return;
    if (ApplicationStatusDetector* detector = ApplicationStatusDetector::ExistingInstance())
        detector->OnChangeOrientation.Remove(orientationListener_);
    orientationListener_ = 0;
}

}  // namespace Lumetta::Ads
