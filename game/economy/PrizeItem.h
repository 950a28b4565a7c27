#pragma once
// The chest room's prize panel: a turning replica of the visit's prize
// skin, or the coin picture when no pin skin is left to win.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/skins/GroupType.h"
#include "game/skins/SkinTable.h"

namespace Tavrin::ChestRoom {

class PrizeItem : public engine::Behaviour {
public:
    // Degrees per second about the model's up axis.
    static constexpr float kTurnSpeed = 60.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    void Activate(const SkinInfo* info, GroupType type);
    void ShowItem(const SkinInfo& target, GroupType type);

    engine::Transform* Model() const { return model.get(); }

    // Designer-set.
    engine::Ref<engine::Transform> modelTrans;
    engine::Ref<engine::CanvasGroup> coinPrizeCanvasGroup;

private:
    engine::Ref<engine::Transform> model;
    float turn = 0.0f;
};

}  // namespace Tavrin::ChestRoom
