/*
 * Ties an icon to the sound setting in Config, which reads as off when there is no Config.
 */
#include "framework/ui/SeIcon.h"
#include "feedback/ThisSoundManager.h"

#include "framework/core/Config.h"

namespace Tavrin {

bool SeIcon::Current() const {
    const Config* config = Config::Instance();
    return config && config->CanPlaySound();
}

void SeIcon::Apply(bool enabled) {
    if (Config* config = Config::Instance()) config->SetCanPlaySound(enabled);
    // Config is changed first, so the music update runs with the new setting in place.
    if (ThisSoundManager::HasSoundDevice()) ThisSoundManager::Instance()->UpdateMusic();
}

}  // namespace Tavrin
