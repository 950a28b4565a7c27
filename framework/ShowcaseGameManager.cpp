/*
 * Moves the showcase on to the shop, or reloads the scene on a retry.
 */
#include "framework/ShowcaseGameManager.h"

#include "engine/core/TypeRegistry.h"
#include "framework/PanelSwitcher.h"
#include "framework/ShopManager.h"

ENGINE_REGISTER_TYPE(Tavrin::ShowcaseGameManager)

namespace Tavrin {

void ShowcaseGameManager::Continue() {
    ++continuedCount;
    if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->SwitchEvent(PanelType::Shop);
    // Comes after the switch, because the panel shows every shop below it.
    if (Skin::ShopManager* shops = Skin::ShopManager::Instance()) shops->ShowShop();
}

void ShowcaseGameManager::Retry() { LoadScene(); }

}  // namespace Tavrin
