/*
 * Turns WAV bytes, Ogg Vorbis files and float samples into clips of interleaved signed 16-bit
 * samples, and writes such a clip back out as a WAV. Once RegisterLoaders has run, Resources picks
 * LoadWav or LoadOgg by file extension. Both read the whole file into memory first; WAV bytes then
 * go through DecodeWav, while Ogg data is handed to stb_vorbis. A failed load returns null and
 * puts the reason in the caller's error string.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Resources.h"

extern "C" {
// Declared by hand with C linkage. It returns the number of samples per channel, negative on
// failure, and allocates the output with malloc, so the caller must free it.
int stb_vorbis_decode_memory(const unsigned char* mem, int len, int* channels, int* sample_rate, short** output);
}

namespace engine {
namespace {

// Appends to out without clearing it. An empty file still returns true with no bytes, and
// DecodeWav then refuses it by its size check.
bool ReadFile(const std::filesystem::path& file, std::vector<uint8_t>& out) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

// Builds the value byte by byte, low byte first, so neither host byte order nor alignment matters.
// The top byte is widened to unsigned before the shift because 0x80 or more would not fit a signed
// int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void InstallLoaders() {
    Resources::RegisterLoader(".wav", typeid(AudioClip), [](const std::filesystem::path& f, std::string& e) -> std::unique_ptr<Object> {
        return AudioClip::LoadWav(f, e);
    });
    Resources::RegisterLoader(".ogg", typeid(AudioClip), [](const std::filesystem::path& f, std::string& e) -> std::unique_ptr<Object> {
        return AudioClip::LoadOgg(f, e);
    });
}

}  // namespace

void AudioClip::RegisterLoaders() { InstallLoaders(); }

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             const std::vector<float>& samples) {
    auto c = std::make_unique<AudioClip>();
    c->SetName(std::move(name));
    c->channels_ = std::max(1, channels);
    c->frequency_ = std::max(1, frequency);
    // Dividing and then multiplying drops an incomplete last frame: 7 stereo samples give 7 / 2 *
    // 2 = 6. It uses the channel count already raised to at least 1, so it cannot divide by zero.
    c->data_.resize(samples.size() / static_cast<size_t>(c->channels_) * static_cast<size_t>(c->channels_));
    // Clamping first keeps the product inside int16_t: 1.0 becomes 32767, -1.0 becomes -32767, and
    // 2.0 is held at 32767.
    for (size_t i = 0; i < c->data_.size(); ++i)
        c->data_[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return c;
}

std::unique_ptr<AudioClip> AudioClip::DecodeWav(const std::vector<uint8_t>& b, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return nullptr;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // Walks the chunks in whatever order they come and passes over unknown ones. The condition
    // keeps the 8-byte chunk header inside the buffer.
    for (size_t p = 12; p + 8 <= b.size();) {
        const uint32_t size = U32(&b[p + 4]);
        const size_t body = p + 8;
        if (body + size > b.size()) {
            if (std::memcmp(&b[p], "data", 4) == 0) {
                data = &b[body];
                dataSize = b.size() - body;  // truncated files keep what is there
            }
            break;
        }
        // The byte rate and block align at offsets 8 to 13 are not read; the frame layout is
        // worked out from channels and bits instead.
        if (std::memcmp(&b[p], "fmt ", 4) == 0 && size >= 16) {
            format = U16(&b[body]);
            channels = U16(&b[body + 2]);
            rate = static_cast<int>(U32(&b[body + 4]));
            bits = U16(&b[body + 14]);
            // 0xFFFE marks the extensible layout, whose real format code is the first two bytes of
            // the sub-format at offset 24, hence the need for 26 bytes.
            if (format == 0xFFFE && size >= 26) format = U16(&b[body + 24]);
        } else if (std::memcmp(&b[p], "data", 4) == 0) {
            data = &b[body];
            dataSize = size;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a size of 5 advances
        // by 6. Without this the next header would be read one byte early.
        p = body + size + (size & 1u);
    }
    if (!data || channels <= 0 || rate <= 0) {
        error = "WAV file without a format or data chunk";
        return nullptr;
    }
    // Accepts integer PCM (1) and 32-bit float (3). This also guarantees that the byte width used
    // as a divisor below is at least 1.
    if (!((format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) || (format == 3 && bits == 32))) {
        error = "WAV sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits is not supported";
        return nullptr;
    }
    auto c = std::make_unique<AudioClip>();
    c->channels_ = channels;
    c->frequency_ = rate;
    const size_t bytes = static_cast<size_t>(bits / 8);
    // Counts samples over all channels, in whole frames only: 10 bytes of 16-bit stereo hold 5
    // samples, of which 4 are kept.
    const size_t count = dataSize / bytes / static_cast<size_t>(channels) * static_cast<size_t>(channels);
    c->data_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = data + i * bytes;
        int16_t v = 0;
        // Wider integers keep their top 16 bits, so 24-bit skips one low byte and 32-bit skips
        // two. 8-bit WAV is unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        if (format == 3) {
            float f;
            std::memcpy(&f, s, 4);
            v = static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
        } else if (bits == 8) v = static_cast<int16_t>((static_cast<int>(s[0]) - 128) << 8);
        else if (bits == 16) v = static_cast<int16_t>(U16(s));
        else if (bits == 24) v = static_cast<int16_t>(U16(s + 1));
        else v = static_cast<int16_t>(U16(s + 2));
        c->data_[i] = v;
    }
    return c;
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(file, bytes)) {
        error = "cannot be read";
        return nullptr;
    }
    return DecodeWav(bytes, error);
}

std::unique_ptr<AudioClip> AudioClip::LoadOgg(const std::filesystem::path& file, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(file, bytes)) {
        error = "cannot be read";
        return nullptr;
    }
    int channels = 0, rate = 0;
    short* out = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &out);
    if (frames < 0 || !out || channels <= 0) {
        error = "not a readable Ogg Vorbis file";
        std::free(out);
        return nullptr;
    }
    auto c = std::make_unique<AudioClip>();
    c->channels_ = channels;
    c->frequency_ = rate;
    // The decoder counts frames per channel, so the buffer holds frames times channels values.
    // They are copied before the buffer is freed.
    c->data_.assign(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(out);
    return c;
}

bool AudioClip::SaveWav(const std::filesystem::path& file) const {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    auto u32 = [f](uint32_t v) {
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [f](uint16_t v) {
        const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    const auto dataBytes = static_cast<uint32_t>(data_.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. 100 samples give 200 data bytes and a size of 236.
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels_));
    u32(static_cast<uint32_t>(frequency_));
    // Byte rate, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    u32(static_cast<uint32_t>(frequency_ * channels_ * 2));
    u16(static_cast<uint16_t>(channels_ * 2));
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    for (int16_t s : data_) u16(static_cast<uint16_t>(s));
    return std::fclose(f) == 0;
}

}  // namespace engine
