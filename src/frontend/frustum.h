#pragma once

#include "platform/core/math.h"
#include "platform/render/matrix4x4.h"

namespace gw {

/// The six planes of a view-projection's clip volume, for culling boxes before they are drawn.
struct Frustum {
    float planes[6][4] = {};  ///< a·x + b·y + c·z + d ≥ 0 inside

    static Frustum FromViewProjection(const Matrix4x4& m) {
        Frustum f;
        for (int i = 0; i < 3; ++i) {
            for (int s = 0; s < 2; ++s) {
                float* p = f.planes[i * 2 + s];
                const float sign = s == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c) p[c] = m.At(3, c) + sign * m.At(i, c);
            }
        }
        return f;
    }

    /// False when the box lies wholly outside one plane.
    bool Intersects(const Vector3& lo, const Vector3& hi) const {
        for (const auto& p : planes) {
            const float x = p[0] >= 0.0f ? hi.x : lo.x;
            const float y = p[1] >= 0.0f ? hi.y : lo.y;
            const float z = p[2] >= 0.0f ? hi.z : lo.z;
            if (p[0] * x + p[1] * y + p[2] * z + p[3] < 0.0f) return false;
        }
        return true;
    }
};

}  // namespace gw
