#pragma once
// Plays an InputScript back: each frame hands over the events due by then.

#include "engine/platform/InputScript.h"
#include "engine/platform/InputSource.h"

namespace engine {

class ScriptInputSource final : public InputSource {
public:
    explicit ScriptInputSource(InputScript script);

    void Collect(std::int64_t frameIndex, std::vector<PointerEvent>& events) override;

    // Every event has been handed over.
    bool Finished() const { return next_ >= script_.events().size(); }
    const InputScript& script() const { return script_; }

private:
    InputScript script_;
    size_t next_ = 0;
};

}  // namespace engine
