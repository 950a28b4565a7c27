#pragma once
// Keys and tokens as log lines may show them: the first four characters and
// the length, never the whole value.

#include <string>
#include <string_view>

namespace Lumetta {

class SecretText {
public:
    // "abcd…(40 chars)"; texts of eight characters or fewer show only the length.
    static std::string Masked(std::string_view secret);
};

}  // namespace Lumetta
