/*
 * Builds the progress row and keeps it in dotList, whose order is the stage order, so a stage's
 * index is also its icon's index. Prepare must run before OnClear or UpdateState has anything to
 * change.
 */
#include "game/stages/StageIconList.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"

namespace {

// Flat in the row: depth 0, scale 1, no turn.
void Settle(engine::Transform* t) {
    // Only the depth is reset; x and y stay as they are.
    engine::Vector3 p = t->localPosition();
    p.z = 0.0f;
    t->SetLocalPosition(p);
    t->SetLocalScale(engine::Vector3::one);
    t->SetLocalRotation(engine::Quaternion::identity);
}

}  // namespace

void StageIconList::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("stageIconSpawner", stageIconSpawner);
    v("crownIcon", crownIcon);
}

void StageIconList::Prepare(int32_t maxCount) {
    dotList.clear();
    // Stops one short of maxCount to leave the final stage to the crown: 5 stages give 4 spawned
    // icons and the crown, 1 stage the crown alone.
    for (int32_t i = 0; i + 1 < maxCount; ++i) {
        Tavrin::Spawner* spawner = stageIconSpawner.get();
        engine::Transform* made = spawner ? spawner->Spawn() : nullptr;
        StageIcon* icon = made ? made->gameObject()->GetComponent<StageIcon>() : nullptr;
        if (!icon) continue;
        Settle(made);
        icon->Init();
        dotList.emplace_back(icon);
    }
    if (StageIcon* crown = crownIcon.get()) {
        crown->Init();
        // Last among the row's children, so the layout puts it at the end.
        crown->transform()->SetParent(transform(), false);
        Settle(crown->transform());
        dotList.emplace_back(crown);
    }
}

void StageIconList::OnClear(int32_t i) {
    if (i < 0 || i >= static_cast<int32_t>(dotList.size())) return;
    if (StageIcon* icon = dotList[static_cast<size_t>(i)].get()) icon->ShowInner();
}

void StageIconList::UpdateState(int32_t i) {
    const engine::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    // An index outside the row matches no icon and greys them all.
    for (size_t k = 0; k < dotList.size(); ++k)
        if (StageIcon* icon = dotList[k].get()) icon->ChangeColor(static_cast<int32_t>(k) == i ? engine::Color::white : grey);
}
