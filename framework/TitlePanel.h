#pragma once
// The title screen. Its window is hidden and lets touches through whenever
// the title shows.

#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/ImageParts.h"
#include "framework/Panel.h"

namespace Tavrin {

class TitlePanel : public Panel {
public:
    // Cross promotion plays only on the titles of levels past this index.
    static constexpr int32_t kCrossPromotionFromLevel = 10;

    void Fields(engine::FieldVisitor& v) override;
    // Hides the panel, then reads the current level.
    void Start() override;
    void Activate() override;

    int32_t CurrentLevel() const { return currentLevel; }

    engine::Ref<ImageParts> window;

private:
    int32_t currentLevel = 0;
};

}  // namespace Tavrin
