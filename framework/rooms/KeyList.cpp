/*
 * Keeps a row of icons in step with keyCount. Prepare reads the saved count and fills keyIconList
 * from the pool; Increase and Use then move keyCount and change just the icons it passes.
 */
#include "framework/rooms/KeyList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/rooms/ChestKeyManager.h"

namespace Tavrin::ChestRoom {

void KeyList::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("keySpawner", keySpawner);
}

void KeyList::Prepare() {
    image.Reset(GetComponent<engine::Image>());
    Show();
    // Icons of an earlier preparation go back to the pool.
    for (const auto& icon : keyIconList)
        if (icon) icon->Deactivate();
    keyIconList.clear();
    keyCount = ChestKeyManager::Instance()->GetCurrentKeyCount();
    if (!keySpawner) return;
    for (int i = 0; i < kIconCount; ++i) {
        engine::Transform* t = keySpawner->Pop();
        KeyIcon* icon = t ? t->gameObject()->GetComponent<KeyIcon>() : nullptr;
        // Stops at the first missing icon, so the list can be shorter than kIconCount; Increase
        // and Use check the index for that reason.
        if (!icon) return;
        icon->Prepare(i < keyCount);
        keyIconList.emplace_back(icon);
    }
}

void KeyList::Increase(int amount) {
    if (amount <= 0) return;
    // Holding 2 and gaining 3 gives 3, so only icon 2 bounces.
    const int end = std::min(keyCount + amount, kIconCount);
    for (int i = keyCount; i < end; ++i)
        if (i >= 0 && i < static_cast<int>(keyIconList.size()) && keyIconList[static_cast<size_t>(i)])
            keyIconList[static_cast<size_t>(i)]->OnGet();
    keyCount = end;
    ChestKeyManager::Instance()->SaveCurrentKeyCount(keyCount);
}

void KeyList::Use() {
    // The last lit icon sits at keyCount - 1; with no keys, icon 0 is dimmed again and the count
    // stays 0.
    const size_t index = static_cast<size_t>(std::max(keyCount - 1, 0));
    if (index < keyIconList.size() && keyIconList[index]) keyIconList[index]->OnUse();
    keyCount = std::max(keyCount - 1, 0);
}

void KeyList::ShowKeys() {
    for (const auto& icon : keyIconList)
        if (icon && icon->IsEnable()) icon->OnGet();
}

}  // namespace Tavrin::ChestRoom
