#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/terrain/terrain_data.h"

namespace gw {

class Terrain;

/// Draws terrains as a grid of every `stride`-th height sample (the last row and column are always
/// included). Each terrain's mesh lives in GL buffers; a height write re-uploads only the vertices
/// whose height, normal or colour it changed, row span by row span. A new resolution, size or
/// stride rebuilds the mesh.
class TerrainRenderer {
public:
    TerrainRenderer();
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    /// The sample stride of a quality level: Low 4, Medium 2, High 1.
    static int StrideForQuality(int level);

    /// Brings the meshes of these terrains up to date and draws them with the bound lit program,
    /// whose uModel and uNormalMatrix uniforms are at the given locations.
    void Draw(const std::vector<Terrain*>& terrains, int stride, GLint modelUniform, GLint normalUniform);

    /// Vertices sent to GL so far (full builds and partial uploads), for tests and benchmarks.
    std::uint64_t uploadedVertices() const { return m_uploadedVertices; }
    /// Vertices drawn last frame.
    std::uint64_t drawnVertices() const { return m_drawnVertices; }

private:
    struct Mesh;
    Mesh* Find(TerrainData* data);
    void Build(Mesh& mesh, int stride);
    void Refresh(Mesh& mesh, const HeightRect& rect);
    void WriteVertex(const Mesh& mesh, int column, int row, float* out) const;

    std::vector<std::unique_ptr<Mesh>> m_meshes;
    std::uint64_t m_uploadedVertices = 0;
    std::uint64_t m_drawnVertices = 0;
};

}  // namespace gw
