/*
 * Holds the playback settings of a sound source and passes each play, stop and pause to
 * AudioSystem, which keeps the voices under the source's pointer. Enabling a source may start its
 * clip, and disabling or destroying it stops its voices. The listener class likewise forwards
 * master volume and pause to AudioSystem, so those are shared by all sources.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::AudioSource() { SetFrameHooks(0); }

// Voices are tied to this pointer, so they must be stopped before the object goes away.
AudioSource::~AudioSource() { AudioSystem::StopVoices(this, true); }

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }
void AudioSource::SetSpatialBlend(float b) { spatialBlend_ = std::clamp(b, 0.0f, 1.0f); }
void AudioSource::SetDopplerLevel(float d) { doppler_ = std::clamp(d, 0.0f, 5.0f); }
void AudioSource::SetSpread(float s) { spread_ = std::clamp(s, 0.0f, 360.0f); }

void AudioSource::OnEnable() {
    AudioSystem::Get();
    // Runs at each enable, so a source switched off and on again starts its clip anew.
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { AudioSystem::StopVoices(this, true); }

void AudioSource::Play() {
    AudioClip* c = clip_.get();
    // Without a clip, or while inactive, the call does nothing and voices already running are left
    // alone.
    if (!c || !isActiveAndEnabled()) return;
    AudioSystem::StopVoices(this, false);
    AudioSystem::Get().StartVoice(this, c, false, 1.0f);
}

void AudioSource::Stop() { AudioSystem::StopVoices(this, true); }
void AudioSource::Pause() { AudioSystem::PauseVoices(this, true); }
void AudioSource::UnPause() { AudioSystem::PauseVoices(this, false); }

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    // Unlike Play, stops nothing first, so plays overlap. A negative scale becomes 0, while one
    // above 1 is passed on as it is.
    AudioSystem::Get().StartVoice(this, c, true, std::max(0.0f, volumeScale));
}

bool AudioSource::isPlaying() const { return AudioSystem::IsPlaying(this); }
float AudioSource::time() const { return AudioSystem::TimeOf(this); }

float AudioSource::Attenuation(float d) const {
    // Keeps 0 < lo <= hi whatever the public distance fields hold, so the divisions below are
    // defined.
    const float lo = std::max(1e-4f, minDistance), hi = std::max(lo, maxDistance);
    switch (rolloffMode) {
        // With distances 1 and 11, d = 6 gives 0.5. When both are equal there is no slope, and the
        // factor stays 1.
        case AudioRolloffMode::Linear: return hi > lo ? 1.0f - std::clamp((d - lo) / (hi - lo), 0.0f, 1.0f) : 1.0f;
        case AudioRolloffMode::Custom: return std::clamp(customRolloff.Evaluate(hi > 0 ? d / hi : 0.0f), 0.0f, 1.0f);
        case AudioRolloffMode::Logarithmic:
        // With distances 1 and 500, d = 4 gives 0.25; past 500 it stays at 0.002 and never reaches
        // silence.
        default: return lo / std::clamp(d, lo, hi);
    }
}

void AudioSource::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("clip", clip_);
    v("volume", volume_);
    v("pitch", pitch);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("mute", mute);
    v("spatialBlend", spatialBlend_);
    v("dopplerLevel", doppler_);
    v("spread", spread_);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
    v("rolloffMode", rolloffMode);
    v("customRolloff", customRolloff);
    // The visitor writes straight into the members, bypassing the setters, so each is run through
    // its setter to restore its range: a loaded volume of 3 becomes 1.
    if (v.IsWriting()) {
        SetVolume(volume_);
        SetSpatialBlend(spatialBlend_);
        SetDopplerLevel(doppler_);
        SetSpread(spread_);
    }
}

AudioListener::AudioListener() { SetFrameHooks(0); }
AudioListener* AudioListener::current() { return AudioSystem::listener(); }
float AudioListener::volume() { return AudioSystem::masterVolume(); }
void AudioListener::SetVolume(float v) { AudioSystem::SetMasterVolume(v); }
bool AudioListener::pause() { return AudioSystem::paused(); }
void AudioListener::SetPause(bool p) { AudioSystem::SetPaused(p); }
void AudioListener::OnEnable() {
    AudioSystem::Get();
    AudioSystem::AddListener(this);
}
void AudioListener::OnDisable() { AudioSystem::RemoveListener(this); }

}  // namespace engine
