/*
 * Copies colour 0 of a skin under a parent and poses it there; the short form picks the scale and
 * tilt and leaves the rest to the long one.
 */
#include "game/economy/PrizeModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/skins/ShopSkin.h"
#include "game/skins/SkinGroupType.h"

engine::GameObject* PrizeModel::Place(const SkinInfo& info, GroupType type, engine::Transform* parent) {
    const float factor = SkinGroups::IsBallSkin(type) ? kBallScale : kPinScale;
    return Place(info, parent, engine::Vector3::zero, factor, {kTilt, 0.0f, 0.0f});
}

engine::GameObject* PrizeModel::Place(const SkinInfo& info, engine::Transform* parent,
                                      const engine::Vector3& localPos, float scaleFactor,
                                      const engine::Vector3& euler) {
    engine::GameObject* tpl = info.GetColor(0);
    // Checked before copying, so a missing model or parent leaves nothing behind in the scene.
    if (!tpl || !parent) return nullptr;
    engine::GameObject* copy = engine::Object::Instantiate(tpl, parent);
    copy->SetActive(true);
    engine::Transform* t = copy->transform();
    t->SetLocalPosition(localPos);
    t->SetLocalEulerAngles(euler);
    ShopSkin* shop = copy->GetComponent<ShopSkin>();
    // A copy without a ShopSkin counts as base scale one. A pin skin with base scale 0.5 ends at
    // 0.5 × 60 = 30.
    t->SetLocalScale((shop ? shop->BaseScale() : engine::Vector3::one) * scaleFactor);
    if (shop) shop->BecomeReplica();
    return copy;
}
