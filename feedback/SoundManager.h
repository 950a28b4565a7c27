#pragma once
// Plays short sound effects (and looping music when asked) from a small pool
// of players that grows to a limit per kind and is then reused: a free player
// first, else the one whose playback is least far along. Each play can be
// pitched to a note of the major scale, flat (2D) or placed in space (3D),
// and can follow a moving object. Nothing plays while sound is switched off.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/camera/TargetTracker.h"
#include "framework/core/SingletonComponent.h"

namespace Tavrin {

enum class SoundType : int32_t {
    SE = 0,
    BGM = 1,
};

class SoundManager : public SingletonComponent<SoundManager> {
public:
    enum class Space : int32_t {
        TwoD = 0,
        ThreeD = 1,
    };

    // One player: an audio source on its own child object.
    struct Audio {
        int32_t UniqueId = 0;
        SoundType Type = SoundType::SE;
        engine::Ref<engine::AudioSource> MyAudio;
        engine::Ref<TargetTracker> tracker;
    };

    static constexpr float ThreeDMaxDistance = 20.0f;

    SoundManager() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // The player's UniqueId, or -1 when nothing was played.
    int32_t Play(SoundType type, engine::AudioClip* clip, Space space, int32_t musicalScale, float volume);
    int32_t Play(SoundType type, engine::AudioClip* clip, engine::Transform* trackingTarget, Space space,
                 int32_t musicalScale, float volume);

    // Among players of type playing clipName: id -1 stops the one furthest
    // along, any other id the player with that id.
    void Stop(SoundType type, const std::string& clipName, int32_t id);
    // False for an id with no player.
    bool SetUpThreeDSound(int32_t audioId, float dopplerLevel, float spread, float maxDistance);

    bool HasAudio(SoundType type) const;
    // A player for a new play of type (made when the pool may still grow).
    Audio* GetAudio(SoundType type);
    Audio* GetAudio(int32_t uniqueId);

    // Pitch ratio of a note of the major scale (clamped to 0..6).
    float PitchOf(int32_t musicalScale) const;
    const std::vector<Audio>& SoundList() const { return soundList; }
    int32_t CountOf(SoundType type) const;

    // Designer-set.
    int32_t maxSEAudioCount = 7;
    int32_t maxBGMAudioCount = 5;
    std::vector<int32_t> musicalScaleList{0, 2, 4, 5, 7, 9, 11};

private:
    Audio& MakeAudio(SoundType type);

    std::vector<Audio> soundList;
};

}  // namespace Tavrin

ENGINE_ENUM_NAMES(Tavrin::SoundType, {"SE", 0}, {"BGM", 1})
ENGINE_ENUM_NAMES(Tavrin::SoundManager::Space, {"TwoD", 0}, {"ThreeD", 1})
