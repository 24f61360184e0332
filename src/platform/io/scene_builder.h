#pragma once

#include <vector>

#include "platform/io/scene_description.h"

namespace gw {

class GameObject;
class Transform;

/// Creates the objects of a checked description. Runs on the main loop with an Engine.
class SceneBuilder {
public:
    /// Creates every object of `description` in build mode (dormant: no lifecycle calls), its
    /// roots under `parent` (null: roots of the active scene), and returns those roots. Sets tag,
    /// layer, active flag, local pose, components, enabled flags and fields, in file order, once
    /// every object exists. A value a component refuses is logged with its file and JSON path; the
    /// build goes on. Does not wake the objects (Engine::WakeTree does).
    static std::vector<GameObject*> Build(const SceneDescription& description, Transform* parent = nullptr);
};

}  // namespace gw
