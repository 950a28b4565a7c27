/*
 * Fills the row with one pooled button per entry of the save's unlockList and passes a tapped
 * colour to the callback given to Prepare. OnSelect rebuilds the whole row, while OnUnlockNewColor
 * repaints one button in place. The index in unlockList serves as the colour id throughout, so its
 * order must match the order of the skin's colours.
 */
#include "game/skins/ColorButtonSpawner.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "game/skins/CarSkin.h"

using engine::Color;

void ColorButtonSpawner::Fields(engine::FieldVisitor& v) { Spawner::Fields(v); }

void ColorButtonSpawner::Prepare(std::function<void(int32_t)> changeColorAction) {
    currentColorId = 0;
    onChangeColorAction = std::move(changeColorAction);
}

ColorChangeButton* ColorButtonSpawner::ButtonOf(engine::Transform* t) const {
    return t ? t->gameObject()->GetComponent<ColorChangeButton>() : nullptr;
}

Color ColorButtonSpawner::ThemeColorOf(const SkinInfo& info, int32_t colorId) {
    const engine::GameObject* model = info.GetColor(colorId);
    const CarSkin* car = model ? model->GetComponentInChildren<CarSkin>(true) : nullptr;
    return car ? car->ThemeColor() : Color::white;
}

void ColorButtonSpawner::OnSelect(const SkinInfo* info, const SkinSaveData* saveData) {
    HideButtons();
    currentColorId = 0;
    if (!info || !saveData || !saveData->unlockList.size()) return;
    bool anyUnlocked = false;
    for (bool unlocked : saveData->unlockList) anyUnlocked = anyUnlocked || unlocked;
    // A skin without a single unlocked colour gets no colour buttons at all.
    if (!anyUnlocked) return;
    for (size_t i = 0; i < saveData->unlockList.size(); ++i) {
        const int32_t id = static_cast<int32_t>(i);
        const bool unlocked = saveData->unlockList[i];
        Color c = ThemeColorOf(*info, id);
        // Just the channels are dimmed: a red of 1.0 becomes 0.3, while alpha is set to 1 so the
        // button stays opaque.
        if (!unlocked) c = Color{c.r * kLockedDimming, c.g * kLockedDimming, c.b * kLockedDimming, 1.0f};
        ColorChangeButton* button = ButtonOf(Pop());
        if (!button) return;
        button->Prepare(id, c, unlocked);
        button->Activate();
        // A reused button still has its callback, so it is set once. The id arrives as an argument
        // at tap time, which keeps the callback right after the button is given another colour.
        if (!button->onTapAction) button->onTapAction = [this](int32_t colorId) { OnChangeColor(colorId); };
    }
}

void ColorButtonSpawner::OnChangeColor(int32_t colorId) {
    // Without a listener the current colour stays as it was.
    if (!onChangeColorAction) return;
    onChangeColorAction(colorId);
    currentColorId = colorId;
}

void ColorButtonSpawner::OnUnlockNewColor(const SkinInfo* info, const SkinSaveData* /*saveData*/, int32_t colorId) {
    if (!info) return;
    for (engine::Transform* t : GetCurrentActiveObjList()) {
        ColorChangeButton* button = ButtonOf(t);
        // Only active buttons are searched; if none shows this colour, currentColorId does not
        // change.
        if (!button || button->ColorId() != colorId) continue;
        currentColorId = colorId;
        button->Prepare(colorId, ThemeColorOf(*info, colorId), true);
        button->Activate();
        return;
    }
}

void ColorButtonSpawner::HideButtons() {
    for (engine::Transform* t : GetCurrentActiveObjList())
        if (ColorChangeButton* button = ButtonOf(t)) button->Deactivate();
}
