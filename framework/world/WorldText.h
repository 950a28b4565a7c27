/*
 * Declares a text object whose three timed ChangeColor forms share one private starter, one pair
 * of end colours and one routine handle, so a new change replaces the running one.
 */
#pragma once
// A text in the world, with timed colour changes in the map objects' pattern.

#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/render/TextMesh.h"
#include "framework/world/MapObject.h"

namespace Tavrin {

class WorldText : public MapObject {
public:
    void Fields(engine::FieldVisitor& v) override;
    // The base hook, then takes its text mesh.
    void Awake() override;

    void UpdateText(const std::string& words);
    void UpdateFontSize(int size);
    engine::Color MyColor() const;
    void ChangeColor(const engine::Color& color);
    void ChangeColor(const engine::Color& target, float duration, Action onFinish = {});
    void ChangeColor(const engine::Color& start, const engine::Color& target, float duration, Action onFinish = {});
    void ChangeColor(const engine::AnimationCurve& curve, const engine::Color& target, float duration,
                     Action onFinish = {});

    engine::TextMesh* MyTextMesh() const { return textMesh.get(); }

    // Used by the timed forms that are given no curve of their own.
    engine::AnimationCurve colorCurve;

private:
    // A null ownCurve selects colorCurve.
    void StartColor(const engine::Color& start, const engine::Color& target, float duration,
                    const engine::AnimationCurve* ownCurve, Action onFinish);

    engine::Ref<engine::TextMesh> textMesh;
    // Members because the running step reads them each time it blends; they must stay unchanged
    // until that change ends or is stopped.
    engine::Color startColor, endColor;
    engine::RoutineHandle colorCor;
};

}  // namespace Tavrin
