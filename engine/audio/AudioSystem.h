#pragma once
// Keeps every playing voice: its clip, position and end, its 3D volume and
// pan from the listener each frame, and what the backend was told.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vector3.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioSystem final : public System {
public:
    static AudioSystem& Get();
    static void SetBackend(std::shared_ptr<AudioBackend> backend);
    static AudioBackend& backend();

    struct Voice {
        int id = 0;
        Ref<AudioSource> source;
        Ref<AudioClip> clip;
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool loop = false;
        bool paused = false;
        double position = 0.0;  // seconds into the clip
        double started = 0.0;   // order of starting, newest largest
        Vector3 lastPosition;
    };

    int StartVoice(AudioSource* source, AudioClip* clip, bool oneShot, float volumeScale);
    // Stops the source's own clip (oneShots too when all).
    static void StopVoices(const AudioSource* source, bool includeOneShots);
    static void PauseVoices(const AudioSource* source, bool paused);
    static bool IsPlaying(const AudioSource* source);
    static float TimeOf(const AudioSource* source);
    static const std::vector<Voice>& voices();

    static void AddListener(AudioListener* l);
    static void RemoveListener(AudioListener* l);
    static AudioListener* listener();
    static float masterVolume();
    static void SetMasterVolume(float v);
    static bool paused();
    static void SetPaused(bool p);

    int SystemOrder() const override { return 1100; }
    void Render() override;

private:
    AudioSystem() = default;
    static void Mix(const Voice& v, float& volume, float& pan);
};

}  // namespace engine
