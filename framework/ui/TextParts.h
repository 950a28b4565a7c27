#pragma once
// A UI part drawn by a text: show and hide it, set its words, recolour it,
// and give it the font of the interface language.

#include <string>

#include "engine/core/Color.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseTextParts.h"

namespace Tavrin {

class TextParts : public BaseTextParts {
public:
    using BaseTextParts::ChangeTextColor;

    // Takes its text and that text's colour, then the base hook.
    void Awake() override;
    // Applies the language font.
    void Start() override;

    void Show() override;
    void Hide() override;
    void Show(const std::string& text);
    void UpdateText(const std::string& text) override;
    void ResetText() override;
    void ChangeTextColor(const engine::Color& color) override;
    void ChangeTextColor(const engine::Color& target, float duration) override;
    engine::Color CurrentTextColor() const override;

    // Replaces the font when it differs.
    void UpdateFont(engine::Font* font);
    // The language font, then the translation of languageKey when there is one.
    void UpdateFont();

    engine::Text* MyText() const { return text.get(); }

protected:
    void ApplyLanguageFont();

    engine::Ref<engine::Text> text;
};

}  // namespace Tavrin
