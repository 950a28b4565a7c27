/*
 * Lays a stretched, repeating raw image between two marks on screen. UpdateEndPoint does the work:
 * it moves the end mark, then measures both marks again and derives the line's centre, angle, size
 * and texture repeat from them. The getters read the parts' present positions, so they keep no
 * state of their own.
 */
#include "game/stages/TutorialLine.h"

#include <cmath>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/math/TavrinMath.h"

using engine::Vector2;
using engine::Vector3;

void TutorialLine::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("startPoint", startPoint);
    v("line", line);
    v("endPoint", endPoint);
    v("rawline", rawline);
    v("lengthMargin", lengthMargin);
}

void TutorialLine::Awake() {
    UIParts::Awake();
    if (Tavrin::RawImageParts* raw = rawline.get()) {
        const float scale = raw->transform()->lossyScale().x;
        // Turns screen pixels into the raw image's own units: at a scale of 0.5 the margin is 2,
        // and 300 pixels become a length of 600. A zero scale keeps the designer's value.
        if (scale != 0.0f) lengthMargin = 1.0f / scale;
    }
}

Vector3 TutorialLine::ScreenOf(const Tavrin::UIParts* part) {
    return part ? part->MyWorldPos() : Vector3::zero;
}

Vector3 TutorialLine::ToWorld(const Vector3& screen) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return screen;
    // A camera at z = -10 gives a depth of 10, which reaches the zero plane when it looks straight
    // along z.
    const float depth = std::fabs(camera->transform()->position().z);
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

Vector3 TutorialLine::StartPos() const { return ScreenOf(startPoint.get()); }
Vector3 TutorialLine::EndPos() const { return ScreenOf(endPoint.get()); }
Vector3 TutorialLine::CenterPos() const { return ScreenOf(rawline.get()); }
Vector3 TutorialLine::StartWorldPos() const { return ToWorld(StartPos()); }
Vector3 TutorialLine::EndWorldPos() const { return ToWorld(EndPos()); }
Vector3 TutorialLine::CenterWorldPos() const { return ToWorld(CenterPos()); }

float TutorialLine::Distance() const { return (EndPos().xy() - StartPos().xy()).magnitude(); }
float TutorialLine::DistanceInWorld() const { return (EndWorldPos() - StartWorldPos()).magnitude(); }
float TutorialLine::Angle() const { return TavrinMath::VecToDeg(EndPos().xy() - StartPos().xy()); }

void TutorialLine::UpdateEndPoint(const Vector3& pos) {
    Tavrin::ImageParts* end = endPoint.get();
    if (!end) return;
    // Must come before the measuring below, which reads the mark's new position.
    end->MovePosition(Vector3{pos.x, pos.y, end->MyWorldPos().z});
    Tavrin::RawImageParts* raw = rawline.get();
    if (!raw) return;
    const float length = Distance() * lengthMargin;
    const Vector3 start = StartPos();
    const Vector3 stop = EndPos();
    raw->MovePosition(Vector3{(start.x + stop.x) * 0.5f, (start.y + stop.y) * 0.5f, raw->MyWorldPos().z});
    const Vector3 angles = raw->transform()->localEulerAngles();
    raw->Rotate(Vector3{angles.x, angles.y, Angle()});
    raw->ChangeSize({length, kLineHeight});
    const engine::Rect uv = raw->MyUVRect();
    // A length of 512 gives 512 / 256 * 6 = 12 repeats, so the pattern keeps its size as the line
    // grows.
    raw->UpdateWH(length / kLineHeight * kTextureRepeat, uv.height);
}
