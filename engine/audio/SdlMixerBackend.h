#pragma once
// Sound through SDL2_mixer: one mixer channel per voice. Clips are turned
// into 44.1 kHz stereo chunks once per pitch (the mixer cannot pitch), and
// volume and pan follow the audio system every frame. With no sound device
// (set SDL_AUDIODRIVER=dummy on machines without one) Open fails and the
// game stays on the null backend.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend final : public AudioBackend {
public:
    // Null, with the reason, when audio cannot be opened.
    static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;

    void Start(int voice, const AudioClip& clip, bool loop, float pitch, float volume, float pan) override;
    void Update(int voice, float volume, float pan) override;
    void Stop(int voice) override;
    void SetPaused(bool paused) override;

private:
    SdlMixerBackend() = default;
    struct Chunk {
        Ref<AudioClip> clip;
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    void Apply(int channel, float volume, float pan);
    std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Chunk>> chunks_;
    std::unordered_map<int, int> channelOf_;  // voice → channel
    std::vector<int> owner_;                  // channel → voice
    int channels_ = 32;
};

}  // namespace engine
