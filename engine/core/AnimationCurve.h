#pragma once
// A designer curve: keys sorted by time, cubic Hermite between neighbours.
//
// Between keys k0 and k1 the segment uses k0.outTangent and k1.inTangent
// (slopes in value per second, scaled by the key interval). An infinite
// tangent on either side makes the segment a step that holds k0's value.
// Outside the keys, preWrapMode / postWrapMode decide: Clamp holds the end
// value, Loop repeats, PingPong bounces.
//
// A default-constructed curve is the linear ramp 0 -> 1 over time 0..1, as
// designers expect from a fresh curve field; Empty() has no keys and
// evaluates to 0. A curve with one key is constant.

#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

enum class WrapMode { Clamp, Loop, PingPong };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

constexpr bool operator==(const Keyframe& a, const Keyframe& b) {
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent;
}
constexpr bool operator!=(const Keyframe& a, const Keyframe& b) { return !(a == b); }

class AnimationCurve {
public:
    // Linear 0 -> 1 over time 0..1.
    AnimationCurve();
    // Keys in any order; they are sorted by time (stable for equal times).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Empty();
    // Straight line; tangents are the slope. Equal times give a one-key curve.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Ease in and out: zero tangents at both ends. Equal times give a one-key curve.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts in time order and returns the new index, or -1 (and changes
    // nothing) when a key already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    // Replaces key index by key (re-sorting); returns its new index, or -1 if
    // index is out of range or another key sits at key.time.
    int MoveKey(int index, const Keyframe& key);
    // Out-of-range indices are ignored.
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const {
        assert(index >= 0 && index < length());
        return keys_[static_cast<std::size_t>(index)];
    }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    float EvaluateInside(float time) const;

    std::vector<Keyframe> keys_;
};

bool operator==(const AnimationCurve& a, const AnimationCurve& b);
inline bool operator!=(const AnimationCurve& a, const AnimationCurve& b) { return !(a == b); }

}  // namespace engine
