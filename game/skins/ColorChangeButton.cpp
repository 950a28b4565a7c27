/*
 * Turns a reusable swatch into the button of one colour. Prepare may run many times on the same
 * object, so it overwrites the id, the usable flag, the pose and both tints.
 */
#include "game/skins/ColorChangeButton.h"

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

void ColorChangeButton::Fields(engine::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("shadow", shadow);
}

void ColorChangeButton::Prepare(int32_t cId, const engine::Color& myColor, bool usable) {
    colorId = cId;
    canUse = usable;
    // Undoes what an earlier use or a new parent left in scale, depth and rotation; x and y are
    // kept.
    transform()->SetLocalScale(engine::Vector3::one);
    const engine::Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition({local.x, local.y, 0.0f});
    transform()->SetLocalRotation(engine::Quaternion::identity);
    ImageParts::ChangeColor(myColor);
    // Each channel drops by a fixed step, so 0.8 becomes 0.5; alpha is kept.
    if (shadow)
        shadow->ChangeColor(engine::Color{myColor.r - kShadowDarkening, myColor.g - kShadowDarkening,
                                          myColor.b - kShadowDarkening, myColor.a});
}

void ColorChangeButton::OnClick() {
    if (canUse && onTapAction) onTapAction(colorId);
}
