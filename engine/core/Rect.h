#pragma once
// Axis-aligned 2D rectangle given by its minimum corner (x, y) and size.
// Width or height may be negative ("inverted"); xMin/xMax follow x and width
// as given. Contains includes the min edges and excludes the max edges.

#include "engine/core/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Setting a min edge keeps the max edge where it is (and the other way round).
    constexpr void SetXMin(float v) { const float old = xMax(); x = v; width = old - v; }
    constexpr void SetYMin(float v) { const float old = yMax(); y = v; height = old - v; }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }
    constexpr void SetMin(const Vector2& v) { SetXMin(v.x); SetYMin(v.y); }
    constexpr void SetMax(const Vector2& v) { SetXMax(v.x); SetYMax(v.y); }
    // Moving keeps the size.
    constexpr void SetPosition(const Vector2& v) { x = v.x; y = v.y; }
    constexpr void SetSize(const Vector2& v) { width = v.x; height = v.y; }
    constexpr void SetCenter(const Vector2& c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }
    constexpr void Set(float x_, float y_, float width_, float height_) {
        x = x_; y = y_; width = width_; height = height_;
    }

    // xMin <= p.x < xMax and yMin <= p.y < yMax. With allowInverse a negative
    // size is treated as the same area spanned the other way. (No Vector3
    // overload: it would make Contains({x, y}) ambiguous; pass v.xy().)
    bool Contains(const Vector2& point, bool allowInverse = false) const;
    // True when the interiors intersect (touching edges do not overlap).
    bool Overlaps(const Rect& other, bool allowInverse = false) const;

    // (0,0) is the min corner, (1,1) the max corner; PointToNormalized clamps.
    static Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalized);
    static Vector2 PointToNormalized(const Rect& rect, const Vector2& point);
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
