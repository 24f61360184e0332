#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace gw {

/// The GL copies of the TextureLibrary's textures: mipmapped, repeating. Every generated one is
/// made at Init; a PNG is read the first time a material names it. A texture that cannot be had is
/// reported once and drawn white.
class GpuTextures {
public:
    GpuTextures() = default;
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    void Init();
    /// The texture of that name ("" or a missing one: plain white).
    GLuint Get(const std::string& name);
    GLuint white() const { return m_white; }
    /// The terrain's layers as one array texture: grass, dirt, gravel, sand, asphalt.
    GLuint terrainLayers() const { return m_layers; }
    /// Binds the filtering of a quality level to texture unit 0: blending two mip levels from
    /// Medium up, the nearer one alone at Low (half the texture reads).
    void BindFiltering(int level) const;

private:
    std::unordered_map<std::string, GLuint> m_byName;
    GLuint m_white = 0;
    GLuint m_layers = 0;
    GLuint m_trilinear = 0;
    GLuint m_bilinear = 0;
};

}  // namespace gw
