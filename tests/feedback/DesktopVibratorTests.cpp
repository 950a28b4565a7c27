/*
 * Drives the desktop vibrator with a recording motor in place of a controller and compares what
 * the motor was asked to play. Requests go in through the vibrator's Android-style calls and come
 * out as entries of 16-bit strength and length in milliseconds. The tests keep a raw pointer to
 * the recorder, because the vibrator takes ownership of it.
 */
#include "feedback/DesktopVibrator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/RecordingRumble.h"

namespace {

using Lumetta::DesktopVibrator;
using Played = engine::RecordingRumble::Played;

// The motor must be declared before the vibrator: members initialise in declaration order, so
// made.get() runs before made is moved from. The pointer is borrowed and valid only while the
// vibrator lives.
struct Rig {
    engine::RecordingRumble* motor;
    DesktopVibrator vibrator;
    Rig() : Rig(std::make_unique<engine::RecordingRumble>()) {}
    explicit Rig(std::unique_ptr<engine::RecordingRumble> made) : motor(made.get()), vibrator(std::move(made)) {}
};

// Scales 0..255 to 0..65535, a factor of 257, so 255 becomes 0xFFFF.
constexpr uint16_t Plain = DesktopVibrator::PlainAmplitude * 0xFFFF / 255;

struct Case {
    std::string name;
    std::function<void(DesktopVibrator&)> act;
    std::vector<Played> expected;
};

TEST(DesktopVibrator, EachRequestBecomesOneRumbleOfTheRightStrengthAndLength) {
    // The leading off time is dropped and inner gaps are buzzed through: 200 + 50 + 300 = 550.
    const std::vector<int64_t> pattern{100, 200, 50, 300};  // off, on, off, on
    const std::vector<int64_t> silent{100, 0, 50, 0};
    const std::vector<int64_t> timings{0, 80, 40, 120};
    const std::vector<int> amplitudes{0, 90, 0, 255};
    const std::vector<Case> cases{
        {"default buzz", [](DesktopVibrator& v) { v.VibrateDefault(); }, {{Plain, 400}}},
        {"plain length", [](DesktopVibrator& v) { v.Vibrate(250); }, {{Plain, 250}}},
        {"pattern spans its first on time to the end of its last",
         [&](DesktopVibrator& v) { v.Vibrate(pattern, -1); }, {{Plain, 550}}},
        {"a pattern without an on time stays still", [&](DesktopVibrator& v) { v.Vibrate(silent, 0); }, {}},
        {"one shot scales 0..255 to the motor's range", [](DesktopVibrator& v) { v.VibrateOneShot(30, 255); },
         {{0xFFFF, 30}}},
        {"amplitude is clamped", [](DesktopVibrator& v) { v.VibrateOneShot(30, 999); }, {{0xFFFF, 30}}},
        {"waveform plays at its strongest amplitude",
         [&](DesktopVibrator& v) { v.VibrateWaveform(timings, amplitudes, -1); }, {{0xFFFF, 240}}},
        {"zero and negative lengths play nothing",
         [](DesktopVibrator& v) {
             v.Vibrate(0);
             v.Vibrate(-5);
         },
         {}},
        {"a long buzz is capped at a minute", [](DesktopVibrator& v) { v.Vibrate(600000); }, {{Plain, 60000}}},
    };
    for (const Case& c : cases) {
        // A fresh rig per case keeps earlier rumbles out of the comparison.
        Rig rig;
        c.act(rig.vibrator);
        EXPECT_EQ(rig.motor->played, c.expected) << c.name;
    }
}

TEST(DesktopVibrator, WithoutAMotorItReportsNoneAndStaysStill) {
    auto made = std::make_unique<engine::RecordingRumble>();
    made->present = false;
    Rig rig(std::move(made));
    EXPECT_FALSE(rig.vibrator.HasVibrator());
    EXPECT_FALSE(rig.vibrator.HasAmplitudeControl());
    rig.vibrator.VibrateDefault();
    rig.vibrator.Cancel();
    EXPECT_TRUE(rig.motor->played.empty());
    // Cancel does not reach an absent motor, so no stop is counted.
    EXPECT_EQ(rig.motor->stops, 0);

    // Presence is asked again on each call, so the same vibrator starts working without being
    // rebuilt.
    rig.motor->present = true;  // a controller plugged in later is found
    EXPECT_TRUE(rig.vibrator.HasVibrator());
    rig.vibrator.Vibrate(100);
    rig.vibrator.Cancel();
    EXPECT_EQ(rig.motor->played, (std::vector<Played>{{Plain, 100}}));
    EXPECT_EQ(rig.motor->stops, 1);
}

TEST(DesktopVibrator, HeadlessTheControllerRumbleFindsNoMotor) {
    DesktopVibrator vibrator;
    EXPECT_FALSE(vibrator.HasVibrator());
    vibrator.VibrateDefault();
    vibrator.Cancel();
}

}  // namespace
