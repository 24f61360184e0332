#include "platform/terrain/terrain_boundary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/terrain/terrain.h"

namespace gw {
namespace {

constexpr float kWallFooting = 3.0f;      ///< m the walls reach below the lowest ground along their side
constexpr float kPostModelHeight = 1.4f;  ///< m, the height of assets/models/FencePost.json

/// A child object posed in world space (the boundary's object carries no rotation or scale).
GameObject* Piece(const std::string& name, Transform* parent, const Vector3& position,
                  const Quaternion& rotation, const Vector3& scale) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPositionAndRotation(position, rotation);
    go->transform()->SetLocalScale(scale);
    return go;
}

MeshRenderer* Paint(GameObject* go, PrimitiveType primitive, const Color& color, const char* texture) {
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->primitive = primitive;
    Material& m = renderer->material();
    m.color = color;
    m.texture = texture;
    m.tiling = {0.5f, 0.5f};
    return renderer;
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
    // The ground under the ridge every 2 m; the bank runs in straight pieces that stray from it by
    // no more than followTolerance (one piece per side on level ground).
    const int n = std::max(1, static_cast<int>(std::ceil(ridgeLength / 2.0f)));
    std::vector<Vector3> ridge(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        ridge[k] = Vector3::Lerp(ridgeFrom, ridgeTo, static_cast<float>(k) / n);
        ridge[k].y = ground(ridge[k]);
    }
    auto straight = [&](int i, int j) {
        for (int k = i + 1; k < j; ++k) {
            const float line = Mathf::Lerp(ridge[i].y, ridge[j].y, static_cast<float>(k - i) / (j - i));
            if (std::fabs(ridge[k].y - line) > followTolerance) return false;
        }
        return true;
    };
    const float railHeights[2] = {0.45f * fenceHeight, 0.9f * fenceHeight};
    for (int i = 0; i < n;) {
        int j = i + 1;
        while (j < n && straight(i, j + 1)) ++j;
        const Vector3 run = ridge[j] - ridge[i];
        const Quaternion turn = Quaternion::LookRotation(run);
        const Vector3 mid = (ridge[i] + ridge[j]) * 0.5f;
        GameObject* bank = Piece("Bank", root, mid, turn * Quaternion::AngleAxis(45.0f, Vector3::forward()),
                                 {side, side, run.Magnitude() + side * 0.5f});
        Paint(bank, PrimitiveType::Box, bermColor, "dirt");
        i = j;
        if (postSpacing <= 0.0f) continue;
        for (float h : railHeights) {
            GameObject* rail = Piece("Rail", root, mid + Vector3::up() * (bermHeight + h), turn,
                                     {0.06f, 0.1f, run.Magnitude()});
            Paint(rail, PrimitiveType::Box, fenceColor, "paint")->castShadows = false;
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
        // One shared model for every post, so the renderer can draw them all at once.
        GameObject* post =
            Piece("Post", root, p, Quaternion::identity(), {1.0f, tall / kPostModelHeight, 1.0f});
        auto* renderer = post->AddComponent<MeshRenderer>();
        renderer->model = "FencePost";
        renderer->castShadows = false;
    }
}

}  // namespace gw
