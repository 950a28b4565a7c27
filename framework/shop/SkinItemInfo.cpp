/*
 * Switches an item button's lower line between the price with its coin, the gauge, and nothing.
 * The three display methods each set the icon, the text and the gauge, so they can follow one
 * another in any order and the last call decides what is seen.
 */
#include "framework/shop/SkinItemInfo.h"

#include <string>

namespace Tavrin::Skin {

void SkinItemInfo::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("icon", icon);
    v("priceText", priceText);
    v("gauge", gauge);
}

void SkinItemInfo::ShowCoin(int32_t price) {
    if (TextParts* text = priceText.get()) text->Show(std::to_string(price));
    if (ImageParts* coin = icon.get()) coin->Show();
    if (GaugeParts* g = gauge.get()) g->Hide();
}

void SkinItemInfo::ShowAchievement(float rate) {
    if (GaugeParts* g = gauge.get()) {
        g->Show();
        g->UpdateFillAmount(rate);
    }
    // SkinItem::Initialize shows the coin price first, so it has to be taken away here.
    if (TextParts* text = priceText.get()) text->Hide();
    if (ImageParts* coin = icon.get()) coin->Hide();
}

void SkinItemInfo::HideAll() {
    if (TextParts* text = priceText.get()) text->Hide();
    if (ImageParts* coin = icon.get()) coin->Hide();
    if (GaugeParts* g = gauge.get()) g->Hide();
}

}  // namespace Tavrin::Skin
