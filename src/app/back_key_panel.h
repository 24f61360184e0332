#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/behaviour.h"
#include "platform/reflect/action_list.h"

namespace gw {

class GameObject;

/// A panel the back key closes (settings, keyboard, tutorial, daily reward, rate-us card, unlock
/// popup, pause screen, exit dialogue). The back key closes the panel opened last among those
/// shown, and only that one: the screen's own back key (the exit dialogue, leaving the screen)
/// acts only when no such panel is shown.
///
/// Closing runs `OnBack` (bindings from the scene, then a closer set in code); with neither, the
/// panel's object is deactivated.
class BackKeyPanel : public Behaviour {
public:
    ActionList OnBack;

    /// Makes `panel` one the back key closes, by `close` (an existing BackKeyPanel gets the closer).
    /// Nothing for a null panel.
    static BackKeyPanel* Attach(GameObject* panel, std::function<void()> close);

    /// The back key of this frame: when it went down and a panel is shown, closes the topmost one
    /// and returns true (every call in the same frame answers the same, closing nothing more).
    /// Screens call this before their own back key.
    static bool TakeBackKey();
    /// The panel the back key would close now, or null.
    static BackKeyPanel* Topmost();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Closes this panel as the back key does.
    void Close();

private:
    std::function<void()> m_close;
    std::int64_t m_openedAt = 0;  ///< order of opening; 0 while not shown
};

}  // namespace gw
