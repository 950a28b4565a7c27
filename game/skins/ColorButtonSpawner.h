#pragma once
// Hands out the colour buttons of the selected skin: one per colour, in the
// skin's theme colour (a dim version while the colour is locked).

#include <cstdint>
#include <functional>

#include "engine/core/Color.h"
#include "framework/pooling/Spawner.h"
#include "game/skins/ColorChangeButton.h"
#include "game/skins/SkinSaveData.h"
#include "game/skins/SkinTable.h"

class ColorButtonSpawner : public Tavrin::Spawner {
public:
    static constexpr float kLockedDimming = 0.3f;

    void Fields(engine::FieldVisitor& v) override;

    void Prepare(std::function<void(int32_t)> changeColorAction);
    void OnSelect(const SkinInfo* info, const SkinSaveData* saveData);
    void OnChangeColor(int32_t colorId);
    void OnUnlockNewColor(const SkinInfo* info, const SkinSaveData* saveData, int32_t colorId);
    void HideButtons();

    // The theme colour of a skin's colour template; white without one.
    static engine::Color ThemeColorOf(const SkinInfo& info, int32_t colorId);

    int32_t CurrentColorId() const { return currentColorId; }

private:
    ColorChangeButton* ButtonOf(engine::Transform* t) const;

    int32_t currentColorId = 0;
    std::function<void(int32_t)> onChangeColorAction;
};
