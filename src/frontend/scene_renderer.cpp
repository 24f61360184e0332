#include "frontend/scene_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "frontend/shaders.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/matrix4x4.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/skybox.h"
#include "platform/terrain/terrain.h"

namespace gw {
namespace {

constexpr GLuint kInstanceLocation = 4;
/// A mesh of at most this many triangles, drawn fewer than kInstancedEnough times, is merged with
/// its still neighbours; kClumpCell metres square of ground share a merged mesh.
constexpr std::size_t kMergeTriangles = 320;
constexpr std::uint32_t kInstancedEnough = 8;
constexpr float kClumpCell = 24.0f;
/// Frames a clump's members must keep still before they are merged.
constexpr int kSteadyFrames = 3;
/// Frames after which what the renderer keeps for a mesh, a clump or a renderer not drawn since is
/// let go.
constexpr std::uint64_t kForgetFrames = 600;

/// At Low, a model whose bounding sphere spans fewer pixels than this is drawn at Far detail, and
/// at Tiny below the second: most of Low's frame goes on setting up triangles, and below these
/// sizes the coarser cuts stray from the finer ones by about a pixel.
constexpr float kFarDetailPixels = 60.0f;
constexpr float kTinyDetailPixels = 16.0f;

/// Spreads the bits of a 64-bit value (for the keys of what a frame draws).
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

/// The sky a camera shows, without copying it: its own Skybox, else the scene's, else the default.
const Material& SkyMaterial(const Camera& camera) {
    static const Material fallback = RenderSettings::DefaultSkybox();
    if (const Skybox* own = camera.gameObject()->GetComponent<Skybox>(); own && own->isActiveAndEnabled())
        return own->material;
    if (const RenderSettings* settings = RenderSettings::current()) return settings->skybox;
    return fallback;
}

Color SkyZenith(const Material& sky) {
    return {sky.GetFloat("_SkyTintR", 0.30f), sky.GetFloat("_SkyTintG", 0.50f),
            sky.GetFloat("_SkyTintB", 0.84f)};
}

/// An orthonormal world-to-light view looking along `direction`.
Matrix4x4 LookAlong(const Vector3& direction) {
    const Vector3 f = direction.Normalized();
    const Vector3 helper = std::fabs(f.y) > 0.95f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    const Vector3 r = Vector3::Cross(helper, f).Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    Matrix4x4 m;
    const Vector3 rows[3] = {r, u, f};
    for (int i = 0; i < 3; ++i) {
        m.At(i, 0) = rows[i].x;
        m.At(i, 1) = rows[i].y;
        m.At(i, 2) = rows[i].z;
        m.At(i, 3) = 0.0f;
    }
    return m;
}

}  // namespace

/// Which faces of a batch are drawn: both (an open mesh), or the front ones of a closed mesh, whose
/// winding a mirroring model matrix turns round.
enum class SceneRenderer::Faces : std::uint8_t { Both, Front, FrontMirrored };

struct SceneRenderer::Item {
    const Mesh* mesh;
    GpuMesh* gpu;
    GLuint texture;
    bool translucent;
    bool castShadows;
    bool inView;        ///< seen by the camera, or shadowing into its view
    bool candidate;     ///< small enough to be merged (kept even out of view)
    std::uint64_t key;  ///< of the mesh and its instance values (candidates only)
    Faces faces;
    Vector3 center;                ///< world, of the bounds
    Vector3 extents;               ///< world, half size of the bounds
    const MeshRenderer* renderer;  ///< the renderer it comes from (its body casts the contact shadow)
    std::uint32_t slot;            ///< instance index in the frame's instance buffer
    float instance[kInstanceFloats];
};

struct SceneRenderer::Batch {
    GpuMesh* gpu;
    GLuint texture;
    std::uint32_t first, count;
    bool castShadows;
    Faces faces;
    bool merged = false;  ///< a clump's mesh: its instance values are in its vertices
};

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    const GLuint buffers[] = {m_instanceBuffer, m_particleVbo, m_blobVbo, m_horizonVbo};
    for (GLuint b : buffers) {
        if (b) glDeleteBuffers(1, &b);
    }
    const GLuint arrays[] = {m_particleVao, m_emptyVao, m_blobVao, m_horizonVao};
    for (GLuint a : arrays) {
        if (a) glDeleteVertexArrays(1, &a);
    }
    if (m_shadowFramebuffer) glDeleteFramebuffers(1, &m_shadowFramebuffer);
    if (m_shadowTexture) glDeleteTextures(1, &m_shadowTexture);
}

float SceneRenderer::ResolutionScale(int level) {
    return level <= 0 ? 0.6f : 1.0f;
}

float SceneRenderer::PixelsAtOneMetre(const Camera& camera) const {
    return 0.5f * m_renderHeight / std::tan(0.5f * camera.fieldOfView * Mathf::Deg2Rad);
}

int SceneRenderer::ShadowMapSize(int level) {
    return level <= 0 ? 0 : (level == 1 ? 1024 : 2048);
}

float SceneRenderer::ShadowRadius(int size) {
    return size >= 2048 ? 90.0f : 60.0f;
}

Vector3 SceneRenderer::ShadowFocus(const Camera& camera, int size) {
    const Transform* t = camera.transform();
    return t->position() + t->forward() * (ShadowRadius(size) * 0.6f);
}

bool SceneRenderer::Init(bool gles, std::string& error) {
    // Every variant is built now, so no quality switch or first lamp waits for a compile.
    using namespace shaders;
    for (int shadow = 0; shadow < 4; ++shadow) {
        const bool lean = shadow == 3;  // lit at the vertices, without shadows
        for (int points = 0; points < 2; ++points) {
            const std::string defines = "#define SHADOW " + std::to_string(lean ? 0 : shadow) +
                                        "\n#define POINTS " + std::to_string(points) + "\n";
            const std::string lighting = defines + kLighting;
            const std::string meshVertex =
                lean ? lighting + kMeshInputs + kMeshVertexLean : std::string(kMeshInputs) + kMeshVertex;
            const std::string meshFragment = lean ? std::string(kMeshFragmentLean) : lighting + kMeshFragment;
            if (!m_meshPrograms[MeshVariant(shadow, points)].Build(meshVertex.c_str(), meshFragment.c_str(),
                                                                   gles, error))
                return false;
            for (int layers = 0; layers < 3; ++layers) {
                const std::string layering = std::string("#define LAYERS ") +
                                             (layers == 0 ? "2" : (layers == 1 ? "5" : "3")) +
                                             "\n#define DETAIL " + (shadow == 1 || shadow == 2 ? "1" : "0") +
                                             "\n" + kTerrainSlope + kTerrainLayers;
                const std::string vertex =
                    lean ? lighting + kTerrainInputs + kTerrainSlope + kTerrainVertexLean
                         : std::string(kTerrainInputs) + kTerrainVertex;
                const std::string fragment =
                    lean ? layering + kTerrainFragmentLean : lighting + layering + kTerrainFragment;
                if (!m_terrainPrograms[TerrainVariant(shadow, points, layers)].Build(
                        vertex.c_str(), fragment.c_str(), gles, error))
                    return false;
            }
        }
    }
    if (!m_meshDepth.Build(shaders::kMeshDepthVertex, shaders::kDepthFragment, gles, error)) return false;
    if (!m_blob.Build(shaders::kBlobVertex, shaders::kBlobFragment, gles, error)) return false;
    if (!m_sky.Build(shaders::kSkyVertex, shaders::kSkyFragment, gles, error)) return false;
    if (!m_particles.Build(shaders::kParticleVertex, shaders::kParticleFragment, gles, error)) return false;
    auto bind = [](Lit& lit, const ShaderProgram& p) {
        lit = {&p,
               p.Uniform("uViewProjection"),
               p.Uniform("uCameraPosition"),
               p.Uniform("uLightDirection"),
               p.Uniform("uLightColor"),
               p.Uniform("uAmbientSky"),
               p.Uniform("uAmbientGround"),
               p.Uniform("uPointCount"),
               p.Uniform("uPointPosition"),
               p.Uniform("uPointColor"),
               p.Uniform("uFogColor"),
               p.Uniform("uFogDensity"),
               p.Uniform("uShadowMatrix"),
               p.Uniform("uShadowTexel"),
               p.Uniform("uShadowMap"),
               p.Uniform("uTexture"),
               p.Uniform("uTerrainOrigin"),
               p.Uniform("uLayers")};
        p.Use();
        glUniform1i(lit.texture, 0);
        glUniform1i(lit.layers, 0);
        glUniform1i(lit.shadowMap, 1);
    };
    for (std::size_t i = 0; i < m_meshPrograms.size(); ++i) bind(m_meshLits[i], m_meshPrograms[i]);
    for (std::size_t i = 0; i < m_terrainPrograms.size(); ++i) bind(m_terrainLits[i], m_terrainPrograms[i]);
    m_textures.Init();
    m_terrain.Init();

    glGenBuffers(1, &m_instanceBuffer);
    glGenVertexArrays(1, &m_emptyVao);
    glGenVertexArrays(1, &m_particleVao);
    glGenBuffers(1, &m_particleVbo);
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
    const GLsizei step = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, step, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, step, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, step, reinterpret_cast<const void*>(5 * sizeof(float)));
    glGenVertexArrays(1, &m_blobVao);
    glGenBuffers(1, &m_blobVbo);
    glBindVertexArray(m_blobVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_blobVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenVertexArrays(1, &m_horizonVao);
    glGenBuffers(1, &m_horizonVbo);
    glBindVertexArray(m_horizonVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_horizonVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_items.reserve(1024);
    m_order.reserve(1024);
    m_batches.reserve(256);
    m_translucent.reserve(64);
    m_instanceData.reserve(1024 * kInstanceFloats);
    return true;
}

GpuMesh* SceneRenderer::GpuFor(const Mesh* mesh) {
    GpuEntry& entry = m_gpuMeshes[mesh->id];
    if (!entry.mesh || entry.version != mesh->version) {
        if (!entry.mesh) entry.mesh = std::make_unique<GpuMesh>();
        entry.mesh->Upload(*mesh);
        entry.version = mesh->version;
    }
    entry.lastFrame = m_frame;
    return entry.mesh.get();
}

void SceneRenderer::AddItem(const Mesh& mesh, const Material* material, const Matrix4x4& model,
                            const MeshRenderer& renderer) {
    const Color c = material ? material->color : Color::white();
    if (c.a <= 0.0f) return;
    // World bounds: the mesh's box through the model's linear part.
    const Bounds& b = mesh.bounds;
    const Vector3 center = model.MultiplyPoint3x4(b.center);
    const float ext[3] = {b.extents.x, b.extents.y, b.extents.z};
    float world[3];
    for (int i = 0; i < 3; ++i) {
        world[i] = 0.0f;
        for (int j = 0; j < 3; ++j) world[i] += std::fabs(model.At(i, j)) * ext[j];
    }
    const Vector3 extents(world[0], world[1], world[2]);
    const bool translucent = c.a < 0.999f;
    const bool candidate = mergeStillMeshes && !translucent && mesh.triangleCount() <= kMergeTriangles;
    const bool seen = SeenOrCasting(center, extents);
    if (!seen && !candidate) return;
    Item item{};
    item.mesh = &mesh;
    item.inView = seen;
    item.candidate = candidate;
    item.center = center;
    item.extents = extents;
    item.gpu = GpuFor(&mesh);
    item.texture = material ? m_textures.Get(material->texture) : m_textures.white();
    item.translucent = translucent;
    item.castShadows = renderer.castShadows;
    item.renderer = &renderer;
    item.faces = Faces::Both;
    if (item.gpu->closed()) {
        const float det =
            model.At(0, 0) * (model.At(1, 1) * model.At(2, 2) - model.At(1, 2) * model.At(2, 1)) -
            model.At(0, 1) * (model.At(1, 0) * model.At(2, 2) - model.At(1, 2) * model.At(2, 0)) +
            model.At(0, 2) * (model.At(1, 0) * model.At(2, 1) - model.At(1, 1) * model.At(2, 0));
        item.faces = det < 0.0f ? Faces::FrontMirrored : Faces::Front;
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) item.instance[row * 4 + col] = model.At(row, col);
    }
    const Color e = material ? material->emissive : Color(0, 0, 0, 1);
    const float surface[4] = {material ? Mathf::Clamp01(material->GetFloat("_Glossiness", 0.5f)) : 0.5f,
                              material ? Mathf::Clamp01(material->GetFloat("_Metallic", 0.0f)) : 0.0f,
                              renderer.uvOffset.x, renderer.uvOffset.y};
    const float colour[4] = {c.r, c.g, c.b, c.a};
    const float glow[4] = {e.r, e.g, e.b, 0.0f};
    const float tiling[4] = {material ? material->tiling.x : 1.0f, material ? material->tiling.y : 1.0f, 0.0f,
                             0.0f};
    std::copy(colour, colour + 4, item.instance + 12);
    std::copy(surface, surface + 4, item.instance + 16);
    std::copy(glow, glow + 4, item.instance + 20);
    std::copy(tiling, tiling + 4, item.instance + 24);
    if (candidate) {  // only a merge candidate needs to know whether it kept still
        std::uint64_t key = Mix(mesh.id) ^ Mix(mesh.version + 0x9e3779b97f4a7c15ULL);
        for (float f : item.instance) key = Mix(key ^ std::bit_cast<std::uint32_t>(f));
        item.key = key;
    }
    m_items.push_back(item);
}

bool SceneRenderer::SeenOrCasting(const Vector3& center, const Vector3& extents) const {
    if (!m_cull.enabled || m_cull.view.Intersects(center - extents, center + extents)) return true;
    // Out of sight, but it may still cast a shadow into it: keep what stands in the light's box
    // (measured across the sun's rays).
    const Vector3 d = center - m_cull.shadowFocus;
    const Vector3 across = d - m_sun.toLight * Vector3::Dot(d, m_sun.toLight);
    return m_cull.shadowReach > 0.0f && across.Magnitude() <= m_cull.shadowReach + extents.Magnitude();
}

void SceneRenderer::Collect() {
    m_items.clear();
    // Low cuts the models coarser, and those a few pixels across coarser still: most of its frame
    // is spent setting up triangles.
    const MeshDetail detail = m_level <= 0 ? MeshDetail::Low : MeshDetail::Full;
    for (const MeshRenderer* r : MeshRenderer::Visible()) {
        std::span<const RenderPiece> pieces = r->Pieces(detail);
        if (pieces.empty()) continue;
        const Transform* t = r->transform();
        const Vector3 scale = t->lossyScale();
        if (detail == MeshDetail::Low && m_cull.enabled && !r->model.empty()) {
            float reach = 0.0f;  // of what the renderer draws, from its origin
            for (const RenderPiece& piece : pieces) {
                if (piece.mesh)
                    reach = std::max(reach, piece.mesh->bounds.center.Magnitude() +
                                                piece.mesh->bounds.extents.Magnitude());
            }
            reach *= std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            const float distance = Vector3::Distance(t->position(), m_cull.eye);
            const float span = 2.0f * reach * m_cull.pixelsAtOneMetre;  // times the distance
            const float beyond = std::max(distance - reach, 0.0f);
            if (span < kTinyDetailPixels * beyond)
                pieces = r->Pieces(MeshDetail::Tiny);
            else if (span < kFarDetailPixels * beyond)
                pieces = r->Pieces(MeshDetail::Far);
        }
        const Matrix4x4 model = Matrix4x4::TRS(t->position(), t->rotation(), scale);
        for (const RenderPiece& piece : pieces) {
            if (piece.mesh && piece.mesh->vertexCount() > 0) AddItem(*piece.mesh, piece.material, model, *r);
        }
    }
    // Opaque items grouped by what a draw call shares, those of one texture together (a texture
    // switch costs a software rasteriser more than a draw); translucent ones after them.
    m_order.clear();
    m_translucent.clear();
    // A small mesh drawn many times is cheaper instanced than merged, and one that moved since the
    // last frame stays out of its clump so the rest can stay merged.
    m_steadyKeys.clear();
    for (Item& item : m_items) {
        if (!item.candidate) continue;
        GpuMesh& gpu = *item.gpu;
        if (gpu.countedFrame != m_frame) {
            gpu.countedFrame = m_frame;
            gpu.candidates = 0;
        }
        ++gpu.candidates;
        m_steadyKeys.push_back(item.key);
        if (!std::binary_search(m_lastSteadyKeys.begin(), m_lastSteadyKeys.end(), item.key))
            item.candidate = false;
    }
    std::sort(m_steadyKeys.begin(), m_steadyKeys.end());
    std::swap(m_steadyKeys, m_lastSteadyKeys);
    m_mergeable.clear();
    for (std::uint32_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        if (item.candidate && item.gpu->candidates >= kInstancedEnough) item.candidate = false;
        if (item.translucent) {
            m_translucent.push_back(i);
        } else if (item.candidate) {
            const auto cell = [](float v) {
                return static_cast<std::int32_t>(std::clamp(std::floor(v / kClumpCell), -1e6f, 1e6f));
            };
            m_mergeable.push_back({{cell(item.center.x), cell(item.center.z), item.texture,
                                    static_cast<std::uint8_t>(item.faces), item.castShadows},
                                   i});
        } else if (item.inView) {
            m_order.push_back(i);
        }
    }
    CollectClumps();
    std::sort(m_order.begin(), m_order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Item& x = m_items[a];
        const Item& y = m_items[b];
        if (x.texture != y.texture) return x.texture < y.texture;
        if (x.gpu != y.gpu) return x.gpu < y.gpu;
        if (x.castShadows != y.castShadows) return x.castShadows;
        return x.faces < y.faces;
    });
    m_batches.clear();
    m_instanceData.clear();
    std::uint32_t slot = 0;
    for (std::uint32_t index : m_order) {
        Item& item = m_items[index];
        item.slot = slot++;
        m_instanceData.insert(m_instanceData.end(), item.instance, item.instance + kInstanceFloats);
        Batch* last = m_batches.empty() ? nullptr : &m_batches.back();
        if (last && last->gpu == item.gpu && last->texture == item.texture &&
            last->castShadows == item.castShadows && last->faces == item.faces) {
            ++last->count;
        } else {
            m_batches.push_back({item.gpu, item.texture, item.slot, 1, item.castShadows, item.faces});
        }
    }
    m_batches.insert(m_batches.end(), m_clumpBatches.begin(), m_clumpBatches.end());
    for (std::uint32_t index : m_translucent) {
        Item& item = m_items[index];
        item.slot = slot++;
        m_instanceData.insert(m_instanceData.end(), item.instance, item.instance + kInstanceFloats);
    }
}

void SceneRenderer::CollectClumps() {
    std::sort(m_mergeable.begin(), m_mergeable.end());
    m_clumpBatches.clear();
    for (std::size_t begin = 0; begin < m_mergeable.size();) {
        const ClumpKey& key = m_mergeable[begin].first;
        std::size_t end = begin;
        std::uint64_t content = 0;
        Vector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
        for (; end < m_mergeable.size() && m_mergeable[end].first == key; ++end) {
            const Item& item = m_items[m_mergeable[end].second];
            content += Mix(item.key);
            const Vector3 a = item.center - item.extents, b = item.center + item.extents;
            lo = Vector3::Min(lo, a);
            hi = Vector3::Max(hi, b);
        }
        Clump& clump = m_clumps[key];
        clump.lastFrame = m_frame;
        if (clump.content != content) {
            clump.content = content;
            clump.steadyFrames = 0;
            clump.built = false;
        } else if (!clump.built && ++clump.steadyFrames >= kSteadyFrames && end - begin > 1) {
            m_mergeSources.clear();
            for (std::size_t k = begin; k < end; ++k) {
                const Item& item = m_items[m_mergeable[k].second];
                m_mergeSources.push_back({item.mesh, item.instance});
            }
            m_merged.Clear();
            MergeInWorld(m_mergeSources, m_merged);
            if (!clump.gpu) clump.gpu = std::make_unique<GpuMesh>();
            clump.gpu->Upload(m_merged);
            clump.built = true;
        }
        if (clump.built) {
            if (SeenOrCasting((lo + hi) * 0.5f, (hi - lo) * 0.5f)) {
                m_clumpBatches.push_back({clump.gpu.get(), key.texture, 0, 1, key.castShadows != 0,
                                          static_cast<Faces>(key.faces), true});
            }
        } else {
            for (std::size_t k = begin; k < end; ++k) {
                if (m_items[m_mergeable[k].second].inView) m_order.push_back(m_mergeable[k].second);
            }
        }
        begin = end;
    }
    std::erase_if(m_clumps,
                  [this](const auto& entry) { return m_frame - entry.second.lastFrame > kForgetFrames; });
}

void SceneRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    // A new store each frame: the last frame's may still be read.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceData.size() * sizeof(float)),
                 m_instanceData.empty() ? nullptr : m_instanceData.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool SceneRenderer::EnsureShadowMap(int size) {
    if (m_shadowTexture && m_shadowSize == size) return true;
    if (!m_shadowTexture) {
        glGenTextures(1, &m_shadowTexture);
        glGenFramebuffers(1, &m_shadowFramebuffer);
    }
    glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
    // 16 bits resolve a centimetre over the map's 500 m of depth: enough, at half the memory.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    m_shadowSize = size;
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void SceneRenderer::Draw(int width, int height) {
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    m_level = QualitySettings::GetQualityLevel();
    m_renderHeight = static_cast<float>(height) * ResolutionScale(m_level);
    m_drawnPrimitives = 0;
    m_meshDrawCalls = 0;
    m_meshTriangles = 0;

    // The sun: the first directional light.
    m_sun = {Vector3(-0.3f, 1.0f, -0.4f).Normalized(), Color(0, 0, 0)};
    for (const Light* light : Light::Visible()) {
        if (light->type != LightType::Directional) continue;
        m_sun = {-light->transform()->forward(),
                 Color(light->color.r * light->intensity, light->color.g * light->intensity,
                       light->color.b * light->intensity)};
        break;
    }

    ++m_frame;
    m_terrain.Sync(Terrain::Visible());
    // With one camera, what it cannot see (nor shadow) is left out of the frame's lists.
    const std::vector<Camera*> cameras = Camera::allCameras();
    m_cull.enabled = cameras.size() == 1;
    if (m_cull.enabled) {
        const Camera& only = *cameras.front();
        m_cull.view = Frustum::FromViewProjection(only.projectionMatrix() * only.worldToCameraMatrix());
        m_cull.eye = only.transform()->position();
        m_cull.pixelsAtOneMetre = PixelsAtOneMetre(only);
        const int shadowSize = ShadowMapSize(m_level);
        m_cull.shadowReach = shadowSize > 0 ? ShadowRadius(shadowSize) * 1.42f : 0.0f;
        m_cull.shadowFocus = ShadowFocus(only, shadowSize);
    }
    Collect();
    std::erase_if(m_gpuMeshes,
                  [this](const auto& entry) { return m_frame - entry.second.lastFrame > kForgetFrames; });
    std::erase_if(m_bodies,
                  [this](const auto& entry) { return m_frame - entry.second.lastFrame > kForgetFrames; });
    UploadInstances();

    const float scale = ResolutionScale(m_level);
    const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
    const bool scaled = scale < 1.0f && m_target.Resize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? m_target.framebuffer() : static_cast<GLuint>(bound));
    glViewport(0, 0, scaled ? w : width, scaled ? h : height);
    glDepthMask(GL_TRUE);
    glClearColor(0.08f, 0.08f, 0.09f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : cameras) DrawCamera(*camera);
    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(bound));
        glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    }
    glViewport(0, 0, width, height);
}

void SceneRenderer::DrawSky(Camera& camera, const Matrix4x4& viewProjection, const Vector3& toSun) {
    const Material& sky = SkyMaterial(camera);
    const Color horizon = sky.color;
    const Color zenith = SkyZenith(sky);
    m_sky.Use();
    glUniformMatrix4fv(m_sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, viewProjection.Inverse().m);
    glUniform3f(m_sky.Uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
    glUniform3f(m_sky.Uniform("uZenith"), zenith.r, zenith.g, zenith.b);
    glUniform3f(m_sky.Uniform("uGround"), 0.36f, 0.34f, 0.3f);
    // Far hills: the horizon's haze with a little of the land in it.
    const Color hills = Color::Lerp(horizon, Color(0.30f, 0.36f, 0.26f), 0.22f);
    glUniform3f(m_sky.Uniform("uHills"), hills.r, hills.g, hills.b);
    glUniform1f(m_sky.Uniform("uRotation"), sky.GetFloat("_Rotation") * Mathf::Deg2Rad);
    glUniform1f(m_sky.Uniform("uExposure"), sky.GetFloat("_Exposure", 1.0f));
    glUniform3f(m_sky.Uniform("uSunDirection"), toSun.x, toSun.y, toSun.z);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::SetLighting(const Lit& lit, const Camera& camera, const Matrix4x4& viewProjection) const {
    const Vector3 eye = camera.transform()->position();
    const RenderSettings* env = RenderSettings::current();
    const Color ambient = env ? env->ambientLight : Color(0.42f, 0.45f, 0.5f);
    const Material& sky = SkyMaterial(camera);
    // Fog fades into the sky's horizon where a sky is drawn, so the far ground meets it unseen.
    Color fogColor = env ? env->fogColor : Color(0.72f, 0.78f, 0.84f);
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        const float exposure = sky.GetFloat("_Exposure", 1.0f);
        fogColor = Color(sky.color.r * exposure, sky.color.g * exposure, sky.color.b * exposure);
    }
    float fogDensity = env ? (env->fog ? env->fogDensity : 0.0f) : 0.0f;
    if (camera.clearFlags == CameraClearFlags::Skybox) fogDensity = std::max(fogDensity, 0.002f);
    // Hemisphere ambient: the sky's tint from above, the warm ground's from below.
    const Color zenith = SkyZenith(sky);
    const float mean = std::max((zenith.r + zenith.g + zenith.b) / 3.0f, 0.05f);
    const Color skyAmbient{ambient.r * (0.75f + 0.35f * zenith.r / mean),
                           ambient.g * (0.75f + 0.35f * zenith.g / mean),
                           ambient.b * (0.75f + 0.35f * zenith.b / mean)};
    const Color groundAmbient{ambient.r * 0.62f, ambient.g * 0.56f, ambient.b * 0.48f};

    float points[16] = {};
    float pointColors[12] = {};
    int pointCount = 0;
    for (const Light* light : Light::Visible()) {
        if (light->type != LightType::Point || pointCount >= 4) continue;
        const Vector3 p = light->transform()->position();
        const int i = pointCount++;
        const float v[4] = {p.x, p.y, p.z, light->range};
        std::copy(v, v + 4, points + i * 4);
        pointColors[i * 3] = light->color.r * light->intensity;
        pointColors[i * 3 + 1] = light->color.g * light->intensity;
        pointColors[i * 3 + 2] = light->color.b * light->intensity;
    }
    lit.program->Use();
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(lit.cameraPosition, eye.x, eye.y, eye.z);
    glUniform3f(lit.lightDirection, m_sun.toLight.x, m_sun.toLight.y, m_sun.toLight.z);
    glUniform3f(lit.lightColor, m_sun.color.r, m_sun.color.g, m_sun.color.b);
    glUniform3f(lit.ambientSky, skyAmbient.r, skyAmbient.g, skyAmbient.b);
    glUniform3f(lit.ambientGround, groundAmbient.r, groundAmbient.g, groundAmbient.b);
    glUniform1i(lit.pointCount, pointCount);
    glUniform4fv(lit.pointPosition, 4, points);
    glUniform3fv(lit.pointColor, 4, pointColors);
    glUniform3f(lit.fogColor, fogColor.r, fogColor.g, fogColor.b);
    glUniform1f(lit.fogDensity, fogDensity);
    glUniformMatrix4fv(lit.shadowMatrix, 1, GL_FALSE, m_shadowMatrix);
    glUniform2f(lit.shadowTexel, m_shadowTexel, 1.0f / static_cast<float>(std::max(m_shadowSize, 1)));
}

void SceneRenderer::DrawBatch(const Batch& batch, bool depthOnly) {
    glBindVertexArray(batch.gpu->vertexArray());
    if (batch.merged) {
        // Already in world space: the model rows are the identity.
        glVertexAttrib4f(kInstanceLocation, 1.0f, 0.0f, 0.0f, 0.0f);
        glVertexAttrib4f(kInstanceLocation + 1, 0.0f, 1.0f, 0.0f, 0.0f);
        glVertexAttrib4f(kInstanceLocation + 2, 0.0f, 0.0f, 1.0f, 0.0f);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const GLuint used = depthOnly ? 3 : kInstanceFloats / 4;
    for (GLuint i = 0; i < kInstanceFloats / 4 && !batch.merged; ++i) {
        const GLuint location = kInstanceLocation + i;
        if (i >= used) {
            glDisableVertexAttribArray(location);
            continue;
        }
        glEnableVertexAttribArray(location);
        const auto offset = (static_cast<std::size_t>(batch.first) * kInstanceFloats + i * 4) * sizeof(float);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                              reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(location, 1);
    }
    if (!depthOnly && batch.texture != m_boundTexture) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        m_boundTexture = batch.texture;
    }
    SetFaces(batch.faces);
    glDrawElementsInstanced(GL_TRIANGLES, batch.gpu->indexCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
    ++m_meshDrawCalls;
    m_meshTriangles += static_cast<std::uint64_t>(batch.gpu->indexCount() / 3) * batch.count;
}

void SceneRenderer::SetFaces(Faces faces) {
    if (faces == m_faces) return;
    // Kit meshes wind their front faces clockwise on screen (see Mesh); a software rasteriser
    // spends on every triangle it sets up, and culling spares it the hidden half of a closed mesh.
    if (faces == Faces::Both) {
        glDisable(GL_CULL_FACE);
    } else {
        if (m_faces == Faces::Both) glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(faces == Faces::Front ? GL_CW : GL_CCW);
    }
    m_faces = faces;
}

void SceneRenderer::DrawShadowMap(const Camera& camera, int size) {
    m_shadowReady = false;
    if (m_sun.color.r + m_sun.color.g + m_sun.color.b <= 0.0f || m_sun.toLight.y <= 0.02f) return;
    if (!EnsureShadowMap(size)) return;
    // A fixed-size square around the ground in front of the camera, its centre snapped to whole
    // texels in the light's view so the edges of shadows stay put while the camera moves.
    const float radius = ShadowRadius(size);
    const Vector3 focus = ShadowFocus(camera, size);
    const Matrix4x4 view = LookAlong(-m_sun.toLight);
    Vector3 c = view.MultiplyPoint3x4(focus);
    const float texel = 2.0f * radius / static_cast<float>(size);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const float depth = 250.0f;  // metres before and behind the focus along the rays
    Matrix4x4 projection;        // orthographic, view box centred on c, depth c.z ± depth to -1..1
    projection.At(0, 0) = 1.0f / radius;
    projection.At(1, 1) = 1.0f / radius;
    projection.At(2, 2) = 1.0f / depth;
    projection.At(0, 3) = -c.x / radius;
    projection.At(1, 3) = -c.y / radius;
    projection.At(2, 3) = -c.z / depth;
    const Matrix4x4 lightViewProjection = projection * view;
    Matrix4x4 bias;  // clip -1..1 to texture 0..1
    for (int i = 0; i < 3; ++i) {
        bias.At(i, i) = 0.5f;
        bias.At(i, 3) = 0.5f;
    }
    const Matrix4x4 sampling = bias * lightViewProjection;
    std::copy(sampling.m, sampling.m + 16, m_shadowMatrix);
    m_shadowTexel = texel;

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    // Only meshes cast: the ground's own relief is shaded by its normals, and leaving it out of
    // the map spares filling every texel of it.
    m_meshDepth.Use();
    glUniformMatrix4fv(m_meshDepth.Uniform("uViewProjection"), 1, GL_FALSE, lightViewProjection.m);
    for (const Batch& b : m_batches) {
        if (b.castShadows) DrawBatch(b, true);
    }
    SetFaces(Faces::Both);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    m_shadowReady = true;
}

const GameObject* SceneRenderer::BodyOf(const MeshRenderer& renderer) {
    // Looked up again only when the renderer's parent changes: the walk up the hierarchy through
    // every object's components is the dearest part of the frame's gathering.
    const Transform* parent = renderer.transform()->parent();
    BodyCache& cached = m_bodies[&renderer];
    cached.lastFrame = m_frame;
    if (!cached.body || cached.parent != parent) {
        const Rigidbody* body = renderer.gameObject()->GetComponentInParent<Rigidbody>();
        cached.body = body ? body->gameObject() : renderer.gameObject();
        cached.parent = parent;
    }
    return cached.body;
}

void SceneRenderer::DrawBlobs(const Matrix4x4& viewProjection) {
    // Round contact shadows under what casts shadows: on the terrain below it, sized by its bounds,
    // fading as it rises off the ground; one under each body (a machine and its moving parts), of
    // the pieces of it near the ground, rather than a pile of them.
    const std::vector<Terrain*>& terrains = Terrain::Visible();
    const Terrain* ground = terrains.empty() ? nullptr : terrains.front();
    auto floorUnder = [ground](const Vector3& at, float otherwise) {
        if (!ground || !ground->terrainData) return otherwise;
        const Vector3 o = ground->GetPosition();
        const Vector3 s = ground->terrainData->size();
        if (at.x < o.x || at.z < o.z || at.x > o.x + s.x || at.z > o.z + s.z) return otherwise;
        return o.y + ground->SampleHeight(at);
    };
    m_blobBodies.clear();
    m_blobSlots.clear();
    for (const Item& item : m_items) {
        if (!item.castShadows || item.translucent || !item.inView) continue;
        const float footprint = std::max(item.extents.x, item.extents.z);
        if (footprint > 12.0f || item.extents.y < 0.04f * footprint) continue;  // ground pieces cast none
        const float bottom = item.center.y - item.extents.y;
        const float lift = bottom - floorUnder(item.center, bottom);
        if (lift < -footprint || lift > 2.0f * footprint + 1.0f) continue;
        auto [slot, added] = m_blobSlots.try_emplace(BodyOf(*item.renderer), m_blobBodies.size());
        if (added)
            m_blobBodies.push_back(
                {item.center - item.extents, item.center + item.extents, lift, footprint, 0});
        Blob& blob = m_blobBodies[slot->second];
        ++blob.pieces;
        blob.lo = Vector3::Min(blob.lo, item.center - item.extents);
        blob.hi = Vector3::Max(blob.hi, item.center + item.extents);
        // The body's lift and reach are its lowest piece's: that one touches the ground.
        if (lift < blob.lift) {
            blob.lift = lift;
            blob.reach = footprint;
        }
    }
    m_blobVertices.clear();
    static const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const Blob& blob : m_blobBodies) {
        const Vector3 center = (blob.lo + blob.hi) * 0.5f;
        const Vector3 extents = (blob.hi - blob.lo) * 0.5f;
        const float floor = floorUnder(center, blob.lo.y);
        // A body of many pieces stands on more of its shadow: darker, as its pieces' own would add up.
        const float dark = 0.55f + 0.25f * Mathf::Clamp01(static_cast<float>(blob.pieces - 1) / 4.0f);
        const float strength = dark * (1.0f - Mathf::Clamp01(blob.lift / (2.0f * blob.reach + 1.0f)));
        // A piece's shadow spreads a quarter past it; a body's, the union of its pieces, less.
        const float spread = blob.pieces > 1 ? 1.05f : 1.25f;
        const float rx = extents.x * spread + 0.15f, rz = extents.z * spread + 0.15f;
        for (const auto& k : corners) {
            const float v[6] = {
                center.x + k[0] * rx, floor + 0.06f, center.z + k[1] * rz, k[0], k[1], strength};
            m_blobVertices.insert(m_blobVertices.end(), v, v + 6);
        }
    }
    if (m_blobVertices.empty()) return;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    DrawBlended(m_blob, m_blobVao, m_blobVbo, m_blobVertices, 6, viewProjection);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawBlended(const ShaderProgram& program, GLuint vao, GLuint vbo,
                                const std::vector<float>& vertices, int floats,
                                const Matrix4x4& viewProjection) {
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / static_cast<std::size_t>(floats)));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void SceneRenderer::DrawHorizonGround(const Vector3& eye) {
    // Grass from under the playable ground out past the far plane, so the world ends in haze and
    // not at an edge: a ring around the first terrain (just under its lowest edge), or a plane just
    // under the largest flat ground piece of a scene without one.
    Vector3 lo, hi;
    float y = 0.0f;
    bool ring = false;
    const std::vector<Terrain*>& terrains = Terrain::Visible();
    if (!terrains.empty() && terrains.front()->terrainData) {
        const Terrain& t = *terrains.front();
        const TerrainData& d = *t.terrainData;
        const int n = d.heightmapResolution();
        float edge = d.GetHeight(0, 0);
        for (int i = 0; i < n; i += 8) {
            edge = std::min(
                {edge, d.GetHeight(i, 0), d.GetHeight(i, n - 1), d.GetHeight(0, i), d.GetHeight(n - 1, i)});
        }
        lo = t.GetPosition();
        hi = lo + Vector3(d.size().x, 0.0f, d.size().z);
        y = lo.y + edge - 0.05f;
        ring = true;
    } else {
        const Item* best = nullptr;
        for (const Item& item : m_items) {
            const float footprint = item.extents.x * item.extents.z;
            if (item.translucent || !item.inView ||
                item.extents.y > 0.05f * std::max(item.extents.x, item.extents.z))
                continue;
            if (footprint > 400.0f && (!best || footprint > best->extents.x * best->extents.z)) best = &item;
        }
        if (!best) return;
        y = best->center.y + best->extents.y - 0.3f;
    }
    const float reach = 1600.0f;
    const float ox0 = eye.x - reach, ox1 = eye.x + reach, oz0 = eye.z - reach, oz1 = eye.z + reach;
    float v[8 * 3 * 6];
    int count = 0;
    auto quad = [&](float x0, float z0, float x1, float z1) {
        if (x1 <= x0 || z1 <= z0) return;
        const float q[6][3] = {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z0}, {x1, y, z1}, {x0, y, z1}};
        for (const auto& p : q) {
            std::copy(p, p + 3, v + count * 3);
            ++count;
        }
    };
    if (ring) {
        const float ix0 = std::clamp(lo.x, ox0, ox1), ix1 = std::clamp(hi.x, ox0, ox1);
        const float iz0 = std::clamp(lo.z, oz0, oz1), iz1 = std::clamp(hi.z, oz0, oz1);
        quad(ox0, oz0, ox1, iz0);
        quad(ox0, iz1, ox1, oz1);
        quad(ox0, iz0, ix0, iz1);
        quad(ix1, iz0, ox1, iz1);
    } else {
        quad(ox0, oz0, ox1, oz1);
    }
    if (count == 0) return;
    glUniform3f(m_terrainLit->terrainOrigin, 0.0f, 0.0f, 0.0f);
    glBindVertexArray(m_horizonVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_horizonVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * 3 * sizeof(float)), v, GL_STREAM_DRAW);
    glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
    glVertexAttrib4f(3, 0.0f, 0.0f, 0.0f, 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glBindVertexArray(0);
}

void SceneRenderer::DrawOpaqueMeshes() {
    glActiveTexture(GL_TEXTURE0);
    m_boundTexture = ~0u;
    for (const Batch& b : m_batches) {
        DrawBatch(b, false);

        m_drawnPrimitives += static_cast<int>(b.count);
    }
    SetFaces(Faces::Both);
}

void SceneRenderer::DrawTranslucentMeshes(const Vector3& eye) {
    if (m_translucent.empty()) return;
    std::sort(m_translucent.begin(), m_translucent.end(), [this, &eye](std::uint32_t a, std::uint32_t b) {
        return (m_items[a].center - eye).SqrMagnitude() > (m_items[b].center - eye).SqrMagnitude();
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    m_boundTexture = ~0u;
    for (std::uint32_t index : m_translucent) {
        const Item& item = m_items[index];
        DrawBatch({item.gpu, item.texture, item.slot, 1, false, Faces::Both}, false);
        ++m_drawnPrimitives;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawCamera(Camera& camera) {
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Vector3 eye = camera.transform()->position();
    const Color clear = camera.clearColor;
    const int shadowSize = ShadowMapSize(m_level);
    if (shadowSize > 0)
        DrawShadowMap(camera, shadowSize);
    else
        m_shadowReady = false;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_shadowReady ? m_shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);
    m_textures.BindFiltering(m_level);
    // The variants this frame needs.
    // Low has no shadow map and lights at the vertices.
    const int shadow = m_shadowReady ? (m_level >= 2 ? 2 : 1) : (m_level <= 0 ? 3 : 0);
    const int points = std::any_of(Light::Visible().begin(), Light::Visible().end(),
                                   [](const Light* l) { return l->type == LightType::Point; })
                           ? 1
                           : 0;
    // Painted ground at Low reads only its two strongest layers.
    const int layers =
        std::any_of(Terrain::Visible().begin(), Terrain::Visible().end(),
                    [](const Terrain* t) { return t->terrainData && t->terrainData->layerMap(); })
            ? (m_level <= 0 ? 2 : 1)
            : 0;
    m_meshLit = &m_meshLits[MeshVariant(shadow, points)];
    m_terrainLit = &m_terrainLits[TerrainVariant(shadow, points, layers)];
    // The ground first, handed to the rasteriser at once: a software one then fills it while the
    // meshes are set up (they cost it the most triangles), and the meshes' hidden pixels are spared
    // by the depth test instead. Then the sky where nothing was drawn, and what blends over all that.
    const Frustum frustum = Frustum::FromViewProjection(viewProjection);
    SetLighting(*m_terrainLit, camera, viewProjection);
    glBindTexture(GL_TEXTURE_2D_ARRAY, m_textures.terrainLayers());
    m_terrain.Draw(frustum, eye, m_level, PixelsAtOneMetre(camera), m_terrainLit->terrainOrigin);
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawHorizonGround(eye);
    if (!m_shadowReady) DrawBlobs(viewProjection);
    glFlush();
    SetLighting(*m_meshLit, camera, viewProjection);
    DrawOpaqueMeshes();
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(camera, viewProjection, m_sun.toLight);

    // What blends keeps its alpha, which the lean variant leaves out: lit by the pixel.
    SetLighting(shadow == 3 ? m_meshLits[MeshVariant(0, points)] : *m_meshLit, camera, viewProjection);
    glBindTexture(GL_TEXTURE_2D, m_textures.white());
    DrawTranslucentMeshes(eye);
    glBindVertexArray(0);
    glBindSampler(0, 0);  // the UI's textures keep their own filtering
    DrawParticles(camera, viewProjection);
}

void SceneRenderer::DrawParticles(Camera& camera, const Matrix4x4& viewProjection) {
    m_samples.clear();
    for (const ParticleEffect* effect : ParticleEffect::Visible()) effect->Sample(m_samples);
    if (m_samples.empty()) return;
    const Vector3 eye = camera.transform()->position();
    const Vector3 right = camera.transform()->right();
    const Vector3 up = camera.transform()->up();
    // Back to front, so soft edges blend over what is behind them.
    m_particleOrder.resize(m_samples.size());
    for (std::uint32_t i = 0; i < m_particleOrder.size(); ++i) m_particleOrder[i] = i;
    std::sort(m_particleOrder.begin(), m_particleOrder.end(), [this, &eye](std::uint32_t a, std::uint32_t b) {
        return (m_samples[a].position - eye).SqrMagnitude() > (m_samples[b].position - eye).SqrMagnitude();
    });
    m_particleVertices.clear();
    static const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (std::uint32_t index : m_particleOrder) {
        const ParticleSample& p = m_samples[index];
        const float half = p.size * 0.5f;
        for (const auto& c : corners) {
            const Vector3 at = p.position + right * (c[0] * half) + up * (c[1] * half);
            const float v[9] = {at.x, at.y, at.z, c[0], c[1], p.color.r, p.color.g, p.color.b, p.color.a};
            m_particleVertices.insert(m_particleVertices.end(), v, v + 9);
        }
    }
    DrawBlended(m_particles, m_particleVao, m_particleVbo, m_particleVertices, 9, viewProjection);
}

}  // namespace gw
