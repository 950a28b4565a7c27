#include "services/app/CrossPromotionAdSetting.h"

#include <filesystem>

namespace Lumetta {

std::string CrossPromotionAdSetting::VideoClipName() const {
    return std::filesystem::path(VideoClip).stem().string();
}

}  // namespace Lumetta
