#pragma once
// Regions where privacy law asks for consent before data is sent, by the
// device's upper-case two-letter region code (engine::Locale::RegionCode).
// It sits below the consent manager because the remote configuration asks it too.

#include <set>
#include <string>
#include <string_view>

namespace Lumetta::Consent {

class SensitiveResion {
public:
    // The EU and EEA, the UK, Switzerland and their territories (68 codes).
    static const std::set<std::string, std::less<>>& PrivacySensitiveRegions();
    // Where Google's services are not offered: CN.
    static const std::set<std::string, std::less<>>& GoogleSensitiveRegions();

    static bool IsInPrivacySensitiveRegion();
    static bool IsInGoogleSensitiveRegion();
    static bool IsPrivacySensitive(std::string_view regionCode);
    static bool IsGoogleSensitive(std::string_view regionCode);
};

}  // namespace Lumetta::Consent
