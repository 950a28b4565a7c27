/*
 * Turns each vibration request into a Call record appended to the shared calls list, in the order
 * the requests arrive. Make supplies a record with its kind set and the other fields at their
 * defaults, and each method then fills in just the values it was given. Journal later renders the
 * list through Describe, giving one line of text per request.
 */
#include "feedback/RecordingVibrator.h"

namespace Lumetta {
namespace {
std::string Join(const std::vector<int64_t>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

RecordingVibrator::Call Make(RecordingVibrator::Kind kind) {
    RecordingVibrator::Call call;
    call.kind = kind;
    return call;
}
}  // namespace

void RecordingVibrator::VibrateDefault() { calls.push_back(Make(Kind::Default)); }

void RecordingVibrator::Vibrate(int64_t milliseconds) {
    Call call = Make(Kind::Duration);
    call.milliseconds = milliseconds;
    calls.push_back(std::move(call));
}

// The span is only a view of the caller's memory, so the timings are copied into the record, which
// outlives this call.
void RecordingVibrator::Vibrate(std::span<const int64_t> pattern, int repeat) {
    Call call = Make(Kind::Pattern);
    call.timings.assign(pattern.begin(), pattern.end());
    call.repeat = repeat;
    calls.push_back(std::move(call));
}

void RecordingVibrator::VibrateOneShot(int64_t milliseconds, int amplitude) {
    Call call = Make(Kind::OneShot);
    call.milliseconds = milliseconds;
    call.amplitude = amplitude;
    calls.push_back(std::move(call));
}

void RecordingVibrator::VibrateWaveform(std::span<const int64_t> timings, std::span<const int> amplitudes, int repeat) {
    Call call = Make(Kind::Waveform);
    call.timings.assign(timings.begin(), timings.end());
    call.amplitudes.assign(amplitudes.begin(), amplitudes.end());
    call.repeat = repeat;
    calls.push_back(std::move(call));
}

void RecordingVibrator::Cancel() { calls.push_back(Make(Kind::Cancel)); }

std::string RecordingVibrator::Describe(const Call& c) {
    switch (c.kind) {
        case Kind::Default: return "Default";
        case Kind::Duration: return "Duration " + std::to_string(c.milliseconds);
        case Kind::Pattern: return "Pattern " + Join(c.timings) + " r" + std::to_string(c.repeat);
        case Kind::OneShot: return "OneShot " + std::to_string(c.milliseconds) + "@" + std::to_string(c.amplitude);
        case Kind::Waveform: {
            std::string out = "Waveform " + Join(c.timings);
            // Without amplitudes the part after @ is left out; timings 0,15 with amplitudes 0,45
            // and repeat -1 give "Waveform 0,15 @0,45 r-1".
            if (!c.amplitudes.empty()) {
                out += " @";
                for (size_t i = 0; i < c.amplitudes.size(); ++i) out += (i ? "," : "") + std::to_string(c.amplitudes[i]);
            }
            return out + " r" + std::to_string(c.repeat);
        }
        case Kind::Cancel: return "Cancel";
    }
    // Reached only by a value cast from outside the enum, as every named kind returns above.
    return "?";
}

std::vector<std::string> RecordingVibrator::Journal() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(Describe(c));
    return out;
}

}  // namespace Lumetta
