/*
 * Defines the scalar, vector, rotation and colour value types, which hold plain floats and own
 * nothing. The vector and colour blends lean on Mathf for clamping, and Quaternion leans on
 * Vector3 for its axes and for rotating points. Small results are written inline, while the longer
 * quaternion algorithms are only declared here. Functions return new values; only the compound
 * assignments and the mutable index operator change an object in place.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gw {

/// Scalar helpers. Angles in degrees unless the name says radians.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive normal float, far below ordinary rounding error; Approximately uses
    // its own larger tolerance.
    static constexpr float Epsilon = 1.17549435e-38f;

    // The lower bound is tested first, so it wins for values below it. NaN fails both tests and is
    // returned unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    /// Linear interpolation with the fraction clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // The inverse of Lerp: 15 between 10 and 20 gives 0.5, and so does 15 between 20 and 10. Equal
    // ends give 0 instead of a division by zero.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    /// Wraps t into [0, length).
    static float Repeat(float t, float length) {
        // floor, unlike truncation, also wraps negative input upwards: t = -1 with length 3 gives
        // -1 + 3 = 2. The clamp absorbs rounding at the ends. The length must be positive.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    /// Moves t back and forth between 0 and length.
    static float PingPong(float t, float length) {
        // One full cycle is twice the length: with length 3, t = 4 is on the way back and gives 3
        // - |4 - 3| = 2.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    /// Shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the raw difference of -340 wraps to 20; from 10 to 350 it is 340, which
        // becomes -20.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself prevents overshoot and lets callers compare for arrival
        // exactly. A negative maxDelta moves away from the target.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The curve 3t^2 - 2t^3 has zero slope at both ends: t = 0.25 gives 0.15625, and 0.5 stays
        // 0.5.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static bool Approximately(float a, float b) {
        // The tolerance is relative for large values and never below 1e-6: near 1000 it is about
        // 0.001, while near zero the fixed floor applies.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // Follows the current rounding mode; in the default one ties go to the even number, so 2.5
    // gives 2 and 3.5 gives 4. The value must fit in an int.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // Rounds towards negative infinity: -1.5 gives -2, where a plain cast would give -1.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

/// A 2D vector (UI positions, sizes, anchors).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison per component, with no tolerance; computed values are better compared by
    // Distance.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
};

/// A 3D vector. Left-handed: +X right, +Y up, +Z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // No check for zero here: the caller must pass a nonzero divisor, as Normalized does by
    // testing the length first.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    // Indexes 0 and 1 select x and y; every other value selects z, so callers must stay within
    // 0..2.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // Saves the square root, which is enough for comparing lengths or testing for zero; thresholds
    // used with it are squared lengths.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A vector no longer than 1e-5 becomes exactly zero instead of being blown up from noise.
    // Quaternion::AngleAxis and LookRotation test for that zero to detect a missing direction.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments matters: Cross(up, forward) is right, and swapping them gives left.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1,
    // 3, 0).
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    /// Interpolation with the fraction clamped to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // The second test keeps the division below away from a near-zero length, even when
        // maxDelta is zero or negative.
        if (m <= maxDelta || m < 1e-6f) return target;
        return current + d / m * maxDelta;
    }
    /// Unsigned angle between two directions, in degrees.
    static float Angle(const Vector3& a, const Vector3& b) {
        float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can take the cosine slightly outside [-1, 1], where acos would return NaN.
        return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Removes the part of v along the normal. Dividing by the squared length means the normal need
    // not be unit: v = (1, 3, 0) and normal (0, 2, 0) give 6 / 4 = 1.5, which removes (0, 3, 0)
    // and leaves (1, 0, 0). A near-zero normal leaves v as it is.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
        float sq = normal.SqrMagnitude();
        if (sq < 1e-12f) return v;
        return v - normal * (Dot(v, normal) / sq);
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float m = v.Magnitude();
        // Shortens without turning: (6, 8, 0) has length 10, so a limit of 5 scales it to (3, 4,
        // 0). Shorter vectors pass unchanged.
        return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
    }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

/// A unit quaternion rotation. Euler angles (x, y, z) in degrees mean: about Z by z, then about X by
/// x, then about Y by y (q = qY * qX * qZ).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // The default value is the identity rotation, not all zeros.
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // In a * b the right-hand rotation acts first, as seen from the fixed axes, so swapping the
    // operands generally changes the result.
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// Rotates a vector.
    Vector3 operator*(const Vector3& v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vector3 q{x, y, z};
        // The factor 2 is folded into t, so two cross products do the work. This holds only for a
        // unit quaternion. A quarter turn about Y takes (0, 0, 1): t is (1.414, 0, 0), t * w adds
        // (1, 0, 0), the last term is (0, 0, -1), and the result is (1, 0, 0).
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    // Compares the stored numbers, so q and -q differ here although they turn everything alike;
    // Angle reports 0 for that pair.
    constexpr bool operator==(const Quaternion&) const = default;

    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        // A length near zero has no direction to keep, so it falls back to no rotation.
        return m > 1e-12f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    // Only the conjugate, which equals the inverse for unit length; normalise first if the length
    // may have drifted.
    Quaternion Inverse() const { return Quaternion{-x, -y, -z, w}; }

    /// Rotation of `angle` degrees about `axis`.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    /// Rotation from Euler angles in degrees (Z, then X, then Y).
    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    /// Euler angles of this rotation, each in [0, 360); x is computed in [-90, 90] first.
    Vector3 EulerAngles() const;
    /// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // The shortest turn taking one direction to the other; the lengths of the inputs do not matter
    // as long as neither is near zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Turns at a constant rate as t grows from 0 to 1, taking the shorter way round.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // Blends the components and renormalises: cheaper than Slerp and along the same path, but the
    // turning speed varies with t.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Limits the step to maxDegrees without overshooting, so it can be called once per frame with
    // speed times elapsed time.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    /// Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
};

/// An RGBA colour with channels in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default colour is black rather than transparent.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    /// From 8-bit channels.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // 0 maps to 0 and 255 to exactly 1. Nothing is clamped, so an input of 300 gives a channel
        // above 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(const Color& a, const Color& b, float t) {
        // Each channel, alpha included, is blended separately: red to blue at 0.25 gives (0.75, 0,
        // 0.25, 1). Fading from clear() also blends up from black, so white at one half is (0.5,
        // 0.5, 0.5, 0.5).
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

}  // namespace gw
