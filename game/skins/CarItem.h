#pragma once
// One skin's button in the garage: a small model of the skin (a black
// silhouette while it is locked), a picture for selected, owned and locked,
// and the unlock of the skin and of its colours through the skin manager of
// its group (the ball manager for ball groups, the pin manager otherwise).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "framework/ui/ButtonParts.h"
#include "game/skins/GroupType.h"
#include "game/skins/SkinSaveData.h"
#include "game/skins/SkinTable.h"

class ShopSkin;

class CarItem : public Tavrin::ButtonParts {
public:
    using SelectAction = std::function<void(CarItem*)>;

    // Model scale on the button, times the model's base scale.
    static constexpr float kBallModelScale = 100.0f;
    static constexpr float kPinModelScale = 60.0f;
    static constexpr float kModelTilt = -30.0f;
    // A child shown on locked buttons only, when the template has one.
    static constexpr const char* kLockMark = "Lock";

    void Fields(engine::FieldVisitor& v) override;

    void Prepare(const SkinInfo* skinInfo, GroupType type, SelectAction onSelect);
    void ShowSkin();
    void UpdateState();

    // The button image dips to 0.95, then the click.
    void PlayAnimation() override;
    // Only an owned skin can be selected by a tap.
    void OnClick() override;
    virtual void OnCancel();
    virtual void OnSelect();
    // False when owned already or when the manager refuses.
    virtual bool Unlock();
    // The unlock saved while the button still looks locked (a roulette shows
    // it later); false as Unlock.
    bool UnlockBehindView();
    // Shows the unlock saved behind the view; nothing when there is none.
    void ShowUnlocked();
    // Saved as owned, whether or not the button shows it yet.
    bool IsUnlockSaved() const { return isUnlocked || unlockBehindView; }
    // The colour unlocked: the first locked one; -1 when all are unlocked,
    // -2 when the manager refused.
    int32_t UnlockNewColor();

    GroupType MyGroupType() const { return groupType; }
    const SkinInfo* MySkinInfo() const { return skinInfo; }
    int32_t SkinId() const { return skinInfo ? skinInfo->id : -1; }
    const std::optional<SkinSaveData>& MySkinSaveData() const { return skinSaveData; }
    const std::string& MyKey() const { return myKey; }
    bool IsUnlocked() const { return isUnlocked; }
    engine::Transform* TargetSkinTrans() const { return targetSkinTrans.get(); }
    ShopSkin* Model() const;

    // Designer-set.
    engine::Ref<engine::Sprite> selectedSign;
    engine::Ref<engine::Sprite> unlockedSign;
    engine::Ref<engine::Sprite> lockedSign;
    engine::Ref<engine::Transform> modelTrans;

private:
    static void CentreOnModelPoint(engine::Transform* model, engine::Transform* point);
    void ShowLockMark();
    bool ManagerIsUnlocked() const;
    bool ManagerUnlock() const;
    void LoadSaveData();

    engine::Ref<engine::Transform> targetSkinTrans;
    GroupType groupType = GroupType::Skin;
    const SkinInfo* skinInfo = nullptr;
    std::optional<SkinSaveData> skinSaveData;
    std::string myKey;
    bool isUnlocked = false;
    bool unlockBehindView = false;
    SelectAction onSelectAction;
};
