/*
 * Cleans a name in a fixed order: characters, reserved prefix, length, emptiness. Each step works
 * on the result of the one before and adds its own error text, so a name can collect several
 * errors and still come out usable.
 */
#include "services/app/EventKeyValidator.h"

#include <cctype>

#include "services/app/EngineAnalyticsService.h"

namespace Lumetta::Analytics {
namespace {

bool IsValidChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsReplacedChar(char c) { return c == '.' || c == '-' || c == '+' || c == ' '; }

// Bytes of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    // Catches 0xF8 and above as well, which start no valid sequence and count as single bytes.
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string EventKeyValidator::Validation::ToString() const {
    std::string text;
    for (size_t i = 0; i < errors.size(); ++i) {
        if (i) text += '\n';
        text += errors[i];
    }
    return text;
}

const EventKeyValidator& EventKeyValidator::Instance() {
    static const EventKeyValidator validator;
    return validator;
}

EventKeyValidator::EventKeyValidator() {
    std::string engineName = EngineAnalyticsService::Name;
    for (char& c : engineName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    prohibitedPrefixes_ = {"firebase_", "google_", "ga_", engineName + "_"};
}

EventKeyValidator::Validation EventKeyValidator::Validate(std::string_view name) const {
    Validation result;
    std::string& valid = result.validName;
    valid.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const char c = name[i];
        if (IsValidChar(c)) {
            valid += c;
            ++i;
            continue;
        }
        // Takes a multi-byte character as a whole, so it gives one error rather than one per byte.
        // The bound keeps a sequence cut off at the end inside the name.
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(c)), name.size() - i);
        result.errors.push_back("Wrong char:" + std::string(name.substr(i, length)));
        if (IsReplacedChar(c)) valid += '_';
        i += length;
    }
    // Runs after the replacement because that can create a prefix: "ga.x" becomes "ga_x", then
    // "Xga_x".
    for (const std::string& prefix : prohibitedPrefixes_) {
        if (valid.starts_with(prefix)) {
            valid.insert(valid.begin(), 'X');
            result.errors.push_back("Invalid prefix:" + prefix);
            // One X is enough, since every reserved prefix starts with a lower-case letter.
            break;
        }
    }
    // Comes after the insertion, which can lengthen a 40-character name to 41. Only ASCII is left
    // by now, so the cut cannot split a character.
    if (valid.size() > MaxLength) {
        valid.resize(MaxLength);
        result.errors.push_back("Name is too long");
    }
    if (valid.empty()) {
        valid = EmptyName;
        result.errors.push_back("Name is empty");
    }
    return result;
}

}  // namespace Lumetta::Analytics
