#pragma once
// The title screen. Its window is hidden and lets touches through whenever
// the title shows; past level 10 it carries the cross-promotion spot.

#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/panels/Panel.h"
#include "framework/ui/ImageParts.h"
#include "services/app/CrossPromotionAdPlayer.h"

namespace Tavrin {

class TitlePanel : public Panel {
public:
    // Cross promotion plays only on the titles of levels past this index.
    static constexpr int32_t kCrossPromotionFromLevel = 10;

    void Fields(engine::FieldVisitor& v) override;
    // Hides the panel, reads the current level, then hides the spot or
    // starts it playing.
    void Start() override;
    void Activate() override;
    void Deactivate() override;
    bool ShowsCrossPromotion() const { return currentLevel > kCrossPromotionFromLevel; }

    int32_t CurrentLevel() const { return currentLevel; }

    engine::Ref<Lumetta::CrossPromotionAdPlayer> crossPromotion;
    engine::Ref<ImageParts> window;

private:
    int32_t currentLevel = 0;
};

}  // namespace Tavrin
