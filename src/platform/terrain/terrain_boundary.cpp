#include "platform/terrain/terrain_boundary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/terrain/terrain.h"

namespace gw {
namespace {

constexpr float kWallFooting = 3.0f;  ///< m the walls reach below the lowest ground along their side

/// A child object posed in world space (the boundary's object carries no rotation or scale).
GameObject* Piece(const std::string& name, Transform* parent, const Vector3& position,
                  const Quaternion& rotation, const Vector3& scale) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPositionAndRotation(position, rotation);
    go->transform()->SetLocalScale(scale);
    return go;
}

void Paint(GameObject* go, PrimitiveType primitive, const Color& color, const char* texture) {
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->primitive = primitive;
    Material& m = renderer->material();
    m.color = color;
    m.texture = texture;
    m.tiling = {0.5f, 0.5f};
}

}  // namespace

Terrain* TerrainBoundary::Resolve() const {
    Terrain* t = terrain.Get();
    if (!t) t = Terrain::activeTerrain.Get();
    return t && t->isActiveAndEnabled() ? t : nullptr;
}

Terrain* TerrainBoundary::boundedTerrain() const {
    return m_builtFor.Get();
}

bool TerrainBoundary::Contains(const Vector3& p) const {
    return m_builtFor && p.x >= m_innerMin.x && p.x <= m_innerMax.x && p.z >= m_innerMin.y &&
           p.z <= m_innerMax.y;
}

bool TerrainBoundary::Stale() const {
    Terrain* t = Resolve();
    if (t != m_builtFor.Get()) return true;
    if (!t) return false;
    const TerrainData* data = t->terrainData.get();
    return !data || data->layoutRevision() != m_builtLayout || data->size() != m_builtSize ||
           t->GetPosition() != m_builtCorner;
}

void TerrainBoundary::Start() {
    Rebuild();
}

void TerrainBoundary::FixedUpdate() {
    if (Stale()) Rebuild();
}

void TerrainBoundary::Rebuild() {
    if (GameObject* old = m_root.Get()) Object::DestroyImmediate(old);
    m_root.Reset();
    m_builtFor.Reset();
    m_innerMin = m_innerMax = {};
    Terrain* t = Resolve();
    if (!t) return;
    const TerrainData* data = t->EnsureData();
    m_builtFor = t;
    m_builtCorner = t->GetPosition();
    m_builtSize = data->size();
    m_builtLayout = data->layoutRevision();

    const float in = std::clamp(inset, 0.0f, 0.45f * std::min(m_builtSize.x, m_builtSize.z));
    m_innerMin = {m_builtCorner.x + in, m_builtCorner.z + in};
    m_innerMax = {m_builtCorner.x + m_builtSize.x - in, m_builtCorner.z + m_builtSize.z - in};
    m_root = GameObject::Create("Boundary", transform());

    const Vector3 a{m_innerMin.x, 0, m_innerMin.y}, b{m_innerMax.x, 0, m_innerMin.y};
    const Vector3 c{m_innerMax.x, 0, m_innerMax.y}, d{m_innerMin.x, 0, m_innerMax.y};
    const Vector3 sides[4][3] = {{a, b, Vector3::back()},
                                 {b, c, Vector3::right()},
                                 {c, d, Vector3::forward()},
                                 {d, a, Vector3::left()}};
    for (const auto& side : sides) {
        // The ground under the wall's whole footprint, from its inner face to the terrain's edge.
        float low = std::numeric_limits<float>::infinity(), high = -std::numeric_limits<float>::infinity();
        const float length = Vector3::Distance(side[0], side[1]);
        const int samples = std::max(2, static_cast<int>(length / 2.0f) + 1);
        for (int i = 0; i < samples; ++i) {
            const Vector3 p = Vector3::Lerp(side[0], side[1], static_cast<float>(i) / (samples - 1));
            for (float out : {0.0f, wallThickness}) {
                const float h = t->SampleHeight(p + side[2] * out) + m_builtCorner.y;
                low = std::min(low, h);
                high = std::max(high, h);
            }
        }
        BuildSide(side[0], side[1], side[2], low, high);
    }
}

void TerrainBoundary::BuildSide(const Vector3& from, const Vector3& to, const Vector3& outward,
                                float groundLow, float groundHigh) {
    Transform* root = m_root->transform();
    Terrain* t = m_builtFor.Get();
    const Vector3 along = (to - from).Normalized();
    const float length = Vector3::Distance(from, to);
    auto ground = [&](const Vector3& p) { return t->SampleHeight(p) + m_builtCorner.y; };

    // The wall: solid, unseen, overlapping its neighbours at the corners.
    const float bottom = groundLow - kWallFooting;
    const float top = groundHigh + wallHeight;
    Vector3 centre = (from + to) * 0.5f + outward * (wallThickness * 0.5f);
    centre.y = (bottom + top) * 0.5f;
    GameObject* wall = Piece("Wall", root, centre, Quaternion::LookRotation(along), Vector3::one());
    wall->AddComponent<BoxCollider>()->size = {wallThickness, top - bottom, length + 2.0f * wallThickness};

    if (bermHeight <= 0.0f) return;
    // The bank: square boxes turned 45° about their length, sunk to their middle, so a ridge
    // bermHeight high runs along the wall with its inner foot at the wall's face.
    const float side = bermHeight * std::sqrt(2.0f);
    const Vector3 ridgeFrom = from + outward * bermHeight - along * bermHeight;
    const Vector3 ridgeTo = to + outward * bermHeight + along * bermHeight;
    const float ridgeLength = length + 2.0f * bermHeight;
    const int pieces = std::max(1, static_cast<int>(std::ceil(ridgeLength / std::max(1.0f, segmentLength))));
    const float railHeights[2] = {0.45f * fenceHeight, 0.9f * fenceHeight};
    for (int i = 0; i < pieces; ++i) {
        Vector3 p0 = Vector3::Lerp(ridgeFrom, ridgeTo, static_cast<float>(i) / pieces);
        Vector3 p1 = Vector3::Lerp(ridgeFrom, ridgeTo, static_cast<float>(i + 1) / pieces);
        p0.y = ground(p0);
        p1.y = ground(p1);
        const Vector3 run = p1 - p0;
        const Quaternion turn = Quaternion::LookRotation(run);
        const Vector3 mid = (p0 + p1) * 0.5f;
        GameObject* bank = Piece("Bank", root, mid, turn * Quaternion::AngleAxis(45.0f, Vector3::forward()),
                                 {side, side, run.Magnitude() + side * 0.5f});
        Paint(bank, PrimitiveType::Box, bermColor, "dirt");
        if (postSpacing <= 0.0f) continue;
        for (float h : railHeights) {
            GameObject* rail = Piece("Rail", root, mid + Vector3::up() * (bermHeight + h), turn,
                                     {0.06f, 0.1f, run.Magnitude()});
            Paint(rail, PrimitiveType::Box, fenceColor, "paint");
        }
    }
    if (postSpacing <= 0.0f) return;
    // Posts from this side's first corner up to (not including) the next side's first one.
    const int posts =
        std::max(1, static_cast<int>(std::ceil((ridgeLength - 2.0f * bermHeight) / postSpacing)));
    const Vector3 postFrom = ridgeFrom + along * bermHeight;
    for (int i = 0; i < posts; ++i) {
        Vector3 p = postFrom + along * ((length * static_cast<float>(i)) / posts);
        const float tall = fenceHeight + 0.3f;
        p.y = ground(p) + bermHeight + fenceHeight - tall * 0.5f;
        GameObject* post = Piece("Post", root, p, Quaternion::identity(), {0.14f, tall * 0.5f, 0.14f});
        Paint(post, PrimitiveType::Cylinder, fenceColor, "wood");
    }
}

}  // namespace gw
