/*
 * Keeps one program-wide list of shown panels and lets one press of the back key close at most one
 * of them. Panels join the list in OnEnable and leave it in OnDisable. Each panel's Update goes
 * through TakeBackKey, where the first call after a press does the closing and later calls in that
 * frame get the remembered answer.
 */
#include "app/back_key_panel.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"

namespace gw {

namespace {

struct PanelStack {
    std::vector<Ref<BackKeyPanel>> shown;  ///< panels shown now, in no order
    std::int64_t opened = 0;
    bool answered = false;  ///< this frame's back key has been handled
    bool answer = false;

    PanelStack() {
        // Every frame's input starts a new answer (also in a new engine, whose frames count anew).
        Input::AddLatchListener([this] { answered = false; });
    }
};

PanelStack& Stack() {
    static PanelStack stack;
    return stack;
}

}  // namespace

BackKeyPanel* BackKeyPanel::Attach(GameObject* panel, std::function<void()> close) {
    if (!panel) return nullptr;
    BackKeyPanel* entry = panel->GetComponent<BackKeyPanel>();
    if (!entry) entry = panel->AddComponent<BackKeyPanel>();
    entry->m_close = std::move(close);
    return entry;
}

BackKeyPanel* BackKeyPanel::Topmost() {
    BackKeyPanel* top = nullptr;
    for (const Ref<BackKeyPanel>& ref : Stack().shown) {
        BackKeyPanel* panel = ref.Get();
        if (panel && panel->isActiveAndEnabled() && (!top || panel->m_openedAt > top->m_openedAt))
            top = panel;
    }
    return top;
}

bool BackKeyPanel::TakeBackKey() {
    PanelStack& stack = Stack();
    if (!InputBindings::Pressed(InputAction::Back)) return false;
    if (stack.answered) return stack.answer;
    // The answer is recorded before Close runs, so a closer that calls TakeBackKey itself cannot
    // close a second panel.
    stack.answered = true;
    BackKeyPanel* top = Topmost();
    stack.answer = top != nullptr;
    if (top) top->Close();
    return stack.answer;
}

void BackKeyPanel::Update() {
    TakeBackKey();
}

void BackKeyPanel::OnEnable() {
    PanelStack& stack = Stack();
    // Enabling a panel again moves it to the top: with A at 1 and B at 2, A gets 3.
    m_openedAt = ++stack.opened;
    std::erase_if(stack.shown, [this](const Ref<BackKeyPanel>& p) { return !p || p.Get() == this; });
    stack.shown.emplace_back(this);
}

void BackKeyPanel::OnDisable() {
    PanelStack& stack = Stack();
    m_openedAt = 0;
    std::erase_if(stack.shown, [this](const Ref<BackKeyPanel>& p) { return !p || p.Get() == this; });
}

void BackKeyPanel::Close() {
    Log::Info("Back key closes " + gameObject()->name);
    if (OnBack.empty() && !m_close) {
        gameObject()->SetActive(false);
        return;
    }
    // With a closer present the object is not deactivated here; hiding it is up to the closer.
    OnBack.Invoke();
    if (m_close) m_close();
}

}  // namespace gw
