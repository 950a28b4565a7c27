/*
 * Forwards the frame's end to PlayerPrefs; it keeps no state itself.
 */
#include "engine/platform/SaveSystem.h"

#include "engine/platform/PlayerPrefs.h"

namespace engine {

void SaveSystem::EndFrame() { PlayerPrefs::EndFrame(); }

}  // namespace engine
