#pragma once
// Fades and blocks a whole UI subtree: alpha multiplies down nested groups;
// interactable false stops selectables below; blocksRaycasts false lets
// pointer rays pass through everything below (unless a group below ignores
// its parents).

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    CanvasGroup();

    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& v) override;

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
