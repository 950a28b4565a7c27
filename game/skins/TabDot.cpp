/*
 * Takes one dot per page from the spawner and colours them by index, so Prepare has to run before
 * UpdateState has anything to colour.
 */
#include "game/skins/TabDot.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/ui/RectTransform.h"

void TabDot::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("spawner", spawner);
}

void TabDot::Prepare(int maxCount) {
    dotList.clear();
    if (!spawner) return;
    for (int i = 0; i < maxCount; ++i) {
        engine::Transform* t = spawner->Pop();
        Tavrin::ImageParts* dot = t ? t->gameObject()->GetComponent<Tavrin::ImageParts>() : nullptr;
        // Stops at the first failed dot; those already in the list stay usable.
        if (!dot) return;
        if (engine::RectTransform* rect = dot->RectTrans()) {
            const engine::Vector2 anchored = rect->anchoredPosition();
            // Keeps x and y but sets the depth to 0, so the dots lie in one plane.
            rect->SetAnchoredPosition3D({anchored.x, anchored.y, 0.0f});
        }
        t->SetLocalScale(engine::Vector3::one);
        t->SetLocalRotation(engine::Quaternion::identity);
        dotList.emplace_back(dot);
    }
}

// An index outside the list leaves every dot grey.
void TabDot::UpdateState(int currentIdx) {
    for (size_t i = 0; i < dotList.size(); ++i)
        if (Tavrin::ImageParts* dot = dotList[i].get())
            dot->ChangeColor(static_cast<int>(i) == currentIdx ? engine::Color::white : kOffColor);
}
