/*
 * Binds a garage button to one skin and keeps its model, picture and ownership in step. Prepare
 * comes first: it sets the skin, the group and the key that the other methods work from. An unlock
 * has two halves, since UnlockBehindView saves it and raises a flag, and ShowUnlocked later turns
 * that flag into what the player sees; Unlock runs both. The skin's save data is loaded when first
 * needed and kept until the next Prepare.
 */
#include "game/skins/CarItem.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/skins/PinSkinDataManager.h"
#include "game/skins/ShopSkin.h"
#include "game/skins/SkinDataManager.h"
#include "game/skins/SkinGroupType.h"

using engine::Vector3;

namespace {

// The skin manager of a group, as the one operation the caller needs.
template <class Fn>
auto WithManager(GroupType type, Fn fn) {
    // The managers are of different types, so fn must be generic, and it must return the same type
    // for both because the return type is deduced once.
    if (SkinGroups::IsBallSkin(type)) return fn(*SkinDataManager::Instance());
    return fn(*PinSkinDataManager::Instance());
}

}  // namespace

void CarItem::Fields(engine::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("selectedSign", selectedSign);
    v("unlockedSign", unlockedSign);
    v("lockedSign", lockedSign);
    v("modelTrans", modelTrans);
}

// Reads skinInfo without a test, as does ManagerUnlock; their callers check it first.
bool CarItem::ManagerIsUnlocked() const {
    return WithManager(groupType, [this](auto& m) { return m.IsUnlocked(myKey, skinInfo->name); });
}

bool CarItem::ManagerUnlock() const {
    return WithManager(groupType, [this](auto& m) { return m.Unlock(myKey, skinInfo->name); });
}

void CarItem::Prepare(const SkinInfo* info, GroupType type, SelectAction onSelect) {
    skinInfo = info;
    groupType = type;
    skinSaveData.reset();
    // Group value 2 and the name Red give "2_Red". The number is part of the key, so renumbering
    // GroupType would change the keys.
    myKey = info ? std::to_string(static_cast<int>(type)) + "_" + info->name : std::string();
    isUnlocked = info && ManagerIsUnlocked();
    unlockBehindView = false;
    transform()->SetLocalScale(Vector3::one);
    transform()->SetLocalRotation(engine::Quaternion::identity);
    if (engine::RectTransform* rect = RectTrans()) {
        const engine::Vector2 anchored = rect->anchoredPosition();
        rect->SetAnchoredPosition3D({anchored.x, anchored.y, 0.0f});
    }
    // The model must exist before UpdateState, which blackens it when the skin is locked.
    ShowSkin();
    UpdateState();
    // A button prepared again keeps the callback it was given first.
    if (!onSelectAction) onSelectAction = std::move(onSelect);
}

ShopSkin* CarItem::Model() const {
    engine::Transform* model = targetSkinTrans.get();
    return model ? model->gameObject()->GetComponent<ShopSkin>() : nullptr;
}

void CarItem::ShowSkin() {
    if (engine::Transform* previous = targetSkinTrans.get()) {
        // At once: the new model must not share the button with the old one
        // for the rest of the frame.
        engine::Object::DestroyImmediate(previous->gameObject());
        targetSkinTrans.Reset();
    }
    // Without a template for colour 0 the old model is gone and none replaces it, so Model returns
    // null.
    engine::GameObject* tpl = skinInfo ? skinInfo->GetColor(0) : nullptr;
    engine::Transform* parent = modelTrans ? modelTrans.get() : transform();
    if (!tpl) return;
    engine::GameObject* copy = engine::Object::Instantiate(tpl, parent);
    copy->SetActive(true);
    engine::Transform* t = copy->transform();
    t->SetLocalPosition(Vector3::zero);
    t->SetLocalEulerAngles({kModelTilt, 0.0f, 0.0f});
    const float factor = SkinGroups::IsBallSkin(groupType) ? kBallModelScale : kPinModelScale;
    ShopSkin* shop = copy->GetComponent<ShopSkin>();
    // A ball with base scale 1.2 is drawn at 120, a pin with the same base at 72.
    t->SetLocalScale((shop ? shop->BaseScale() : Vector3::one) * factor);
    // Done after tilt and scale, because both change the drawn bounds that the centring measures.
    CentreOnModelPoint(t, parent);
    targetSkinTrans.Reset(t);
    if (shop) shop->BecomeReplica();
}

// Skin models have their origins where their stage needs them (a pin set at
// its base); on the button the drawn model is centred on the model point.
void CarItem::CentreOnModelPoint(engine::Transform* model, engine::Transform* point) {
    std::optional<engine::Bounds> drawn;
    for (engine::Renderer* r : model->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        const engine::Bounds b = r->bounds();
        if (drawn) drawn->Encapsulate(b);
        else drawn = b;
    }
    if (!drawn) return;
    const Vector3 offset = point->position() - drawn->center;
    // Only x and y move. With the point at y 3 and the drawn centre at y 5, the model goes down by
    // 2 and keeps its depth.
    model->SetPosition(model->position() + Vector3(offset.x, offset.y, 0.0f));
}

void CarItem::ShowLockMark() {
    if (engine::Transform* mark = transform()->Find(kLockMark)) mark->gameObject()->SetActive(!isUnlocked);
}

void CarItem::UpdateState() {
    ShowLockMark();
    // The model's colours are left alone here: Prepare has just built a fresh model, and
    // ShowUnlocked brings back a blackened one itself.
    if (isUnlocked) {
        ChangeImage(unlockedSign.get());
        return;
    }
    if (ShopSkin* shop = Model()) shop->BecomeShadow();
    ChangeImage(lockedSign.get());
}

void CarItem::PlayAnimation() {
    Tavrin::ImageParts* target = buttonImage.get();
    // With no visible image there is no dip to wait for, so the click follows at once.
    if (!target || !target->gameObject()->activeInHierarchy()) {
        OnClick();
        return;
    }
    target->ChangeScale(Vector3::one, Vector3(0.95f, 0.95f, 0.95f), 0.125f, [this] { OnClick(); });
}

void CarItem::OnClick() {
    if (isUnlocked && onSelectAction) onSelectAction(this);
}

void CarItem::OnCancel() { ChangeImage(isUnlocked ? unlockedSign.get() : lockedSign.get()); }

void CarItem::LoadSaveData() {
    if (skinSaveData || !skinInfo) return;
    const SkinSaveData* loaded = WithManager(groupType, [this](auto& m) {
        return m.LoadSkinSaveData(groupType, skinInfo->id, myKey, skinInfo->name);
    });
    // When nothing was loaded skinSaveData stays empty, and the next call tries again.
    if (loaded) skinSaveData = *loaded;
}

void CarItem::OnSelect() {
    ChangeImage(selectedSign.get());
    LoadSaveData();
}

bool CarItem::Unlock() {
    if (!UnlockBehindView()) return false;
    ShowUnlocked();
    return true;
}

bool CarItem::UnlockBehindView() {
    // The manager is asked last, so an unlock already saved is not requested a second time.
    if (IsUnlockSaved() || !skinInfo || !ManagerUnlock()) return false;
    unlockBehindView = true;
    return true;
}

void CarItem::ShowUnlocked() {
    if (!unlockBehindView) return;
    unlockBehindView = false;
    // Set before ShowLockMark, which reads it to hide the mark.
    isUnlocked = true;
    ShowLockMark();
    OnSelect();
    if (Tavrin::ImageParts* target = buttonImage.get()) target->ChangeScale(Vector3::one, Vector3(1.3f, 1.3f, 1.3f), 0.6f);
    ShopSkin* shop = Model();
    // A textured model is built anew from its template; other kinds get their normal look back in
    // place.
    if (shop && shop->MyMatType() == ShopSkin::MatType::Texture) ShowSkin();
    else if (shop) shop->BecomeNormal();
}

int32_t CarItem::UnlockNewColor() {
    LoadSaveData();
    if (!skinSaveData || !skinInfo) return -1;
    int32_t index = -1;
    // Takes the lowest locked index: with a list of true, false, false the result is 1. The result
    // is also -1 when there is no skin or no save data.
    for (size_t i = 0; i < skinSaveData->unlockList.size(); ++i)
        if (!skinSaveData->unlockList[i]) {
            index = static_cast<int32_t>(i);
            break;
        }
    if (index < 0) return -1;
    const SkinSaveData* updated = WithManager(groupType, [this, index](auto& m) {
        return m.UnlockNewColor(groupType, skinInfo->id, skinInfo->name, index);
    });
    if (!updated) return -2;
    skinSaveData = *updated;
    return index;
}
