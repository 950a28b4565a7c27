#pragma once
// One promoted app of the cross-promotion list, designer-set.

#include <string>

#include "engine/core/FieldVisitor.h"

namespace Lumetta {

struct CrossPromotionAdSetting {
    std::string AppTitleText;
    std::string AppIdentifier;
    // The clip's file under the resources folder, "Video/PromoRopeDrop.webm".
    std::string VideoClip;
    // iOS links are used only by an iOS build; an empty link means none.
    std::string IOSClickLink;
    std::string IOSImpressionLink;
    std::string AndroidClickLink;
    std::string AndroidImpressionLink;

    // The file name without folder and extension, as analytics names clips.
    std::string VideoClipName() const;

    void Fields(engine::FieldVisitor& v) {
        v("AppTitleText", AppTitleText);
        v("AppIdentifier", AppIdentifier);
        v("VideoClip", VideoClip);
        v("IOSClickLink", IOSClickLink);
        v("IOSImpressionLink", IOSImpressionLink);
        v("AndroidClickLink", AndroidClickLink);
        v("AndroidImpressionLink", AndroidImpressionLink);
    }
};

}  // namespace Lumetta
