// The framework's item shop, in the showcase scene as shipped and in a small
// shop of one achievement item: purchases spend and save or are refused with
// nothing spent, an achievement's item is won and noticed once, and the tabs
// switch between the shops.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectReader.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/FrameworkShowcase.h"
#include "framework/core/GameManager.h"
#include "framework/economy/MoneyTestSupport.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/pooling/Spawner.h"
#include "framework/shop/NewSkinNotifyDialog.h"
#include "framework/shop/PurchaseDialog.h"
#include "framework/shop/Shop.h"
#include "framework/shop/ShopManager.h"
#include "framework/shop/ShopTab.h"
#include "framework/shop/SkinItem.h"
#include "framework/shop/SkinItemInfo.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/GaugeParts.h"
#include "services/ads/AdManager.h"
#include "services/app/Achievement.h"
#include "services/app/AchievementManager.h"
#include "services/app/AnalyticsManager.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/ServicesFlowTestSupport.h"
#include "services/app/UserDataManager.h"

namespace {

using Lumetta::IOUtility::EncryptedPrefs;
using Tavrin::FrameworkShowcase;
using Tavrin::Skin::Shop;
using Tavrin::Skin::ShopManager;
using Tavrin::Skin::ShopType;
using Tavrin::Skin::SkinItem;

class ItemShopTest : public moneytest::MoneyTest {
protected:
    // The services are forgotten before the recorder is added, because resetting the analytics
    // manager afterwards would drop the adapter again.
    void SetUp() override {
        MoneyTest::SetUp();
        ForgetServices();
        auto recorder = std::make_shared<servicestest::RecordingAdapter>();
        // Taken before the move, which empties the shared pointer. From then on the manager's
        // reference keeps the recorder alive, and this raw pointer is good until the manager is
        // reset.
        events = recorder.get();
        Lumetta::Analytics::AnalyticsManager::Instance().AddAdapter(std::move(recorder));
    }
    void TearDown() override {
        MoneyTest::TearDown();
        ForgetServices();
    }
    // Drops the service singletons, so that achievements, ad state and adapters from one test do
    // not reach the next.
    static void ForgetServices() {
        Lumetta::AchievementManager::ForgetInstance();
        Lumetta::Ads::AdManager::ForgetInstance();
        Lumetta::Analytics::AnalyticsManager::ResetInstance();
    }
    // Flattens the recorded purchase events to the form shop:item, such as skin:0_Beach, in the
    // order they were sent; other events are left out.
    std::vector<std::string> Purchases() const {
        std::vector<std::string> out;
        for (const auto& s : events->sent)
            if (s.name == "purchased_item") out.push_back(s.Text(0) + ":" + s.Text(1));
        return out;
    }
    // A missing part reads as a marker text, so a comparison fails with a message instead of
    // dereferencing null. The part's Text itself is taken to exist.
    static std::string TextOf(const Tavrin::TextParts* part) { return part ? part->MyText()->text() : "<none>"; }

    servicestest::RecordingAdapter* events = nullptr;
};

// ---- the showcase scene ----------------------------------------------------------------------

class ShowcaseTest : public ItemShopTest {
protected:
    // The scene as a launch loads it; the walk through the screens stays off
    // unless a test wants it.
    void Load(bool walk = false) {
        // The project's layers, which the skin models of the tables name.
        const char* layers[] = {"Rope", "Block", "StageObject", "SoftBox", "TransparentToRope", "Target", "UIObj"};
        // Seven names take layers 8 to 14, from Rope to UIObj. They have to be set before the
        // scene loads, since its tables refer to layers by name.
        for (int i = 0; i < 7; ++i) engine::LayerMask::SetLayerName(8 + i, layers[i]);
        // The scene manager loads through this function, so it has to be set before the load
        // below.
        engine::SceneManager::SetLoader(&engine::ObjectReader::LoadSceneByName);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("FrameworkShowcase"));
        showcase = engine::FindObjectOfType<FrameworkShowcase>();
        ASSERT_NE(showcase, nullptr);
        // Switched off before the first frame runs, so the walk does not change panels under a
        // test that drives the shop itself.
        if (!walk) showcase->SetEnabled(false);
        Frames(1);
        // Looked up after a frame has run; together with the asserts below, this lets the tests
        // use the pointers without checks. An ASSERT that fails in here ends Load but not the
        // calling test.
        shops = ShopManager::Instance();
        ASSERT_NE(shops, nullptr);
        skin = shops->GetShop(ShopType::Skin);
        skin2 = shops->GetShop(ShopType::Skin2);
        ASSERT_TRUE(skin && skin2);
    }
    // Two calls are needed: the switcher brings up the panel, and ShowShop brings up the shop
    // inside it.
    void OpenShop() {
        Tavrin::PanelSwitcher::Instance()->SwitchEvent(PanelType::Shop);
        shops->ShowShop();
    }
    bool PanelShown(PanelType type) const { return Tavrin::PanelSwitcher::Instance()->GetPanel(type)->IsActive(); }
    // Runs the walk until it reaches a step (at most `seconds`).
    bool WalkTo(FrameworkShowcase::Step step, float seconds = 30.0f) {
        // The step is checked before each frame, so a walk already there runs none. The default of
        // 30 seconds allows 1800 frames, and the return value tells arrival from running out.
        for (int i = 0; i < static_cast<int>(seconds * 60) && showcase->CurrentStep() != step; ++i) Frames(1);
        return showcase->CurrentStep() == step;
    }

    // These are null until Load has run, and a second Load points them at the new scene.
    FrameworkShowcase* showcase = nullptr;
    ShopManager* shops = nullptr;
    Shop* skin = nullptr;
    Shop* skin2 = nullptr;
};

TEST_F(ShowcaseTest, TheSceneBootsAndWalksThroughTheContinueScreenTheShopAndTheNotice) {
    // Capturing starts before the load, so errors logged while the scene comes up are counted too.
    engine::LogCapture log;
    Load(true);
    EXPECT_EQ(skin->ItemList().size(), 4u);
    EXPECT_EQ(skin2->ItemList().size(), 3u);
    EXPECT_FALSE(skin2->FindItem(2)->gameObject()->activeSelf()) << "a hidden row";
    // The default item and the gift of the achievement won at the start are owned.
    EXPECT_EQ(TextOf(skin->collectedAmountText.get()), "2/4");
    // The shop has three items but shows a total of two, because the hidden row is left out. The
    // totals below follow: 2 + 0 owned, and 4 + 2 items.
    EXPECT_EQ(TextOf(skin2->collectedAmountText.get()), "0/2");
    EXPECT_EQ(shops->GetTotalUnlockedAmount(), 2);
    EXPECT_EQ(shops->GetTotalItemAmount(), 6);

    ASSERT_TRUE(WalkTo(FrameworkShowcase::Step::Continue));
    EXPECT_TRUE(PanelShown(PanelType::Continue));
    ASSERT_TRUE(WalkTo(FrameworkShowcase::Step::Purchase));
    EXPECT_TRUE(PanelShown(PanelType::Shop));
    EXPECT_TRUE(skin->background->gameObject()->activeSelf());
    EXPECT_FALSE(skin2->background->gameObject()->activeSelf());
    EXPECT_TRUE(shops->purchaseDialog->IsShown());
    EXPECT_EQ(TextOf(shops->purchaseDialog->messageText.get()), "Do you want to\nbuy new skin?");
    ASSERT_TRUE(WalkTo(FrameworkShowcase::Step::Notice));
    EXPECT_FALSE(shops->purchaseDialog->IsShown());
    EXPECT_TRUE(PanelShown(PanelType::NewSkinNotify));
    auto* notice = engine::FindObjectOfType<Tavrin::Skin::NewSkinNotifyDialog>();
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->Target(), nullptr);
    // The 0 in the key is not the item's order, since the gift is item 3 of its shop; 0_Beach,
    // which is item 1, has the same prefix.
    EXPECT_EQ(notice->Target()->MyKey(), "0_Gift");
    EXPECT_EQ(TextOf(notice->disctiption.get()), "A welcome gift for opening the showcase");
    EXPECT_TRUE(notice->disctiption->gameObject()->activeSelf());
    ASSERT_TRUE(WalkTo(FrameworkShowcase::Step::Done));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // The count above says that something went wrong; this loop adds the text of each error to the
    // test's output.
    for (const auto& e : log.Entries())
        if (e.level == engine::LogLevel::Error) ADD_FAILURE() << e.text;

    // Use selects the won item in its shop and closes the notice.
    notice->OnTapUse();
    EXPECT_FALSE(PanelShown(PanelType::NewSkinNotify));
    EXPECT_FALSE(notice->disctiption->gameObject()->activeSelf());
    EXPECT_EQ(skin->CurrentSelectItem(), notice->Target());

    // A continue from the continue screen opens the shop with only its current shop.
    Tavrin::PanelSwitcher::Instance()->SwitchEvent(PanelType::Continue);
    // The showcase's own manager handles this call, not a counter, so the panels really change.
    Tavrin::GameManager::Instance()->Continue();
    EXPECT_TRUE(PanelShown(PanelType::Shop));
    EXPECT_FALSE(PanelShown(PanelType::Continue));
    EXPECT_FALSE(skin2->background->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ShowcaseTest, AnAchievementsItemIsNoticedOnceAndReportedOnce) {
    Load(true);
    ASSERT_TRUE(WalkTo(FrameworkShowcase::Step::Notice));
    // The gift counts as a purchase in the analytics although nothing was paid for it.
    EXPECT_EQ(Purchases(), (std::vector<std::string>{"skin:0_Gift"}));
    // Asked again in the same run, the notice does not come back.
    Tavrin::PanelSwitcher::Instance()->HideEvent(PanelType::NewSkinNotify);
    shops->ShowNewUnlockedItem();
    EXPECT_FALSE(PanelShown(PanelType::NewSkinNotify));

    // The next launch: the gift is owned, nothing is noticed or reported again.
    Relaunch();
    ForgetServices();
    // The recorder was owned by the manager just dropped, so the old pointer is cleared before a
    // new recorder takes its place. That one has to be added before Load, because the shop reports
    // an unlocked gift while it comes up.
    events = nullptr;
    auto recorder = std::make_shared<servicestest::RecordingAdapter>();
    events = recorder.get();
    Lumetta::Analytics::AnalyticsManager::Instance().AddAdapter(std::move(recorder));
    Load(true);
    EXPECT_TRUE(skin->FindItem(3)->IsUnlocked());
    EXPECT_EQ(shops->NewUnlockedAchievementItem.get(), nullptr);
    // The walk still gets to its end when there is no new item to announce.
    ASSERT_TRUE(WalkTo(FrameworkShowcase::Step::Done));
    EXPECT_FALSE(PanelShown(PanelType::NewSkinNotify));
    EXPECT_TRUE(Purchases().empty());
}

// A starting balance, and whether the 150 asked for item 1 can be paid from it.
struct PurchaseCase {
    const char* name;
    int64_t balance;
    bool bought;
};

class ShowcasePurchaseTest : public ShowcaseTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(ShowcasePurchaseTest, APurchaseSpendsAndSavesOrIsRefusedWithNothingSpent) {
    const PurchaseCase& c = GetParam();
    // With 0 nothing is saved, so that case also covers a player with no stored balance. It has to
    // come before the load, so that the shop starts from it.
    if (c.balance > 0) SaveBalance(c.balance);
    Load();
    OpenShop();
    // The achievement's gift is reported while the scene loads; clearing leaves just what this
    // purchase sends.
    events->sent.clear();
    SkinItem* beach = skin->FindItem(1);
    ASSERT_NE(beach, nullptr);
    ASSERT_FALSE(beach->IsUnlocked());
    // Equal to the expected outcome for the whole shop as well, since at 149 nothing else on sale
    // is affordable either.
    EXPECT_EQ(shops->HasPurchasableItem(), c.bought);

    // Tapping a locked item selects it and asks; the coins go when the purchase is confirmed
    // below.
    beach->OnTap();
    Tavrin::Skin::PurchaseDialog* dialog = shops->purchaseDialog.get();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(shops->CurrentSelectItem(), beach);
    EXPECT_EQ(shops->CanPurchase(), c.bought);
    EXPECT_EQ(TextOf(dialog->messageText.get()), "Do you want to\nbuy new skin?");
    EXPECT_EQ(TextOf(dialog->priceText.get()), "150");
    EXPECT_TRUE(dialog->coinType->activeSelf());
    EXPECT_FALSE(dialog->achievementType->activeSelf());
    // A coin item has no progress to show, so the gauge's image is off. The achievement items
    // further down use the same dialog with the gauge in use.
    EXPECT_FALSE(dialog->gauge->MyImage()->enabled());
    EXPECT_EQ(dialog->thumbnail->MySprite(), beach->MySkinInfo().thumbnail.get());

    engine::Text* warning = shops->warningDialog->messageText->MyText();
    // The dialog closes in both cases, and a refusal is told through the warning dialog.
    shops->OnTapPurchase();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(beach->IsUnlocked(), c.bought);
    // Exactly 150 leaves 0 and 1000 leaves 850, while 149 stays 149.
    EXPECT_EQ(StoredBalance(), c.bought ? c.balance - 150 : c.balance);
    EXPECT_EQ(Purchases(), c.bought ? std::vector<std::string>{"skin:0_Beach"} : std::vector<std::string>{});
    EXPECT_EQ(warning->text(), c.bought ? "" : "Not enough star.");
    EXPECT_EQ(shops->warningDialog->isShow, !c.bought);
    EXPECT_EQ(TextOf(skin->collectedAmountText.get()), c.bought ? "3/4" : "2/4");
    // A bought item is also selected at once, gets the choice mark and loses its price.
    if (c.bought) {
        EXPECT_EQ(skin->CurrentSelectItem(), beach);
        EXPECT_TRUE(beach->choiseIcon->MyImage()->enabled());
        EXPECT_FALSE(beach->ItemInfo()->priceText->MyText()->enabled());
    }
    // What was kept is what the next launch reads.
    Relaunch();
    // Read straight from the stored values with no scene loaded, so state kept in memory by the
    // shop can't make this pass.
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedBool("0_Beach", false), c.bought);
    EXPECT_EQ(StoredBalance(), c.bought ? c.balance - 150 : c.balance);
}

// 149 and 150 sit on either side of the price, which pins the comparison: a balance equal to the
// price is enough.
INSTANTIATE_TEST_SUITE_P(Coins, ShowcasePurchaseTest,
                         ::testing::Values(PurchaseCase{"NoCoins", 0, false}, PurchaseCase{"OneShort", 149, false},
                                           PurchaseCase{"Exactly", 150, true}, PurchaseCase{"Plenty", 1000, true}),
                         [](const ::testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.name); });

TEST_F(ShowcaseTest, AnOwnedItemIsSelectedAndTheCancelSpendsNothing) {
    SaveBalance(500);
    Load();
    OpenShop();
    Frames(1);
    SkinItem* owned = skin->FindItem(0);
    SkinItem* gift = skin->FindItem(3);
    // Taps of the player on the buttons, through the event system.
    Tap(owned->MyWorldPos().xy());
    EXPECT_FALSE(shops->purchaseDialog->IsShown());
    EXPECT_EQ(skin->CurrentSelectItem(), owned);
    EXPECT_TRUE(owned->choiseIcon->MyImage()->enabled());
    // Selecting the gift moves the mark: the item selected before loses it, though it stays owned.
    gift->OnTap();
    EXPECT_EQ(skin->CurrentSelectItem(), gift);
    EXPECT_FALSE(owned->choiseIcon->MyImage()->enabled());

    // Item 2 is not owned, so the same kind of tap opens the dialog here instead of selecting.
    Tap(skin->FindItem(2)->MyWorldPos().xy());
    ASSERT_TRUE(shops->purchaseDialog->IsShown());
    engine::GameObject* cancel = shops->purchaseDialog->transform()->Find("Window/Cancel")->gameObject();
    Tap(cancel->transform()->position().xy());
    // Half a second at 60 frames a second, so that the dialog is closed by the time it is checked.
    Frames(30);
    EXPECT_FALSE(shops->purchaseDialog->IsShown());
    EXPECT_EQ(StoredBalance(), 500);
    EXPECT_FALSE(skin->FindItem(2)->IsUnlocked());
}

TEST_F(ShowcaseTest, TheTabsSwitchBetweenTheShopsAndAMissingShopChangesNothing) {
    Load();
    OpenShop();
    Tavrin::Skin::ShopTab* skinTab = skin->MyShopTab();
    Tavrin::Skin::ShopTab* skin2Tab = skin2->MyShopTab();
    EXPECT_EQ(shops->CurrentViewingShop(), ShopType::Skin);
    EXPECT_EQ(TextOf(skin2Tab->gameObject()->GetComponentInChildren<Tavrin::TextParts>()), "Skin2");
    // For a tab, shown means being the current one. The object itself stays active either way, as
    // the next check tells.
    EXPECT_FALSE(skin2Tab->IsShown());
    EXPECT_TRUE(skin2Tab->gameObject()->activeInHierarchy()) << "a dimmed tab stays tappable";

    // The player's tap on the tab, through the event system.
    Tap(skin2Tab->MyWorldPos().xy());
    EXPECT_EQ(shops->CurrentViewingShop(), ShopType::Skin2);
    EXPECT_FALSE(skin->background->gameObject()->activeSelf());
    EXPECT_TRUE(skin2->background->gameObject()->activeSelf());
    EXPECT_TRUE(skin2Tab->IsShown());
    EXPECT_FALSE(skinTab->IsShown());
    // The tab not in use is dimmed to 0.8 while the current one has full colour, so a tap has to
    // repaint both.
    EXPECT_FLOAT_EQ(skinTab->MyColor().r, 0.8f);
    EXPECT_FLOAT_EQ(skin2Tab->MyColor().r, 1.0f);

    // Tapped again, and asked for a shop that cannot exist: nothing changes.
    skin2Tab->OnTap();
    // Created after the repeated tap, so what it captures comes from the request below.
    engine::LogCapture log;
    shops->OnTapTab(5);
    // The request was for 5 but the message says 2: the number is brought down to the count of
    // shops, one past the valid 0 and 1.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "error. shop switcher hasn't 2 shop."));
    EXPECT_EQ(shops->CurrentViewingShop(), ShopType::Skin2);
    EXPECT_TRUE(skin2->background->gameObject()->activeSelf());

    shops->OnTapTab(0);
    EXPECT_EQ(shops->CurrentViewingShop(), ShopType::Skin);
    EXPECT_TRUE(skin->background->gameObject()->activeSelf());
    EXPECT_FALSE(skin2->background->gameObject()->activeSelf());
}

TEST_F(ShowcaseTest, ColoursModelsAndPicturesComeFromTheRowOfTheOrder) {
    Load();
    EXPECT_FLOAT_EQ(shops->GetColor(ShopType::Skin, 1).b, 0.03f);
    // Past the last order: clamped to the item count, which no row has.
    EXPECT_EQ(shops->GetColor(ShopType::Skin, 99), engine::Color::white);
    // A negative order still gets the colour of a row, where one past the end falls back to white.
    EXPECT_FLOAT_EQ(shops->GetColor(ShopType::Skin, -3).r, 0.91f);
    EXPECT_EQ(skin->GetSkinObj(2), skin->FindItem(2)->MySkinInfo().mySkin.get());
    EXPECT_NE(skin->GetSkinObj(2), nullptr);
    EXPECT_NE(skin->GetTexture(1), nullptr);
    // The shop has four items, so 7 matches no row and gives null instead of a neighbour's
    // picture.
    EXPECT_EQ(skin->GetTexture(7), nullptr);
}

// ---- an achievement's item not yet won --------------------------------------------------------

class AchievementItemTest : public ItemShopTest {
protected:
    // The base forgets the old services first, so the achievement is added to a new manager and
    // not to one about to be dropped.
    void SetUp() override {
        ItemShopTest::SetUp();
        achievement = std::make_unique<Lumetta::Achievement>();
        achievement->key = "games3";
        achievement->howToUnlockText = "Play 3 games";
        achievement->type = Lumetta::Achievement::AchievementType::TotalGames;
        // Won at three games played, which gives the thirds that the gauges are checked against.
        achievement->value = 3;
        // The manager's list refers to the achievement without taking it over from the unique_ptr;
        // the fixture remains the owner.
        Lumetta::AchievementManager::Instance()->achievements.emplace_back(achievement.get());
        table = std::make_unique<Tavrin::Skin::ShopTable>();
        // The row sets no price, so its achievement alone must keep the item from being bought.
        Tavrin::Skin::SkinInfo row;
        row.order = 0;
        row.uniqueKey = "Trophy";
        row.achievement = achievement.get();
        table->skinList.push_back(row);
    }
    // The base comes first, because it forgets the manager whose list refers to the achievement.
    // Then the table goes, whose row points at the achievement, and the achievement itself last.
    void TearDown() override {
        ItemShopTest::TearDown();
        table.reset();
        achievement.reset();
    }
    // The shop as a scene load makes it.
    void Build() {
        engine::GameObject* root = Rect("ItemShop", canvas());
        // Inactive until the shop, both dialogs and the manager are wired, so that they wake
        // together with their references set.
        root->SetActive(false);
        engine::GameObject* shopObject = Rect("Shop", root->transform());
        shop = shopObject->AddComponent<Shop>();
        shop->shopTable = table.get();
        engine::GameObject* itemTemplate = Rect("Item", canvas(), {200, 300});
        // The template hangs on the canvas and not below the root, so activating the root at the
        // end does not wake it along with the shop.
        itemTemplate->SetActive(false);
        itemTemplate->AddComponent<engine::Image>();
        itemTemplate->AddComponent<SkinItem>();
        engine::GameObject* info = Rect("Info", itemTemplate->transform());
        auto* itemInfo = info->AddComponent<Tavrin::Skin::SkinItemInfo>();
        itemInfo->gauge = ImagePart<Tavrin::GaugeParts>("Gauge", info->transform());
        itemInfo->gauge->fillArea = ImagePart<Tavrin::ImageParts>("Fill", itemInfo->gauge->transform());
        itemInfo->priceText = TextPart<Tavrin::TextParts>("Price", info->transform());
        auto* spawner = Rect("Items", shopObject->transform())->AddComponent<Tavrin::Spawner>();
        // The kind is Null because this spawner is not looked up through a putter; the item
        // template is all it needs.
        spawner->Init(Tavrin::ObjectType::Null, itemTemplate);
        engine::GameObject* dialogObject = Rect("PurchaseDialog", root->transform());
        dialog = dialogObject->AddComponent<Tavrin::Skin::PurchaseDialog>();
        dialog->messageText = TextPart<Tavrin::TextParts>("Message", dialogObject->transform());
        dialog->gauge = ImagePart<Tavrin::GaugeParts>("Gauge", dialogObject->transform());
        dialog->gauge->fillArea = ImagePart<Tavrin::ImageParts>("Fill", dialog->gauge->transform());
        // The dialog's gauge gets a progress text, such as 1/3. The gauge in the item's info above
        // has none.
        dialog->gauge->progressText = TextPart<Tavrin::TextParts>("Progress", dialog->gauge->transform());
        // Two groups of which the dialog shows one, depending on whether the item is paid for or
        // won.
        dialog->coinType = Rect("CoinType", dialogObject->transform());
        dialog->achievementType = Rect("AchievementType", dialogObject->transform());
        engine::GameObject* warningObject = Rect("Warning", root->transform());
        auto* warning = warningObject->AddComponent<Tavrin::Dialog>();
        warning->messageText = TextPart<Tavrin::TextParts>("Message", warningObject->transform());
        manager = root->AddComponent<ShopManager>();
        manager->warningDialog = warning;
        // The one activation that starts the shop; the frame after it lets the items be set up
        // before a test looks for them.
        root->SetActive(true);
        Frames(1);
    }
    // The next scene load.
    void Rebuild() {
        // The achievement and the table belong to the fixture and live on, while Build replaces
        // the pointers to the shop, the manager and the dialog. Anything taken from the old shop
        // must be looked up again.
        Relaunch();
        Build();
    }

    std::unique_ptr<Lumetta::Achievement> achievement;
    std::unique_ptr<Tavrin::Skin::ShopTable> table;
    Shop* shop = nullptr;
    ShopManager* manager = nullptr;
    Tavrin::Skin::PurchaseDialog* dialog = nullptr;
};

TEST_F(AchievementItemTest, AnItemNotYetWonShowsItsProgressAndCannotBeBoughtEvenAtNoPrice) {
    // Counted before the build, so the shop comes up with one game of three already played.
    Lumetta::UserDataManager::Instance()->IncrementGamePlayCount(1);
    Build();
    SkinItem* trophy = shop->FindItem(0);
    ASSERT_NE(trophy, nullptr);
    EXPECT_FALSE(trophy->IsUnlocked());
    EXPECT_EQ(manager->NewUnlockedAchievementItem.get(), nullptr);
    // The item's gauge shows what is still missing, 1 - 1/3 or about 0.67, whereas the dialog's
    // gauge below shows what has been done, about 0.33.
    EXPECT_NEAR(trophy->ItemInfo()->gauge->FillAmount(), 1.0f - 1.0f / 3.0f, 1e-4f);
    EXPECT_FALSE(shop->HasPurchasableItem());

    trophy->OnTap();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(TextOf(dialog->messageText.get()), "Play 3 games");
    EXPECT_FALSE(dialog->coinType->activeSelf());
    EXPECT_TRUE(dialog->achievementType->activeSelf());
    EXPECT_NEAR(dialog->gauge->FillAmount(), 1.0f / 3.0f, 1e-4f);
    EXPECT_EQ(TextOf(dialog->gauge->progressText.get()), "1/3");
    EXPECT_FALSE(manager->CanPurchase());
    // The purchase call is made anyway, past the check above: it must refuse by itself, with the
    // same warning as for missing coins and with no event.
    manager->OnTapPurchase();
    EXPECT_FALSE(trophy->IsUnlocked());
    EXPECT_EQ(TextOf(manager->warningDialog->messageText.get()), "Not enough star.");
    EXPECT_TRUE(Purchases().empty());
}

TEST_F(AchievementItemTest, OnceTheAchievementIsReachedTheItemIsOwnedAndNoticedOnce) {
    // Built once with no games played, so that the item is known to be locked before the
    // achievement is reached.
    Build();
    EXPECT_FALSE(shop->FindItem(0)->IsUnlocked());
    Lumetta::UserDataManager::Instance()->IncrementGamePlayCount(3);
    // Makes sure that three games are enough for the achievement itself, so a failure after the
    // rebuild points at the shop.
    ASSERT_TRUE(achievement->IsUnlocked());

    Rebuild();
    SkinItem* trophy = shop->FindItem(0);
    EXPECT_TRUE(trophy->IsUnlocked());
    // The shop takes the win over while it is being built, and offers the item to the notice in
    // that same build.
    EXPECT_EQ(manager->NewUnlockedAchievementItem.get(), trophy);
    EXPECT_EQ(Purchases(), (std::vector<std::string>{"skin:0_Trophy"}));
    EXPECT_FALSE(trophy->ItemInfo()->gauge->MyImage()->enabled());

    // A third launch with the item owned and stored. The recorder is kept across the rebuilds, so
    // one purchase in total means that nothing was reported a second time.
    Rebuild();
    EXPECT_TRUE(shop->FindItem(0)->IsUnlocked());
    EXPECT_EQ(manager->NewUnlockedAchievementItem.get(), nullptr);
    EXPECT_EQ(Purchases().size(), 1u);
}

}  // namespace
