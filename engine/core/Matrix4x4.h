#pragma once
// 4x4 matrix, column-major: m[col * 4 + row], so data() uploads to GL as is.
// Column vectors: M * v, and (A * B) * v applies B first.
// Default construction gives identity.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    constexpr float& operator()(int row, int col) {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    constexpr float operator()(int row, int col) const {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    const float* data() const { return m; }

    constexpr Vector4 GetColumn(int col) const {
        assert(col >= 0 && col < 4);
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    constexpr void SetColumn(int col, const Vector4& v) {
        assert(col >= 0 && col < 4);
        m[col * 4] = v.x; m[col * 4 + 1] = v.y; m[col * 4 + 2] = v.z; m[col * 4 + 3] = v.w;
    }
    constexpr Vector4 GetRow(int row) const {
        assert(row >= 0 && row < 4);
        return {m[row], m[4 + row], m[8 + row], m[12 + row]};
    }
    constexpr void SetRow(int row, const Vector4& v) {
        assert(row >= 0 && row < 4);
        m[row] = v.x; m[4 + row] = v.y; m[8 + row] = v.z; m[12 + row] = v.w;
    }
    // Translation part (column 3).
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Point: full 4x4 with divide by w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Point through an affine matrix (bottom row ignored; faster).
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction: upper 3x3 only, no translation.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
                m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // General inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    // Rotation of a TRS matrix (scale divided out).
    Quaternion rotation() const;
    // Column lengths of the upper 3x3 (sign of a mirror is not recovered).
    Vector3 lossyScale() const;

    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    static Matrix4x4 Inverse(const Matrix4x4& mat) { return mat.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& mat) { return mat.transpose(); }
    // Clip-space projections in the OpenGL form (view space looks along -z,
    // depth maps to [-1, 1]); the renderer's view transform flips z.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world pose at from with +z towards to, as a camera's transform:
    // TRS(from, LookRotation(to - from, up), one). Its inverse is the view matrix
    // before the z flip.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up);
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4{}, Vector4{}, Vector4{}, Vector4{}};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace engine
