/*
 * Matches whatever enters the gate's trigger against the stage flags in the settings store and the
 * machine's object name. A match either shows a hint, leaving the gate active, or ends the pass,
 * schedules CallFUn and deactivates the gate.
 */
#include "construction/task_complete_checker.h"

#include "construction/road_stages.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/store/settings_store.h"

namespace gw {

void TaskCompleteChecker::OnTriggerEnter(Collider& other) {
    const std::string& name = other.gameObject()->name;
    struct Gate {
        const char* stage;
        const char* machine;
        road::Pass pass;
    };
    // LevelerRipper stands in two rows, so its name alone does not pick the pass: the row's stage
    // flag must also be 1.
    static constexpr Gate kGates[] = {{"LevelingTask", "LevelerRipper", road::Pass::Leveling},
                                      {"RippingTask", "LevelerRipper", road::Pass::Ripping},
                                      {"RollerTask", "RoadRoller", road::Pass::Rolling}};
    for (const Gate& gate : kGates) {
        if (Prefs::GetInt(gate.stage) != 1 || name != gate.machine) continue;
        // The gate ends the route, not the work: a pass driven with its tool up ends nothing.
        if (!road::PassWorked(gate.pass)) {
            road::ShowHint(road::PassWorkHint(gate.pass));
            continue;
        }
        road::EndPass(gate.pass);
        Invoke("CallFUn", road::kGateCheckDelay);
        gameObject()->SetActive(false);
    }
}

void TaskCompleteChecker::CallFUn() {
    road::CheckStages();
}

}  // namespace gw
