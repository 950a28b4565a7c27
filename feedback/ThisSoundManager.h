#pragma once
// The game's sound manager: plays its sound kinds through the designer-set
// table. A copy made on demand has no table and plays nothing.

#include <cstdint>

#include "engine/core/Ref.h"
#include "feedback/SoundManager.h"
#include "feedback/SoundTable.h"

class ThisSoundManager : public Tavrin::SoundManager {
public:
    // The scene's game sound manager, made on demand when there is none.
    static ThisSoundManager* Instance();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    using SoundManager::Play;
    // -1 when the kind has no clip or nothing was played.
    int32_t Play(AudioClipType clipType, Tavrin::SoundType type, Space space, int32_t musicalScale, float volume);

    // Feedback beyond the rules (UI presses, coins, the clear, music) sounds
    // only where a sound device is open, so silent runs (headless, the level
    // checker) make no players and stay as they were.
    static bool HasSoundDevice();
    // A 2D effect of that kind at volume, when a device is open.
    void PlayFeel(AudioClipType clipType, float volume);
    // Starts the music loop when sound is on and a device is open, stops it
    // otherwise; the sound switch calls it.
    void UpdateMusic();

    // Designer-set.
    engine::Ref<SoundTable> soundTable;

protected:
    void Start() override;

private:
    int32_t musicId_ = -1;
};
