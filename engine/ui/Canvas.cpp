/*
 * Sizes root canvases to the screen and supplies the scale between canvas units and pixels.
 * Enabling a canvas registers it with the UI system and lays it out at once; a root asks its
 * CanvasScaler, if enabled, for the scale and drives its RectTransform with it. Nested canvases
 * take the root's scale. CanvasGroup holds the opacity and input settings of a group, keeping its
 * alpha within 0..1.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas::Canvas() { SetFrameHooks(0); }

void Canvas::OnEnable() {
    UISystem::Get().AddCanvas(this);
    UpdateLayout();
}

void Canvas::OnDisable() { UISystem::RemoveCanvas(this); }

// Null when the transform is of the plain kind; the kind check is what makes the static cast
// valid.
RectTransform* Canvas::rectTransform() const {
    Transform* t = transform();
    return t && t->IsKind(ComponentKind::RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}

// Disabled canvases among the ancestors do not count, so a canvas becomes a root when those above
// it are switched off.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

// Keeps climbing after a match, so the outermost enabled canvas wins.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas()) {
        // Copies the scale the root last computed, so the root has to be laid out first for a
        // fresh value.
        scaleFactor_ = rootCanvas()->scaleFactor();
        return;
    }
    if (renderMode == RenderMode::WorldSpace) {
        scaleFactor_ = 1.0f;
        return;
    }
    RectTransform* rt = rectTransform();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const auto* scaler = GetComponent<CanvasScaler>();
    float s = scaler && scaler->enabled() ? scaler->ScaleFor(w, h) : 1.0f;
    // Written as a negation so that NaN is caught along with zero and negative scales, before the
    // divisions below.
    if (!(s > 0.0f)) s = 1.0f;
    scaleFactor_ = s;
    // A 1080 × 1920 screen at scale 2 gives a canvas of 540 × 960 units centred at pixel (540,
    // 960).
    rt->DriveByCanvas(Vector2(w / s, h / s), Vector3(w * 0.5f, h * 0.5f, 0.0f), s);
}

void Canvas::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
    v("worldCamera", worldCamera);
    v("planeDistance", planeDistance);
}

CanvasScaler::CanvasScaler() { SetFrameHooks(0); }

float CanvasScaler::ScaleFor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || w <= 0.0f || h <= 0.0f) return 1.0f;
    const float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
    switch (screenMatchMode) {
        // The smaller ratio keeps the whole reference area on screen; Shrink takes the larger, so
        // the canvas is no bigger than the reference on either axis.
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blends in log space so that opposite ratios cancel: 2 and 0.5 at an even match give
            // 2^0 = 1, where a plain average gives 1.25.
            return std::pow(2.0f, std::log2(sx) * (1.0f - m) + std::log2(sy) * m);
        }
    }
}

void CanvasScaler::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("uiScaleMode", uiScaleMode);
    v("referenceResolution", referenceResolution);
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactor", scaleFactor);
}

CanvasGroup::CanvasGroup() {
    SetFrameHooks(0);
    MarkKind(ComponentKind::CanvasGroup);
}

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

void CanvasGroup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("alpha", alpha_);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
    // The visitor writes alpha_ directly, so clamp it again.
    if (v.IsWriting()) SetAlpha(alpha_);
}

}  // namespace engine
