/*
 * Shows a price and runs at most one attention routine: ShowButton stops the old one before
 * starting the next, and Stop ends it.
 */
#include "game/skins/MoreCoinButton.h"

#include <string>

#include "engine/core/GameObject.h"

void MoreCoinButton::Fields(engine::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("shine", shine);
    v("priceText", priceText);
}

void MoreCoinButton::ShowButton(int32_t price) {
    myPrice = price;
    if (priceText) priceText->UpdateText(std::to_string(price));
    StopRoutine(appealCor);
    if (gameObject()->activeInHierarchy())
        appealCor = StartRoutine(Appeal::Play(engine::Ref<Tavrin::UIParts>(this), shine, kAppeal));
}

void MoreCoinButton::Stop() {
    StopRoutine(appealCor);
    // The routine can be stopped halfway, so the button and its shine are reset explicitly.
    Appeal::Reset(this, shine.get());
}
