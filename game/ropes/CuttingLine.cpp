/*
 * Draws the stroke on the screen as scissors at the start, a dotted line and a marker at the end.
 * OnStartCutting gathers the parts at the first touch and starts the dots running, UpdateEndPoint
 * stretches and turns them towards the finger, and OnEndCutting puts them away, at once or after a
 * snip along the stroke. The stroke is held in two forms: pixel ends feed the world getters, while
 * Distance and Angle read the parts' local positions and so depend on the marker having been moved
 * first.
 */
#include "game/ropes/CuttingLine.h"

#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/math/TavrinMath.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Serves both as the line's height and as the length unit for repeating the pattern, so changing
// it alters the dot spacing as well.
constexpr float kDotHeight = 256.0f;

// A missing part counts as (0, 0), so with both ends missing Distance is 0 and the stroke ends as
// a tap.
Vector2 LocalXY(const Tavrin::UIParts* part) {
    if (!part) return Vector2::zero;
    const Vector3 p = part->MyLocalPos();
    return {p.x, p.y};
}

}  // namespace

void CuttingLine::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("startPoint", startPoint);
    v("line", line);
    v("endPoint", endPoint);
    v("rawline", rawline);
    v("isPlayAnimationOnHide", isPlayAnimationOnHide);
}

void CuttingLine::Start() {
    if (Tavrin::RawImageParts* dots = rawline.get()) {
        // Undoes the line's own scale: at 0.5 the margin is 2, so a distance of 100 becomes a size
        // of 200 and is drawn 100 long. A zero scale falls back to 1 to avoid dividing by zero.
        const float sx = dots->LocalScale().x;
        lengthMargin = sx != 0.0f ? 1.0f / sx : 1.0f;
    }
    // Nothing of the stroke shows until a finger draws one.
    HideForcibly();
}

void CuttingLine::OnStartCutting(const Vector2& pos) {
    startPixels_ = pos;
    endPixels_ = pos;
    // The whole object moves to the touch, so the parts below start from local zero.
    MovePosition(Vector3(pos.x, pos.y, 0.0f));
    if (ScissorsIcon* scissors = startPoint.get()) {
        // The last snip left the scissors enlarged and may still be moving them; both are undone
        // before they are shown again.
        if (isPlayAnimationOnHide) {
            scissors->ChangeColor(Color::white);
            scissors->ChangeScale(Vector3::one);
            scissors->StopAllRoutines();
        }
        scissors->MoveLocalPosition(Vector3::zero);
        scissors->Show();
        scissors->OnStartCutting();
    }
    if (Tavrin::RawImageParts* dots = rawline.get()) {
        dots->ChangeSize({0.0f, kDotHeight});
        dots->MoveLocalPosition(Vector3::zero);
        dots->Show();
    }
    // Any earlier loop is stopped first, or two routines would write the dot offset in turn.
    StopDotLine();
    loopDotLineCor = StartRoutine(LoopDotLine());
    if (Tavrin::ImageParts* marker = endPoint.get()) {
        marker->MovePositionOnAnchor(Vector2::zero);
        marker->Show();
    }
    for (Tavrin::UIParts* part : {static_cast<Tavrin::UIParts*>(startPoint.get()),
                                  static_cast<Tavrin::UIParts*>(endPoint.get())})
        if (part) part->ChangeScale(Vector3::one, Vector3::one * 0.8f, 0.2f);
}

void CuttingLine::UpdateEndPoint(const Vector2& pos) {
    endPixels_ = pos;
    // The marker goes first because centre, angle and distance below are all read from its new
    // local position. With the scissors at (0, 0) and the marker at (300, 400), the centre is
    // (150, 200) and the distance 500.
    if (Tavrin::ImageParts* marker = endPoint.get()) marker->MovePosition(Vector3(pos.x, pos.y, 0.0f));
    const Vector2 centre = (LocalXY(endPoint.get()) + LocalXY(startPoint.get())) / 2.0f;
    const float angle = Angle();
    const float distance = Distance();
    if (Tavrin::RawImageParts* dots = rawline.get()) {
        dots->Rotate(Vector3(0.0f, 0.0f, angle));
        dots->MoveLocalPosition(Vector3(centre.x, centre.y, 0.0f));
        dots->ChangeSize({distance * lengthMargin, kDotHeight});
        // Six repeats of the dot pattern per 256 units of length.
        dots->UpdateWH(distance * lengthMargin / kDotHeight * 6.0f, 1.0f);
    }
    if (ScissorsIcon* scissors = startPoint.get()) {
        scissors->Rotate(Vector3(0.0f, 0.0f, angle));
        scissors->UpdateEndPoint(distance);
    }
    if (Tavrin::ImageParts* marker = endPoint.get()) marker->Rotate(Vector3(0.0f, 0.0f, angle + 45.0f));
}

void CuttingLine::OnEndCutting() {
    if (Distance() < 1.0f) {
        // A tap, not a stroke: nothing to animate away.
        HideForcibly();
        return;
    }
    if (!isPlayAnimationOnHide) {
        Hide();
        return;
    }
    // Line and marker vanish before the snip, leaving the scissors alone to run along the stroke.
    if (Tavrin::RawImageParts* dots = rawline.get()) dots->Hide();
    if (Tavrin::ImageParts* marker = endPoint.get()) marker->Hide();
    ScissorsIcon* scissors = startPoint.get();
    if (!scissors) {
        Hide();
        return;
    }
    scissors->OnEndCutting();
    // The callback runs later, so it holds a Ref and checks it instead of relying on the raw
    // pointer.
    engine::Ref<ScissorsIcon> snip(scissors);
    scissors->ChangeScale(Vector3::one, Vector3::one * 1.5f, 0.06f, [snip] {
        if (ScissorsIcon* s = snip.get()) s->Erase();
    });
    // Three quarters of the way along the stroke.
    const Vector2 target = (LocalXY(rawline.get()) + LocalXY(endPoint.get())) / 2.0f;
    engine::Ref<CuttingLine> self(this);
    scissors->MovePosition(scissors->MyAnchoredPos(), target, 0.15f, [self] {
        if (CuttingLine* l = self.get()) l->Hide();
    });
}

void CuttingLine::Hide() {
    if (ScissorsIcon* scissors = startPoint.get()) scissors->Hide();
    StopDotLine();
    // With the animation on, OnEndCutting has hidden the line and the marker before it gets here.
    if (isPlayAnimationOnHide) return;
    if (Tavrin::RawImageParts* dots = rawline.get()) dots->Hide();
    if (Tavrin::ImageParts* marker = endPoint.get()) marker->Hide();
}

// Clears everything whatever isPlayAnimationOnHide says, and cuts short any routine of this
// object.
void CuttingLine::HideForcibly() {
    // Both versions are named in full because a plain call would pick just one of them.
    engine::Behaviour::StopAllRoutines();
    UIParts::StopAllRoutines();
    if (ScissorsIcon* scissors = startPoint.get()) scissors->Hide();
    StopDotLine();
    if (Tavrin::RawImageParts* dots = rawline.get()) dots->Hide();
    if (Tavrin::ImageParts* marker = endPoint.get()) marker->Hide();
}

engine::Routine CuttingLine::LoopDotLine() {
    float x = 0.0f;
    for (;;) {
        if (Tavrin::RawImageParts* dots = rawline.get()) dots->UpdateXY(x, 0.0f);
        co_await engine::NextFrame{};
        // Unscaled time keeps the dots running when the game's time is slowed or stopped. The
        // offset falls by 3 a second, so a frame of 0.02 s moves it by -0.06.
        x -= 3.0f * engine::Time::unscaledDeltaTime();
    }
}

void CuttingLine::StopDotLine() {
    if (loopDotLineCor) StopRoutine(loopDotLineCor);
}

// Takes the point at the camera's distance from z = 0, which is the rope plane for an unrotated
// camera. Without a main camera the pixels come back unchanged.
Vector2 CuttingLine::ToWorld(const Vector2& pixels) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return pixels;
    const float depth = std::fabs(camera->transform()->position().z);
    const Vector3 w = camera->ScreenToWorldPoint({pixels.x, pixels.y, depth});
    return {w.x, w.y};
}

Vector2 CuttingLine::StartWorldPos() const { return ToWorld(startPixels_); }
Vector2 CuttingLine::EndWorldPos() const { return ToWorld(endPixels_); }
// Converts the pixel midpoint itself, so the result lies under the middle of the stroke on the
// screen.
Vector2 CuttingLine::CenterWorldPos() const { return ToWorld((startPixels_ + endPixels_) / 2.0f); }

float CuttingLine::Distance() const { return (LocalXY(endPoint.get()) - LocalXY(startPoint.get())).magnitude(); }

// Measured between the parts' local positions, so it is the angle they are rotated by and not one
// taken in the world.
float CuttingLine::Angle() const { return TavrinMath::VecToDeg(LocalXY(endPoint.get()) - LocalXY(startPoint.get())); }
