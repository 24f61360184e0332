#pragma once

// What a renderer does with a terrain's edits each frame: takes the dirty rectangles of heights
// and of layer weights and copies exactly those samples into its upload buffers. Headless there is
// no GPU, so this copy is where an edit ends.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/terrain/terrain_data.h"

namespace gw::bench {

class TerrainUpload {
public:
    /// Copies the changed rectangles of `data` out; returns the height samples copied.
    std::size_t Copy(TerrainData& data) {
        std::size_t copied = 0;
        const int n = data.heightmapResolution();
        for (const HeightRect& r : data.TakeDirtyRects()) {
            for (int y = r.y; y < r.yEnd(); ++y) {
                const float* row = data.heights() + static_cast<std::size_t>(y) * n + r.x;
                m_heights.insert(m_heights.end(), row, row + r.width);
                copied += static_cast<std::size_t>(r.width);
            }
        }
        for (const HeightRect& r : data.TakeLayerDirtyRects()) {
            for (int y = r.y; y < r.yEnd(); ++y) {
                const std::uint8_t* row = data.layerMap() + (static_cast<std::size_t>(y) * n + r.x) * 4;
                m_layers.insert(m_layers.end(), row, row + static_cast<std::size_t>(r.width) * 4);
            }
        }
        m_heights.clear();
        m_layers.clear();
        return copied;
    }

private:
    std::vector<float> m_heights;
    std::vector<std::uint8_t> m_layers;
};

}  // namespace gw::bench
