/*
 * Holds the sounding voices in one shared state and steps them in Render: each running voice's
 * clock advances by unscaled frame time times pitch, a finished one is stopped and dropped, and
 * the rest have fresh volume and pan sent to the backend. StartVoice adds a voice and starts it on
 * the backend with levels from the same Mix that Render uses. Get registers the system with the
 * runtime once per runtime generation. Voices hold their source and clip through Ref, so Render
 * checks both before touching either.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct State {
    // The largest uint64_t, so that the first Get finds a different generation and registers the
    // system.
    uint64_t generation = ~0ull;
    std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudioBackend>();
    std::vector<AudioSystem::Voice> voices;
    std::vector<AudioListener*> listeners;
    // Ids start at 1 and are not reused; the SDL backend relies on this, since it marks a free
    // channel with 0.
    int nextId = 1;
    double counter = 0.0;
    float master = 1.0f;
    bool paused = false;
    // Ids started since the last Render, which does not advance them, so a new voice spends its
    // first frame at position 0.
    std::vector<int> startedThisFrame;
};

State& S() {
    static State s;
    return s;
}

constexpr float kSpeedOfSound = 343.0f;

}  // namespace

void NullAudioBackend::Start(int voice, const AudioClip& clip, bool loop, float pitch, float volume, float pan) {
    plays_.push_back({clip.name(), voice, loop, pitch, volume, pan});
}

AudioSystem& AudioSystem::Get() {
    static AudioSystem instance;
    State& s = S();
    // A new runtime generation needs the system added again. The old voices are dropped, while the
    // backend, listeners and master volume carry over.
    if (s.generation != Runtime::Generation()) {
        s.generation = Runtime::Generation();
        s.voices.clear();
        Runtime::Get().AddSystem(&instance);
    }
    return instance;
}

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
    State& s = S();
    // Stop goes to the old backend before it is replaced, because the new one knows none of these
    // ids.
    for (const Voice& v : s.voices) s.backend->Stop(v.id);
    s.voices.clear();
    // A null argument selects the null backend, so s.backend always points to something and
    // callers use it without a check.
    s.backend = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}
AudioBackend& AudioSystem::backend() { return *S().backend; }
const std::vector<AudioSystem::Voice>& AudioSystem::voices() { return S().voices; }

void AudioSystem::AddListener(AudioListener* l) {
    State& s = S();
    // Adding a listener twice has no effect. The earliest one still registered is the current
    // listener, and the next takes over when it is removed.
    if (std::find(s.listeners.begin(), s.listeners.end(), l) == s.listeners.end()) s.listeners.push_back(l);
}
void AudioSystem::RemoveListener(AudioListener* l) { std::erase(S().listeners, l); }
AudioListener* AudioSystem::listener() {
    const State& s = S();
    return s.listeners.empty() ? nullptr : s.listeners.front();
}
float AudioSystem::masterVolume() { return S().master; }
void AudioSystem::SetMasterVolume(float v) { S().master = std::clamp(v, 0.0f, 1.0f); }
bool AudioSystem::paused() { return S().paused; }
void AudioSystem::SetPaused(bool p) {
    State& s = S();
    if (s.paused == p) return;
    s.paused = p;
    s.backend->SetPaused(p);
}

void AudioSystem::Mix(const Voice& v, float& volume, float& pan) {
    const AudioSource* src = v.source.get();
    volume = 0.0f;
    pan = 0.0f;
    if (!src) return;
    volume = src->mute ? 0.0f : src->volume() * v.volumeScale * S().master;
    const float blend = src->spatialBlend();
    const AudioListener* l = listener();
    // A flat sound, or any sound without a listener, keeps its full volume and a centred pan.
    if (blend <= 0.0f || !l) return;
    const Vector3 lp = l->transform()->position();
    const Vector3 d = src->transform()->position() - lp;
    const float dist = d.magnitude();
    // Blends between no falloff and full falloff: with blend 0.5 and an attenuation of 0.2 the
    // factor is 1 + (0.2 - 1) * 0.5 = 0.6.
    volume *= 1.0f + (src->Attenuation(dist) - 1.0f) * blend;
    // At almost no distance there is no direction to divide out, so the pan stays centred.
    if (dist > 1e-4f) {
        const Vector3 local = l->transform()->InverseTransformDirection(d / dist);
        // Spread narrows the pan: 0 degrees gives width 1, 90 gives 0.75 and 360 gives 0, which
        // centres the sound.
        const float width = 1.0f - std::clamp(src->spread(), 0.0f, 360.0f) / 360.0f;
        pan = std::clamp(local.x, -1.0f, 1.0f) * width * blend;
    }
}

// Both source and clip must be non-null, as they are dereferenced here. A one-shot never loops,
// whatever the source's loop flag says.
int AudioSystem::StartVoice(AudioSource* source, AudioClip* clip, bool oneShot, float volumeScale) {
    State& s = S();
    Voice v;
    v.id = s.nextId++;
    v.source.Reset(source);
    v.clip.Reset(clip);
    v.oneShot = oneShot;
    v.loop = !oneShot && source->loop;
    v.volumeScale = volumeScale;
    v.started = ++s.counter;
    v.lastPosition = source->transform()->position();
    s.voices.push_back(v);
    s.startedThisFrame.push_back(v.id);
    float volume, pan;
    Mix(v, volume, pan);
    s.backend->Start(v.id, *clip, v.loop, std::max(0.01f, source->pitch), volume, pan);
    return v.id;
}

void AudioSystem::StopVoices(const AudioSource* source, bool includeOneShots) {
    State& s = S();
    // The index moves on only when nothing was erased, since erasing shifts the next voice into
    // slot i.
    for (size_t i = 0; i < s.voices.size();) {
        Voice& v = s.voices[i];
        if (v.source.get() == source && (includeOneShots || !v.oneShot)) {
            s.backend->Stop(v.id);
            s.voices.erase(s.voices.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void AudioSystem::PauseVoices(const AudioSource* source, bool paused) {
    for (Voice& v : S().voices)
        if (v.source.get() == source) v.paused = paused;
}

// Looks only at each voice's own pause flag, so a source still counts as playing while the whole
// system is paused.
bool AudioSystem::IsPlaying(const AudioSource* source) {
    for (const Voice& v : S().voices)
        if (v.source.get() == source && !v.paused) return true;
    return false;
}

float AudioSystem::TimeOf(const AudioSource* source) {
    const Voice* own = nullptr;
    const Voice* newest = nullptr;
    for (const Voice& v : S().voices) {
        if (v.source.get() != source) continue;
        if (!v.oneShot) own = &v;
        if (!newest || v.started > newest->started) newest = &v;
    }
    // The source's own clip wins even when a one-shot started later; with no voice at all the time
    // is 0.
    const Voice* pick = own ? own : newest;
    return pick ? static_cast<float>(pick->position) : 0.0f;
}

void AudioSystem::Render() {
    State& s = S();
    const float dt = Time::unscaledDeltaTime();
    for (size_t i = 0; i < s.voices.size();) {
        Voice& v = s.voices[i];
        AudioSource* src = v.source.get();
        const AudioClip* clip = v.clip.get();
        if (!src || !clip) {
            s.backend->Stop(v.id);
            s.voices.erase(s.voices.begin() + static_cast<long>(i));
            continue;
        }
        const bool fresh = std::find(s.startedThisFrame.begin(), s.startedThisFrame.end(), v.id) != s.startedThisFrame.end();
        if (!s.paused && !v.paused && !fresh) {
            float pitch = std::max(0.0f, src->pitch);
            // Doppler from the motion since the last frame, along the line to the listener.
            if (src->dopplerLevel() > 0.0f && src->spatialBlend() > 0.0f && dt > 0.0f)
                if (const AudioListener* l = listener()) {
                    const Vector3 p = src->transform()->position();
                    const Vector3 toListener = (l->transform()->position() - p).normalized();
                    // Speed towards the listener in units per second, from the source's motion
                    // alone; it is negative when the source moves away.
                    const float approach = Vector3::Dot((p - v.lastPosition) / dt, toListener);
                    // Approaching at 34.3 gives 343 / 308.7, about 1.11. The floor of 1 keeps the
                    // divisor positive when the source nears or passes the speed of sound.
                    const float f = kSpeedOfSound / std::max(1.0f, kSpeedOfSound - approach);
                    pitch *= 1.0f + (f - 1.0f) * src->dopplerLevel();
                }
            v.position += static_cast<double>(dt) * pitch;
            const double length = clip->length();
            if (v.position >= length) {
                // fmod keeps the overshoot, so 2.1 s into a 2 s loop becomes 0.1 s. A clip of zero
                // length ends even when looping, which also keeps fmod from dividing by zero.
                if (v.loop && length > 0.0) {
                    v.position = std::fmod(v.position, length);
                } else {
                    s.backend->Stop(v.id);
                    s.voices.erase(s.voices.begin() + static_cast<long>(i));
                    continue;
                }
            }
        }
        // Stored for paused voices too, so movement during a pause does not show up as a burst of
        // Doppler on resuming.
        v.lastPosition = src->transform()->position();
        float volume, pan;
        Mix(v, volume, pan);
        s.backend->Update(v.id, volume, pan);
        ++i;
    }
    s.startedThisFrame.clear();
}

}  // namespace engine
