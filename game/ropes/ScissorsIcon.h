#pragma once
// The scissors at the start of a stroke: the blades open with the stroke's
// length (fully at maxDistance canvas units), snap shut and fade when the
// stroke ends.

#include "engine/core/Ref.h"
#include "framework/ui/ImageParts.h"

class ScissorsIcon : public Tavrin::ImageParts {
public:
    void Fields(engine::FieldVisitor& v) override;
    // The blades are child images of their own, so they follow the icon.
    void Show() override;
    void Hide() override;

    void OnStartCutting();
    void UpdateEndPoint(float distance);
    void OnEndCutting();
    void Erase();

    // Degrees each blade turns away from the closed pose.
    static float Opening(float distance, float maxDistance);

    // Designer-set.
    engine::Ref<Tavrin::ImageParts> upBlade;
    engine::Ref<Tavrin::ImageParts> downBlade;
    float maxDistance = 350.0f;
};
