/*
 * Registers the terrain components with the TypeRegistry, giving each its base type and the
 * members reachable by name. Physics types go in first, and a repeated call changes nothing.
 */
#include "platform/terrain/register_terrain_types.h"

#include "platform/physics/collider.h"
#include "platform/physics/register_physics_types.h"
#include "platform/reflect/type_registry.h"
#include "platform/terrain/terrain.h"
#include "platform/terrain/terrain_boundary.h"
#include "platform/terrain/terrain_collider.h"

namespace gw {

void RegisterTerrainTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    // Terrain stands for the whole set: once it is found, everything below has been registered by
    // an earlier call, so nothing is added twice.
    if (r.Find<Terrain>()) return;
    // Has to precede the components below, because TerrainCollider names Collider as its base.
    RegisterPhysicsTypes();
    r.Component<Terrain>("Terrain")
        .Base<Behaviour>()
        .Field("heightmapResolution", &Terrain::heightmapResolution)
        .Field("size", &Terrain::size)
        .Field("baseHeight", &Terrain::baseHeight)
        .Field("slope", &Terrain::slope)
        .Field("hillHeight", &Terrain::hillHeight)
        .Field("hillSpacing", &Terrain::hillSpacing)
        .Method("ApplyDelayedHeightmapModification", &Terrain::ApplyDelayedHeightmapModification);
    // Only the link to Collider is recorded; no field or method of TerrainCollider is exposed by
    // name here.
    r.Component<TerrainCollider>("TerrainCollider").Base<Collider>();
    r.Component<TerrainBoundary>("TerrainBoundary")
        .Base<Behaviour>()
        .Field("terrain", &TerrainBoundary::terrain)
        .Field("inset", &TerrainBoundary::inset)
        .Field("wallHeight", &TerrainBoundary::wallHeight)
        .Field("wallThickness", &TerrainBoundary::wallThickness)
        .Field("bermHeight", &TerrainBoundary::bermHeight)
        .Field("followTolerance", &TerrainBoundary::followTolerance)
        .Field("postSpacing", &TerrainBoundary::postSpacing)
        .Field("fenceHeight", &TerrainBoundary::fenceHeight)
        .Field("bermColor", &TerrainBoundary::bermColor)
        .Field("fenceColor", &TerrainBoundary::fenceColor)
        .Method("Rebuild", &TerrainBoundary::Rebuild);
}

}  // namespace gw
