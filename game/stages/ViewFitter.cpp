/*
 * Adds a fixed amount to the field of view of the camera on the same object, once, at Awake.
 */
#include "game/stages/ViewFitter.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

void ViewFitter::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("addFieldOfView", addFieldOfView);
}

float ViewFitter::FittedFieldOfView(float fieldOfView, int width, int height, int32_t add) {
    // Must come first: 2732 is above 2208 and would be widened below.
    if (width == 2048 && height == 2732) return fieldOfView;
    if (height == 1792 || height > 2208) return fieldOfView + static_cast<float>(add);
    return fieldOfView;
}

void ViewFitter::Awake() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    camera->SetFieldOfView(
        FittedFieldOfView(camera->fieldOfView(), engine::Screen::width(), engine::Screen::height(), addFieldOfView));
}
