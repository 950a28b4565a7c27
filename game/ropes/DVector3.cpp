/*
 * Out-of-line double-precision maths for slicing: lengths build on sqrMagnitude(), and ToVector3
 * is where values narrow back to float.
 */
#include "game/ropes/DVector3.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Vector3.h"

double DVector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

DVector3 DVector3::normalized() const {
    const double m = magnitude();
    return {x / m, y / m, z / m};
}

engine::Vector3 DVector3::ToVector3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

std::string DVector3::ToString() const {
    char text[96];
    std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f)", x, y, z);
    return text;
}

double DVector3::Angle(const DVector3& from, const DVector3& to) {
    const double denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // The negated test also catches NaN input, which fails the comparison and so gives 0.
    if (!(denominator > 1e-30)) return 0.0;
    // Rounding can push the cosine just past 1, where acos would give NaN.
    const double c = std::clamp(Dot(from, to) / denominator, -1.0, 1.0);
    return std::acos(c) * (180.0 / 3.14159265358979323846);
}
