/*
 * Poses and fades the two blade images as a stroke runs. OnStartCutting resets them,
 * UpdateEndPoint opens them by mirrored angles, OnEndCutting turns them shut and Erase fades them
 * out. Either blade may be unset.
 */
#include "game/ropes/ScissorsIcon.h"

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

using engine::Color;
using engine::Vector3;

void ScissorsIcon::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("upBlade", upBlade);
    v("downBlade", downBlade);
    v("maxDistance", maxDistance);
}

float ScissorsIcon::Opening(float distance, float maxDistance) {
    // Half the distance, 175 of 350, opens each blade 17.5 degrees. A maximum of zero or less
    // counts as fully open and avoids the division.
    const float rate = maxDistance > 0.0f ? distance / maxDistance : 1.0f;
    return engine::Mathf::Lerp(0.0f, 35.0f, engine::Mathf::Clamp01(rate));
}

void ScissorsIcon::Show() {
    ImageParts::Show();
    for (Tavrin::ImageParts* blade : {upBlade.get(), downBlade.get()})
        if (blade) blade->Show();
}

void ScissorsIcon::Hide() {
    ImageParts::Hide();
    for (Tavrin::ImageParts* blade : {upBlade.get(), downBlade.get()})
        if (blade) blade->Hide();
}

void ScissorsIcon::OnStartCutting() {
    for (Tavrin::ImageParts* blade : {upBlade.get(), downBlade.get()}) {
        if (!blade) continue;
        // Stopped first, so that an animation left from the last stroke can't overwrite the reset.
        blade->StopAllRoutines();
        blade->Rotate(Vector3::zero);
        blade->ChangeColor(Color::white);
    }
}

void ScissorsIcon::UpdateEndPoint(float distance) {
    const float opening = Opening(distance, maxDistance);
    if (Tavrin::ImageParts* up = upBlade.get()) up->Rotate(Vector3(0.0f, 0.0f, -opening));
    if (Tavrin::ImageParts* down = downBlade.get()) down->Rotate(Vector3(0.0f, 0.0f, opening));
}

void ScissorsIcon::OnEndCutting() {
    Tavrin::ImageParts* up = upBlade.get();
    Tavrin::ImageParts* down = downBlade.get();
    if (!up || !down) return;
    // The lower blade is already closed, so there is nothing to animate.
    if (down->transform()->localEulerAngles().z == 0.0f) return;
    // The upper blade stands at a negative angle; -17.5 is the same turn as 342.5, whose nearest
    // closed pose is 360, not 0.
    up->Rotate(360.0f, 0.1f);
    down->Rotate(0.0f, 0.1f);
}

void ScissorsIcon::Erase() {
    const Color clear(1.0f, 1.0f, 1.0f, 0.0f);
    for (Tavrin::ImageParts* blade : {upBlade.get(), downBlade.get()})
        if (blade) blade->ChangeColor(Color::white, clear, 0.08f);
}
