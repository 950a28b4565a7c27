/*
 * Drives the engine text that Awake looks up on the same object, and leaves the calls without
 * effect while there is none. Awake fills in the words from languageKey, Start sets the font, and
 * UpdateFont() repeats both for the current language. Show and Hide switch the text component, not
 * the object.
 */
#include "framework/ui/TextParts.h"

#include "engine/core/Color.h"
#include "feedback/LanguageTranslater.h"
#include "framework/environment/EnvironmentManager.h"

namespace Tavrin {

using engine::Color;

void TextParts::Awake() {
    text.Reset(GetComponent<engine::Text>());
    if (text) initColor = text->color();
    // A text with a key shows its translation from the start; code that
    // writes the text later still has the last word.
    if (text && !languageKey.empty()) text->SetText(LanguageTranslater::Loc(languageKey));
    BaseTextParts::Awake();
}

void TextParts::Start() { ApplyLanguageFont(); }

void TextParts::Show() {
    if (text) text->SetEnabled(true);
}

void TextParts::Hide() {
    // Looks the component up itself, so that Hide also works before Awake has set text.
    if (!text) text.Reset(GetComponent<engine::Text>());
    if (text) text->SetEnabled(false);
}

void TextParts::Show(const std::string& words) {
    UpdateText(words);
    Show();
}

void TextParts::UpdateText(const std::string& words) {
    if (text) text->SetText(words);
}

void TextParts::ResetText() { UpdateText(std::string()); }

void TextParts::ChangeTextColor(const Color& color) {
    if (text) text->SetColor(color);
}

void TextParts::ChangeTextColor(const Color& target, float duration) {
    // The fade starts from the colour shown now, or from initColor without a text.
    BaseTextParts::ChangeTextColor(CurrentTextColor(), target, duration);
}

Color TextParts::CurrentTextColor() const { return text ? text->color() : initColor; }

void TextParts::UpdateFont(engine::Font* font) {
    if (text && font && text->font() != font) text->SetFont(font);
}

void TextParts::ApplyLanguageFont() {
    EnvironmentManager* manager = EnvironmentManager::Instance();
    const Environment* env = manager ? manager->MyEnvironment() : nullptr;
    if (env && env->HasFont()) UpdateFont(env->GetFont(LanguageTranslater::CurrentLanguage()));
}

void TextParts::UpdateFont() {
    ApplyLanguageFont();
    // Overwrites words set since by UpdateText with the translation.
    if (!languageKey.empty()) UpdateText(LanguageTranslater::Loc(languageKey));
}

}  // namespace Tavrin
