/*
 * Turns a time into a colour by sampling two separate key lists, one for colour and one for alpha.
 * Evaluate relies on both lists being in time order, so SetKeys sorts what it is given and Fields
 * sorts again after a load. The two lists may differ in length and in key times, and they share
 * only the blend mode.
 */
#include "engine/core/Color.h"
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient() : colorKeys_{{Color::white, 0.0f}, {Color::white, 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

// The alpha goes into its own keys because Evaluate ignores the alpha held by the colour keys.
Gradient Gradient::Solid(const Color& c) {
    Gradient g;
    g.SetKeys({{c, 0.0f}, {c, 1.0f}}, {{c.a, 0.0f}, {c.a, 1.0f}});
    return g;
}

Gradient Gradient::TwoColor(const Color& from, const Color& to) {
    Gradient g;
    g.SetKeys({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
    return g;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    Sort();
}

// A stable sort keeps keys of equal time in the order given, which decides the side of a hard step
// each one ends up on.
void Gradient::Sort() {
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {

// Before the first key and after the last the end values hold. Otherwise the first key at or after
// t closes the segment: with keys at 0.2 and 0.6, t = 0.3 gives f = 0.25. Fixed mode takes the
// closing key's value unblended, so there t = 0.3 already yields the key at 0.6.
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get, Mix mix) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            if (mode == GradientMode::Fixed) return get(keys[i]);
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return mix(get(keys[i - 1]), get(keys[i]), f);
        }
    }
    return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    const float t = std::clamp(time, 0.0f, 1.0f);
    Color c = Sample(
        colorKeys_, t, mode, Color::white, [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float f) { return Color::LerpUnclamped(a, b, f); });
    c.a = Sample(
        alphaKeys_, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
    return c;
}

void Gradient::Fields(FieldVisitor& v) {
    v("mode", mode);
    v("colorKeys", colorKeys_);
    v("alphaKeys", alphaKeys_);
    // Loaded keys can come in any order, and Sample needs them sorted.
    if (v.IsWriting()) Sort();
}

// Compares floats exactly and key by key, with the sizes checked first so that the shared index
// stays in range.
bool operator==(const Gradient& a, const Gradient& b) {
    if (a.mode != b.mode || a.colorKeys().size() != b.colorKeys().size() ||
        a.alphaKeys().size() != b.alphaKeys().size())
        return false;
    for (size_t i = 0; i < a.colorKeys().size(); ++i)
        if (a.colorKeys()[i].color != b.colorKeys()[i].color || a.colorKeys()[i].time != b.colorKeys()[i].time)
            return false;
    for (size_t i = 0; i < a.alphaKeys().size(); ++i)
        if (a.alphaKeys()[i].alpha != b.alphaKeys()[i].alpha || a.alphaKeys()[i].time != b.alphaKeys()[i].time)
            return false;
    return true;
}

}  // namespace engine
