/*
 * Swaps the panel between the coin picture and a skin replica, and turns the replica while there
 * is one. Activate clears the old replica before ShowItem places the next, and Update does nothing
 * while none is held.
 */
#include "game/economy/PrizeItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "game/economy/PrizeModel.h"

namespace Tavrin::ChestRoom {

void PrizeItem::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("modelTrans", modelTrans);
    v("coinPrizeCanvasGroup", coinPrizeCanvasGroup);
}

void PrizeItem::Activate(const SkinInfo* info, GroupType type) {
    if (engine::Transform* old = model.get()) engine::Object::DestroyImmediate(old->gameObject());
    model.Reset();
    if (!info) {
        if (coinPrizeCanvasGroup) coinPrizeCanvasGroup->SetAlpha(1.0f);
        return;
    }
    if (coinPrizeCanvasGroup) coinPrizeCanvasGroup->SetAlpha(0.0f);
    ShowItem(*info, type);
}

void PrizeItem::ShowItem(const SkinInfo& target, GroupType type) {
    engine::GameObject* placed = PrizeModel::Place(target, type, modelTrans ? modelTrans.get() : transform());
    // Place gives null for a skin without a model; the panel then shows nothing, as Activate has
    // already hidden the coin picture.
    model.Reset(placed ? placed->transform() : nullptr);
    turn = 0.0f;
}

void PrizeItem::Update() {
    engine::Transform* t = model.get();
    if (!t) return;
    turn += kTurnSpeed * engine::Time::deltaTime();
    // One subtraction is enough while a frame turns less than a full circle: 359.5 plus 1 becomes
    // 0.5.
    if (turn >= 360.0f) turn -= 360.0f;
    // Turns about its own axis, then tilts toward the camera.
    t->SetLocalRotation(engine::Quaternion::Euler(PrizeModel::kTilt, 0.0f, 0.0f) *
                        engine::Quaternion::Euler(0.0f, turn, 0.0f));
}

}  // namespace Tavrin::ChestRoom
