#pragma once
// The text branch of the UI parts: a language key, the text's colour at
// creation, and timed colour changes along the text colour curve.

#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "framework/ui/UIParts.h"

namespace Tavrin {

class BaseTextParts : public UIParts {
public:
    void Fields(engine::FieldVisitor& v) override;

    void ChangeColor(const engine::Color& color) override { ChangeTextColor(color); }

    // The blend of the running change's ends at curve(rate).
    virtual void ChangeTextColor(const engine::AnimationCurve& curve, float rate);
    virtual void ChangeTextColor(const engine::Color& target, float duration);
    virtual void ChangeTextColor(const engine::Color& color) = 0;
    virtual void ResetText() = 0;
    virtual void UpdateText(const std::string& text) = 0;

    // Timed colour changes; the handle lets a routine wait for the change.
    engine::RoutineHandle ChangeTextColor(const engine::Color& start, const engine::Color& target, float duration,
                                          Action onFinish = {});

    virtual engine::Color CurrentTextColor() const = 0;
    const engine::Color& InitColor() const { return initColor; }
    void SetInitColor(const engine::Color& c) { initColor = c; }

    std::string languageKey;
    engine::AnimationCurve textColorCurve;

protected:
    BaseTextParts() = default;

    engine::Color initColor = engine::Color::white;
    engine::Color startColor, endColor;
    engine::RoutineHandle colorCor;
};

}  // namespace Tavrin
