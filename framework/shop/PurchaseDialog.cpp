/*
 * Fills the purchase dialog from the row of the item handed to Show, which picks one of two
 * layouts: the coin price with a question, or an achievement's description with its gauge. The
 * designer-set parts are optional, and an empty ref is skipped. Whether the purchase may go
 * through is not decided here; ShopManager works that out before it calls Show.
 */
#include "framework/shop/PurchaseDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/shop/SkinItem.h"

namespace Tavrin::Skin {

void PurchaseDialog::Fields(engine::FieldVisitor& v) {
    Dialog::Fields(v);
    v("thumbnail", thumbnail);
    v("priceText", priceText);
    v("gauge", gauge);
    v("coinType", coinType);
    v("achievementType", achievementType);
}

void PurchaseDialog::Show(SkinItem* item) {
    if (!item) return;
    const SkinInfo& row = item->MySkinInfo();
    // Every part is shown first, so the layout of the item's kind can hide what it lacks.
    Lumetta::AchievementBase* achievement = row.achievement.get();
    // An empty achievement ref already makes MyItemType answer Coin; testing the pointer as well
    // lets the other branch use it without a further check.
    if (row.MyItemType() == SkinItemType::Coin || !achievement) {
        Dialog::Show(CoinMessage);
        if (TextParts* price = priceText.get()) price->UpdateText(std::to_string(row.price));
        if (engine::GameObject* coin = coinType.get()) coin->SetActive(true);
        if (engine::GameObject* won = achievementType.get()) won->SetActive(false);
        if (GaugeParts* g = gauge.get()) g->Hide();
    } else {
        Dialog::Show(Dialog::AlignMessage(achievement->GetDescription()));
        if (engine::GameObject* coin = coinType.get()) coin->SetActive(false);
        if (engine::GameObject* won = achievementType.get()) won->SetActive(true);
        if (GaugeParts* g = gauge.get()) {
            g->Show();
            g->UpdateFillAmount(achievement->GetRatio());
            g->UpdateProgressText(achievement->GetRatioText());
        }
    }
    if (ImageParts* picture = thumbnail.get()) picture->ChangeImage(row.thumbnail.get());
}

void PurchaseDialog::HideDialog() {
    isShow = false;
    Hide();
}

}  // namespace Tavrin::Skin
