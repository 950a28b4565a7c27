/*
 * Measures each UI text under a root against its own rectangle and appends a message to the error
 * list for a language variant that loses lines or runs past the box. Control goes from the root,
 * or from the loaded roots when none is given, through the canvas layout and then to the per-text
 * check. That order matters, because the check reads rectangles the layout has to settle first.
 * Nothing is returned: the caller learns the outcome from what was added to the list.
 */
#include "app/runner/TextFitCheck.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/render/TextGenerator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "feedback/LanguageTranslater.h"
#include "framework/ui/BaseTextParts.h"

namespace app {
namespace {

// Layout rounding stays below a pixel.
constexpr float kSlack = 1.0f;

// Walks up the parents and puts each name in front, leaving out stop itself. A Title in a Panel in
// the root Shop gives "Shop/Panel/Title".
std::string PathOf(const engine::Transform* t, const engine::Transform* stop) {
    std::string path;
    for (; t && t != stop; t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

std::string Size(float w, float h) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f x %.0f", static_cast<double>(w), static_cast<double>(h));
    return buf;
}

struct Variant {
    const char* language;
    std::string text;
};

// Falls back to the text as it stands when there is no key component, the key is empty or the
// table has no such row, so an unknown key is not reported here.
std::vector<Variant> Variants(engine::Text* text) {
    const auto* parts = text->gameObject()->GetComponent<Tavrin::BaseTextParts>();
    if (!parts || parts->languageKey.empty()) return {{"as written", text->text()}};
    const auto& table = LanguageTranslater::langMap();
    const auto row = table.find(parts->languageKey);
    if (row == table.end()) return {{"as written", text->text()}};
    return {{"English", row->second.English}, {"Japanese", row->second.Japanese}, {"Chinese", row->second.Chinese}};
}

void CheckText(const std::string& file, engine::Text* text, const engine::Transform* top,
               std::vector<std::string>& errors) {
    const engine::RectTransform* rt = text->rectTransform();
    if (!rt) return;
    const engine::Rect box = rt->rect();
    engine::TextGenerationSettings s;
    s.font = text->font();
    s.fontSize = static_cast<float>(text->fontSize);
    s.lineSpacing = text->lineSpacing;
    s.alignment = text->alignment;
    s.horizontalOverflow = text->horizontalOverflow;
    s.verticalOverflow = text->verticalOverflow;
    s.bestFit = text->resizeTextForBestFit;
    s.minSize = static_cast<float>(text->resizeTextMinSize);
    s.maxSize = static_cast<float>(text->resizeTextMaxSize);
    // Absolute values keep the extents from going negative when the rectangle has a negative width
    // or height.
    s.extents = {std::fabs(box.width), std::fabs(box.height)};
    for (const Variant& v : Variants(text)) {
        // An empty translation has nothing to fit, so it is not an error.
        if (v.text.empty()) continue;
        engine::TextLayout layout;
        engine::TextGenerator::Layout(v.text, s, layout);
        // Lines dropped by the layout count even if the rest fits: 3 lines kept out of 4 is a cut
        // text. The size tests allow the slack, so in a 300 wide box 300.8 passes and 301.2 does
        // not.
        const bool cut = static_cast<int>(layout.lines.size()) < layout.totalLines;
        const bool wide = layout.preferredWidth > s.extents.x + kSlack;
        const bool tall = layout.preferredHeight > s.extents.y + kSlack;
        if (!cut && !wide && !tall) continue;
        // Line breaks become spaces in a copy, which keeps the message on one line.
        std::string shown(v.text);
        for (char& c : shown)
            if (c == '\n') c = ' ';
        char size[32];
        std::snprintf(size, sizeof size, "%.0f", static_cast<double>(layout.fontSize));
        errors.push_back(file + ": " + PathOf(text->transform(), top) + ": text \"" + shown + "\" (" + v.language +
                         ") needs " + Size(layout.preferredWidth, layout.preferredHeight) + " at font size " + size +
                         " but its box is " + Size(s.extents.x, s.extents.y));
    }
}

void LayOutCanvases(engine::GameObject* root) {
    for (engine::Canvas* c : root->GetComponentsInChildren<engine::Canvas>(true))
        if (c->isRootCanvas()) c->UpdateLayout();
}

void CheckRoot(const std::string& file, engine::GameObject* root, std::vector<std::string>& errors) {
    // Stopping at the root's parent keeps the root's own name in the paths, and keeps out the
    // canvas that CheckTextFit may have put above it.
    const engine::Transform* top = root->transform()->parent();
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true)) CheckText(file, text, top, errors);
}

}  // namespace

void CheckTextFit(const std::string& file, engine::GameObject* root, std::vector<std::string>& errors) {
    if (!root) {
        engine::SceneManager::ForEachLoadedRoot([&](engine::GameObject* r) {
            LayOutCanvases(r);
            CheckRoot(file, r, errors);
            return true;
        });
        return;
    }
    // Leaves before the extra canvas is created when there is no text to measure.
    if (root->GetComponentsInChildren<engine::Text>(true).empty()) return;
    // A screen template without a canvas of its own is laid out as the game
    // lays it out: under the full-screen canvas.
    if (dynamic_cast<engine::RectTransform*>(root->transform()) && !root->GetComponentInParent<engine::Canvas>(true) &&
        !root->GetComponent<engine::Canvas>()) {
        engine::GameObject* canvas = engine::GameObject::Create("TextFitCanvas");
        canvas->AddComponent<engine::RectTransform>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->matchWidthOrHeight = 1.0f;
        // This canvas needs its own layout call, since LayOutCanvases(root) looks only from the
        // root downwards and never reaches it.
        canvas->AddComponent<engine::Canvas>()->UpdateLayout();
        root->transform()->SetParent(canvas->transform(), false);
    }
    LayOutCanvases(root);
    CheckRoot(file, root, errors);
}

}  // namespace app
