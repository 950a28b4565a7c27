#pragma once
// Standard Base64: the alphabet with '+' and '/', '=' padding, no line breaks.

#include <optional>
#include <string>
#include <string_view>

namespace Lumetta {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Null for text that is not Base64. White space between characters is
    // skipped, as the usual decoders do.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace Lumetta
