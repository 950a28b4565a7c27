#pragma once
// The item shop's purchase dialog: the item's picture with its coin price,
// or, for an item an achievement gives, how to win it and how far it is.
// Its purchase button calls the shop manager's OnTapPurchase.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/GaugeParts.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"

namespace Tavrin::Skin {

class SkinItem;

class PurchaseDialog : public Dialog {
public:
    static constexpr const char* CoinMessage = "Do you want to\nbuy new skin?";

    void Fields(engine::FieldVisitor& v) override;

    using Dialog::Show;
    void Show(SkinItem* item);
    bool IsShown() const { return isShow; }
    void HideDialog();

    // Designer-set.
    engine::Ref<ImageParts> thumbnail;
    engine::Ref<TextParts> priceText;
    engine::Ref<GaugeParts> gauge;
    engine::Ref<engine::GameObject> coinType;
    engine::Ref<engine::GameObject> achievementType;
};

}  // namespace Tavrin::Skin
