/*
 * Builds the scene the UI tests share: a canvas object with its scaler, and a separate object with
 * the event system that routes pointer input. SetUp makes these on top of the base fixture, and a
 * derived fixture that overrides it has to call it first. Rect and ImageAt then add children under
 * root() or under each other.
 */
#pragma once
// A screen-space canvas with an event system, built in code.

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "../render/RenderTestSupport.h"

namespace presentation_test {

class UITest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        canvas = canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // A child rectangle by anchors, pivot, position and size.
    engine::RectTransform* Rect(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size,
                                engine::Vector2 pivot = {0.5f, 0.5f}) {
        auto* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // The false drops the old world place, as the calls below set the new one. Anchors and
        // pivot come first because size and position are measured against them.
        rt->SetParent(parent, false);
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    engine::Image* ImageAt(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size) {
        // The image is added last, to a rectangle already in place.
        return Rect(name, parent, anchorMin, anchorMax, position, size)->gameObject()->AddComponent<engine::Image>();
    }
    engine::Transform* root() const { return canvasObject->transform(); }
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
};

}  // namespace presentation_test
