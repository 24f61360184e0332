#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace gw {

/// One lesson of the training scene, as the scene editor fills it.
struct LevelInfo {
    Ref<Transform> playerPos;          ///< the excavator's start pose (world position and rotation)
    Ref<GameObject> levelObject;       ///< the lesson's content; destroyed when another lesson runs
    std::string levelObjText;          ///< the objective shown (and typed) when the lesson starts
    bool isCollectingObjects = false;  ///< a hook lesson: bucket off, hook on at start
};

}  // namespace gw
