#pragma once
// Small text helpers of the services layer: "{n}" placeholders, and the
// hook through which the layer above translates the texts shown to players
// (the services layer sits below localisation).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumetta {

class TextFormat {
public:
    // "{n}" takes parameter n; a placeholder without its parameter stays.
    static std::string Format(std::string_view text, const std::vector<std::string>& params);

    // The text in the player's language; the text itself when no translator
    // is installed or it has no translation.
    static std::string Translate(std::string_view text);
    static void SetTranslator(std::function<std::string(std::string_view)> translator);
};

}  // namespace Lumetta
