#pragma once
// Copies of a graphic's quads drawn behind it: one offset copy (Shadow) or
// four around it (Outline), in the effect colour times the graphic's alpha.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class Shadow : public Behaviour {
public:
    Shadow();
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{3.0f, -3.0f};
    bool useGraphicAlpha = true;
    // Offsets of the copies, in the rectangle's units.
    virtual int CopyCount() const { return 1; }
    virtual Vector2 CopyOffset(int /*index*/) const { return effectDistance; }
    void Fields(FieldVisitor& v) override;
};

class Outline : public Shadow {
public:
    Outline() { effectDistance = Vector2(2.0f, -2.0f); }
    int CopyCount() const override { return 4; }
    Vector2 CopyOffset(int index) const override;
};

}  // namespace engine
