#pragma once
// The device's locale as the POSIX environment gives it: the first non-empty of
// LC_ALL, LC_MESSAGES and LANG, in the form "ll_RR.codeset@modifier" (or a
// language tag such as "zh-Hant-TW").

#include "engine/platform/SystemLanguage.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Locale {
public:
    static std::string Current();

    // Upper-case two-letter region ("JP" for "ja_JP.UTF-8"); empty for "C",
    // "POSIX", no locale, or a locale without a region. The setter, then the
    // DROPSTRIKE_REGION environment variable, take precedence over the locale.
    static std::string RegionCode();
    static void SetRegionCode(std::optional<std::string> code);

    static SystemLanguage LanguageOf(std::string_view locale);
    static std::string RegionOf(std::string_view locale);

    static constexpr const char* kRegionEnvironmentVariable = "DROPSTRIKE_REGION";
};

}  // namespace engine
