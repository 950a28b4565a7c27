/*
 * Implements the heavier matrix operations: inversion, building and taking apart poses,
 * projections and products. Storage is column-major throughout, so m[12] to m[14] hold the
 * translation. TRS is the base for Translate, Rotate, Scale and LookAt, while determinant and
 * inverse share the Adjugate helper. Nothing here changes the matrix it is called on; results come
 * back as new values.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>

namespace engine {

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    // The bottom row gives w. For an affine matrix that row is 0, 0, 0, 1, so w is 1 and the
    // division changes nothing.
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Points at infinity (w == 0) come back undivided rather than as inf/nan.
    return w != 0.0f ? v / w : v;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.m[row * 4 + col] = m[col * 4 + row];
    return r;
}

namespace {
// Cofactor expansion in double; returns the determinant and fills the adjugate.
double Adjugate(const float* a, double* inv) {
    // Widening to double first limits the rounding error when the triple products below nearly
    // cancel.
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = a[i];
    // Each entry is a signed 3x3 minor made of six triple products. The results are already
    // transposed and in the layout of m, so inverse() only has to divide them by the determinant.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along the first column: the cofactors of m[0] to m[3] sit in inv[0], inv[4], inv[8]
    // and inv[12] because the adjugate is transposed.
    return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}
}  // namespace

float Matrix4x4::determinant() const {
    double adj[16];
    return static_cast<float>(Adjugate(m, adj));
}

Matrix4x4 Matrix4x4::inverse() const {
    double adj[16];
    const double det = Adjugate(m, adj);
    // Only an exact zero counts as singular; a nearly singular matrix is still inverted and can
    // give very large entries. NaN or infinite determinants also return zero.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(adj[i] / det);
    return r;
}

// The comparison is exact, so a product that differs from identity only by rounding gives false.
bool Matrix4x4::isIdentity() const { return *this == identity; }

Vector3 Matrix4x4::lossyScale() const {
    // Lengths are never negative, so Scale with (-2, 1, 1) reads back as (2, 1, 1).
    return {GetColumn(0).xyz().magnitude(), GetColumn(1).xyz().magnitude(), GetColumn(2).xyz().magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    // LookRotation rebuilds an orthonormal basis from the z and y columns, which
    // divides out scale and tolerates a little shear.
    return Quaternion::LookRotation(GetColumn(2).xyz(), GetColumn(1).xyz());
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The formulas below need a unit quaternion. Without this, one of length 2 would make every
    // product four times too large and distort the axes.
    const Quaternion q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // Each column is a rotated axis times that axis's scale, so points are scaled first, then
    // rotated, then moved. For 90 degrees about z, zz and wz are both 0.5, so the first column is
    // (0, 1, 0) * scale.x.
    r.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    r.m[1] = 2.0f * (xy + wz) * scale.x;
    r.m[2] = 2.0f * (xz - wy) * scale.x;
    r.m[3] = 0.0f;
    r.m[4] = 2.0f * (xy - wz) * scale.y;
    r.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r.m[6] = 2.0f * (yz + wx) * scale.y;
    r.m[7] = 0.0f;
    r.m[8] = 2.0f * (xz + wy) * scale.z;
    r.m[9] = 2.0f * (yz - wx) * scale.z;
    r.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r.m[11] = 0.0f;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) { return TRS(v, Quaternion::identity, Vector3::one); }
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero, q, Vector3::one); }
Matrix4x4 Matrix4x4::Scale(const Vector3& v) { return TRS(Vector3::zero, Quaternion::identity, v); }

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Dividing by 360 halves the angle and converts it to radians in one step: 90 degrees gives
    // tan(45 degrees) = 1, so f is 1.
    const double f = 1.0 / std::tan(fovYDegrees * 3.14159265358979323846 / 360.0);
    const double depth = static_cast<double>(zNear) - zFar;
    Matrix4x4 r = zero;
    r(0, 0) = static_cast<float>(f / aspect);
    r(1, 1) = static_cast<float>(f);
    // With zNear 1 and zFar 3, depth is -2 and the two terms are -2 and -3. A point at z = -1 gets
    // (2 - 3) / 1 = -1, and one at z = -3 gets (6 - 3) / 3 = 1.
    r(2, 2) = static_cast<float>((static_cast<double>(zFar) + zNear) / depth);
    r(2, 3) = static_cast<float>(2.0 * zFar * zNear / depth);
    // Makes w equal to -z, so the later divide shrinks distant points. The last element must stay
    // 0 for this, which is why r starts from zero.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Starts from identity, not zero, so the bottom row keeps w at 1 and no perspective divide
    // takes effect.
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    // Moves the centre of the box to the origin: left 0 and right 10 give scale 0.2 and offset -1,
    // so x = 0 maps to -1 and x = 10 to 1.
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r = Matrix4x4::zero;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            // Row of a times column of b: in column-major storage a row steps by 4 and a column by
            // 1.
            for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = s;
        }
    return r;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    // Exact and element by element, so a matrix holding NaN is not equal even to itself.
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

}  // namespace engine
