/*
 * Plays a timed tour of the framework's screens. Awake first tries to win a gift achievement, then
 * Start launches Walk, which shows the continue panel, the shop, a purchase dialog and a notice of
 * a new item. The step field is set before each screen appears, and stages whose shop or item is
 * absent are skipped.
 */
#include "framework/core/FrameworkShowcase.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/shop/Shop.h"
#include "framework/shop/ShopManager.h"
#include "services/ads/AdManager.h"
#include "services/app/AchievementManager.h"
#include "services/app/UserDataManager.h"

namespace Tavrin {

void FrameworkShowcase::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("continuePanel", continuePanel);
    v("giftAchievement", giftAchievement);
    v("purchaseItemOrder", purchaseItemOrder);
    v("stepSeconds", stepSeconds);
    v("videoWaitSeconds", videoWaitSeconds);
}

void FrameworkShowcase::Awake() { WinGift(); }

void FrameworkShowcase::WinGift() {
    // Null both for an empty field and for an achievement of another kind; either way there is no
    // gift.
    auto* gift = dynamic_cast<Lumetta::PayCoinAchievement*>(giftAchievement.get());
    if (!gift) return;
    Lumetta::AchievementManager* achievements = Lumetta::AchievementManager::Instance();
    if (!achievements) return;
    auto& list = achievements->achievements;
    // Compares addresses, so a gift already in the list isn't added twice.
    if (std::none_of(list.begin(), list.end(), [gift](const auto& a) { return a.get() == static_cast<Lumetta::AchievementBase*>(gift); }))
        list.emplace_back(gift);
    achievements->LoadData();
    if (gift->IsUnlocked()) return;
    // Pays in exactly the gift's price just before the purchase is tried.
    Lumetta::UserDataManager::Instance()->EarnVirtualCoin(gift->coinKey, gift->Price());
    achievements->TryPurchaseAchievement(*gift);
}

void FrameworkShowcase::Start() { StartRoutine(Walk()); }

engine::Routine FrameworkShowcase::Walk() {
    PanelSwitcher* switcher = PanelSwitcher::Instance();
    if (!switcher) co_return;
    // The latest moment to go on without a video: starting at 12 s with a wait of 5 gives 17 s.
    const float waitUntil = engine::Time::unscaledTime() + videoWaitSeconds;
    co_await engine::Until{[waitUntil] {
        return Lumetta::Ads::AdManager::Instance()->IsRewardBasedVideoLoaded() ||
               engine::Time::unscaledTime() >= waitUntil;
    }};
    // Set ahead of the switch, so it already holds when the panel appears.
    if (ContinuePanel* panel = continuePanel.get()) panel->SetCanRevive(true);
    step = Step::Continue;
    switcher->SwitchEvent(PanelType::Continue);
    co_await engine::Seconds{stepSeconds};

    step = Step::Shop;
    switcher->SwitchEvent(PanelType::Shop);
    // The panel shows every part below it; only the current shop stays.
    Skin::ShopManager* shops = Skin::ShopManager::Instance();
    if (shops) shops->ShowShop();
    // Half a step. With stepSeconds at 2 and no stage skipped, the screens take 2 + 1 + 2 + 2 = 7
    // s after the video wait.
    co_await engine::Seconds{stepSeconds * 0.5f};

    Skin::Shop* shop = shops ? shops->GetShop(shops->CurrentViewingShop()) : nullptr;
    // An item implies a shop, and a shop implies shops, so the block can use shops unchecked.
    if (Skin::SkinItem* item = shop ? shop->FindItem(purchaseItemOrder) : nullptr) {
        step = Step::Purchase;
        shops->ShowDialog(item);
        co_await engine::Seconds{stepSeconds};
        shops->OnTapCancel();
    }
    if (shops && shops->NewUnlockedAchievementItem) {
        step = Step::Notice;
        shops->ShowNewUnlockedItem();
        co_await engine::Seconds{stepSeconds};
    }
    step = Step::Done;
}

}  // namespace Tavrin
