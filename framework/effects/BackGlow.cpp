/*
 * Turns the glow by adding speed times the frame time to its z angle, so the rate does not depend
 * on frame rate: 90 at 0.02 seconds adds 1.8 degrees.
 */
#include "framework/effects/BackGlow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Tavrin::ChestRoom {

void BackGlow::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("speed", speed);
}

void BackGlow::Update() {
    if (!isShow) return;
    engine::Vector3 euler = transform()->localEulerAngles();
    euler.z += static_cast<float>(speed) * engine::Time::deltaTime();
    transform()->SetLocalEulerAngles(euler);
}

void BackGlow::Show() {
    ImageParts::Show();
    isShow = true;
}

void BackGlow::Hide() {
    ImageParts::Hide();
    isShow = false;
}

}  // namespace Tavrin::ChestRoom
