/*
 * Answers ray, closest-point, sphere-overlap and bounds questions from a ColliderGeometry alone,
 * with no shared state. Boxes are handled in their own rotated frame, spheres directly, and
 * capsules as a segment thickened by a radius. The sphere overlap test is built on the closest
 * point. Ray tests report the first entry from outside, and outputs are meaningful only after a
 * true result. Terrain gets real treatment only in the bounds, as its surface is not part of the
 * geometry.
 */
#include "platform/physics/detail/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gw::physics_detail {

namespace {

Vector3 Axis(int i) {
    return i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward());
}

/// Closest point to p on the segment a..b.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // A segment of nearly no length, as in a capsule shrunk to a ball, would divide by almost
    // zero.
    if (len2 < 1e-12f) return a;
    float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * t;
}

/// Ray into a sphere from outside it: the entry distance, or false.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    // Solves |oc + d t| = r for unit d, which removes the usual factor of the squared direction.
    // From 5 m away, aimed at a ball of radius 1: b = -5, k = 24, disc = 1, so t = 5 - 1 = 4.
    Vector3 oc = o - c;
    float b = Vector3::Dot(oc, d);
    float k = oc.SqrMagnitude() - r * r;
    float disc = b * b - k;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    // A negative root means the entry lies behind the origin, or the origin is inside.
    return t >= 0.0f;
}

}  // namespace

Vector3 CapsuleAxis(const ColliderGeometry& g) {
    return g.rotation * Axis(g.axis);
}

// Intersects the distance intervals of the three slabs. From x = 5 along -1 into the slab 2..4, t1
// = 3 and t2 = 1 are swapped, giving entry 1 and exit 3. tEnter is negative when the origin is
// already inside, which still counts as a hit here, unlike in RayGeometry.
bool RayAabb(const Vector3& origin, const Vector3& direction, const Vector3& lo, const Vector3& hi, float& tEnter,
             float& tExit) {
    tEnter = -std::numeric_limits<float>::infinity();
    tExit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab either misses the box outright or puts no limit on the
        // interval; dividing would blow up.
        if (std::fabs(direction[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float inv = 1.0f / direction[i];
        float t1 = (lo[i] - origin[i]) * inv;
        float t2 = (hi[i] - origin[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
    }
    return tEnter <= tExit && tExit >= 0.0f;
}

bool RayGeometry(const ColliderGeometry& g, const Vector3& origin, const Vector3& direction, float maxDistance,
                 float& distance, Vector3& normal) {
    switch (g.shape) {
        case ColliderShape::Box: {
            // Rotation keeps lengths, so distances found in the box's frame hold in the world too.
            Quaternion inv = g.rotation.Inverse();
            Vector3 o = inv * (origin - g.center);
            Vector3 d = inv * direction;
            const Vector3& h = g.halfExtents;
            // Strict comparisons leave an origin exactly on a face outside, so a ray heading
            // inwards from there hits at distance 0.
            if (std::fabs(o.x) < h.x && std::fabs(o.y) < h.y && std::fabs(o.z) < h.z) return false;
            float tmin = -std::numeric_limits<float>::infinity();
            float tmax = std::numeric_limits<float>::infinity();
            int axis = -1;
            for (int i = 0; i < 3; ++i) {
                if (std::fabs(d[i]) < 1e-12f) {
                    if (std::fabs(o[i]) > h[i]) return false;
                    continue;
                }
                float t1 = (-h[i] - o[i]) / d[i];
                float t2 = (h[i] - o[i]) / d[i];
                if (t1 > t2) std::swap(t1, t2);
                // The slab entered last is where the ray really enters the box, so its axis also
                // gives the face normal.
                if (t1 > tmin) {
                    tmin = t1;
                    axis = i;
                }
                tmax = std::min(tmax, t2);
            }
            // The axis stays -1 when no component of the direction is large enough to use, as with
            // a zero direction.
            if (axis < 0 || tmin > tmax || tmin < 0.0f || tmin > maxDistance) return false;
            distance = tmin;
            // The entered face looks against the travel: moving along +x enters through the -x
            // face, so the local normal is -x.
            normal = g.rotation * (Axis(axis) * (d[axis] > 0.0f ? -1.0f : 1.0f));
            return true;
        }
        case ColliderShape::Sphere: {
            if ((origin - g.center).SqrMagnitude() < g.radius * g.radius) return false;
            float t = 0.0f;
            if (!RaySphere(origin, direction, g.center, g.radius, t) || t > maxDistance) return false;
            distance = t;
            normal = (origin + direction * t - g.center).Normalized();
            return true;
        }
        case ColliderShape::Capsule: {
            Vector3 u = CapsuleAxis(g);
            Vector3 a = g.center - u * g.halfHeight;
            Vector3 b = g.center + u * g.halfHeight;
            // Starting inside is ruled out for the whole capsule first; otherwise the inner
            // surface of an end ball could pass for an entry.
            if ((origin - ClosestOnSegment(origin, a, b)).SqrMagnitude() < g.radius * g.radius) return false;
            float best = std::numeric_limits<float>::infinity();
            Vector3 bestNormal;
            // The first entry into the union of the side and the two end balls.
            for (const Vector3& end : {a, b}) {
                float t = 0.0f;
                if (RaySphere(origin, direction, end, g.radius, t) && t < best) {
                    best = t;
                    bestNormal = (origin + direction * t - end).Normalized();
                }
            }
            // Removing the parts along the axis reduces the side to a circle in the plane across
            // it. With radius 1, the axis 3 m away and a perpendicular ray aimed at it: A = 1, B =
            // -6, C = 8, so disc = 4 and t = 2.
            Vector3 oc = origin - a;
            Vector3 dp = direction - u * Vector3::Dot(direction, u);
            Vector3 op = oc - u * Vector3::Dot(oc, u);
            float A = dp.SqrMagnitude();
            // A ray parallel to the axis has no entry through the side; the end balls cover it.
            if (A > 1e-12f) {
                float B = 2.0f * Vector3::Dot(dp, op);
                float C = op.SqrMagnitude() - g.radius * g.radius;
                float disc = B * B - 4.0f * A * C;
                if (disc >= 0.0f) {
                    float t = (-B - std::sqrt(disc)) / (2.0f * A);
                    float y = Vector3::Dot(oc + direction * t, u);
                    // The quadratic describes an endless cylinder, so y, measured from end a, must
                    // fall between the cap centres. Beyond them the balls decide.
                    if (t >= 0.0f && y >= 0.0f && y <= 2.0f * g.halfHeight && t < best) {
                        best = t;
                        Vector3 p = origin + direction * t;
                        bestNormal = (p - (a + u * y)).Normalized();
                    }
                }
            }
            // best is still infinite when nothing was hit, so this one test also covers a full
            // miss.
            if (best > maxDistance) return false;
            distance = best;
            normal = bestNormal;
            return true;
        }
        case ColliderShape::Terrain: return false;
    }
    return false;
}

bool SphereOverlapsGeometry(const ColliderGeometry& g, const Vector3& center, float radius) {
    // For a centre inside the solid the closest point is the centre itself, so the distance is 0
    // and they overlap. Touching counts as well.
    Vector3 q = ClosestPointOnGeometry(g, center);
    return (q - center).SqrMagnitude() <= radius * radius;
}

// Returns the point itself when it is inside the solid, not the nearest spot on the surface.
Vector3 ClosestPointOnGeometry(const ColliderGeometry& g, const Vector3& point) {
    switch (g.shape) {
        case ColliderShape::Box: {
            Vector3 local = g.rotation.Inverse() * (point - g.center);
            // Clamping each local coordinate moves an outside point to the nearest face, edge or
            // corner.
            for (int i = 0; i < 3; ++i) local[i] = std::clamp(local[i], -g.halfExtents[i], g.halfExtents[i]);
            return g.center + g.rotation * local;
        }
        case ColliderShape::Sphere: {
            Vector3 d = point - g.center;
            float m = d.Magnitude();
            // The inside case also catches a point at the very centre, where m = 0 would otherwise
            // be a divisor.
            return m <= g.radius ? point : g.center + d * (g.radius / m);
        }
        case ColliderShape::Capsule: {
            Vector3 u = CapsuleAxis(g);
            Vector3 q = ClosestOnSegment(point, g.center - u * g.halfHeight, g.center + u * g.halfHeight);
            Vector3 d = point - q;
            float m = d.Magnitude();
            return m <= g.radius ? point : q + d * (g.radius / m);
        }
        case ColliderShape::Terrain: return point;
    }
    return point;
}

Bounds GeometryBounds(const ColliderGeometry& g) {
    switch (g.shape) {
        case ColliderShape::Box: {
            Vector3 ext;
            for (int i = 0; i < 3; ++i) {
                Vector3 axis = g.rotation * Axis(i);
                // Each rotated half axis adds its absolute reach along the world axes. A box with
                // half sizes 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
                ext += Vector3{std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)} * g.halfExtents[i];
            }
            Bounds b;
            b.center = g.center;
            b.extents = ext;
            return b;
        }
        case ColliderShape::Sphere: {
            Bounds b;
            b.center = g.center;
            b.extents = Vector3::one() * g.radius;
            return b;
        }
        case ColliderShape::Capsule: {
            Vector3 u = CapsuleAxis(g) * g.halfHeight;
            Bounds b;
            b.center = g.center;
            // The box spans both end balls: upright with half height 0.5 and radius 0.5 it reaches
            // 1 along y and 0.5 along x and z.
            b.extents = Vector3{std::fabs(u.x), std::fabs(u.y), std::fabs(u.z)} + Vector3::one() * g.radius;
            return b;
        }
        // A terrain's center is its low corner, so the box runs from there by the full size, and
        // rotation is not applied.
        case ColliderShape::Terrain: return Bounds::FromMinMax(g.center, g.center + g.halfExtents * 2.0f);
    }
    return {};
}

}  // namespace gw::physics_detail
