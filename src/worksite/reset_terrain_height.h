#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/terrain/terrain_data.h"

namespace gw {

class Terrain;

/// Keeps the heights its terrain had when it started and puts them back: on ResetCallTerrain (the
/// leveler's and roller's rays, the work area at the start of a road level) and when it is disabled
/// or its scene unloads, so the next level finds the ground untouched.
///
/// The whole map comes back in one call, never in part. Only what changed since the last restore is
/// written (it listens to the terrain's writes), so a restore after a dig re-uploads and re-reads
/// only the dug rectangle, and a restore of untouched ground writes nothing. The tools' paint under
/// their stamps is put back as well: the layer weights under a stamp are kept before it paints.
class ResetTerrainHeight : public Behaviour {
public:
    Ref<Terrain> terrain;                ///< the terrain of this object, taken at start
    TerrainData::Block originalHeights;  ///< the whole map as read at start, [row z][column x]

    ~ResetTerrainHeight() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Writes the saved heights back over the whole map at once (and the tools' paint). Saves them
    /// first when that has not happened yet, so it may be called before this component starts.
    void ResetCallTerrain();
    /// Puts the saved heights back in `rect` only (the ground under the leveler's blade), at once.
    /// The tools' paint there stays.
    void RestoreHeights(const HeightRect& rect);
    /// Puts the saved heights back wherever they changed, keeping the tools' paint (the ground a
    /// finished leveling leaves: every pit filled, the gravel bed still showing).
    void RestoreAllHeights();
    /// The roller's pass over `rect`: the saved heights there, `drop` normalised lower (rolled and
    /// compacted: pits and furrows pressed out), kept as a change the next full restore undoes.
    void Compact(const HeightRect& rect, float drop);
    /// The samples of this terrain that a world-space footprint covers: the rectangle round the
    /// segment from `a` to `b` (seen from above), grown by `margin` samples on every side and
    /// clipped to the map. Empty (width 0) when it lies off the map.
    HeightRect Footprint(const Vector3& a, const Vector3& b, int margin) const;

    /// World height of the ground as it started (the level's shape included) under `worldPosition`:
    /// what a tool's depth is measured from, whatever was dug or furrowed there since.
    float SavedHeightAt(const Vector3& worldPosition) const;

    /// Takes the terrain and its heights, once.
    void SaveInitialHeights();
    /// Called by a tool before it paints `rect`: keeps the layer weights there for the next restore.
    void KeepLayersUnder(const HeightRect& rect);

    /// A level's own shape of the ground: raises the heights restores return to by `lift`
    /// (normalised, `rect.width` × `rect.height` row-major from the rectangle's corner; negative
    /// lowers) and writes the new ground into the terrain at once, so the level starts on it and the
    /// leveler's and roller's restores bring it back. ClearReshape takes every shape away again.
    void Reshape(const HeightRect& rect, const std::vector<float>& lift);
    /// Puts the ground as it was saved at start back, both as what restores return to and in the
    /// terrain. Also done when this component is destroyed, so no level's shape outlives its scene.
    void ClearReshape();
    /// Normalised height the restore ground lies above the saved ground at sample (x, y): what the
    /// level's shape added there (0 where none did, or outside the map).
    float Lift(int x, int y) const;
    bool reshaped() const { return !m_shaped.empty(); }

    bool saved() const { return m_data != nullptr; }

private:
    void Unhook();
    /// Writes the saved heights, `drop` lower (normalised), into `rect` clipped to the map.
    void WriteBack(const HeightRect& rect, float drop = 0.0f);

    std::shared_ptr<TerrainData> m_data;  ///< the heights that were saved
    std::uint64_t m_layout = 0;           ///< their layout revision then
    int m_listener = 0;
    bool m_restoring = false;
    std::vector<HeightRect> m_changed;   ///< heights written since the last restore
    std::vector<std::uint8_t> m_layers;  ///< layer weights before the tools' first paint
    bool m_layersKept = false;
    std::vector<HeightRect> m_painted;  ///< painted by tools since the last restore
    std::vector<float> m_scratch;
    std::vector<HeightRect> m_shaped;  ///< rectangles a level's shape changed
    std::vector<float> m_unshaped;     ///< the heights saved at start, row-major, while shaped
    std::vector<std::uint8_t> m_layerScratch;
};

}  // namespace gw
