#include "frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "frontend/shaders.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/matrix4x4.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/skybox.h"
#include "platform/terrain/terrain.h"

namespace gw {
namespace {

void NormalMatrix(const Matrix4x4& model, float out[9]) {
    const Matrix4x4 n = model.Inverse().Transposed();
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n.At(r, c);
    }
}

std::vector<Terrain*> VisibleTerrains() {
    std::vector<Terrain*> out;
    if (!Engine::Current()) return out;
    for (GameObject* go : Engine::Current()->AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        for (Terrain* t : go->GetComponents<Terrain>()) {
            if (t->isActiveAndEnabled()) out.push_back(t);
        }
    }
    return out;
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    if (m_particleVbo) glDeleteBuffers(1, &m_particleVbo);
    if (m_particleVao) glDeleteVertexArrays(1, &m_particleVao);
    if (m_emptyVao) glDeleteVertexArrays(1, &m_emptyVao);
}

bool SceneRenderer::Init(bool gles, std::string& error) {
    if (!m_lit.Build(shaders::kLitVertex, shaders::kLitFragment, gles, error)) return false;
    if (!m_sky.Build(shaders::kSkyVertex, shaders::kSkyFragment, gles, error)) return false;
    if (!m_particles.Build(shaders::kParticleVertex, shaders::kParticleFragment, gles, error)) return false;
    m_u = {m_lit.Uniform("uModel"),      m_lit.Uniform("uViewProjection"), m_lit.Uniform("uNormalMatrix"),
           m_lit.Uniform("uColor"),      m_lit.Uniform("uCameraPosition"), m_lit.Uniform("uLightDirection"),
           m_lit.Uniform("uLightColor"), m_lit.Uniform("uAmbient"),        m_lit.Uniform("uGlossiness"),
           m_lit.Uniform("uMetallic"),   m_lit.Uniform("uPointCount"),     m_lit.Uniform("uPointPosition"),
           m_lit.Uniform("uPointColor"), m_lit.Uniform("uFogColor"),       m_lit.Uniform("uFogDensity")};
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
    glBindVertexArray(0);
    return true;
}

void SceneRenderer::Draw(int width, int height) {
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0.08f, 0.08f, 0.09f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_drawnPrimitives = 0;
    ++m_frame;
    for (Camera* camera : Camera::allCameras()) DrawCamera(*camera);
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (m_frame - it->second.lastFrame > 600)
            it = m_meshes.erase(it);
        else
            ++it;
    }
}

GpuMesh& SceneRenderer::MeshFor(const Mesh& mesh) {
    CachedMesh& cached = m_meshes[mesh.id];
    if (!cached.gpu || cached.version != mesh.version) {
        if (!cached.gpu) cached.gpu = std::make_unique<GpuMesh>();
        cached.gpu->Upload(mesh);
        cached.version = mesh.version;
    }
    cached.lastFrame = m_frame;
    return *cached.gpu;
}

void SceneRenderer::DrawSky(Camera& camera, const Matrix4x4& viewProjection) {
    const Material sky = Skybox::SkyFor(camera.gameObject());
    const Color horizon = sky.color;
    const Color zenith{sky.GetFloat("_SkyTintR", 0.30f), sky.GetFloat("_SkyTintG", 0.50f),
                       sky.GetFloat("_SkyTintB", 0.84f)};
    m_sky.Use();
    glUniformMatrix4fv(m_sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, viewProjection.Inverse().m);
    glUniform3f(m_sky.Uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
    glUniform3f(m_sky.Uniform("uZenith"), zenith.r, zenith.g, zenith.b);
    glUniform3f(m_sky.Uniform("uGround"), 0.36f, 0.34f, 0.3f);
    glUniform1f(m_sky.Uniform("uRotation"), sky.GetFloat("_Rotation") * Mathf::Deg2Rad);
    glUniform1f(m_sky.Uniform("uExposure"), sky.GetFloat("_Exposure", 1.0f));
    const Vector3 sun = Vector3(0.3f, 0.35f, 0.9f).Normalized();
    glUniform3f(m_sky.Uniform("uSunDirection"), sun.x, sun.y, sun.z);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawCamera(Camera& camera) {
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Vector3 eye = camera.transform()->position();
    const Color clear = camera.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(camera, viewProjection);

    // The environment: scene settings or the defaults of a scene without them.
    const RenderSettings* env = RenderSettings::current();
    const Color ambient = env ? env->ambientLight : Color(0.42f, 0.45f, 0.5f);
    const bool fog = env ? env->fog : false;
    const Color fogColor = env ? env->fogColor : Color(0.72f, 0.78f, 0.84f);
    const float fogDensity = fog ? env->fogDensity : 0.0f;

    m_lit.Use();
    glUniformMatrix4fv(m_u.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(m_u.cameraPosition, eye.x, eye.y, eye.z);
    glUniform3f(m_u.ambient, ambient.r, ambient.g, ambient.b);
    glUniform3f(m_u.fogColor, fogColor.r, fogColor.g, fogColor.b);
    glUniform1f(m_u.fogDensity, fogDensity);
    Vector3 toLight = Vector3(-0.3f, 1.0f, -0.4f).Normalized();
    Color sun{0.0f, 0.0f, 0.0f};
    float points[16] = {};
    float pointColors[12] = {};
    int pointCount = 0;
    bool haveSun = false;
    for (const Light* light : Light::Visible()) {
        const Color c{light->color.r * light->intensity, light->color.g * light->intensity,
                      light->color.b * light->intensity};
        if (light->type == LightType::Directional && !haveSun) {
            haveSun = true;
            toLight = -light->transform()->forward();
            sun = c;
        } else if (light->type == LightType::Point && pointCount < 4) {
            const Vector3 p = light->transform()->position();
            const int i = pointCount++;
            points[i * 4] = p.x;
            points[i * 4 + 1] = p.y;
            points[i * 4 + 2] = p.z;
            points[i * 4 + 3] = light->range;
            pointColors[i * 3] = c.r;
            pointColors[i * 3 + 1] = c.g;
            pointColors[i * 3 + 2] = c.b;
        }
    }
    glUniform3f(m_u.lightDirection, toLight.x, toLight.y, toLight.z);
    glUniform3f(m_u.lightColor, sun.r, sun.g, sun.b);
    glUniform1i(m_u.pointCount, pointCount);
    glUniform4fv(m_u.pointPosition, 4, points);
    glUniform3fv(m_u.pointColor, 4, pointColors);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    // Terrains: vertex colours, plain material.
    glUniform4f(m_u.color, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1f(m_u.glossiness, 0.05f);
    glUniform1f(m_u.metallic, 0.0f);
    m_terrain.Draw(VisibleTerrains(), TerrainRenderer::StrideForQuality(QualitySettings::GetQualityLevel()),
                   m_u.model, m_u.normalMatrix);

    // Primitives: their meshes have no colour array, so location 2 reads this constant white.
    glVertexAttrib3f(2, 1.0f, 1.0f, 1.0f);
    struct Item {
        const MeshRenderer* renderer;
        RenderPiece piece;
        float distance;
    };
    std::vector<Item> translucent;
    auto drawOne = [this](const MeshRenderer& r, const RenderPiece& piece) {
        const Transform* t = r.transform();
        const Matrix4x4 model = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
        float normal[9];
        NormalMatrix(model, normal);
        const Material* m = piece.material;
        const Color c = m ? m->color : Color::white();
        glUniformMatrix4fv(m_u.model, 1, GL_FALSE, model.m);
        glUniformMatrix3fv(m_u.normalMatrix, 1, GL_FALSE, normal);
        glUniform4f(m_u.color, c.r, c.g, c.b, c.a);
        glUniform1f(m_u.glossiness, m ? Mathf::Clamp01(m->GetFloat("_Glossiness", 0.5f)) : 0.5f);
        glUniform1f(m_u.metallic, m ? Mathf::Clamp01(m->GetFloat("_Metallic", 0.0f)) : 0.0f);
        MeshFor(*piece.mesh).Draw();
        ++m_drawnPrimitives;
    };
    for (const MeshRenderer* r : MeshRenderer::Visible()) {
        for (const RenderPiece& piece : r->Pieces()) {
            if (!piece.mesh) continue;
            const Material* m = piece.material;
            if (m && m->color.a < 0.999f) {
                if (m->color.a > 0.0f)
                    translucent.push_back({r, piece, Vector3::Distance(r->transform()->position(), eye)});
                continue;
            }
            drawOne(*r, piece);
        }
    }
    if (!translucent.empty()) {
        std::sort(translucent.begin(), translucent.end(),
                  [](const Item& a, const Item& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Item& item : translucent) drawOne(*item.renderer, item.piece);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    DrawParticles(camera, viewProjection);
}

void SceneRenderer::DrawParticles(Camera& camera, const Matrix4x4& viewProjection) {
    m_samples.clear();
    for (const ParticleEffect* effect : ParticleEffect::Visible()) effect->Sample(m_samples);
    if (m_samples.empty()) return;
    const Vector3 right = camera.transform()->right();
    const Vector3 up = camera.transform()->up();
    m_particleVertices.clear();
    m_particleVertices.reserve(m_samples.size() * 6 * 9);
    static const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleSample& p : m_samples) {
        const float half = p.size * 0.5f;
        for (const auto& c : corners) {
            const Vector3 at = p.position + right * (c[0] * half) + up * (c[1] * half);
            m_particleVertices.insert(m_particleVertices.end(), {at.x, at.y, at.z, c[0], c[1], p.color.r,
                                                                 p.color.g, p.color.b, p.color.a});
        }
    }
    m_particles.Use();
    glUniformMatrix4fv(m_particles.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_particleVertices.size() * sizeof(float)),
                 m_particleVertices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_particleVertices.size() / 9));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace gw
