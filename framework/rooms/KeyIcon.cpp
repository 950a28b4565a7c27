/*
 * Shows one key as held or not by swapping its sprite and, if isTranslucentInOff is set, its
 * opacity. Prepare sets the starting state, while DoOn and DoOff change only the look.
 */
#include "framework/rooms/KeyIcon.h"

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Tavrin::ChestRoom {

using engine::Vector3;

void KeyIcon::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("enableState", enableState);
    v("disableState", disableState);
    v("isTranslucentInOff", isTranslucentInOff);
}

void KeyIcon::Prepare(bool enable) {
    isEnable = enable;
    // A pooled icon may come back in the middle of a bounce, so scale, rotation and depth are
    // reset.
    transform()->SetLocalScale(Vector3::one);
    transform()->SetLocalRotation(engine::Quaternion::identity);
    if (engine::RectTransform* rect = RectTrans()) {
        const engine::Vector2 anchored = rect->anchoredPosition();
        rect->SetAnchoredPosition3D({anchored.x, anchored.y, 0.0f});
    }
    if (enable) DoOn();
    else DoOff();
}

void KeyIcon::DoOn() {
    ChangeImage(enableState.get());
    if (isTranslucentInOff) ChangeColor(engine::Color::white);
}

void KeyIcon::DoOff() {
    ChangeImage(disableState.get());
    if (isTranslucentInOff) ChangeColor(engine::Color{1.0f, 1.0f, 1.0f, kDimAlpha});
}

void KeyIcon::OnGet() {
    DoOn();
    // Each stage starts from the previous one's end: wide in 0.2 s, tall in 0.3 s, normal in 0.13
    // s, 0.63 s in all.
    ChangeScale(Vector3::one, {1.3f, 0.7f, 1.0f}, 0.2f, [this] {
        ChangeScale({1.3f, 0.7f, 1.0f}, {0.6f, 1.4f, 1.0f}, 0.3f,
                    [this] { ChangeScale({0.6f, 1.4f, 1.0f}, Vector3::one, 0.13f); });
    });
}

}  // namespace Tavrin::ChestRoom
