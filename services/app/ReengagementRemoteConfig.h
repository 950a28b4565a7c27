#pragma once
// The re-engagement document, read from the remote parameter "reengagement"
// or from the designer's default: {"notifications": [ ... ]}.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "services/app/ReengagementNotification.h"
#include "services/app/RemoteConfigJson.h"

namespace Lumetta {

class ReengagementRemoteConfig : public RemoteConfig::RemoteConfigJson {
public:
    std::vector<ReengagementNotification> notifications;

    void Fields(engine::FieldVisitor& v) { v("notifications", notifications); }

    // The entries that pass validation and are still ahead; they replace the
    // array, so dropped entries stay dropped.
    std::vector<ReengagementNotification> GetValidNotifications(int32_t maxRepeatCount);

    // "ReengagementNotifications: " and one line per entry.
    std::string ToString() const;
};

}  // namespace Lumetta
