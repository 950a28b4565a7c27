/*
 * Masks a secret for logs, counting bytes; up to eight, four shown would be half or more.
 */
#include "services/app/SecretText.h"

namespace Lumetta {

std::string SecretText::Masked(std::string_view secret) {
    const std::string length = "(" + std::to_string(secret.size()) + " chars)";
    if (secret.size() <= 8) return "…" + length;
    return std::string(secret.substr(0, 4)) + "…" + length;
}

}  // namespace Lumetta
