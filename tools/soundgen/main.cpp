// Synthesises the game's sound effects as 16-bit mono WAV files:
//   dropstrike-soundgen [output folder]     (default: assets/resources/Sounds)
// knock   a woody tock: damped partials of a struck wooden pin, about 0.12 s
// cut     a bright snip: two blade clicks over a short burst of hiss, 0.1 s
// explode a noise burst that darkens as it fades over a low thump, 0.6 s
// The noise comes from a fixed-seed generator, so every run writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// xorshift32: deterministic white noise in -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    uint32_t state_;
};

std::vector<double> Buffer(double seconds) { return std::vector<double>(static_cast<size_t>(seconds * kRate), 0.0); }

// A decaying sine partial starting at `start` seconds.
void AddPartial(std::vector<double>& out, double freq, double amp, double decay, double start = 0.0) {
    for (size_t i = static_cast<size_t>(start * kRate); i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate - start;
        out[i] += amp * std::exp(-t / decay) * std::sin(2 * kPi * freq * t);
    }
}

// Short, soft-edged attack so no partial starts with a hard step.
void Attack(std::vector<double>& out, double seconds) {
    const size_t n = std::min(out.size(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) out[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n);
}

void FadeTail(std::vector<double>& out, double seconds) {
    const size_t n = std::min(out.size(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) out[out.size() - 1 - i] *= static_cast<double>(i) / n;
}

void Normalise(std::vector<double>& out, double peak) {
    double max = 0.0;
    for (double s : out) max = std::max(max, std::abs(s));
    if (max <= 0.0) return;
    for (double& s : out) s *= peak / max;
}

std::vector<double> Knock() {
    std::vector<double> out = Buffer(0.12);
    // Wood: a low body and inharmonic upper partials that die fast.
    AddPartial(out, 410, 1.0, 0.030);
    AddPartial(out, 885, 0.55, 0.018);
    AddPartial(out, 1620, 0.30, 0.010);
    AddPartial(out, 2710, 0.15, 0.006);
    Noise noise(0x6b6e6f63u);
    double low = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += 0.35 * (noise.Next() - low);  // a dull click at the strike
        out[i] += 0.6 * low * std::exp(-t / 0.004);
    }
    Attack(out, 0.0015);
    FadeTail(out, 0.02);
    Normalise(out, 0.9);
    return out;
}

std::vector<double> Cut() {
    std::vector<double> out = Buffer(0.10);
    Noise noise(0x00637574u);
    double prev = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double white = noise.Next();
        const double high = white - prev;  // a first difference keeps the hiss bright
        prev = white;
        out[i] += 0.5 * high * std::exp(-t / 0.03);
    }
    // The two blades meet, then close.
    for (double at : {0.004, 0.046}) {
        AddPartial(out, 4200, 0.8, 0.005, at);
        AddPartial(out, 6100, 0.5, 0.004, at);
    }
    AddPartial(out, 3300, 0.25, 0.020, 0.046);
    Attack(out, 0.001);
    FadeTail(out, 0.015);
    Normalise(out, 0.85);
    return out;
}

std::vector<double> Explode() {
    std::vector<double> out = Buffer(0.60);
    Noise noise(0x626f6f6du);
    double low1 = 0.0, low2 = 0.0;
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The blast: noise through a low-pass whose cutoff falls as it fades.
        const double cutoff = 6000.0 * std::exp(-t / 0.12) + 250.0;
        const double a = 1.0 - std::exp(-2 * kPi * cutoff / kRate);
        low1 += a * (noise.Next() - low1);
        low2 += a * (low1 - low2);
        const double blast = low2 * std::exp(-t / 0.18);
        // The thump: a sine falling from 95 to 40 Hz.
        const double freq = 40.0 + 55.0 * std::exp(-t / 0.08);
        phase += 2 * kPi * freq / kRate;
        const double thump = std::sin(phase) * std::exp(-t / 0.16);
        out[i] = 1.6 * blast + 0.9 * thump;
    }
    Attack(out, 0.003);
    FadeTail(out, 0.08);
    Normalise(out, 0.92);
    return out;
}

void Put16(std::ofstream& f, uint16_t v) { f.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xffff));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

bool WriteWav(const std::filesystem::path& file, const std::vector<double>& samples) {
    std::ofstream f(file, std::ios::binary);
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    Put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, kRate);
    Put32(f, kRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, dataBytes);
    for (double s : samples) {
        const double clamped = std::clamp(s, -1.0, 1.0);
        Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0))));
    }
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/resources/Sounds";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    struct Sound {
        const char* name;
        std::vector<double> (*make)();
    };
    const Sound sounds[] = {{"knock", Knock}, {"cut", Cut}, {"explode", Explode}};
    for (const Sound& s : sounds) {
        const auto file = folder / (std::string(s.name) + ".wav");
        if (!WriteWav(file, s.make())) {
            std::fprintf(stderr, "dropstrike-soundgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%s\n", file.string().c_str());
    }
    return 0;
}
