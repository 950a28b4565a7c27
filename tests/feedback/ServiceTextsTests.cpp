/*
 * Checks that the services layer's texts are translated by the game's translater once the hook is
 * installed. The English text itself serves as the key.
 */
#include "feedback/ServiceTexts.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "feedback/LanguageTranslater.h"
#include "services/app/TextFormat.h"

namespace {

TEST(ServiceTextsTest, TheServicesTextsSpeakEveryLanguageOfTheInterface) {
    struct Row {
        engine::SystemLanguage language;
        const char* title;
        const char* body;
    };
    const Row rows[] = {
        {engine::SystemLanguage::English, "Like our game?", "Tap to play!"},
        {engine::SystemLanguage::Japanese, "気に入りましたか？", "タップしてプレイ！"},
        {engine::SystemLanguage::ChineseSimplified, "是否喜欢我们的游戏", "点击开始游戏！"},
    };
    // Installed once, before the languages change, so each translation must look up the current
    // language when it is called.
    ServiceTexts::Install();
    for (const Row& row : rows) {
        engine::Application::SetSystemLanguage(row.language);
        LanguageTranslater::Reset();
        // Through the services layer's hook, as the rating dialog and the notifications use it.
        EXPECT_EQ(Lumetta::TextFormat::Translate("Like our game?"), row.title);
        EXPECT_EQ(Lumetta::TextFormat::Translate("Tap to play!"), row.body);
        // A text without a translation passes through unchanged.
        EXPECT_EQ(Lumetta::TextFormat::Translate("Rope Drop"), "Rope Drop");
    }
    // No fixture restores this process-wide state, so the test does.
    engine::Application::SetSystemLanguage(std::nullopt);
    LanguageTranslater::Reset();
}

}  // namespace
