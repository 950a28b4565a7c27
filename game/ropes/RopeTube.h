#pragma once
// The drawn body of a rope: a round tube along a smooth curve through the
// rope's points (a Catmull-Rom spline, so a chain of straight links reads as
// one bending cord), closed at both ends. Rebuilt every drawn frame into one
// mesh; its buffers are kept, so a rope of unchanged length allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Mesh;
}

class RopeTube {
public:
    static constexpr int kSides = 10;
    static constexpr int kSamplesPerSpan = 4;

    // The centre line: the spline through points, kSamplesPerSpan samples per
    // span plus the last point. Fewer than two points give none.
    static void Spline(std::span<const engine::Vector3> points, std::vector<engine::Vector3>& out);

    // Fills mesh with the tube of radius around the centre line. An optional
    // offset per centre point bends the drawn tube without moving the rope.
    void Build(std::span<const engine::Vector3> points, float radius, engine::Mesh& mesh,
               std::span<const engine::Vector3> offsets = {});

    const std::vector<engine::Vector3>& Centre() const { return centre_; }

private:
    std::vector<engine::Vector3> centre_;
    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Vector3> normals_;
    std::vector<engine::Vector2> uvs_;
    std::vector<int32_t> triangles_;
    size_t builtRings_ = 0;
};
