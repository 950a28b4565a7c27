#pragma once
// The game's sound kinds and the designer-set table that gives each its clip.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

enum class AudioClipType : int32_t {
    Knock = 0,
    Cut = 1,
    Explode = 2,
    // The finished game's own: a UI press, coins landing, a cleared level, the music loop.
    Tap = 3,
    Coin = 4,
    Clear = 5,
    Music = 6,
};

ENGINE_ENUM_NAMES(AudioClipType, {"Knock", 0}, {"Cut", 1}, {"Explode", 2}, {"Tap", 3}, {"Coin", 4}, {"Clear", 5},
                  {"Music", 6})

struct SoundInfo {
    AudioClipType type = AudioClipType::Knock;
    engine::Ref<engine::AudioClip> clip;

    void Fields(engine::FieldVisitor& v) {
        v("type", type);
        v("clip", clip);
    }
};

class SoundTable : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& v) override;

    // The clip of the first row of that kind, or null.
    engine::AudioClip* GetSound(AudioClipType clipType) const;

    std::vector<SoundInfo> soundList;
};
