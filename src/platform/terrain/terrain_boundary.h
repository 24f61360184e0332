#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Terrain;

/// Keeps everything on a terrain: four solid walls (static box colliders, no renderer) stand just
/// inside the terrain's edges, and an earth bank with an optional post-and-rail fence along them shows
/// the player where the site ends. The walls and the bank are child objects of this one, built when
/// the component starts and rebuilt when the terrain is replaced, moved or resized; without a terrain
/// nothing is built. Put the component on an object without rotation or scale.
class TerrainBoundary : public Behaviour {
public:
    Ref<Terrain> terrain;          ///< the ground to bound; none: the active terrain
    float inset = 4.0f;            ///< m from the terrain's edges to the walls' inner faces
    float wallHeight = 8.0f;       ///< m the walls rise above the highest ground along their side
    float wallThickness = 2.0f;    ///< m
    float bermHeight = 1.2f;       ///< m the bank rises at its ridge (0: no bank)
    float followTolerance = 0.3f;  ///< m the straight pieces of the bank may stray from the ground
    float postSpacing = 10.0f;     ///< m between fence posts on the bank's ridge (0: no fence)
    float fenceHeight = 1.1f;      ///< m of the posts above the ridge
    Color bermColor{0.55f, 0.42f, 0.3f, 1.0f};
    Color fenceColor{0.85f, 0.55f, 0.12f, 1.0f};  ///< the rails (the posts are the "FencePost" model)

    /// The ground the walls stand on now (the one they were built for), or null.
    Terrain* boundedTerrain() const;
    /// World x and z of the walls' inner faces: (min x, min z) and (max x, max z). Zero without walls.
    Vector2 innerMin() const { return m_innerMin; }
    Vector2 innerMax() const { return m_innerMax; }
    /// True when (x, z) of `point` lies between the walls.
    bool Contains(const Vector3& point) const;
    /// Builds the walls and the bank afresh for the current terrain.
    void Rebuild();

    void Start() override;
    void FixedUpdate() override;

private:
    Terrain* Resolve() const;
    bool Stale() const;
    void BuildSide(const Vector3& from, const Vector3& to, const Vector3& outward, float groundLow,
                   float groundHigh);

    Ref<GameObject> m_root;
    Ref<Terrain> m_builtFor;
    Vector3 m_builtCorner;
    Vector3 m_builtSize;
    std::uint64_t m_builtLayout = 0;
    Vector2 m_innerMin;
    Vector2 m_innerMax;
};

}  // namespace gw
