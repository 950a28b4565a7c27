/*
 * Builds, edits and evaluates a list of keys. The constructors and editing methods all leave keys_
 * sorted by time, which the binary searches in AddKey and EvaluateInside depend on. Evaluate
 * settles empty curves, single keys and NaN, folds a time outside the keys back into range by the
 * wrap mode, and passes the result to EvaluateInside for the Hermite blend.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {
bool EarlierTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve() : keys_{Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 1.0f)} {}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Empty() { return AnimationCurve(std::vector<Keyframe>{}); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below; the single key keeps valueStart and valueEnd is
    // dropped.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // With both tangents equal to the slope the cubic becomes a straight line; from (0, 1) to (1,
    // 0) the slope is -1.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    // Unlike AddKey, this accepts several keys at one time. They keep their given order, and the
    // curve jumps there to the last one's value.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierTime);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, so that key alone has to be checked for an
    // equal time.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierTime);
    if (at != keys_.end() && at->time == key.time) return -1;
    // Take the index before inserting: insert may reallocate.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // Checked before the erase, so a refused move leaves the curve unchanged. The key's own slot
    // is skipped, which lets its value or tangents change at the same time.
    for (int i = 0; i < length(); ++i) {
        if (i != index && keys_[static_cast<std::size_t>(i)].time == key.time) return -1;
    }
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (keys_.size() == 1) return first.value;
    // NaN fails both range comparisons below and would otherwise reach the key search.
    if (std::isnan(time)) return first.value;

    const float span = last.time - first.time;
    if (time < first.time || time > last.time) {
        const WrapMode mode = time < first.time ? preWrapMode : postWrapMode;
        // A zero span leaves nothing to repeat and an infinite time cannot be folded, so both
        // clamp whatever the mode.
        if (mode == WrapMode::Clamp || !(span > 0.0f) || std::isinf(time)) {
            return time < first.time ? first.value : last.value;
        }
        if (mode == WrapMode::Loop) {
            // With keys from 1 to 3, time 3.5 loops to 1 + 0.5 = 1.5, while PingPong turns back to
            // 2.5.
            time = first.time + Mathf::Repeat(time - first.time, span);
        } else {
            time = first.time + Mathf::PingPong(time - first.time, span);
        }
    }
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    // First key strictly after time; the segment starts one before it.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    // Reached when time equals the last key's time, as no key lies strictly after it.
    if (after == keys_.end()) return keys_.back().value;
    if (after == keys_.begin()) return keys_.front().value;
    const Keyframe& k0 = *(after - 1);
    const Keyframe& k1 = *after;

    const float dt = k1.time - k0.time;
    if (!(dt > 0.0f)) return k1.value;
    // Holds k0's value up to k1's time; at that exact time the search already picks k1 as the
    // segment start.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. From (0,
    // 0) to (2, 4) with zero tangents, time 1 gives s = 0.5, h01 = 0.5 and a value of 2.
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
    return a.keys() == b.keys() && a.preWrapMode == b.preWrapMode && a.postWrapMode == b.postWrapMode;
}

}  // namespace engine
