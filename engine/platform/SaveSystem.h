#pragma once
// Hands the frame's preference changes to the disk writer at the end of each
// frame, so the saves made during a frame cost one write, off the frame.

#include "engine/core/Runtime.h"

namespace engine {

class SaveSystem final : public System {
public:
    // After every other system: the frame's last saves are in.
    int SystemOrder() const override { return 1000; }
    void EndFrame() override;
};

}  // namespace engine
