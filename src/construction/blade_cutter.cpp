#include "construction/blade_cutter.h"

#include "construction/game_controller_of_train_track.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace gw {

namespace {

constexpr int kRocksPerReport = 3;

}  // namespace

bool BladeCutter::Spinning() const {
    GameControllerOfTrainTrack* controller = track::Controller();
    return controller && controller->BladerRotate;
}

void BladeCutter::Break(GameObject& rock) {
    rock.SetActive(false);
    if (SmallrocksParent) {
        // The template may wait hidden in the scene; the heap it leaves is meant to be seen.
        Object::Instantiate(SmallrocksParent.Get(), rock.transform()->position(),
                            rock.transform()->rotation())
            ->SetActive(true);
    }
    for (int child = 0; child < 3; ++child) track::ShowChild(&rock, child, false);
    ++RocksDropCount;
    if (RocksDropCount == kRocksPerReport) {
        track::ReportTask();
        RocksDropCount = 0;
    }
}

}  // namespace gw
