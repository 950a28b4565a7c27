/*
 * Counts a continue, then switches the panels to Shop before calling ShowShop, while a retry
 * reloads without the base version's error log.
 */
#include "framework/core/ShowcaseGameManager.h"

#include "framework/panels/PanelSwitcher.h"
#include "framework/shop/ShopManager.h"

namespace Tavrin {

void ShowcaseGameManager::Continue() {
    ++continuedCount;
    if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->SwitchEvent(PanelType::Shop);
    if (Skin::ShopManager* shops = Skin::ShopManager::Instance()) shops->ShowShop();
}

void ShowcaseGameManager::Retry() { LoadScene(); }

}  // namespace Tavrin
