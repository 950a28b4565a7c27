/*
 * Takes a slot from closed to opened and back to closed for the next visit. Prepare empties it and
 * stores the tap callback, OnClick only reports the tap, and the callback's owner then starts one
 * of the two reveals. Both reveals mark the slot opened before they wait for the lid, and the mark
 * stays until the next Prepare. The peek before the shuffle, ShowTempPrize followed by
 * CloseTempPrize, uses a separate holder and leaves that mark alone, so the slot can still be
 * tapped afterwards.
 */
#include "game/economy/ChestItem.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "feedback/TavrinVibration.h"
#include "framework/economy/MoneyManager.h"
#include "framework/effects/BackGlow.h"
#include "game/economy/PrizeModel.h"

namespace Tavrin::ChestRoom {

using engine::Vector3;

void ChestItem::Fields(engine::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("chest", chest);
    v("contentsCnavasGroup", contentsCnavasGroup);
    v("coinAmountText", coinAmountText);
    v("coinEffect", coinEffect);
    v("prizeOya", prizeOya);
    v("tempPrizeOya", tempPrizeOya);
    v("chestModelOya", chestModelOya);
}

// Children carrying a BackGlow stay in place. The others are collected first, because destroying
// them inside the loop would change the child list while it is being walked.
void ChestItem::ClearModels(engine::Transform* parent) {
    if (!parent) return;
    std::vector<engine::GameObject*> models;
    for (engine::Transform* child : parent->children())
        if (!child->gameObject()->GetComponent<BackGlow>()) models.push_back(child->gameObject());
    for (engine::GameObject* model : models) engine::Object::DestroyImmediate(model);
}

void ChestItem::Prepare(TapAction onTapItem) {
    onTap = std::move(onTapItem);
    opened = false;
    ChangeScale(Vector3::one);
    Rotate(Vector3::zero);
    if (engine::RectTransform* rect = RectTrans()) {
        Vector3 p = rect->anchoredPosition3D();
        rect->SetAnchoredPosition3D({p.x, p.y, 0.0f});
    }
    if (contentsCnavasGroup) contentsCnavasGroup->SetAlpha(0.0f);
    // A pooled slot of an earlier visit comes back closed and empty.
    ClearModels(prizeOya.get());
    if (tempPrizeOya) {
        // The designer's scale is read on the first Prepare alone. The scale is set to zero just
        // below, so a later read would record zero and the peek would grow from nothing to
        // nothing.
        if (!tempPrizeScaleKnown) {
            tempPrizeScale = tempPrizeOya->LocalScale();
            tempPrizeScaleKnown = true;
        }
        ClearModels(tempPrizeOya->transform());
        tempPrizeOya->ChangeScale(Vector3::zero);
        if (auto* glow = tempPrizeOya->GetComponentInChildren<BackGlow>(true)) glow->Hide();
    }
    if (Chest* c = chest.get()) {
        c->gameObject()->SetActive(true);
        c->ResetPose();
    }
}

void ChestItem::OnClick() {
    if (opened) return;
    ChangeScale(Vector3::one, Vector3(1.1f, 1.1f, 1.1f), 0.15f);
    if (onTap) onTap(this);
}

Vector3 ChestItem::WorldChestPos() const { return chestModelOya ? chestModelOya->MyWorldPos() : MyWorldPos(); }

engine::Routine ChestItem::OpenChest(int32_t amount, float duration) {
    opened = true;
    if (Chest* c = chest.get()) {
        c->StopWaitAnimation();
        co_await c->Open(duration);
        // Prepare switches the chest object on again for the next visit.
        c->gameObject()->SetActive(false);
    }
    if (coinAmountText) coinAmountText->UpdateText("+" + std::to_string(amount));
    if (contentsCnavasGroup) contentsCnavasGroup->SetAlpha(1.0f);
    // Exactly 50 still gets the small burst of 10; 60 gets the burst of 25.
    if (coinEffect) coinEffect->PlayEffect(amount > kBigAmount ? kBigBurst : kSmallBurst);
    // Saved with the key spent on this chest (ChestRoomWindow); only shown here.
    if (MoneyManager* money = MoneyManager::Instance()) money->ShowSaved(amount);
    if (auto* vibration = TavrinVibration::Instance()) vibration->Vibrate(TavrinVibration::Type::MEDIUM, 0.08f, 3);
    ChangeScale(Vector3::one, Vector3(1.1f, 1.1f, 1.1f), 0.13f);
}

engine::Routine ChestItem::OpenChest(GroupType type, const SkinInfo* obj, float duration) {
    opened = true;
    if (Chest* c = chest.get()) {
        c->StopWaitAnimation();
        co_await c->Open(duration);
        c->gameObject()->SetActive(false);
    }
    if (obj) PrizeModel::Place(*obj, type, prizeOya ? prizeOya.get() : transform());
    ChangeScale(Vector3::one, Vector3(1.1f, 1.1f, 1.1f), 0.13f);
}

engine::Routine ChestItem::ShowTempPrize(GroupType type, const SkinInfo* obj, float duration) {
    if (Chest* c = chest.get()) co_await c->Open(duration);
    ImageParts* temp = tempPrizeOya.get();
    if (!temp) co_return;
    if (obj) PrizeModel::Place(*obj, type, temp->transform());
    if (auto* glow = temp->GetComponentInChildren<BackGlow>(true)) glow->Show();
    temp->ChangeScale(Vector3::zero, tempPrizeScale, 0.12f);
    // Waits out the prize's 0.12 s growth, so the slot's own bump starts once the prize is at full
    // size.
    co_await engine::Seconds{0.12f};
    ChangeScale(Vector3::one, Vector3(1.05f, 1.05f, 1.05f), 0.15f);
}

engine::Routine ChestItem::CloseTempPrize() {
    if (ImageParts* temp = tempPrizeOya.get()) temp->ChangeScale(Vector3::zero, 0.2f);
    if (Chest* c = chest.get()) co_await c->Close(0.2f);
    // The models go only after the wait for the lid, so the prize shrinks out of sight instead of
    // vanishing. The reference is read again because a pointer taken before the wait may be stale
    // after it.
    if (ImageParts* temp = tempPrizeOya.get()) {
        ClearModels(temp->transform());
        if (auto* glow = temp->GetComponentInChildren<BackGlow>(true)) glow->Hide();
    }
    ChangeScale(Vector3::one);
    // Holds whoever awaits this routine for one more second after the chest is shut.
    co_await engine::Seconds{1.0f};
}

void ChestItem::SetUp() {
    if (Chest* c = chest.get()) c->StartRoutine(c->SetUp());
}

void ChestItem::StartWaitAnimation() {
    if (Chest* c = chest.get()) c->StartWaitAnimation();
}

void ChestItem::ShowContents(int32_t amount) { StartRoutine(OpenChest(amount, kOpenDuration)); }

void ChestItem::ShowPrizeContents(GroupType type, const SkinInfo* obj) {
    StartRoutine(OpenChest(type, obj, kOpenDuration));
}

}  // namespace Tavrin::ChestRoom
