/*
 * Works out a region and a language from a POSIX locale string or a language tag. Split does the
 * parsing for both: it cuts the string into language, script and region in a fixed letter case, so
 * that later comparisons can be plain equality. The region may instead come from an override held
 * in a global or from an environment variable, both asked before the locale; the language has no
 * such override.
 */
#include "engine/platform/Locale.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

std::optional<std::string> g_regionOverride;

// A variable that is set but empty counts as unset, so an empty LC_ALL lets LC_MESSAGES be asked
// next.
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters where char is signed: tolower on a negative value other than EOF is
    // undefined, and bytes of non-ASCII text are negative there.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool AllAlpha(std::string_view text) {
    for (char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return !text.empty();
}

// A part that the locale does not give stays empty.
struct Parts {
    std::string language;  // lower case
    std::string script;    // lower case, four letters
    std::string region;    // upper case, two letters
};

// Walks the tags between "_" and "-". The first is the language whatever its form; after it, a
// four-letter tag is the script if no script or region came before, and the first two-letter tag
// is the region. Other tags are skipped. "zh-Hant-TW" gives zh, hant and TW; "ja_JP.UTF-8" gives
// ja, no script and JP.
Parts Split(std::string_view locale) {
    // The codeset and modifier say nothing about language or region.
    locale = locale.substr(0, locale.find_first_of(".@"));
    Parts parts;
    size_t index = 0;
    while (!locale.empty()) {
        const size_t end = locale.find_first_of("_-");
        const std::string_view tag = locale.substr(0, end);
        if (index == 0) {
            parts.language = Lower(tag);
        } else if (parts.script.empty() && parts.region.empty() && tag.size() == 4 && AllAlpha(tag)) {
            parts.script = Lower(tag);
        } else if (parts.region.empty() && tag.size() == 2 && AllAlpha(tag)) {
            parts.region = Upper(tag);
        }
        ++index;
        if (end == std::string_view::npos) break;
        locale.remove_prefix(end + 1);
    }
    // The codeset is already cut off and the case lowered, so "C.UTF-8" and "POSIX" both match and
    // come back with all parts empty.
    if (parts.language == "c" || parts.language == "posix") return {};
    return parts;
}

// Codes must be lower case to match what Split returns. Several may share a language, such as "he"
// and "iw" for Hebrew.
constexpr std::pair<std::string_view, SystemLanguage> kLanguages[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},  {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"zh", SystemLanguage::Chinese},
};

}  // namespace

std::string Locale::Current() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = Env(name)) return value;
    return {};
}

std::string Locale::RegionCode() {
    // Being set is what counts, not the content: an override holding an empty string still ends
    // the search. Passing nullopt to SetRegionCode brings the environment back.
    if (g_regionOverride) return Upper(*g_regionOverride);
    if (const char* region = Env(kRegionEnvironmentVariable)) return Upper(region);
    return RegionOf(Current());
}

void Locale::SetRegionCode(std::optional<std::string> code) { g_regionOverride = std::move(code); }

std::string Locale::RegionOf(std::string_view locale) { return Split(locale).region; }

SystemLanguage Locale::LanguageOf(std::string_view locale) {
    const Parts parts = Split(locale);
    // The script decides before the region, as it names the writing directly. "zh-Hant-CN" is
    // Traditional, "zh_SG" Simplified by its region, and "zh" alone plain Chinese.
    if (parts.language == "zh") {
        if (parts.script == "hans") return SystemLanguage::ChineseSimplified;
        if (parts.script == "hant") return SystemLanguage::ChineseTraditional;
        if (parts.region == "CN" || parts.region == "SG") return SystemLanguage::ChineseSimplified;
        if (parts.region == "TW" || parts.region == "HK" || parts.region == "MO")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    for (const auto& [code, language] : kLanguages)
        if (code == parts.language) return language;
    return SystemLanguage::Unknown;
}

}  // namespace engine
