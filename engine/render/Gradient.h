/*
 * New keys enter through SetKeys or Fields, which sort them by time, and the accessors hand the
 * lists out read-only so that order holds. The mode is a plain public field because changing it
 * does not affect the order.
 */
#pragma once
// A colour ramp over 0..1: colour keys and alpha keys, blended or stepped.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

enum class GradientMode { Blend = 0, Fixed = 1 };

// The alpha inside color does not reach Evaluate's result, which comes from the alpha keys.
struct GradientColorKey {
    Color color = Color::white;
    float time = 0.0f;
    void Fields(FieldVisitor& v) {
        v("color", color);
        v("time", time);
    }
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    void Fields(FieldVisitor& v) {
        v("alpha", alpha);
        v("time", time);
    }
};

class Gradient {
public:
    // White and opaque over the whole range.
    Gradient();
    static Gradient Solid(const Color& c);
    static Gradient TwoColor(const Color& from, const Color& to);

    // Times outside 0..1 are clamped. An empty colour list gives white and an empty alpha list
    // gives 1.
    Color Evaluate(float time) const;
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    GradientMode mode = GradientMode::Blend;

    void Fields(FieldVisitor& v);

private:
    void Sort();
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

bool operator==(const Gradient& a, const Gradient& b);

}  // namespace engine

// Names and numbers here must be kept in step with the enum.
ENGINE_ENUM_NAMES(engine::GradientMode, {"Blend", 0}, {"Fixed", 1})
