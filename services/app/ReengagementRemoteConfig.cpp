/*
 * Filters a list of notification entries down to the usable ones and prints it.
 */
#include "services/app/ReengagementRemoteConfig.h"

namespace Lumetta {

std::vector<ReengagementNotification> ReengagementRemoteConfig::GetValidNotifications(int32_t maxRepeatCount) {
    std::vector<ReengagementNotification> valid;
    for (ReengagementNotification& n : notifications) {
        // Validation comes before the copy, so kept entries carry their parsed values and later
        // calls only recheck the time.
        n.Validate(maxRepeatCount);
        if (n.IsValid()) valid.push_back(n);
    }
    notifications = valid;
    return valid;
}

std::string ReengagementRemoteConfig::ToString() const {
    std::string text = "ReengagementNotifications: \n";
    for (const ReengagementNotification& n : notifications) text += "  " + n.ToString() + "\n";
    return text;
}

}  // namespace Lumetta
