#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/gpu_mesh.h"
#include "frontend/shader_program.h"
#include "frontend/terrain_renderer.h"
#include "platform/render/particle_effect.h"

namespace gw {

class Camera;

/// Draws the 3D world for every camera in depth order: the sky or the clear colour, terrains,
/// lit primitives (opaque first, then translucent ones back to front) with fog, and particles.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders and builds the primitive meshes. False with a message.
    bool Init(bool gles, std::string& error);
    /// Draws the frame into the current framebuffer of `width` × `height` pixels.
    void Draw(int width, int height);

    TerrainRenderer& terrain() { return m_terrain; }
    /// Meshes (primitives and model pieces) drawn last frame.
    int drawnPrimitives() const { return m_drawnPrimitives; }

private:
    void DrawCamera(Camera& camera);
    void DrawSky(Camera& camera, const class Matrix4x4& viewProjection);
    void DrawParticles(Camera& camera, const Matrix4x4& viewProjection);

    ShaderProgram m_lit;
    ShaderProgram m_sky;
    ShaderProgram m_particles;
    /// The GL copy of a Mesh, refreshed when its version moves; dropped when unused for a while.
    struct CachedMesh {
        std::unique_ptr<GpuMesh> gpu;
        std::uint32_t version = 0;
        std::uint64_t lastFrame = 0;
    };
    GpuMesh& MeshFor(const Mesh& mesh);
    std::unordered_map<std::uint64_t, CachedMesh> m_meshes;
    std::uint64_t m_frame = 0;
    GLuint m_emptyVao = 0;
    GLuint m_particleVao = 0;
    GLuint m_particleVbo = 0;
    std::vector<float> m_particleVertices;
    std::vector<ParticleSample> m_samples;
    TerrainRenderer m_terrain;
    int m_drawnPrimitives = 0;

    struct LitUniforms {
        GLint model, viewProjection, normalMatrix, color, cameraPosition, lightDirection, lightColor, ambient,
            glossiness, metallic, pointCount, pointPosition, pointColor, fogColor, fogDensity;
    } m_u{};
};

}  // namespace gw
