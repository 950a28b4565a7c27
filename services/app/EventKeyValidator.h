#pragma once
// Corrects event and parameter names to what every back end accepts: letters,
// digits and "_", no prefix a back end reserves, at most 40 characters.
// Names are corrected, never refused; the corrections are reported.

#include <string>
#include <string_view>
#include <vector>

namespace Lumetta::Analytics {

class EventKeyValidator {
public:
    static constexpr size_t MaxLength = 40;
    static constexpr const char* EmptyName = "Invalid";

    struct Validation {
        std::vector<std::string> errors;
        std::string validName;
        bool HasError() const { return !errors.empty(); }
        // The errors, one per line.
        std::string ToString() const;
    };

    static const EventKeyValidator& Instance();

    // "firebase_", "google_", "ga_" and the engine analytics service's own.
    const std::vector<std::string>& ProhibitedPrefixes() const { return prohibitedPrefixes_; }

    Validation Validate(std::string_view name) const;

private:
    EventKeyValidator();
    std::vector<std::string> prohibitedPrefixes_;
};

}  // namespace Lumetta::Analytics
