#pragma once

#include "construction/game_controller_of_train_track.h"
#include "platform/reflect/type_registry.h"

namespace gw {

/// The road-building operations of the train-track controller, for its registration.
void AddRoadBuildingOperations(TypeRegistry::Builder<GameControllerOfTrainTrack>& controller);
/// The road construction controller, the ray zone, the exit gates and the marker ray.
/// Called by RegisterConstructionTypes.
void RegisterRoadParts(TypeRegistry& r);

}  // namespace gw
