#pragma once
// Sits on a pin's skin model copy: when the model leaves every camera's view
// it tells the pin, unless the copy is being replaced.

#include <functional>

#include "engine/core/Component.h"

class TargetPinRenderer : public engine::Behaviour {
public:
    TargetPinRenderer() { SetFrameHooks(0); }

    void Init(std::function<void()> action) { onBecameInvisibleAciton = std::move(action); }
    void OnBecameInvisible() override;

    bool IsIgnore() const { return isIgnore; }
    void SetIsIgnore(bool ignore) { isIgnore = ignore; }

private:
    bool isIgnore = false;
    std::function<void()> onBecameInvisibleAciton;
};
