/*
 * Shows the newly unlocked skin and lets the player select it. Show takes the item from
 * ShopManager and fills in picture and text before opening the dialog; OnTapUse hands the same
 * item back, and both buttons close through HideEvent.
 */
#include "framework/shop/NewSkinNotifyDialog.h"

#include "engine/core/Vector3.h"
#include "framework/core/PersistentEvent.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/shop/ShopManager.h"
#include "framework/shop/SkinItem.h"

namespace Tavrin::Skin {

void NewSkinNotifyDialog::Fields(engine::FieldVisitor& v) {
    Dialog::Fields(v);
    v("thumbnail", thumbnail);
    v("window", window);
    v("disctiption", disctiption);
}

void NewSkinNotifyDialog::Show() {
    ShopManager* manager = ShopManager::Instance();
    target.Reset(manager ? manager->NewUnlockedAchievementItem.get() : nullptr);
    SkinItem* item = target.get();
    Lumetta::AchievementBase* achievement = item ? item->MySkinInfo().achievement.get() : nullptr;
    // The text is activated only for an achievement and switched off in HideEvent, so a skin
    // without one does not show an earlier description.
    if (achievement)
        if (TextParts* text = disctiption.get()) {
            text->UpdateText(achievement->GetDescription());
            text->Activate();
        }
    if (ImageParts* picture = thumbnail.get()) picture->ChangeImage(item ? item->MySkinInfo().thumbnail.get() : nullptr);
    Dialog::Show();
    if (UIParts* frame = window.get()) {
        engine::Ref<UIParts> ref(frame);
        // Scaling from one to one is a 0.3 s wait; then the frame grows to 1.1 times its size over
        // 0.2 s.
        frame->ChangeScale(engine::Vector3::one, engine::Vector3::one, 0.3f, [ref] {
            if (UIParts* w = ref.get()) w->ChangeScale(engine::Vector3::one, engine::Vector3::one * 1.1f, 0.2f);
        });
    }
}

void NewSkinNotifyDialog::OnTapUse() {
    if (ShopManager* manager = ShopManager::Instance()) manager->OnSelectItem(target.get());
    HideEvent();
}

void NewSkinNotifyDialog::OnTapCancel() { HideEvent(); }

void NewSkinNotifyDialog::HideEvent() {
    if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->HideEvent(PanelType::NewSkinNotify);
    if (TextParts* text = disctiption.get()) text->Deactivate();
}

}  // namespace Tavrin::Skin
