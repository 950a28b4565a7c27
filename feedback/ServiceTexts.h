#pragma once
// Translations of the texts the services layer shows to players (the rating
// dialog's title, re-engagement notifications, cross-promotion titles), by
// their English text, in the languages the interface speaks. The program
// installs it as the services layer's translator at boot.

#include <string>
#include <string_view>

class ServiceTexts {
public:
    // The text in the current language; the English text when none is known.
    static std::string Translate(std::string_view english);
    // Hands Translate to the services layer, which cannot see this one.
    static void Install();
};
