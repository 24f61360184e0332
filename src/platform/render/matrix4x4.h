#pragma once

#include "platform/core/math.h"

namespace gw {

/// A 4x4 matrix, column-major (m[column * 4 + row]), as GL takes it. Points are columns: p' = M p.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    static Matrix4x4 Identity() { return {}; }
    /// Translation, then rotation, then scale applied to a point (p' = T R S p).
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    /// Perspective projection of a view space that looks along +Z (left-handed, as the world):
    /// view depth `zNear`..`zFar` maps to clip depth -1..1. `fovY` is the vertical angle in degrees.
    static Matrix4x4 Perspective(float fovY, float aspect, float zNear, float zFar);
    /// Orthographic projection of the view box (pixel coordinates for 2D drawing).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    /// Full transform of a point with the perspective divide.
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// The affine part only (no divide): for transforms without projection.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    /// The general inverse (identity for a singular matrix).
    Matrix4x4 Inverse() const;
    Matrix4x4 Transposed() const;
};

}  // namespace gw
