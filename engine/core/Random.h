#pragma once
// Seeded, deterministic random numbers.
//
// The generator is PCG32 (XSH-RR, 64-bit state): every seed, 0 included, gives
// a good stream without a warm-up or a zero-state special case; each step yields
// a full 32-bit word, which covers a float draw in one call; and its low bits are
// as good as its high ones (xorshift128+ is weak there), so int ranges need no care
// about which bits they use. Same seed, same sequence on every machine.
//
// RandomGenerator is one stream that a subsystem can own. Random is the shared
// stream behind a static facade; it starts from seed 0 and the runner re-seeds it
// with InitState. Main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class RandomGenerator {
public:
    // Full generator state, for saving and restoring a stream.
    struct State {
        uint64_t state = 0;
        uint64_t increment = 0;
    };

    explicit RandomGenerator(uint32_t seed = 0) { InitState(seed); }

    void InitState(uint32_t seed) { InitState(seed, kDefaultStream); }
    // Seed plus stream selector: equal seeds on different streams give unrelated sequences.
    void InitState(uint64_t seed, uint64_t stream);
    State state() const { return {state_, increment_}; }
    void SetState(const State& s);

    // Next raw 32-bit word.
    uint32_t NextUInt();
    // [0, 1], both ends reachable (2^24 + 1 evenly spaced values).
    float value();
    // [min, max], both ends reachable; min > max is allowed and spans the same interval.
    float Range(float min, float max);
    // [min, max): max is never returned; min when max <= min. Unbiased.
    int Range(int min, int max);
    // Uniform over the disc / ball of radius 1.
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    // Uniform over the sphere's surface (unit length).
    Vector3 onUnitSphere();
    // Uniformly distributed rotation.
    Quaternion rotation();
    Quaternion rotationUniform() { return rotation(); }
    // Hue, saturation, value and alpha each drawn from its range, in that order.
    Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                   float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                   float alphaMin = 1.0f, float alphaMax = 1.0f);
    // Version-4 GUID text, 36 lowercase characters: xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx.
    std::string NewGuid();

    static constexpr uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

class Random {
public:
    static void InitState(uint32_t seed) { Shared().InitState(seed); }
    static RandomGenerator::State state() { return Shared().state(); }
    static void SetState(const RandomGenerator::State& s) { Shared().SetState(s); }

    static float value() { return Shared().value(); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static int Range(int min, int max) { return Shared().Range(min, max); }
    static Vector2 insideUnitCircle() { return Shared().insideUnitCircle(); }
    static Vector3 insideUnitSphere() { return Shared().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return Shared().onUnitSphere(); }
    static Quaternion rotation() { return Shared().rotation(); }
    static Quaternion rotationUniform() { return Shared().rotation(); }
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f) {
        return Shared().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin,
                                 alphaMax);
    }
    static std::string NewGuid() { return Shared().NewGuid(); }

    // The stream behind the facade.
    static RandomGenerator& Shared();
};

}  // namespace engine
