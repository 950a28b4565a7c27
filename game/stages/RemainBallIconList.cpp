/*
 * Spawns a row of ball icons, pops them in one after another and dims them as balls are used.
 * Prepare fills dotList with hidden icons, ShowInTurn walks it over time, and OnUse indexes it by
 * the balls left, so dimming runs from the last icon back to the first.
 */
#include "game/stages/RemainBallIconList.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/ui/Image.h"

void RemainBallIcon::PopIn() {
    ChangeScale(engine::Vector3::zero);
    Show();
    // The callback runs after the 0.3 second growth, when the icon may be gone; the captured
    // reference can be tested then, a bare pointer could not.
    engine::Ref<RemainBallIcon> self(this);
    ChangeScale(engine::Vector3::one * 1.2f, 0.3f, [self] {
        if (self) self->ChangeScale(engine::Vector3::one, 0.13f);
    });
}

void RemainBallIconList::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("remainBallIconSpawner", remainBallIconSpawner);
}

void RemainBallIconList::Prepare() {
    dotList.clear();
    for (int32_t i = 0; i < IconCount; ++i) {
        Tavrin::Spawner* spawner = remainBallIconSpawner.get();
        engine::Transform* made = spawner ? spawner->Spawn() : nullptr;
        auto* icon = made ? made->gameObject()->GetComponent<RemainBallIcon>() : nullptr;
        // A failed spawn leaves the list shorter than IconCount, which is why OnUse checks against
        // the list's real size.
        if (!icon) continue;
        engine::Vector3 p = made->localPosition();
        p.z = 0.0f;
        made->SetLocalPosition(p);
        made->SetLocalScale(engine::Vector3::one);
        made->SetLocalRotation(engine::Quaternion::identity);
        icon->Hide();
        dotList.emplace_back(icon);
    }
    StartRoutine(ShowInTurn());
    if (auto* own = GetComponent<engine::Image>()) own->SetEnabled(true);
}

engine::Routine RemainBallIconList::ShowInTurn() {
    for (size_t i = 0; i < dotList.size(); ++i) {
        // The first icon pops at once and the third about 0.2 seconds later, while the first is
        // still growing.
        if (i > 0) co_await engine::Seconds{0.1f};
        if (RemainBallIcon* icon = dotList[i].get()) icon->PopIn();
    }
}

void RemainBallIconList::OnUse(int32_t remainCount) {
    if (remainCount < 0 || remainCount >= static_cast<int32_t>(dotList.size())) return;
    if (RemainBallIcon* icon = dotList[static_cast<size_t>(remainCount)].get())
        icon->ChangeColor(engine::Color(0.0f, 0.0f, 0.0f, 0.3f));
}
