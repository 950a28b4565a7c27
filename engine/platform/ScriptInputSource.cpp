/*
 * Hands over script events in stored order through a cursor that only moves forward, so an event
 * stored behind a later-framed one waits for it.
 */
#include "engine/platform/ScriptInputSource.h"

namespace engine {

ScriptInputSource::ScriptInputSource(InputScript script) : script_(std::move(script)) {}

void ScriptInputSource::Collect(std::int64_t frameIndex, std::vector<PointerEvent>& events) {
    const auto& all = script_.events();
    while (next_ < all.size() && all[next_].frame <= frameIndex) events.push_back(all[next_++].pointer);
}

}  // namespace engine
