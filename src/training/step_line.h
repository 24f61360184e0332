#pragma once

#include <string>

namespace gw {

class Text;
class Transform;

/// The HUD's step line of a guided lesson, and what the guides that write it ask of the site.
namespace step_line {

/// Writes `step` on the line; the line's parent (its backing) shows only while there is a step.
void Say(Text* line, const std::string& step);
/// Whether `volume` (a tool's box volume: the hook's, the bucket's), lowered straight down, would
/// meet `goal`: a ray down from its middle or from well inside any of its four sides hits one of
/// the colliders of `goal` or of an object under it. `squarely`: only the ray from its middle
/// counts, and only on `goal`'s own colliders (a truck's floor, not its walls).
bool Over(const Transform& volume, const Transform& goal, bool squarely = false);

}  // namespace step_line
}  // namespace gw
