#pragma once
// The device's advertising identifier and whether the player allows tracking
// with it. A desktop has none; tests and tools stand in for a phone.

#include <optional>
#include <string>

namespace engine {

class AdvertisingId {
public:
    struct Answer {
        std::string id;
        bool trackingEnabled = false;
    };

    // Nothing when the device gives no identifier.
    static std::optional<Answer> Request();
    // Nothing restores the desktop's answer.
    static void SetStandIn(std::optional<Answer> answer);
};

}  // namespace engine
