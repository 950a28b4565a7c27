/*
 * Turns an English text into the current language by looking it up in the interface's table and
 * then in a small one kept here. Install gives the lookup to the text formatter as a callback, so
 * the language is read at each translation and not fixed at boot.
 */
#include "feedback/ServiceTexts.h"

#include <map>

#include "feedback/LanguageTranslater.h"
#include "services/app/TextFormat.h"

namespace {

using LangSet = LanguageTranslater::LangSet;

// Built on the first call. The transparent comparator lets a string_view be looked up without
// building a std::string.
const std::map<std::string, LangSet, std::less<>>& Table() {
    static const std::map<std::string, LangSet, std::less<>> table = {
        {"Tap to play!", {"Tap to play!", "タップしてプレイ！", "点击开始游戏！"}},
        {"Come back!", {"Come back!", "戻ってきてね！", "快回来吧！"}},
        {"The pins are still standing.", {"The pins are still standing.", "ピンがまだ立っています。", "球瓶还立着呢。"}},
        {"A new level is waiting for you.", {"A new level is waiting for you.", "新しいレベルが待っています。", "新关卡在等你。"}},
    };
    return table;
}

const std::string& Pick(const LangSet& row) {
    switch (LanguageTranslater::CurrentLanguage()) {
        case engine::SystemLanguage::Japanese: return row.Japanese;
        case engine::SystemLanguage::ChineseSimplified: return row.Chinese;
        // Any language other than these two reads English.
        default: return row.English;
    }
}

}  // namespace

void ServiceTexts::Install() {
    Lumetta::TextFormat::SetTranslator([](std::string_view text) { return ServiceTexts::Translate(text); });
}

// The interface's own table first: the rating dialog's title is one of its texts.
std::string ServiceTexts::Translate(std::string_view english) {
    // Rows are matched by their English text and not by their key, hence the linear scan; the
    // first match wins.
    for (const auto& [key, row] : LanguageTranslater::langMap())
        if (row.English == english) return Pick(row);
    if (const auto it = Table().find(english); it != Table().end()) return Pick(it->second);
    return std::string(english);
}
