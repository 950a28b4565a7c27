#pragma once
// The notice of a skin an achievement has won: its picture and, when it
// came through an achievement, how it was won. "Use" selects it in its shop.

#include "engine/core/Ref.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"
#include "framework/ui/UIParts.h"

namespace Tavrin::Skin {

class SkinItem;

class NewSkinNotifyDialog : public Dialog {
public:
    void Fields(engine::FieldVisitor& v) override;

    using Dialog::Show;
    void Show() override;
    void OnTapUse();
    void OnTapCancel();
    void HideEvent();

    SkinItem* Target() const { return target.get(); }

    // Designer-set.
    engine::Ref<ImageParts> thumbnail;
    engine::Ref<UIParts> window;
    engine::Ref<TextParts> disctiption;

private:
    engine::Ref<SkinItem> target;
};

}  // namespace Tavrin::Skin
