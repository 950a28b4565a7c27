#pragma once
// Places the active children of a rectangle in a row or a column by sibling
// order, with padding, spacing and alignment; children keep their own sizes
// unless the group is told to stretch them across.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector4.h"
#include "engine/render/TextGenerator.h"

namespace engine {

class LayoutGroup : public Behaviour {
public:
    // Left, right, top, bottom.
    Vector4 padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::MiddleCenter;
    bool childForceExpandCross = false;  // stretch children across the row or column

    void ArrangeChildren();
    void Fields(FieldVisitor& v) override;

protected:
    explicit LayoutGroup(bool vertical);
    void OnEnable() override;
    void OnDisable() override;

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
