/*
 * Fills numbered placeholders in a text, and passes texts through one shared translator function
 * that starts out empty and can be replaced at any time. Neither step calls the other, so a caller
 * who wants both combines them.
 */
#include "services/app/TextFormat.h"

namespace Lumetta {
namespace {

std::function<std::string(std::string_view)>& Translator() {
    static std::function<std::string(std::string_view)> translator;
    return translator;
}

}  // namespace

std::string TextFormat::Format(std::string_view text, const std::vector<std::string>& params) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                size_t n = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (text[k] < '0' || text[k] > '9') {
                        digits = false;
                        break;
                    }
                    n = n * 10 + static_cast<size_t>(text[k] - '0');
                }
                // The scan resumes after the closing brace, so braces inside a parameter are not
                // expanded. When the test fails only the '{' is copied and the next character is
                // examined afresh: "{{0}" with parameter "a" gives "{a".
                if (digits && n < params.size()) {
                    out += params[n];
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

std::string TextFormat::Translate(std::string_view text) {
    const auto& t = Translator();
    return t ? t(text) : std::string(text);
}

void TextFormat::SetTranslator(std::function<std::string(std::string_view)> translator) {
    Translator() = std::move(translator);
}

}  // namespace Lumetta
