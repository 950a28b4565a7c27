/*
 * Checks how a locale name is split into a language and a region, and which source decides when
 * several are set. The first test feeds names straight to the parsing functions and needs no
 * environment. The fixture tests change environment variables and read the result through Locale
 * and Application, which look them up again on each call, so a change shows at once. Explicit
 * overrides come before the environment, and passing nullopt removes them.
 */
#include "engine/platform/Locale.h"

#include "PlatformTestSupport.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

namespace {
using engine::Application;
using engine::Locale;
using engine::SystemLanguage;
using platform_test::ScopedEnv;

TEST(LocaleTest, LanguageAndRegionOfALocaleName) {
    struct Case {
        const char* locale;
        SystemLanguage language;
        const char* region;
    };
    // Chinese is the case where more than the language code counts. A script part decides first,
    // so zh-Hans-HK is simplified although zh_HK alone is traditional; without a script the region
    // decides, and a bare zh stays the general value. Encodings after a dot and modifiers after @
    // are ignored. Regions come back in upper case, a numeric one such as 419 gives an empty
    // string, and a region is still found when the language is unknown.
    const Case cases[] = {
        {"ja_JP.UTF-8", SystemLanguage::Japanese, "JP"},
        {"ja", SystemLanguage::Japanese, ""},
        {"en_US.UTF-8", SystemLanguage::English, "US"},
        {"en_GB@euro", SystemLanguage::English, "GB"},
        {"en-gb", SystemLanguage::English, "GB"},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "CN"},
        {"zh_SG", SystemLanguage::ChineseSimplified, "SG"},
        {"zh-Hans", SystemLanguage::ChineseSimplified, ""},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified, "HK"},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional, "TW"},
        {"zh_HK", SystemLanguage::ChineseTraditional, "HK"},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional, "TW"},
        {"zh", SystemLanguage::Chinese, ""},
        {"zh.UTF-8", SystemLanguage::Chinese, ""},
        {"fr_FR.UTF-8", SystemLanguage::French, "FR"},
        {"pt_BR", SystemLanguage::Portuguese, "BR"},
        {"es_419", SystemLanguage::Spanish, ""},
        {"C", SystemLanguage::Unknown, ""},
        {"C.UTF-8", SystemLanguage::Unknown, ""},
        {"POSIX", SystemLanguage::Unknown, ""},
        {"", SystemLanguage::Unknown, ""},
        {"xx_YY", SystemLanguage::Unknown, "YY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Locale::LanguageOf(c.locale), c.language);
        EXPECT_EQ(Locale::RegionOf(c.locale), c.region);
    }
}

class LocaleEnvTest : public ::testing::Test {
protected:
    // The region and language overrides are static state and would otherwise carry over into later
    // tests.
    void TearDown() override {
        Locale::SetRegionCode(std::nullopt);
        Application::Reset();
    }
    // Starts each test with the four variables unset, so the language settings of the host machine
    // cannot affect the results.
    ScopedEnv all{"LC_ALL", std::nullopt};
    ScopedEnv messages{"LC_MESSAGES", std::nullopt};
    ScopedEnv lang{"LANG", std::nullopt};
    ScopedEnv region{"DROPSTRIKE_REGION", std::nullopt};
};

TEST_F(LocaleEnvTest, TheFirstNonEmptyVariableDecides) {
    EXPECT_EQ(Locale::Current(), "");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Unknown);
    EXPECT_EQ(Locale::RegionCode(), "");

    ::setenv("LANG", "zh_TW.UTF-8", 1);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseTraditional);
    // With no region override, the region comes from the same locale name as the language.
    EXPECT_EQ(Locale::RegionCode(), "TW");

    ::setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
    EXPECT_EQ(Locale::RegionCode(), "JP");

    ::setenv("LC_ALL", "", 1);  // empty counts as unset
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);

    ::setenv("LC_ALL", "C", 1);  // "C" set in LC_ALL hides the rest
    // Unlike an empty value, "C" is a real choice: it ends the search, and it has neither a
    // language nor a region, so the Japanese setting below it is not used.
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Unknown);
    EXPECT_EQ(Locale::RegionCode(), "");
}

TEST_F(LocaleEnvTest, OverridesComeBeforeTheLocale) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    ::setenv("DROPSTRIKE_REGION", "de", 1);
    // The variable replaces the US of the locale, and its lower-case value is returned in upper
    // case.
    EXPECT_EQ(Locale::RegionCode(), "DE");
    Locale::SetRegionCode("fr");
    EXPECT_EQ(Locale::RegionCode(), "FR");
    // Removing the override goes back to the next source, the variable, and not straight to the
    // locale.
    Locale::SetRegionCode(std::nullopt);
    EXPECT_EQ(Locale::RegionCode(), "DE");

    Application::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseSimplified);
    Application::SetSystemLanguage(std::nullopt);
    // With the override gone the language is worked out from LANG again. DROPSTRIKE_REGION is
    // still "de", which shows that it has no effect on the language.
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
}

TEST(SystemLanguageTest, ValuesMatchTheStoredNumbering) {
    // Pins the numbers, since inserting or reordering an enum entry would change what a stored
    // value means.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Japanese), 22);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
}

}  // namespace
