#pragma once
// The interface's fixed table of translated texts: sixteen keys, each in
// English, Japanese and Simplified Chinese. One language shows per run: the
// player's stored choice, else the device's language when it is Japanese or
// Simplified Chinese, else English. Unknown keys translate to themselves.
//
//   LanguageTranslater::Loc("clear.pass", 12)   // "Level 12\nPassed!" in English
//
// The choice is a plain integer entry "LangSettingByUser" of the preference
// store, in the device-language numbering. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/SystemLanguage.h"
#include "services/app/NumberText.h"

class LanguageTranslater {
public:
    struct LangSet {
        std::string English;
        std::string Japanese;
        std::string Chinese;
    };

    static constexpr const char* LangSettingByUserKey = "LangSettingByUser";

    // Decided at the first use, and again after the player's change.
    static engine::SystemLanguage CurrentLanguage();
    // Raised after the player changes the language.
    static engine::Event<>& OnChangedLang();

    // The stored choice when there is one (0 when it is unreadable), else
    // the device's language when it is Japanese or Simplified Chinese, else English.
    static engine::SystemLanguage GetLang();
    // Nothing for the language in use; else stores it (without flushing),
    // takes it and raises OnChangedLang.
    static void SetLangByUser(engine::SystemLanguage language);
    static bool HasUserSetting();
    // Subscribes `action` and runs it once at once.
    static engine::Event<>::Id AddActiveChangeListener(std::function<void()> action);

    // The text of `id` in the current language: Japanese (22) and Simplified
    // Chinese (40) have their own, every other language reads English; an
    // unknown id is returned as it is.
    static std::string Loc(std::string_view id);
    // The same with "{0}", "{1}", ... replaced by the parameters (numbers in
    // the invariant culture); an unknown id is still returned as it is.
    template <class... Params>
    static std::string Loc(std::string_view id, const Params&... params) {
        static_assert(sizeof...(Params) > 0);
        return LocWith(id, {ToText(params)...});
    }
    static std::string LocWith(std::string_view id, const std::vector<std::string>& params);

    static const std::map<std::string, LangSet, std::less<>>& langMap();

    // Composite formatting: "{n}" takes parameter n, "{{" and "}}" are braces;
    // a placeholder without its parameter stays as it is.
    static std::string Format(std::string_view text, const std::vector<std::string>& params);

    // Forgets the language decided so far and every listener (tests).
    static void Reset();

private:
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) return value ? "True" : "False";
        else if constexpr (std::is_integral_v<T>) return std::to_string(value);
        else if constexpr (std::is_same_v<T, float>) return Lumetta::NumberText::FormatFloat(value);
        else if constexpr (std::is_floating_point_v<T>) return Lumetta::NumberText::FormatDouble(value);
        else return std::string(std::string_view(value));
    }
};
