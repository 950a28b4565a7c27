/*
 * Marks by its tint which shop is shown and passes taps on to ShopManager. The owning Shop calls
 * Init once the tab is awake, then Show and Hide as the manager switches shops; both reach the
 * screen through Tint.
 */
#include "framework/shop/ShopTab.h"

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "framework/shop/ShopManager.h"

namespace Tavrin::Skin {

void ShopTab::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("myShopType", myShopType);
}

void ShopTab::Awake() {
    ImageParts::Awake();
    partsList.clear();
    for (UIParts* part : GetComponentsInChildren<UIParts>(true)) partsList.emplace_back(part);
    shopNameText.Reset(GetComponentInChildren<TextParts>(true));
}

void ShopTab::Init(ShopType type) {
    myShopType = type;
    if (TextParts* name = shopNameText.get()) name->UpdateText(engine::EnumName(type));
}

// A dimmed tab stays on screen and tappable: showing and hiding are tints.
void ShopTab::Show() {
    isShown = true;
    Tint(engine::Color::white);
}

void ShopTab::Hide() {
    isShown = false;
    Tint(engine::Color(0.8f, 0.8f, 0.8f, 0.8f));
}

void ShopTab::Tint(const engine::Color& color) {
    for (const auto& part : partsList)
        if (UIParts* p = part.get()) p->ChangeColor(color);
}

void ShopTab::OnPointerClick(engine::PointerEventData& /*e*/) { OnTap(); }

void ShopTab::OnTap() {
    ChangeScale(engine::Vector3::one, engine::Vector3::one * 1.2f, 0.15f);
    // The manager also hides the shop shown before, which the tab does not know; for the shop
    // already shown, SwitchShop returns at once.
    if (ShopManager* manager = ShopManager::Instance()) manager->OnTapTab(static_cast<int>(myShopType));
}

}  // namespace Tavrin::Skin
