// Synthesises the game's sounds and its music loop as 16-bit mono WAV files:
//   dropstrike-soundgen [output folder]     (default: assets/resources/Sounds)
// knock    a pin struck: a click, a woody body, a low thump and a clatter, 0.3 s
// cut      a swish, two blade clicks and the rope's twang, 0.3 s
// explode  a falling thump, a darkening blast and crackle, 1.1 s
// tap      a soft UI pop, 0.09 s
// coin     two bell notes with a shimmer, 0.55 s
// clear    a rising arpeggio over a bright chord, 1.4 s
// bgm      an eight-bar loop (C G Am F) of pad, bass, pluck, kick and hats, seamless
// Every effect is brought to one short-term loudness (the loudest 50 ms), the
// music a fixed amount under it, with a soft limiter on peaks. The noise comes
// from fixed-seed generators, so every run writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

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

// One-pole low-pass with a cutoff in Hz.
class LowPass {
public:
    double Run(double x, double cutoff, int rate) {
        const double a = 1.0 - std::exp(-2 * kPi * cutoff / rate);
        y_ += a * (x - y_);
        return y_;
    }

private:
    double y_ = 0.0;
};

struct Clip {
    int rate;
    std::vector<double> s;
    Clip(int r, double seconds) : rate(r), s(static_cast<size_t>(seconds * r), 0.0) {}
    double T(size_t i) const { return static_cast<double>(i) / rate; }
};

// Attack, hold-free exponential decay: the envelope of struck sounds.
double Strike(double t, double attack, double decay) {
    if (t < 0) return 0.0;
    const double rise = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
    return rise * std::exp(-t / decay);
}

// A decaying sine partial starting at `start` seconds.
void Partial(Clip& c, double freq, double amp, double decay, double start = 0.0, double attack = 0.001) {
    for (size_t i = static_cast<size_t>(start * c.rate); i < c.s.size(); ++i) {
        const double t = c.T(i) - start;
        c.s[i] += amp * Strike(t, attack, decay) * std::sin(2 * kPi * freq * t);
    }
}

void FadeTail(Clip& c, double seconds) {
    const size_t n = std::min(c.s.size(), static_cast<size_t>(seconds * c.rate));
    for (size_t i = 0; i < n; ++i) c.s[c.s.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(n);
}

// Short-term loudness: the RMS of the loudest 50 ms window.
double Loudness(const Clip& c) {
    const size_t w = std::max<size_t>(1, static_cast<size_t>(0.05 * c.rate));
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < c.s.size(); ++i) {
        sum += c.s[i] * c.s[i];
        if (i >= w) sum -= c.s[i - w] * c.s[i - w];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(w));
}

// Scales to the loudness target, then rounds off peaks above 0.8 smoothly.
void Master(Clip& c, double targetRms) {
    const double now = Loudness(c);
    if (now <= 0.0) return;
    const double gain = targetRms / now;
    for (double& x : c.s) {
        double y = x * gain;
        const double a = std::fabs(y);
        if (a > 0.8) y = std::copysign(0.8 + 0.19 * std::tanh((a - 0.8) / 0.19), y);
        x = y;
    }
}

constexpr int kRate = 44100;
constexpr double kEffectLoudness = 0.22;  // about -13 dBFS over the loudest 50 ms
constexpr double kMusicLoudness = 0.075;  // about -22.5 dBFS: under the effects

Clip Knock() {
    Clip c(kRate, 0.30);
    // Body: inharmonic modes of a hollow wooden pin.
    Partial(c, 410, 1.0, 0.045);
    Partial(c, 885, 0.55, 0.028);
    Partial(c, 1620, 0.32, 0.015);
    Partial(c, 2710, 0.16, 0.008);
    // Weight: a low thump under it.
    for (size_t i = 0; i < c.s.size(); ++i) {
        const double t = c.T(i);
        const double f = 70 + 60 * std::exp(-t / 0.02);
        c.s[i] += 0.9 * Strike(t, 0.002, 0.06) * std::sin(2 * kPi * f * t);
    }
    // The contact click and the pin clattering on the floor a moment later.
    Noise noise(0x6b6e6f63u);
    LowPass lp, lp2;
    for (size_t i = 0; i < c.s.size(); ++i) {
        const double t = c.T(i);
        const double n = noise.Next();
        c.s[i] += 0.9 * lp.Run(n, 5000, kRate) * Strike(t, 0.0005, 0.004);
        c.s[i] += 0.25 * lp2.Run(n, 2500, kRate) * Strike(t - 0.055, 0.001, 0.02);
    }
    Partial(c, 1240, 0.18, 0.03, 0.055);
    Partial(c, 2030, 0.10, 0.02, 0.09);
    FadeTail(c, 0.03);
    Master(c, kEffectLoudness);
    return c;
}

Clip Cut() {
    Clip c(kRate, 0.30);
    Noise noise(0x00637574u);
    LowPass lo, hi;
    for (size_t i = 0; i < c.s.size(); ++i) {
        const double t = c.T(i);
        // A swish: band-passed noise sweeping up as the blades close.
        const double centre = 1500 + 5000 * std::min(1.0, t / 0.07);
        const double n = noise.Next();
        const double band = lo.Run(n, centre * 1.4, kRate) - hi.Run(n, centre * 0.6, kRate);
        const double swish = std::sin(kPi * std::clamp(t / 0.08, 0.0, 1.0));
        c.s[i] += 1.6 * band * swish * (t < 0.08 ? 1.0 : 0.0);
        // The rope lets go: a low plucked twang that sags in pitch.
        const double tw = t - 0.06;
        if (tw > 0) {
            const double f = 150 * (1.0 + 0.25 * std::exp(-tw / 0.03));
            const double env = Strike(tw, 0.002, 0.09);
            c.s[i] += 0.55 * env * (std::sin(2 * kPi * f * tw) + 0.35 * std::sin(4 * kPi * f * tw));
        }
    }
    // Two metallic clicks: the blades meet, then close.
    for (double at : {0.05, 0.068}) {
        Partial(c, 4200, 0.45, 0.006, at, 0.0003);
        Partial(c, 6300, 0.30, 0.004, at, 0.0003);
        Partial(c, 2900, 0.20, 0.012, at, 0.0003);
    }
    FadeTail(c, 0.03);
    Master(c, kEffectLoudness);
    return c;
}

Clip Explode() {
    Clip c(kRate, 1.1);
    Noise noise(0x626f6f6du), sparks(0x73706b73u);
    LowPass l1, l2, crackleLp;
    double phase = 0.0;
    for (size_t i = 0; i < c.s.size(); ++i) {
        const double t = c.T(i);
        // The blast: noise through a low-pass that closes as it fades.
        const double cutoff = 5500.0 * std::exp(-t / 0.1) + 220.0;
        const double blast = l2.Run(l1.Run(noise.Next(), cutoff, kRate), cutoff, kRate) * Strike(t, 0.004, 0.25);
        // The thump: a sine falling from 120 to 35 Hz.
        const double f = 35.0 + 85.0 * std::exp(-t / 0.07);
        phase += 2 * kPi * f / kRate;
        const double thump = std::sin(phase) * Strike(t, 0.003, 0.22);
        // Crackle: sparse bright pops in the first half second.
        const double p = sparks.Next();
        const double pop = (std::fabs(p) > 0.9975 && t < 0.55) ? p : 0.0;
        const double crackle = crackleLp.Run(pop * 12.0, 3000, kRate) * std::exp(-t / 0.3);
        c.s[i] = 2.2 * blast + 1.0 * thump + 0.5 * crackle;
    }
    FadeTail(c, 0.15);
    Master(c, kEffectLoudness);
    return c;
}

Clip Tap() {
    Clip c(kRate, 0.09);
    double phase = 0.0;
    for (size_t i = 0; i < c.s.size(); ++i) {
        const double t = c.T(i);
        const double f = 620 + 520 * std::min(1.0, t / 0.025);
        phase += 2 * kPi * f / kRate;
        c.s[i] = (std::sin(phase) + 0.18 * std::sin(2 * phase)) * Strike(t, 0.002, 0.022);
    }
    Partial(c, 2600, 0.12, 0.004, 0.0, 0.0003);
    FadeTail(c, 0.015);
    Master(c, kEffectLoudness * 0.8);
    return c;
}

// A bell: a few inharmonic partials, the upper ones dying first.
void Bell(Clip& c, double freq, double amp, double start, double decay) {
    Partial(c, freq, amp, decay, start, 0.001);
    Partial(c, freq * 2.01, amp * 0.4, decay * 0.6, start, 0.001);
    Partial(c, freq * 3.03, amp * 0.18, decay * 0.35, start, 0.001);
    Partial(c, freq * 4.2, amp * 0.1, decay * 0.2, start, 0.001);
}

Clip Coin() {
    Clip c(kRate, 0.55);
    Bell(c, 987.77, 0.6, 0.0, 0.12);   // B5
    Bell(c, 1318.51, 1.0, 0.07, 0.2);  // E6
    // Shimmer: a soft high noise that glints with the second note.
    Noise noise(0x636f696eu);
    LowPass lo;
    for (size_t i = 0; i < c.s.size(); ++i) {
        const double t = c.T(i);
        const double n = noise.Next();
        c.s[i] += 0.08 * (n - lo.Run(n, 6000, kRate)) * Strike(t - 0.07, 0.005, 0.08);
    }
    FadeTail(c, 0.06);
    Master(c, kEffectLoudness);
    return c;
}

Clip Clear() {
    Clip c(kRate, 1.4);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};  // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k) {
        const double at = 0.085 * k;
        Bell(c, notes[k], k == 3 ? 1.0 : 0.7, at, k == 3 ? 0.45 : 0.18);
    }
    // The chord that rings under it, swelling in as the arpeggio ends.
    for (double f : {261.63, 329.63, 392.0, 523.25}) {
        for (size_t i = 0; i < c.s.size(); ++i) {
            const double t = c.T(i) - 0.2;
            if (t < 0) continue;
            const double env = std::min(1.0, t / 0.08) * std::exp(-t / 0.5);
            c.s[i] += 0.16 * env * (std::sin(2 * kPi * f * t) + 0.25 * std::sin(2 * kPi * f * 2.002 * t));
        }
    }
    Bell(c, 2093.0, 0.25, 0.34, 0.3);
    Bell(c, 2637.0, 0.18, 0.42, 0.25);
    FadeTail(c, 0.2);
    Master(c, kEffectLoudness);
    return c;
}

// ---- music ------------------------------------------------------------------

constexpr int kMusicRate = 22050;
constexpr double kBpm = 112.0;
constexpr double kBeat = 60.0 / kBpm;
constexpr int kBars = 8;

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Adds a voice into a looping buffer: what runs past the end wraps to the
// start, so the loop has no seam.
template <class Voice>
void AddLooped(Clip& c, double start, double length, Voice&& voice) {
    const size_t n = c.s.size();
    const size_t first = static_cast<size_t>(start * c.rate);
    const size_t count = static_cast<size_t>(length * c.rate);
    for (size_t k = 0; k < count; ++k) c.s[(first + k) % n] += voice(static_cast<double>(k) / c.rate);
}

Clip Music() {
    const double bar = 4 * kBeat;
    Clip c(kMusicRate, kBars * bar);
    // C, G, Am, F, two bars each; chord tones as MIDI notes.
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
    const int roots[4] = {36, 43, 45, 41};
    Noise noise(0x62676d21u);
    for (int b = 0; b < kBars; ++b) {
        const int ch = b / 2;
        const double t0 = b * bar;
        // Pad: soft detuned tones with a slow swell over the two bars.
        if (b % 2 == 0)
            for (int note : chords[ch])
                for (double detune : {0.997, 1.003}) {
                    const double f = Midi(note) * detune;
                    AddLooped(c, t0, 2 * bar + 0.5, [f](double t) {
                        const double env = std::min(1.0, t / 0.6) * std::min(1.0, std::max(0.0, (2 * 4 * kBeat + 0.5 - t) / 0.8));
                        return 0.05 * env * (std::sin(2 * kPi * f * t) + 0.2 * std::sin(4 * kPi * f * t));
                    });
                }
        for (int beat = 0; beat < 4; ++beat) {
            const double tb = t0 + beat * kBeat;
            // Kick on every beat.
            AddLooped(c, tb, 0.3, [](double t) {
                const double f = 48 + 90 * std::exp(-t / 0.025);
                return 0.55 * Strike(t, 0.002, 0.09) * std::sin(2 * kPi * f * t);
            });
            // Bass on the eighths, root and octave.
            for (int half = 0; half < 2; ++half) {
                const double f = Midi(roots[ch] + (half ? 12 : 0));
                AddLooped(c, tb + half * kBeat / 2, kBeat / 2, [f](double t) {
                    const double env = Strike(t, 0.004, 0.18) * std::min(1.0, std::max(0.0, (kBeat / 2 - t) / 0.02));
                    return 0.22 * env * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t));
                });
            }
            // Hats on the off-beats: short bright noise ticks.
            std::vector<double> tick(static_cast<size_t>(0.05 * kMusicRate));
            for (double& x : tick) x = noise.Next();
            AddLooped(c, tb + kBeat / 2, 0.05, [tick](double t) {
                const size_t i = std::min(tick.size() - 1, static_cast<size_t>(t * kMusicRate));
                const double prev = i > 0 ? tick[i - 1] : 0.0;
                return 0.09 * (tick[i] - prev) * Strike(t, 0.0005, 0.012);
            });
        }
        // Pluck: an arpeggio of the chord in sixteenths, up an octave on the second bar.
        for (int step = 0; step < 8; ++step) {
            const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            const int note = chords[ch][pattern[step]] + 12 + (b % 2 ? 12 : 0) * (step % 4 == 3 ? 1 : 0);
            const double f = Midi(note);
            AddLooped(c, t0 + step * kBeat / 2, 0.45, [f](double t) {
                return 0.12 * Strike(t, 0.002, 0.12) * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t) +
                                                        0.1 * std::sin(6 * kPi * f * t));
            });
        }
    }
    Master(c, kMusicLoudness);
    return c;
}

void Put16(std::ofstream& f, uint16_t v) { f.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xffff));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

bool WriteWav(const std::filesystem::path& file, const Clip& clip) {
    std::ofstream f(file, std::ios::binary);
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(clip.s.size() * 2);
    f.write("RIFF", 4);
    Put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, static_cast<uint32_t>(clip.rate));
    Put32(f, static_cast<uint32_t>(clip.rate) * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, dataBytes);
    for (double s : clip.s) {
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
        Clip (*make)();
    };
    const Sound sounds[] = {{"knock", Knock}, {"cut", Cut},   {"explode", Explode}, {"tap", Tap},
                            {"coin", Coin},   {"clear", Clear}, {"bgm", Music}};
    for (const Sound& s : sounds) {
        const auto file = folder / (std::string(s.name) + ".wav");
        const Clip clip = s.make();
        if (!WriteWav(file, clip)) {
            std::fprintf(stderr, "dropstrike-soundgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%s  %.2f s  loudness %.1f dBFS\n", file.string().c_str(), static_cast<double>(clip.s.size()) / clip.rate,
                    20 * std::log10(std::max(1e-9, Loudness(clip))));
    }
    return 0;
}
