#pragma once
// Sound data in memory: 16-bit samples, interleaved by channel. WAV and OGG
// files under assets/resources load as clips by path; clips can also be
// made in code from float samples (the game's synthesised sounds).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    // Teaches Resources to read its files; the layer's type list calls it at boot.
    static void RegisterLoaders();
    AudioClip() = default;
    // lengthSamples per channel, samples in −1..1 interleaved.
    static std::unique_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             const std::vector<float>& samples);

    static std::unique_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<AudioClip> LoadOgg(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, std::string& error);
    bool SaveWav(const std::filesystem::path& file) const;

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }
    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.0f; }
    const std::vector<int16_t>& data() const { return data_; }

private:
    int channels_ = 1;
    int frequency_ = 44100;
    std::vector<int16_t> data_;
};

}  // namespace engine
