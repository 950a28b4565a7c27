/*
 * Checks how the translater picks a language, looks up texts and fills in parameters. The language
 * comes from the player's stored choice if there is one, otherwise from the device, and texts are
 * then found by key in one table. That state is static and shared by the whole process, so the
 * fixture resets it around each test. Tests that change the device language do so through
 * OnDevice, which also resets the translater.
 */
#include "feedback/LanguageTranslater.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/app/ServicesTestSupport.h"

namespace {

using engine::SystemLanguage;

class LocalisationTest : public servicestest::ServicesTest {
protected:
    // The base fixture goes first here and last in TearDown, so the translater is reset while the
    // services environment is in place.
    void SetUp() override {
        ServicesTest::SetUp();
        LanguageTranslater::Reset();
    }
    void TearDown() override {
        LanguageTranslater::Reset();
        // An empty optional lifts the forced device language, so later tests do not inherit it.
        engine::Application::SetSystemLanguage(std::nullopt);
        ServicesTest::TearDown();
    }
    // Resetting after the change makes the next lookup start from the new device language. A
    // stored player choice survives this reset, which the tests on stored choices depend on.
    static void OnDevice(SystemLanguage language) {
        engine::Application::SetSystemLanguage(language);
        LanguageTranslater::Reset();
    }
};

TEST_F(LocalisationTest, TheDeviceLanguageChoosesJapaneseOrSimplifiedChineseElseEnglish) {
    // Only Simplified Chinese gets the Chinese texts. Traditional and plain Chinese fall to
    // English like any language without its own texts.
    const std::pair<SystemLanguage, SystemLanguage> cases[] = {
        {SystemLanguage::English, SystemLanguage::English},
        {SystemLanguage::Japanese, SystemLanguage::Japanese},
        {SystemLanguage::ChineseSimplified, SystemLanguage::ChineseSimplified},
        {SystemLanguage::ChineseTraditional, SystemLanguage::English},
        {SystemLanguage::Chinese, SystemLanguage::English},
        {SystemLanguage::French, SystemLanguage::English},
        {SystemLanguage::Korean, SystemLanguage::English},
        {SystemLanguage::Unknown, SystemLanguage::English},
    };
    for (const auto& [device, chosen] : cases) {
        OnDevice(device);
        EXPECT_EQ(LanguageTranslater::CurrentLanguage(), chosen) << static_cast<int>(device);
        // GetLang returns its own type, so the two are compared as numbers and must keep the same
        // values.
        EXPECT_EQ(static_cast<int>(LanguageTranslater::GetLang()), static_cast<int>(chosen));
    }
}

TEST_F(LocalisationTest, TextsInEachLanguage) {
    struct Case {
        const char* key;
        const char* english;
        const char* japanese;
        const char* chinese;
    };
    // Some entries repeat the English text on purpose, such as the Japanese "Best : ", so equal
    // texts do not mean a missing translation.
    const Case cases[] = {
        {"title.garage", "GARAGE", "ガレージ", "车库"},
        {"skin.get", "UNLOCK RANDOM", "ゲット!", "随机解锁一辆"},
        {"skin.newcolor", "New\nColor!", "New\nColor!", "新配色!"},
        {"title.best", "Best : ", "Best : ", "最佳 : "},
        {"clear.newcar", "Unlock\nNew Car", "新しい車を\nゲット", "解锁新车辆"},
        {"play.nextlevel", "Next Level", "続ける", "再来一局"},
        {"continue.completed", "% Completed", "% 達成!", "% 完成"},
        {"rate.pleasetellus", "Please tell us what you didn't like:", "気に入らなかった点を教えてください：",
         "请告诉我们不足之处"},
    };
    for (const Case& c : cases) {
        OnDevice(SystemLanguage::English);
        EXPECT_EQ(LanguageTranslater::Loc(c.key), c.english) << c.key;
        OnDevice(SystemLanguage::Japanese);
        EXPECT_EQ(LanguageTranslater::Loc(c.key), c.japanese) << c.key;
        OnDevice(SystemLanguage::ChineseSimplified);
        EXPECT_EQ(LanguageTranslater::Loc(c.key), c.chinese) << c.key;
        // Coming straight after Simplified Chinese, this also shows that no Chinese text lingers
        // once the language falls back to English.
        OnDevice(SystemLanguage::ChineseTraditional);
        EXPECT_EQ(LanguageTranslater::Loc(c.key), c.english) << c.key;
    }
}

TEST_F(LocalisationTest, TheSixteenBaseKeysStayAndEveryKeyHasThreeLanguages) {
    const auto& table = LanguageTranslater::langMap();
    // The scene's and the stage hints' own keys come on top of the base sixteen.
    EXPECT_GE(table.size(), 16u);
    // An empty text in one language would show as a blank label, so each entry needs all three.
    for (const auto& [key, set] : table)
        EXPECT_FALSE(set.English.empty() || set.Japanese.empty() || set.Chinese.empty()) << key;
    for (const char* key : {"common.operation", "common.operation2", "title.best", "title.garage", "skin.get",
                            "skin.newcolor", "play.nearmiss", "continue.completed", "continue.revive",
                            "continue.continue", "clear.pass", "clear.newcar", "play.nextlevel", "rate.question",
                            "rate.pleaserate", "rate.pleasetellus"}) {
        auto it = table.find(key);
        // ASSERT ends the test here, because the next line would otherwise dereference end().
        ASSERT_NE(it, table.end()) << key;
        EXPECT_FALSE(it->second.English.empty() || it->second.Japanese.empty() || it->second.Chinese.empty()) << key;
    }
}

TEST_F(LocalisationTest, ParametersFillThePlaceholders) {
    OnDevice(SystemLanguage::English);
    EXPECT_EQ(LanguageTranslater::Loc("clear.pass", 12), "Level 12\nPassed!");
    // Without parameters the text comes back raw, with its placeholder still visible.
    EXPECT_EQ(LanguageTranslater::Loc("clear.pass"), "Level {0}\nPassed!");
    OnDevice(SystemLanguage::Japanese);
    EXPECT_EQ(LanguageTranslater::Loc("clear.pass", 12), "レベル 12\nクリアー!");
    OnDevice(SystemLanguage::ChineseSimplified);
    // Strings are accepted as well as numbers, and both end up as text in the placeholder.
    EXPECT_EQ(LanguageTranslater::Loc("clear.pass", "7"), "Level 7\n通关！");
    // A text without placeholders ignores the parameters.
    EXPECT_EQ(LanguageTranslater::Loc("title.garage", 3), "车库");
}

TEST_F(LocalisationTest, AnUnknownKeyIsItsOwnText) {
    EXPECT_EQ(LanguageTranslater::Loc("no.such.key"), "no.such.key");
    // Since an unknown key returns as it stands, its {0} is not filled even though a parameter is
    // given.
    EXPECT_EQ(LanguageTranslater::Loc("no.such.key {0}", 5), "no.such.key {0}");
    EXPECT_EQ(LanguageTranslater::Loc(""), "");
}

TEST_F(LocalisationTest, Formatting) {
    const std::vector<std::string> params = {"a", "b"};
    struct Case {
        const char* text;
        const char* expected;
    };
    // Doubled braces give literal ones. An index past the parameters, a name or a lone brace stays
    // as written, so a bad text shows up instead of failing. Format and width parts are accepted
    // but have no effect: {1,5} gives "b" without padding.
    const Case cases[] = {{"{0}{1}{0}", "aba"},   {"{{0}}", "{0}"},      {"{2}", "{2}"},  {"{x}", "{x}"},
                          {"{0:N0}", "a"},        {"{1,5}", "b"},        {"{", "{"},      {"50% {0}", "50% a"},
                          {"Level {0}\n", "Level a\n"}};
    for (const Case& c : cases) EXPECT_EQ(LanguageTranslater::Format(c.text, params), c.expected) << c.text;
    // A float is written without trailing zeros, as 1.5 and not 1.500000.
    EXPECT_EQ(LanguageTranslater::Loc("clear.pass", 1.5f), "Level 1.5\nPassed!");
}

TEST_F(LocalisationTest, ThePlayersChoiceIsAPlainEntryAndRaisesTheEventOnlyWhenItChanges) {
    OnDevice(SystemLanguage::English);
    int raised = 0;
    LanguageTranslater::OnChangedLang().Add([&] { ++raised; });
    // Choosing the language already in use raises nothing and stores nothing, so the device still
    // decides afterwards.
    LanguageTranslater::SetLangByUser(SystemLanguage::English);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(LanguageTranslater::HasUserSetting());

    LanguageTranslater::SetLangByUser(SystemLanguage::Japanese);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(LanguageTranslater::CurrentLanguage(), SystemLanguage::Japanese);
    EXPECT_TRUE(LanguageTranslater::HasUserSetting());
    // Japanese is stored as the number 22. Renumbering it would make choices already saved read as
    // another language.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LanguageTranslater::LangSettingByUserKey, 0), 22);
    EXPECT_TRUE(engine::PlayerPrefs::Store().HasUnsavedChanges());  // not flushed
    EXPECT_EQ(LanguageTranslater::Loc("title.garage"), "ガレージ");

    // The choice outlives the run and beats the device.
    engine::PlayerPrefs::Save();
    Relaunch();
    // The device now says Chinese, so Japanese can only come from the stored entry.
    OnDevice(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(LanguageTranslater::CurrentLanguage(), SystemLanguage::Japanese);
}

TEST_F(LocalisationTest, AnUnreadableChoiceReadsAsZeroAndShowsEnglish) {
    // The entry holds a string where a number is expected, and reading it as an integer gives 0.
    // It still counts as a choice, so the Japanese device is not consulted, and number 0, which
    // has no texts of its own, shows English.
    engine::PlayerPrefs::SetString(LanguageTranslater::LangSettingByUserKey, "ja");
    OnDevice(SystemLanguage::Japanese);
    EXPECT_EQ(static_cast<int>(LanguageTranslater::CurrentLanguage()), 0);
    EXPECT_EQ(LanguageTranslater::Loc("title.garage"), "GARAGE");
}

TEST_F(LocalisationTest, AnActiveListenerRunsAtOnceAndOnEveryChange) {
    OnDevice(SystemLanguage::English);
    std::vector<std::string> seen;
    LanguageTranslater::AddActiveChangeListener([&] { seen.push_back(LanguageTranslater::Loc("play.nextlevel")); });
    LanguageTranslater::SetLangByUser(SystemLanguage::ChineseSimplified);
    LanguageTranslater::SetLangByUser(SystemLanguage::ChineseSimplified);
    // The first entry comes from registering and the second from the switch to Chinese. Choosing
    // Chinese again adds none.
    EXPECT_EQ(seen, (std::vector<std::string>{"Next Level", "再来一局"}));
}

}  // namespace
