/*
 * Tells whether a region code is in one of two fixed sets. The calls without an argument pass the
 * device's code to those that take one, which do the lookup.
 */
#include "services/app/SensitiveResion.h"

#include "engine/platform/Locale.h"

namespace Lumetta::Consent {

const std::set<std::string, std::less<>>& SensitiveResion::PrivacySensitiveRegions() {
    // Built once at first use. The transparent std::less<> lets a string_view be looked up without
    // making a string.
    static const std::set<std::string, std::less<>> regions{
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT",
        "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "GF", "GP", "MQ", "ME", "YT", "RE",
        "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW", "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG",
        "KY", "FK", "MS", "PN", "SH", "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG", "NO", "IS", "CH"};
    return regions;
}

const std::set<std::string, std::less<>>& SensitiveResion::GoogleSensitiveRegions() {
    static const std::set<std::string, std::less<>> regions{"CN"};
    return regions;
}

bool SensitiveResion::IsPrivacySensitive(std::string_view regionCode) {
    // The match is exact and case-sensitive: "DE" is found, "de" is not.
    return PrivacySensitiveRegions().contains(regionCode);
}

bool SensitiveResion::IsGoogleSensitive(std::string_view regionCode) {
    return GoogleSensitiveRegions().contains(regionCode);
}

bool SensitiveResion::IsInPrivacySensitiveRegion() { return IsPrivacySensitive(engine::Locale::RegionCode()); }

bool SensitiveResion::IsInGoogleSensitiveRegion() { return IsGoogleSensitive(engine::Locale::RegionCode()); }

}  // namespace Lumetta::Consent
