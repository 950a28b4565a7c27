#pragma once
// A holder of a colour schema and a current colour set; the game sets
// neither, and Init has no effect.

#include "engine/core/Ref.h"
#include "framework/core/SingletonComponent.h"
#include "framework/environment/ColorSchema.h"

namespace Tavrin {

class ColorManager : public SingletonComponent<ColorManager> {
public:
    ColorManager() { SetFrameHooks(0); }
    void Fields(engine::FieldVisitor& v) override;

    void Init(int /*num*/) {}
    const ColorInfo& CurrentColorInfo() const { return currentColorInfo; }
    void SetCurrentColorInfo(const ColorInfo& info) { currentColorInfo = info; }

    engine::Ref<ColorSchema> colorSchema;

private:
    ColorInfo currentColorInfo;
};

}  // namespace Tavrin
