/*
 * One shared slot owns the device, and Current() fills it whenever it is empty, so setting null
 * takes effect at the next use.
 */
#include "feedback/DeviceVibrator.h"

#include "feedback/DesktopVibrator.h"

namespace Lumetta {
namespace {
std::shared_ptr<DeviceVibrator>& Slot() {
    static std::shared_ptr<DeviceVibrator> device;
    return device;
}
}  // namespace

DeviceVibrator& DeviceVibrator::Current() {
    auto& device = Slot();
    if (!device) device = std::make_shared<DesktopVibrator>();
    return *device;
}

// The old device may be destroyed here, so don't keep references from Current() across this call.
void DeviceVibrator::SetCurrent(std::shared_ptr<DeviceVibrator> device) { Slot() = std::move(device); }

}  // namespace Lumetta
