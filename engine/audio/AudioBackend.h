#pragma once
// What makes sound: the null backend (headless: records every play for
// tests) or SDL2_mixer. The audio system does the bookkeeping (positions,
// ends, 3D volume and pan) and tells the backend.

#include <string>
#include <vector>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // pan −1 left .. 1 right.
    virtual void Start(int voice, const AudioClip& clip, bool loop, float pitch, float volume, float pan) = 0;
    virtual void Update(int voice, float volume, float pan) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(bool paused) = 0;
};

class NullAudioBackend final : public AudioBackend {
public:
    struct Play {
        std::string clip;
        int voice = 0;
        bool loop = false;
        float pitch = 1.0f;
        float volume = 1.0f;
        float pan = 0.0f;
    };
    void Start(int voice, const AudioClip& clip, bool loop, float pitch, float volume, float pan) override;
    void Update(int, float, float) override {}
    void Stop(int voice) override { stopped_.push_back(voice); }
    void SetPaused(bool paused) override { paused_ = paused; }

    const std::vector<Play>& plays() const { return plays_; }
    const std::vector<int>& stopped() const { return stopped_; }
    bool paused() const { return paused_; }
    void Clear() {
        plays_.clear();
        stopped_.clear();
    }

private:
    std::vector<Play> plays_;
    std::vector<int> stopped_;
    bool paused_ = false;
};

}  // namespace engine
