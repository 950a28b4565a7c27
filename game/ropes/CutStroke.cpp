/*
 * Turns two stroke ends into centre, length and angle; from (0, 0) to (3, 4) that gives (1.5, 2),
 * 5 and about 53.13 degrees.
 */
#include "game/ropes/CutStroke.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/math/TavrinMath.h"

using engine::Vector2;
using engine::Vector3;

CutStroke CutStroke::FromWorld(const Vector2& start, const Vector2& end) {
    CutStroke s;
    s.start = start;
    s.end = end;
    s.center = (start + end) / 2.0f;
    s.distance = (end - start).magnitude();
    s.angle = TavrinMath::VecToDeg(end - start);
    return s;
}

CutStroke CutStroke::FromScreen(const engine::Camera& camera, const Vector2& startPixels, const Vector2& endPixels) {
    const float depth = std::fabs(camera.transform()->position().z);
    const Vector3 a = camera.ScreenToWorldPoint({startPixels.x, startPixels.y, depth});
    const Vector3 b = camera.ScreenToWorldPoint({endPixels.x, endPixels.y, depth});
    // The centre is projected from the pixel midpoint and not averaged from the world ends, so it
    // stays under the middle of the drawn stroke.
    const Vector3 c = camera.ScreenToWorldPoint(
        {(startPixels.x + endPixels.x) * 0.5f, (startPixels.y + endPixels.y) * 0.5f, depth});
    CutStroke s;
    s.start = {a.x, a.y};
    s.end = {b.x, b.y};
    s.center = {c.x, c.y};
    s.distance = (s.end - s.start).magnitude();
    s.angle = TavrinMath::VecToDeg(endPixels - startPixels);
    return s;
}

// Built from the angle and not from end - start, so after FromScreen it follows the stroke as seen
// on the screen.
Vector3 CutStroke::Direction() const {
    const Vector2 d = TavrinMath::DegToVec(angle);
    return {d.x, d.y, 0.0f};
}
