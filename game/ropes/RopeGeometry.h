#pragma once
// Where the links of a rope go and how stiff their hinges are. Pure maths on
// the x-y plane, shared by every rope kind and by the tests.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Vector2.h"

class RopeGeometry {
public:
    struct Limits {
        float min = -180.0f;  // degrees
        float max = 180.0f;
    };

    // Links of a 3D rope for a hook-body distance d: addNodePoint + ceil(d).
    // Never below 1: a rope without links could not hold its body, and the
    // rates k/N would divide by zero.
    static int LinkCount3D(float distance, int addNodePoint);

    // Rate of link k of n along body -> hook: 1 - clamp01(k/n). Link 0 sits at
    // the hook (rate 1).
    static float LinkRate(int k, int n);

    // Point at `rate` between start (the body) and end (the hook). A non-zero
    // depth bows the chain through a quadratic Bezier whose control point lies
    // |depth| away from the midpoint, on the side below the chord.
    static engine::Vector2 LinkPosition(float rate, const engine::Vector2& start, const engine::Vector2& end,
                                        float depth);

    // Always the Bezier point (the midpoint is the control point at depth 0);
    // the flat ropes place their points this way.
    static engine::Vector2 BezierLinkPosition(float rate, const engine::Vector2& start, const engine::Vector2& end,
                                              float depth);

    // Hinge limits of link `index` of `count`: the curve at index/count (so
    // the last link never reaches t = 1) blends +-180 (free) to +-5 (stiff).
    static Limits HingeLimits(const engine::AnimationCurve& curve, int index, int count);

    // Segments of a rubber rope (it makes N + 1 links): 10 below d = 4, the
    // whole part of Lerp(10, 15, (d - 4) / 2) below d = 6, else 20.
    static int RubberSegments(float distance);

    // Segments of a straight rope (N + 1 points): 5 below d = 4.5, else 8.
    static int StraightSegments(float distance);
};
