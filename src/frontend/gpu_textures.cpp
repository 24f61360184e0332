/*
 * Creates the textures and samplers used for drawing and hands out textures by name. Init builds
 * the white fallback, the generated images and the layer array, and must run before Get, which
 * loads other names on first request and caches them. All of it needs a current GL context.
 */
#include "frontend/gpu_textures.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/render/texture_library.h"
#include "platform/render/texture_names.h"

namespace gw {
namespace {
// Acts on the texture bound to target, whose level 0 must already be filled because the mipmaps
// are built from it.
void Filtering(GLenum target) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenerateMipmap(target);
}

// Leaves no 2D texture bound on the active unit, so a first-time Get can undo a binding the caller
// has just made.
GLuint Upload(const TextureImage& image) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    Filtering(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}
}  // namespace

GpuTextures::~GpuTextures() {
    for (auto& [name, id] : m_byName) {
        // Several names can share the white texture, so it is skipped here and deleted once
        // afterwards.
        if (id != m_white) glDeleteTextures(1, &id);
    }
    if (m_white) glDeleteTextures(1, &m_white);
    if (m_layers) glDeleteTextures(1, &m_layers);
    if (m_trilinear) glDeleteSamplers(1, &m_trilinear);
    if (m_bilinear) glDeleteSamplers(1, &m_bilinear);
}

void GpuTextures::BindFiltering(int level) const {
    // A bound sampler overrides the texture's own filtering, but only on unit 0; other units keep
    // what Filtering set.
    glBindSampler(0, level <= 0 ? m_bilinear : m_trilinear);
}

void GpuTextures::Init() {
    for (GLuint* sampler : {&m_trilinear, &m_bilinear}) {
        glGenSamplers(1, sampler);
        glSamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER,
                            sampler == &m_trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        glSamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    TextureImage white{1, 1, {255, 255, 255, 255}};
    m_white = Upload(white);
    m_byName[""] = m_white;
    TextureImage image;
    for (const std::string& name : TextureLibrary::GeneratedNames()) {
        TextureLibrary::Generate(name, image);
        m_byName[name] = Upload(image);
    }
    // The position is the layer index, from grass at 0 to asphalt at 4. The count of 5 in the
    // allocation and the loop must change with this list.
    static const char* kLayers[] = {"grass", "dirt", "gravel", "sand", "asphalt"};
    constexpr int kSize = TextureLibrary::kGeneratedSize;
    glGenTextures(1, &m_layers);
    glBindTexture(GL_TEXTURE_2D_ARRAY, m_layers);
    // Only reserves storage; the loop fills one layer at a time, and mipmaps wait until all are
    // in.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSize, kSize, 5, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    for (int i = 0; i < 5; ++i) {
        TextureLibrary::Generate(kLayers[i], image);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, i, kSize, kSize, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.rgba.data());
    }
    Filtering(GL_TEXTURE_2D_ARRAY);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

GLuint GpuTextures::Get(const std::string& name) {
    if (auto it = m_byName.find(name); it != m_byName.end()) return it->second;
    TextureImage image;
    std::string error;
    GLuint id = m_white;
    if (!IsTextureAvailable(name, Application::dataPath()))
        Log::Error(UnknownTextureMessage(name) + " (drawn white)");
    else if (TextureLibrary::Load(name, Application::dataPath(), image, error))
        id = Upload(image);
    else
        Log::Error(error + " (drawn white)");
    // Failures are cached as white too, so a bad name is logged once and not retried on each call.
    m_byName[name] = id;
    return id;
}

}  // namespace gw
