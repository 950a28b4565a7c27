/*
 * Plain value type read by the strip builder, which takes the centre and both edges from it. The
 * vectors are stored as given and nothing ties them together, so code that moves the centre must
 * also supply matching edges and direction. The constructors fill different subsets and leave the
 * rest at Vector3's default.
 */
#pragma once
// One cross-section of a ribbon mesh: its centre, direction and the two edge
// points.

#include "engine/core/Vector3.h"

namespace Tavrin {

class MeshInfo {
public:
    MeshInfo() = default;
    explicit MeshInfo(const engine::Vector3& pos) : pos_(pos) {}
    MeshInfo(const engine::Vector3& pos, const engine::Vector3& normalizedVec) : pos_(pos), direct_(normalizedVec) {}
    MeshInfo(const engine::Vector3& pos, const engine::Vector3& right, const engine::Vector3& left)
        : pos_(pos), right_(right), left_(left) {}

    const engine::Vector3& Pos() const { return pos_; }
    void SetPos(const engine::Vector3& v) { pos_ = v; }
    const engine::Vector3& DirectVec() const { return direct_; }
    void SetDirectVec(const engine::Vector3& v) { direct_ = v; }
    const engine::Vector3& Right() const { return right_; }
    void SetRight(const engine::Vector3& v) { right_ = v; }
    const engine::Vector3& Left() const { return left_; }
    void SetLeft(const engine::Vector3& v) { left_ = v; }

    // Measured from the centre to the right edge, not from edge to edge: centre (0, 0, 0) with
    // right (2, 0, 0) and left (-2, 0, 0) gives 2.
    float Width() const { return (right_ - pos_).magnitude(); }
    engine::Vector3 HorizontalVec() const { return (right_ - pos_).normalized(); }

    // Leaves direct_ as it was, so a section that also turns needs SetDirect as well.
    void UpdateInfo(const engine::Vector3& center, const engine::Vector3& right, const engine::Vector3& left) {
        pos_ = center;
        right_ = right;
        left_ = left;
    }
    void SetMeshWidth(const engine::Vector3& right, const engine::Vector3& left) {
        right_ = right;
        left_ = left;
    }
    void SetDirect(const engine::Vector3& direct) { direct_ = direct; }

private:
    engine::Vector3 pos_;
    engine::Vector3 direct_;
    engine::Vector3 right_;
    engine::Vector3 left_;
};

}  // namespace Tavrin
