/*
 * Picks the interface language and looks up texts in it. The language is decided once, kept in one
 * shared state and read by every lookup; a change by the player stores the choice, refreshes that
 * state and then tells the listeners. Lookups go through LocWith, which finds the row, picks the
 * column and lets Format fill in parameters when there are some.
 */
#include "feedback/LanguageTranslater.h"

#include <optional>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

// An empty `current` means not decided yet; the next CurrentLanguage call fills it.
struct State {
    std::optional<engine::SystemLanguage> current;
    engine::Event<> onChangedLang;
};

// Built on the first call, so code running during static initialization can use it too.
State& S() {
    static State state;
    return state;
}

}  // namespace

const std::map<std::string, LanguageTranslater::LangSet, std::less<>>& LanguageTranslater::langMap() {
    // Each row is in LangSet's order: English, Japanese, Chinese. A swapped column would still
    // compile and show the wrong language. The transparent std::less<> lets find take a
    // string_view without building a string.
    static const std::map<std::string, LangSet, std::less<>> table = {
        {"common.operation", {"1. Tap & Hold", "1. ホールドで進む", "1. 轻按前进"}},
        {"common.operation2", {"2. Release", "2. 離して止まる", "2. 松开停车"}},
        {"title.best", {"Best : ", "Best : ", "最佳 : "}},
        {"title.garage", {"GARAGE", "ガレージ", "车库"}},
        {"skin.get", {"UNLOCK RANDOM", "ゲット!", "随机解锁一辆"}},
        {"skin.newcolor", {"New\nColor!", "New\nColor!", "新配色!"}},
        {"play.nearmiss", {"near miss", "おっと", "擦肩而过"}},
        {"continue.completed", {"% Completed", "% 達成!", "% 完成"}},
        {"continue.revive", {"Revive", "ふっかつ", "复活继续"}},
        {"continue.continue", {"Tap to continue", "結構です", "从头开始"}},
        {"clear.pass", {"Level {0}\nPassed!", "レベル {0}\nクリアー!", "Level {0}\n通关！"}},
        {"clear.newcar", {"Unlock\nNew Car", "新しい車を\nゲット", "解锁新车辆"}},
        {"play.nextlevel", {"Next Level", "続ける", "再来一局"}},
        {"rate.question", {"Like our game?", "気に入りましたか？", "是否喜欢我们的游戏"}},
        {"rate.pleaserate", {"Please rate us.", "よろしければ評価をお願いします！", "请给我们评价"}},
        {"rate.pleasetellus", {"Please tell us what you didn't like:", "気に入らなかった点を教えてください：", "请告诉我们不足之处"}},
        // Texts of the scene, the panels and the stage hints.
        {"title.logo", {"DROPSTRIKE", "DROPSTRIKE", "DROPSTRIKE"}},
        {"title.hint", {"Knock down every pin!", "ピンを全部たおそう！", "击倒所有球瓶！"}},
        {"play.level", {"LEVEL {0}", "レベル {0}", "关卡 {0}"}},
        {"play.bonuslevel", {"BONUS LEVEL", "ボーナスレベル", "奖励关卡"}},
        {"tutorial.swipe", {"Swipe to cut the rope!", "スワイプでロープを切ろう！", "滑动切断绳子！"}},
        {"tutorial.tworopes", {"Cut both ropes in one swipe!", "1回のスワイプで2本とも切ろう！", "一次滑动切断两根绳子！"}},
        {"tutorial.free", {"Cut the rope to free the ball!", "ロープを切ってボールを落とそう！", "切断绳子放下球！"}},
        {"clear.claim", {"Claim x5", "5倍ゲット", "领取5倍"}},
        {"clear.nothanks", {"No thanks", "いらない", "不用了"}},
        {"garage.title", {"GARAGE", "ガレージ", "车库"}},
        {"garage.back", {"Back", "戻る", "返回"}},
        {"garage.unlock", {"Unlock", "アンロック", "解锁"}},
        {"garage.use", {"Use", "使う", "使用"}},
        {"garage.keys", {"3 keys open the treasure room", "カギ3本で宝の部屋へ", "3把钥匙开启宝藏室"}},
        {"garage.boxes", {"Open lucky boxes to win these pins", "ラッキーボックスでピンをゲット", "打开幸运箱赢取这些球瓶"}},
        {"clear.openbox", {"Open the lucky box (video)", "ラッキーボックスを開ける（動画）", "打开幸运箱（视频）"}},
        {"room.chest.title", {"Treasure Room", "宝の部屋", "宝藏室"}},
        {"room.chest.prize", {"Prize", "賞品", "奖品"}},
        {"room.chest.tap", {"Tap a chest to open it!", "宝箱をタップして開けよう！", "点击宝箱打开它！"}},
        {"room.chest.morekeys", {"+3 keys (video)", "カギ+3（動画）", "+3把钥匙（视频）"}},
        {"room.box.title", {"Lucky Box!", "ラッキーボックス", "幸运箱！"}},
        {"room.box.open", {"Open (video)", "開ける（動画）", "打开（视频）"}},
        {"room.nothanks", {"No, thanks", "いらない", "不用了"}},
        {"room.ok", {"OK", "OK", "好的"}},
    };
    return table;
}

// Caches the answer, so a device language or stored value that changes by another way goes
// unnoticed until SetLangByUser stores a change or Reset is called.
engine::SystemLanguage LanguageTranslater::CurrentLanguage() {
    State& s = S();
    if (!s.current) s.current = GetLang();
    return *s.current;
}

engine::Event<>& LanguageTranslater::OnChangedLang() { return S().onChangedLang; }

engine::SystemLanguage LanguageTranslater::GetLang() {
    // The stored number is cast without a range check; a value that is neither Japanese nor
    // Simplified Chinese ends up in LocWith's default case and reads English.
    if (HasUserSetting()) return static_cast<engine::SystemLanguage>(engine::PlayerPrefs::GetInt(LangSettingByUserKey, 0));
    const engine::SystemLanguage device = engine::Application::systemLanguage();
    if (device == engine::SystemLanguage::Japanese || device == engine::SystemLanguage::ChineseSimplified) return device;
    return engine::SystemLanguage::English;
}

void LanguageTranslater::SetLangByUser(engine::SystemLanguage language) {
    // Picking the language already shown stores nothing, so without an earlier choice the device
    // keeps deciding on later runs.
    if (language == CurrentLanguage()) return;
    engine::PlayerPrefs::SetInt(LangSettingByUserKey, static_cast<int>(language));
    // Must follow SetInt, because GetLang reads the stored choice back, and must precede Invoke,
    // so that listeners calling Loc already get the new language.
    S().current = GetLang();
    if (!S().onChangedLang.empty()) S().onChangedLang.Invoke();
}

bool LanguageTranslater::HasUserSetting() { return engine::PlayerPrefs::HasKey(LangSettingByUserKey); }

engine::Event<>::Id LanguageTranslater::AddActiveChangeListener(std::function<void()> action) {
    // An empty function would throw when called, so it is turned away with id 0 and nothing is
    // subscribed.
    if (!action) return 0;
    const engine::Event<>::Id id = S().onChangedLang.Add(action);
    // Lets a caller set its text through the same function now and on later changes. `action` was
    // passed to Add without a move, so it is still callable here.
    action();
    return id;
}

// Without parameters the text skips Format, so a "{0}" in it comes back unfilled.
std::string LanguageTranslater::Loc(std::string_view id) { return LocWith(id, {}); }

std::string LanguageTranslater::LocWith(std::string_view id, const std::vector<std::string>& params) {
    const auto& table = langMap();
    auto it = table.find(id);
    if (it == table.end()) return std::string(id);
    const LangSet& row = it->second;
    // Points into the static table, so no text is copied before the return.
    const std::string* text = &row.English;
    switch (CurrentLanguage()) {
        case engine::SystemLanguage::Japanese: text = &row.Japanese; break;
        case engine::SystemLanguage::ChineseSimplified: text = &row.Chinese; break;
        default: break;
    }
    // Format runs only with parameters; doubled braces are therefore collapsed only on that path.
    if (params.empty()) return *text;
    return Format(*text, params);
}

// Copies the text byte by byte and swaps placeholders on the way. Whatever does not parse as a
// placeholder with a matching parameter is copied literally, so bad input never fails.
std::string LanguageTranslater::Format(std::string_view text, const std::vector<std::string>& params) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Has to come before the placeholder test: "{{0}}" gives "{0}", whereas otherwise its
        // second brace would open a placeholder.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            // An opening brace that is never closed falls through and is copied as a plain
            // character.
            const size_t close = text.find('}', i);
            if (close != std::string_view::npos) {
                // "{n}", "{n,width}" or "{n:format}": the parameter's own text.
                std::string_view inside = text.substr(i + 1, close - i - 1);
                // Width and format are dropped, not applied: "{0,5}" and "{0:N2}" both leave "0".
                // When neither sign occurs, find_first_of returns npos and the whole inside is
                // kept.
                inside = inside.substr(0, inside.find_first_of(",:"));
                size_t index = 0;
                // Empty braces count as no number, so "{}" stays in the text.
                bool digits = !inside.empty();
                for (char d : inside) {
                    if (d < '0' || d > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(d - '0');
                }
                // With one parameter, "{1}" fails here and its characters are copied as they
                // stand.
                if (digits && index < params.size()) {
                    out += params[index];
                    // Jumps to the closing brace, and the loop's increment steps past it. The
                    // inserted text is not scanned again, so braces inside a parameter survive.
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

// The stored preference stays, so the next CurrentLanguage call finds the player's choice again.
void LanguageTranslater::Reset() {
    S().current.reset();
    S().onChangedLang.Clear();
}
