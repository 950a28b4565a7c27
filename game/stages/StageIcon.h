#pragma once
// One stage of the level in the progress row; its inner mark shows once the
// stage is cleared.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/ui/ImageParts.h"

class StageIcon : public Tavrin::ImageParts {
public:
    void Fields(engine::FieldVisitor& v) override;

    // Shown, with the normal sprite and without its inner mark.
    void Init();
    void ShowInner();

    // Designer-set.
    engine::Ref<engine::Sprite> normalSprite;
    engine::Ref<engine::Sprite> clearSprite;
    engine::Ref<Tavrin::ImageParts> innerIcon;
};
