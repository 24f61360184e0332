#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/frustum.h"
#include "frontend/gpu_mesh.h"
#include "frontend/gpu_textures.h"
#include "frontend/render_target.h"
#include "frontend/shader_program.h"
#include "frontend/terrain_renderer.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_effect.h"

namespace gw {
class GameObject;
class Transform;

class Camera;
struct Material;
struct Matrix4x4;
class MeshRenderer;

/// Draws the 3D world for every camera in depth order: the sky, terrains, lit meshes (opaque ones
/// batched by mesh and texture and drawn instanced, then translucent ones back to front) with fog,
/// the sun's shadows (a shadow map at Medium and High, round contact shadows at Low) and particles.
/// At Low the 3D scene is drawn into a smaller picture and scaled up; whatever is drawn after
/// Draw (the UI) keeps the full resolution.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders, builds the primitive meshes and generates the textures. False with a
    /// message.
    bool Init(bool gles, std::string& error);
    /// Draws the frame into the framebuffer bound now, of `width` × `height` pixels.
    void Draw(int width, int height);

    TerrainRenderer& terrain() { return m_terrain; }
    GpuTextures& textures() { return m_textures; }
    /// Mesh pieces drawn last frame (instances), and the draw calls they took.
    int drawnPrimitives() const { return m_drawnPrimitives; }
    int meshDrawCalls() const { return m_meshDrawCalls; }
    /// Triangles of the meshes drawn last frame (every instance and pass, the terrain not counted).
    std::uint64_t meshTriangles() const { return m_meshTriangles; }
    /// The share of the window's resolution the 3D scene is drawn at, by quality level.
    static float ResolutionScale(int level);
    /// The shadow map's side in texels at a quality level (0: round contact shadows instead).
    static int ShadowMapSize(int level);
    /// Half the side in metres of the square the shadow map covers, and its centre for a camera.
    static float ShadowRadius(int size);
    static Vector3 ShadowFocus(const Camera& camera, int size);

    /// Whether still, small meshes are merged in world space (on by default; off to compare).
    static inline bool mergeStillMeshes = true;

private:
    enum class Faces : std::uint8_t;
    struct Item;
    struct Batch;
    struct Lit;
    struct Sun {
        Vector3 toLight;
        Color color;
    };
    void Collect();
    void AddItem(const Mesh& mesh, const Material* material, const Matrix4x4& model,
                 const MeshRenderer& renderer);
    /// The nearest rigid body `renderer` is part of (a machine, with its moving parts), or its own
    /// object: what casts one contact shadow.
    const GameObject* BodyOf(const MeshRenderer& renderer);
    void CollectClumps();
    /// Whether what lies in these world bounds is in the camera's view or may shadow into it.
    bool SeenOrCasting(const Vector3& center, const Vector3& extents) const;
    void UploadInstances();
    void DrawCamera(Camera& camera);
    void DrawSky(Camera& camera, const Matrix4x4& viewProjection, const Vector3& toSun);
    void DrawShadowMap(const Camera& camera, int size);
    void DrawBlobs(const Matrix4x4& viewProjection);
    void DrawHorizonGround(const Vector3& eye);
    void DrawOpaqueMeshes();
    void DrawTranslucentMeshes(const Vector3& eye);
    void DrawBatch(const Batch& batch, bool depthOnly);
    void SetFaces(Faces faces);
    void DrawParticles(Camera& camera, const Matrix4x4& viewProjection);
    /// Blends triangles of `floats` floats a vertex over what is drawn, without writing depth.
    void DrawBlended(const ShaderProgram& program, GLuint vao, GLuint vbo, const std::vector<float>& vertices,
                     int floats, const Matrix4x4& viewProjection);
    void SetLighting(const Lit& lit, const Camera& camera, const Matrix4x4& viewProjection) const;
    GpuMesh* GpuFor(const Mesh* mesh);
    /// Pixels of the 3D image a metre spans one metre in front of `camera`.
    float PixelsAtOneMetre(const Camera& camera) const;
    bool EnsureShadowMap(int size);

    static constexpr std::size_t MeshVariant(int shadow, int points) {
        return static_cast<std::size_t>(shadow * 2 + points);
    }
    static constexpr std::size_t TerrainVariant(int shadow, int points, int layers) {
        return static_cast<std::size_t>((shadow * 2 + points) * 3 + layers);
    }
    /// By shadow taps (0, 1, 4; 3: none, lit at the vertices, for Low) and point lights.
    std::array<ShaderProgram, 8> m_meshPrograms;
    /// The same, and the layers: 0 none painted, 1 painted, 2 painted and only the two strongest read (Low)
    std::array<ShaderProgram, 24> m_terrainPrograms;
    ShaderProgram m_meshDepth;
    ShaderProgram m_blob;
    ShaderProgram m_sky;
    ShaderProgram m_particles;
    /// The GL copy of a Mesh, refreshed when its version moves; dropped when unused for a while.
    struct GpuEntry {
        std::unique_ptr<GpuMesh> mesh;
        std::uint32_t version = 0;
        std::uint64_t lastFrame = 0;
    };
    std::uint64_t m_frame = 0;
    std::unordered_map<std::uint64_t, GpuEntry> m_gpuMeshes;  ///< keyed by Mesh::id
    GpuTextures m_textures;
    TerrainRenderer m_terrain;

    // The frame's draw lists (kept between frames so steady frames allocate nothing).
    std::vector<Item> m_items;
    std::vector<std::uint32_t> m_order;
    std::vector<float> m_instanceData;
    std::vector<Batch> m_batches;
    std::vector<std::uint32_t> m_translucent;
    GLuint m_instanceBuffer = 0;

    // Small meshes that keep still are merged in world space, by cell of the ground, texture and
    // faces drawn: a software rasteriser pays for every draw, and a parked machine is dozens of
    // small ones.
    struct ClumpKey {
        std::int32_t cellX, cellZ;
        GLuint texture;
        std::uint8_t faces, castShadows;
        auto operator<=>(const ClumpKey&) const = default;
    };
    struct Clump {
        std::uint64_t content = 0;  ///< of its members as last seen
        int steadyFrames = 0;       ///< frames the members have been the same
        bool built = false;
        std::unique_ptr<GpuMesh> gpu;
        std::uint64_t lastFrame = 0;
    };
    std::map<ClumpKey, Clump> m_clumps;
    std::vector<std::pair<ClumpKey, std::uint32_t>> m_mergeable;  ///< this frame's, by item
    std::vector<Batch> m_clumpBatches;
    std::vector<std::uint64_t> m_steadyKeys, m_lastSteadyKeys;  ///< candidates' keys (last frame's sorted)
    std::vector<MergeSource> m_mergeSources;
    MergedMesh m_merged;
    GLuint m_boundTexture = 0;  ///< the mesh texture bound by the last DrawBatch of a pass
    Faces m_faces{};            ///< the culling DrawBatch left (GL's own is off outside a pass)

    GLuint m_emptyVao = 0;
    GLuint m_particleVao = 0;
    GLuint m_particleVbo = 0;
    std::vector<float> m_particleVertices;
    std::vector<ParticleSample> m_samples;
    std::vector<std::uint32_t> m_particleOrder;
    GLuint m_horizonVao = 0;
    GLuint m_horizonVbo = 0;
    GLuint m_blobVao = 0;
    GLuint m_blobVbo = 0;
    std::vector<float> m_blobVertices;
    struct Blob {
        Vector3 lo, hi;  ///< world bounds of the body's pieces near the ground
        float lift;      ///< of its lowest piece above the ground, and that piece's half width
        float reach;
        int pieces;
    };
    std::vector<Blob> m_blobBodies;
    std::unordered_map<const GameObject*, std::size_t> m_blobSlots;
    struct BodyCache {
        const Transform* parent = nullptr;  ///< the renderer's when the body was found
        const GameObject* body = nullptr;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<const MeshRenderer*, BodyCache> m_bodies;

    // The smaller picture of Low, scaled up into the caller's framebuffer.
    RenderTarget m_target;
    // The sun's shadow map.
    GLuint m_shadowFramebuffer = 0, m_shadowTexture = 0;
    int m_shadowSize = 0;
    bool m_shadowReady = false;
    float m_shadowMatrix[16] = {};
    float m_shadowTexel = 0.0f;

    struct Cull {
        bool enabled = false;
        Frustum view;
        Vector3 shadowFocus;
        float shadowReach = 0.0f;  ///< metres across the sun's rays from the focus (0: no shadow map)
        Vector3 eye;
        float pixelsAtOneMetre = 0.0f;  ///< of the 3D picture, for a metre seen a metre away
    } m_cull;

    int m_drawnPrimitives = 0;
    int m_meshDrawCalls = 0;
    std::uint64_t m_meshTriangles = 0;
    int m_level = 0;
    float m_renderHeight = 1.0f;  ///< pixels of the 3D image, this frame
    Sun m_sun;

    struct Lit {
        const ShaderProgram* program;
        GLint viewProjection, cameraPosition, lightDirection, lightColor, ambientSky, ambientGround,
            pointCount, pointPosition, pointColor, fogColor, fogDensity, shadowMatrix, shadowTexel, shadowMap,
            texture, terrainOrigin, layers;
    };
    std::array<Lit, 8> m_meshLits{};
    std::array<Lit, 24> m_terrainLits{};
    const Lit* m_meshLit = &m_meshLits[0];  ///< the variants of the camera being drawn
    const Lit* m_terrainLit = &m_terrainLits[0];
};

}  // namespace gw
