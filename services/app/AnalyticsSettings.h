#pragma once
// The analytics back ends' identifiers: public client ids of this app, kept
// as a settings asset ("Settings/AnalyticsSettings") rather than in code.

#include <string>
#include <vector>

#include "services/app/SettingsObject.h"

namespace Lumetta::Analytics {

class AnalyticsSettings final : public SettingsObject<AnalyticsSettings> {
public:
    // 32 upper-case letters and digits.
    std::string tenjinApiKey;
    // Exactly one is valid.
    std::vector<std::string> facebookAppIds;
    // The services layer's sample app, refused outside the sample itself.
    std::string demoFacebookAppId;
    std::string demoAppIdentifier;

    void Fields(engine::FieldVisitor& v) override {
        v("tenjinApiKey", tenjinApiKey);
        v("facebookAppIds", facebookAppIds);
        v("demoFacebookAppId", demoFacebookAppId);
        v("demoAppIdentifier", demoAppIdentifier);
    }
};

}  // namespace Lumetta::Analytics
