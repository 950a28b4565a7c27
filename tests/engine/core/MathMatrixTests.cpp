/*
 * Fixes the storage layout, multiplication order and projection conventions of Matrix4x4. The
 * transform tests build matrices from a shared table of poses and compare them with the same
 * result worked out from quaternion and vector operations, so an error in the matrix code can't
 * hide behind itself. Near has one overload for vectors and one for matrices, and both name the
 * values that differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/Matrix4x4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

// Nine significant digits are enough to tell any two different floats apart, so a failure never
// prints two equal-looking vectors.
std::string Str(const Vector3& v) {
    std::ostringstream s;
    s.precision(9);
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Str(actual) << " is not within " << tol << " of " << Str(expected);
}

::testing::AssertionResult Near(const Matrix4x4& actual, const Matrix4x4& expected, float tol = 1e-5f) {
    // Stops at the first element that is off. The index is row + 4 * column, so m[13] is row 1,
    // column 3.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(actual.m[i] - expected.m[i]) > tol) {
            return ::testing::AssertionFailure()
                   << "element m[" << i << "] is " << actual.m[i] << ", expected " << expected.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The poses grow harder: nothing at all, a turn with unit scale, uneven scale with a general turn,
// and a mirror. The -1 in the last scale makes the determinant negative, which a method that
// assumes a pure rotation would get wrong.
const Pose kPoses[] = {
    {Vector3::zero, Quaternion::identity, Vector3::one},
    {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {1, 1, 1}},
    {{-4, 0.5f, 10}, Quaternion::Euler(30, -45, 120), {2, 3, 0.5f}},
    {{0, -7, 0}, Quaternion::AngleAxis(200, {1, 1, 1}), {1, -1, 1}},
};

}  // namespace

TEST(MathMatrix4x4, LayoutIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({5, 6, 7});
    // Translation sits in column 3, so its x is at 0 + 4 * 3 = 12. A row-major layout would put it
    // at 3.
    EXPECT_EQ(t.m[12], 5.0f);
    EXPECT_EQ(t.m[13], 6.0f);
    EXPECT_EQ(t.m[14], 7.0f);
    EXPECT_EQ(t(0, 3), 5.0f);
    EXPECT_EQ(t(2, 3), 7.0f);
    EXPECT_EQ(t(3, 0), 0.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(5, 6, 7, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 5));
    EXPECT_EQ(t.GetPosition(), Vector3(5, 6, 7));

    Matrix4x4 m;
    // A column is four neighbouring elements, here m[4] to m[7]. A row is spread out with a stride
    // of 4: row 2 is m[2], m[6], m[10] and m[14].
    m.SetColumn(1, {1, 2, 3, 4});
    EXPECT_EQ(m.m[4], 1.0f);
    EXPECT_EQ(m.m[7], 4.0f);
    m.SetRow(2, {9, 8, 7, 6});
    EXPECT_EQ(m(2, 0), 9.0f);
    EXPECT_EQ(m.m[2], 9.0f);
    EXPECT_EQ(m.m[14], 6.0f);
    // Writing through the call operator reaches the same storage: 3 + 4 * 1 = 7. It replaces the 4
    // that SetColumn put there.
    m(3, 1) = 11.0f;
    EXPECT_EQ(m.m[7], 11.0f);
    EXPECT_EQ(m.transpose()(1, 3), 11.0f);

    EXPECT_EQ(Matrix4x4(), Matrix4x4::identity);
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
}

TEST(MathMatrix4x4, MultiplyPointMatchesRotationScaleThenPosition) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}, {10, 20, -30}};
    for (const Pose& p : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(p.position, p.rotation, p.scale);
        for (const Vector3& v : points) {
            // The reference value uses no matrix: scale first, then rotate, then add the position.
            // Another order would differ for the pose with uneven scale.
            const Vector3 expected = p.rotation * Vector3::Scale(p.scale, v) + p.position;
            EXPECT_TRUE(Near(m.MultiplyPoint(v), expected)) << Str(v);
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), expected)) << Str(v);
            // A vector is a direction, so the position must not be added.
            EXPECT_TRUE(Near(m.MultiplyVector(v), p.rotation * Vector3::Scale(p.scale, v))) << Str(v);
            const Vector4 h = m * Vector4(v, 1);
            EXPECT_TRUE(Near(h.xyz(), expected));
            // The bottom row of a TRS matrix is (0, 0, 0, 1), which keeps w at 1 and makes the
            // divide in MultiplyPoint harmless.
            EXPECT_FLOAT_EQ(h.w, 1.0f);
        }
    }
}

TEST(MathMatrix4x4, TrsInverseRoundTrip) {
    for (const Pose& p : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(p.position, p.rotation, p.scale);
        const Matrix4x4 inv = m.inverse();
        // Both orders are checked, so the result is an inverse from the left and from the right.
        EXPECT_TRUE(Near(m * inv, Matrix4x4::identity));
        EXPECT_TRUE(Near(inv * m, Matrix4x4::identity));
        const Vector3 v(3, -1, 2);
        EXPECT_TRUE(Near(inv.MultiplyPoint(m.MultiplyPoint(v)), v));
        // The inverse of a TRS is the TRS of the inverse parts, applied backwards.
        const Matrix4x4 parts = Matrix4x4::Scale({1 / p.scale.x, 1 / p.scale.y, 1 / p.scale.z}) *
                                Matrix4x4::Rotate(Quaternion::Inverse(p.rotation)) *
                                Matrix4x4::Translate(-p.position);
        EXPECT_TRUE(Near(inv, parts));
    }
    EXPECT_TRUE(Near(Matrix4x4::Inverse(Matrix4x4::identity), Matrix4x4::identity));
    // Singular input has a defined answer.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
}

TEST(MathMatrix4x4, ProductAppliesTheRightHandSideFirst) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 0, 0});
    const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // Rotate right to back, then move.
    EXPECT_TRUE(Near((t * r).MultiplyPoint(Vector3::right), {1, 0, -1}));
    // Move to (2, 0, 0), then rotate that to (0, 0, -2).
    EXPECT_TRUE(Near((r * t).MultiplyPoint(Vector3::right), {0, 0, -2}));
    // T * R is what TRS builds when the scale is one, which ties the product order to the order
    // used by TRS.
    EXPECT_TRUE(Near(t * r, Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one)));
}

TEST(MathMatrix4x4, DeterminantTransposeAndDecomposition) {
    // The determinant is the volume factor: 2 * 3 * 4 = 24. A rotation keeps volume, so the next
    // one is 1.
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
    EXPECT_NEAR(Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)).determinant(), 1.0f, 1e-5f);
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    EXPECT_EQ(m.transpose().transpose(), m);
    EXPECT_EQ(m.transpose()(3, 0), m(0, 3));

    const Quaternion q = Quaternion::Euler(30, -45, 120);
    const Matrix4x4 trs = Matrix4x4::TRS({4, 5, 6}, q, {2, 3, 0.5f});
    const Quaternion back = trs.rotation();
    // The quaternion read back may have the opposite sign and still be the same rotation, so only
    // the size of the dot product counts.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(back, q)), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(trs.lossyScale(), {2, 3, 0.5f}));
}

TEST(MathMatrix4x4, PerspectiveMapsTheFrustumToClipSpace) {
    // View space in GL form: the camera looks along -z.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    // The near plane at distance 1 maps to depth -1 and the far plane at 100 to +1.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -100}), {0, 0, 1}));
    // tan(45) = 1: at distance 1 the top edge is y = 1 and the right edge x = aspect.
    EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}));
    // At distance 10 the half height is 10 and the half width 20, so this point is the lower left
    // corner. Depth depends on z alone, so the expected depth is taken from the point on the axis.
    EXPECT_TRUE(Near(p.MultiplyPoint({-20, -10, -10}), {-1, -1, p.MultiplyPoint({0, 0, -10}).z}));
    // With -1 here and 0 in the corner, w becomes -z, the positive distance in front of the
    // camera.
    EXPECT_EQ(p(3, 2), -1.0f);
    EXPECT_EQ(p(3, 3), 0.0f);
}

TEST(MathMatrix4x4, OrthoMapsTheBoxToClipSpace) {
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 3, 0.5f, 10);
    // The far plane lies at z = -10 because distances count along -z. The centre used below is x =
    // (-2 + 2) / 2 = 0, y = (-1 + 3) / 2 = 1 and z = -(0.5 + 10) / 2 = -5.25.
    EXPECT_TRUE(Near(o.MultiplyPoint({2, 3, -10}), {1, 1, 1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({-2, -1, -0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 1, -5.25f}), {0, 0, 0}));
}

TEST(MathMatrix4x4, LookAtIsThePoseOfAViewerAtFrom) {
    const Vector3 from(0, 5, -10), to(0, 0, 0);
    const Matrix4x4 m = Matrix4x4::LookAt(from, to);
    EXPECT_EQ(m.GetPosition(), from);
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), (to - from).normalized()));
    // The viewer only pitches about x here, so the y of its up and the z of its forward are the
    // same cosine: 10 / sqrt(125), about 0.894.
    EXPECT_NEAR(m.MultiplyVector(Vector3::up).y, (to - from).normalized().z, 1e-5f);
    EXPECT_NEAR(m.MultiplyVector(Vector3::right).y, 0.0f, 1e-6f);
    // Its inverse takes the target onto the viewer's +z axis.
    const Vector3 seen = m.inverse().MultiplyPoint(to);
    EXPECT_TRUE(Near(seen, {0, 0, (to - from).magnitude()}));
}

TEST(MathMatrix4x4, MultiplyPointDividesByW) {
    Matrix4x4 m;
    m(3, 3) = 2.0f;
    // The bottom row is (0, 0, 0, 2), so w = 2 and each coordinate is halved. MultiplyPoint3x4
    // ignores that row and returns the point as it was.
    EXPECT_TRUE(Near(m.MultiplyPoint({2, 4, 6}), {1, 2, 3}));
    EXPECT_EQ(m.MultiplyPoint3x4({2, 4, 6}), Vector3(2, 4, 6));
    // w == 0 is left undivided rather than turned into infinities.
    m(3, 3) = 0.0f;
    EXPECT_EQ(m.MultiplyPoint({2, 4, 6}), Vector3(2, 4, 6));
}
