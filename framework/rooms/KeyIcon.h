#pragma once
// One chest-key icon: lit or dim, with a squash-and-stretch when a key is won.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/ui/ImageParts.h"

namespace Tavrin::ChestRoom {

class KeyIcon : public ImageParts {
public:
    static constexpr float kDimAlpha = 0.6f;

    void Fields(engine::FieldVisitor& v) override;

    void Prepare(bool isEnable);
    void DoOn();
    void DoOff();
    // Lights up and bounces; does not change IsEnable.
    void OnGet();
    void OnUse() { DoOff(); }

    bool IsEnable() const { return isEnable; }

    // Designer-set.
    engine::Ref<engine::Sprite> enableState;
    engine::Ref<engine::Sprite> disableState;
    bool isTranslucentInOff = true;

private:
    bool isEnable = false;
};

}  // namespace Tavrin::ChestRoom
