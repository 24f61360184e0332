#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Terrain;
class Text;
class Transform;

/// On a road level's object: the progress panel of the stage under way, so the player sees how far
/// the job has come and what the tool is doing. Markers "Markers 2 / 6" (with the guidance arrow
/// over the next post to pick up or, carrying one, over the next free point); digging "Strokes 1 / 3"
/// and the bucket's state; leveling, ripping and rolling the tool's state (down on the ground or up)
/// and the metres worked of those the pass needs. Hidden once the road is done.
class RoadProgress : public Behaviour {
public:
    Ref<GameObject> panel;          ///< shown while a stage is under way
    Ref<Text> text;                 ///< the progress line
    Ref<GameObject> markerPoints;   ///< the level's marker points
    Ref<GameObject> markers;        ///< the posts still to pick up (children)
    Ref<GameObject> carrier;        ///< the worker's hand: a post under it is being carried
    Ref<GameObject> arrow;          ///< moved over the next post or point during the marker stage
    float arrowHeight = 1.6f;       ///< m above the target
    Ref<Terrain> terrain;           ///< the ground the tools are measured against
    Ref<GameObject> blade;          ///< the leveler's blade edge
    Ref<GameObject> ripper;         ///< a ripper tooth
    float bladeGap = 0.1f;          ///< m: the blade counts as down within it of the ground
    float ripperGap = 0.33f;        ///< m: the ripper counts as in the ground within it

    void Update() override;

    /// The line shown now ("" when none).
    const std::string& line() const { return m_line; }

private:
    std::string Line();
    void PlaceArrow(bool markerStage);
    bool Carrying() const;
    float GapOf(const GameObject* tool) const;

    std::string m_line;
};

}  // namespace gw
