#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Terrain;

/// The work area of the road levels, a trigger volume on the terrain object. The bucket's digging
/// object going into the ground inside it arms its stamp and starts one dig's timing (a bucket
/// carried through the area digs nothing); the leveler's blade entering it arms the blade's stamp. At the start of a road level (6 and above) the terrain's heights are put
/// back.
///
/// A dig counts only as a bucket stroke that cuts the marked ground: the digging object goes into
/// the ground (`cutDepth` below its surface as it is) with the bucket curled open (no more than
/// `openCurl` degrees toward its carrying end), cuts inside the work area over the level's marked
/// area (anywhere in the work area on a level without one), and comes out again (`clearDepth` below
/// the ground as it was, or higher: out of its own pit). Driving the bucket through the area,
/// or pushing it in curled shut, counts nothing. At most four strokes are counted on the scene's
/// controller (each hides the level's excavation-area marker).
class deformationactivator : public Behaviour {
public:
    Ref<Terrain> TerrainData;                     ///< the terrain the stamps are armed with
    std::vector<Ref<GameObject>> ExcavationArea;  ///< excavation-area markers of levels 6 to 10
    float cutDepth = 0.2f;                        ///< m below the surface a stroke cuts
    float clearDepth = 0.0f;                      ///< m below the surface the bucket is out again
    float openCurl = 45.0f;                       ///< degrees of curl up to which the bucket is open

    static constexpr int kCountedDigs = 4;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Strokes counted by this work area.
    int strokes() const { return m_counted; }

private:
    struct Stroke {
        Ref<GameObject> tool;
        bool inGround = false;
        bool open = false;     ///< the bucket went in curled open
        bool cutArea = false;  ///< and cut the marked ground while in
    };

    void Watch(GameObject& tool);
    bool InWorkArea(const Vector3& position) const;
    bool Open(const GameObject& tool) const;

    std::vector<Stroke> m_strokes;
    int m_counted = 0;
};

}  // namespace gw
