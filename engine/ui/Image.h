#pragma once
// A sprite on a rectangle: stretched (simple), nine-sliced by the sprite's
// borders, tiled, or filled part-way (horizontal, vertical or radial) for
// gauges and timers. fillAmount is clamped to 0..1.

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
public:
    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* s) { sprite_.Reset(s); }
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: 0 bottom
    // left, 1 top left, 2 top right, 3 bottom right. Radial180 and Radial360:
    // 0 bottom, 1 left (180) / right (360), 2 top, 3 right (180) / left (360).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    // Size to the sprite's pixels.
    void SetNativeSize();

    const Texture* mainTexture() const override;
    void PopulateMesh(UIMesh& mesh) override;
    void Fields(FieldVisitor& v) override;

private:
    void Radial(UIMesh& mesh, const Rect& r, const Rect& uv, const Color& c) const;
    Ref<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

class RawImage : public Graphic {
public:
    Texture* texture() const { return texture_.get(); }
    void SetTexture(Texture* t) { texture_.Reset(t); }
    // In UV units; sizes above 1 repeat a texture whose wrap mode repeats.
    Rect uvRect{0, 0, 1, 1};
    void SetNativeSize();

    const Texture* mainTexture() const override;
    void PopulateMesh(UIMesh& mesh) override;
    void Fields(FieldVisitor& v) override;

private:
    Ref<Texture> texture_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ImageType, {"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3})
ENGINE_ENUM_NAMES(engine::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3},
                  {"Radial360", 4})
