/*
 * Builds a canvas object with two sibling children, an image and then a text, and returns plain
 * pointers to the parts. The two rectangles keep their default placement until the caller sets
 * them through those pointers.
 */
#include "app/runner/TextPanel.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace app {
namespace {
constexpr int kOverEverything = 32000;
}  // namespace

TextPanel TextPanel::Build(const char* name, const engine::Color& backColor, int fontSize) {
    using engine::GameObject;
    using engine::RectTransform;
    TextPanel p;
    p.root = GameObject::Create(name);
    p.root->AddComponent<RectTransform>();
    p.root->AddComponent<engine::Canvas>()->sortingOrder = kOverEverything;
    GameObject* panel = GameObject::Create("Panel");
    p.backRect = panel->AddComponent<RectTransform>();
    p.backRect->SetParent(p.root->transform(), false);
    p.back = panel->AddComponent<engine::Image>();
    p.back->SetColor(backColor);
    // Neither the image nor the text is a raycast target, so the panel does not catch touches
    // meant for what lies beneath it.
    p.back->SetRaycastTarget(false);
    GameObject* label = GameObject::Create("Text");
    p.textRect = label->AddComponent<RectTransform>();
    p.textRect->SetParent(p.root->transform(), false);
    p.text = label->AddComponent<engine::Text>();
    p.text->fontSize = fontSize;
    p.text->SetColor(engine::Color::white);
    p.text->alignment = engine::TextAnchor::UpperLeft;
    p.text->SetRaycastTarget(false);
    return p;
}

}  // namespace app
