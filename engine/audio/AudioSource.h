#pragma once
// Plays clips. Play() starts the source's own clip (restarting it);
// PlayOneShot() adds an overlapping play of any clip. isPlaying is true while
// any of them sounds; time is the position of the source's clip, or of its
// newest one-shot when only those play. Positions run on unscaled time.
//
// spatialBlend 0 is flat (2D); 1 places the sound at the object: volume
// falls with the distance to the listener (logarithmic, linear or a custom
// curve over distance / maxDistance) and the sound pans to its side,
// less so with a wider spread. Doppler level scales the pitch shift.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip* clip() const { return clip_.get(); }
    void SetClip(AudioClip* c) { clip_.Reset(c); }
    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float b);
    float dopplerLevel() const { return doppler_; }
    void SetDopplerLevel(float d);
    float spread() const { return spread_; }
    void SetSpread(float s);
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    AnimationCurve customRolloff = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    bool isPlaying() const;
    float time() const;

    // The distance factor for this source's settings (1 near, smaller far).
    float Attenuation(float distance) const;

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float doppler_ = 1.0f;
    float spread_ = 0.0f;
    bool started_ = false;
};

class AudioListener : public Behaviour {
public:
    AudioListener();
    static AudioListener* current();
    // Master volume and pause of all sound.
    static float volume();
    static void SetVolume(float v);
    static bool pause();
    static void SetPause(bool p);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AudioRolloffMode, {"Logarithmic", 0}, {"Linear", 1}, {"Custom", 2})
