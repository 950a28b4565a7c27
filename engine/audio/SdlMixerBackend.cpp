/*
 * Plays voices on SDL2_mixer channels, linked by two tables: channelOf_ from voice to channel and
 * owner_ from channel to voice. Start gets a resampled chunk from ChunkFor, lets the mixer pick a
 * free channel and records both links. The mixer hands a finished channel to a later voice without
 * clearing the old voice's entry, so Update and Stop act on a channel only while owner_ still
 * names their voice.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("cannot open the sound device: ") + Mix_GetError();
        // Undoes the successful SDL_InitSubSystem, as no instance exists yet whose destructor
        // would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    // The mixer returns how many channels it really allocated, and owner_ is sized to that count.
    // An owner of 0 means no voice.
    b->channels_ = Mix_AllocateChannels(b->channels_);
    b->owner_.assign(static_cast<size_t>(b->channels_), 0);
    return b;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Playback must end before the chunks go, because channels read straight from their sample
    // buffers.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_)
        if (c->chunk) Mix_FreeChunk(c->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip, float pitch) {
    // Pitch is keyed in thousandths, so 1.2501 and 1.2504 share key 1250 and the chunk made for
    // whichever came first.
    const int pitchKey = static_cast<int>(std::lround(pitch * 1000.0f));
    auto& slot = chunks_[{&clip, pitchKey}];
    // The key holds only an address, which a later clip could reuse, so the Ref must still lead to
    // this clip; otherwise the chunk is rebuilt.
    if (slot && slot->clip.get() == &clip) return slot->chunk;
    if (slot && slot->chunk) Mix_FreeChunk(slot->chunk);
    slot = std::make_unique<Chunk>();
    slot->clip.Reset(const_cast<AudioClip*>(&clip));
    // Resample to the device rate, the pitch folded in, as stereo.
    const int inFrames = clip.samples();
    const int ch = clip.channels();
    // Source frames per output frame: a 22050 Hz clip at pitch 1 gives 0.5, so 101 frames become
    // 100 / 0.5 + 1 = 201. A clip with no frames yields one silent frame.
    const double step = static_cast<double>(clip.frequency()) * std::max(0.01f, pitch) / kRate;
    const auto outFrames = static_cast<size_t>(std::max(0.0, std::floor((inFrames - 1) / step)) + 1);
    slot->samples.resize(outFrames * 2);
    const auto& in = clip.data();
    for (size_t i = 0; i < outFrames && inFrames > 0; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto i0 = static_cast<size_t>(at);
        // The last frame has no successor and blends with itself.
        const size_t i1 = std::min(i0 + 1, static_cast<size_t>(inFrames - 1));
        const float f = static_cast<float>(at - static_cast<double>(i0));
        for (int c = 0; c < 2; ++c) {
            // A mono clip feeds channel 0 to both sides; channels past the second are not used.
            const size_t src = static_cast<size_t>(std::min(c, ch - 1));
            const float a = in[i0 * static_cast<size_t>(ch) + src], b = in[i1 * static_cast<size_t>(ch) + src];
            slot->samples[i * 2 + static_cast<size_t>(c)] = static_cast<int16_t>(a + (b - a) * f);
        }
    }
    // The mixer does not copy this buffer, so samples must stay alive and unresized as long as the
    // chunk.
    slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->samples.data()),
                                    static_cast<Uint32>(slot->samples.size() * sizeof(int16_t)));
    return slot->chunk;
}

void SdlMixerBackend::Apply(int channel, float volume, float pan) {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // The near side stays at full level and only the far side drops: pan 0.5 gives left 128 and
    // right 255.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
}

void SdlMixerBackend::Start(int voice, const AudioClip& clip, bool loop, float pitch, float volume, float pan) {
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= channels_) return;  // every channel busy: this one is not heard
    owner_[static_cast<size_t>(channel)] = voice;
    channelOf_[voice] = channel;
    Apply(channel, volume, pan);
}

void SdlMixerBackend::Update(int voice, float volume, float pan) {
    auto it = channelOf_.find(voice);
    if (it == channelOf_.end() || owner_[static_cast<size_t>(it->second)] != voice) return;
    Apply(it->second, volume, pan);
}

void SdlMixerBackend::Stop(int voice) {
    auto it = channelOf_.find(voice);
    if (it == channelOf_.end()) return;
    const int channel = it->second;
    // The voice's own link goes in either case, but the channel is halted only if no later voice
    // has taken it.
    channelOf_.erase(it);
    if (owner_[static_cast<size_t>(channel)] != voice) return;
    owner_[static_cast<size_t>(channel)] = 0;
    Mix_HaltChannel(channel);
}

void SdlMixerBackend::SetPaused(bool paused) {
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace engine
