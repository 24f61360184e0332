#pragma once

#include <array>
#include <cstdint>

#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The developer inspector (F1): the scene tree, the registered fields of the selected object's
/// components (basic types editable in place), the time scale, the quality level and a graph of
/// recent frame times.
class Inspector {
public:
    void Toggle() { m_open = !m_open; }
    bool open() const { return m_open; }
    /// Records a frame's duration in seconds for the graph.
    void AddFrameTime(float seconds);
    /// Builds the ImGui window (between ImGui::NewFrame and ImGui::Render).
    void Draw();

private:
    void DrawTree(GameObject* object);
    void DrawComponents(GameObject* object);

    bool m_open = false;
    Ref<GameObject> m_selected;
    std::array<float, 180> m_frameTimes{};
    std::size_t m_next = 0;
};

}  // namespace gw
