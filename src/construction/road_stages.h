#pragma once

#include <vector>

#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// What the road-building levels share between the two construction controllers and the parts
/// that report to them: the stage timings and thresholds, and where the reports go.
///
/// A report goes to the train-track controller when the scene has one, else to the road
/// construction controller: the terrain's work area, the exit gates and the worker on foot serve
/// whichever of the two runs the scene.
namespace road {

constexpr float kGuidanceDelay = 4.0f;     ///< s from a shown stage to its guidance
constexpr float kMarkerCheckDelay = 1.5f;  ///< s from a marker drop to the stage check
constexpr float kGateCheckDelay = 3.0f;    ///< s from passing an exit gate to the stage check
constexpr int kEmptyPointChildren = 2;     ///< an empty marker point: its base and its arrow
constexpr int kDigsToExcavate = 3;         ///< counted digs that end the excavation

enum class Pass { Leveling, Ripping, Rolling };

/// A dig in the work area: counted on the scene's controller while fewer than `limit` were
/// counted; a counted dig hides the level's marker among `areas` (one per road level of the
/// controller) and runs the controller's stage check. False when the dig was not counted.
bool ReportDig(int limit, const std::vector<Ref<GameObject>>& areas);
/// A machine passed an exit gate: the pass is over on the scene's controller.
void EndPass(Pass pass);
/// Runs the stage check of the scene's controller.
void CheckStages();
/// The player has left a machine at least once (the worker on foot takes the walking view).
bool LeftMachine();
/// Hides element `index` of the excavation-area markers of the work area on the scene object
/// named "Terrain".
void HideWorkAreaMarker(int index);

}  // namespace road
}  // namespace gw
