#pragma once
// No input at all: no touch, the mouse resting at the origin.

#include "engine/platform/InputSource.h"

namespace engine {

class EmptyInputSource final : public InputSource {
public:
    void Collect(std::int64_t, std::vector<PointerEvent>&) override {}
};

}  // namespace engine
