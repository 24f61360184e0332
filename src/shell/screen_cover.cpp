#include "shell/screen_cover.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "shell/ad_initializer.h"

namespace gw {

namespace {

struct Covers {
    std::vector<Ref<ScreenCover>> shown;
    std::vector<Ref<Behaviour>> queued;
    bool paused = false;      ///< the game is held under a cover now
    float scaleUnder = 1.0f;  ///< the time scale to return to

    Covers() {
        // Every frame, before the frame's time is read: a cover that vanished with its scene lets
        // the game go, and a time scale set under a cover is kept for later and held at 0.
        Input::AddLatchListener([this] { Refresh(); });
    }

    void Refresh() {
        std::erase_if(shown, [](const Ref<ScreenCover>& c) { return !c || !c->isActiveAndEnabled(); });
        const bool covered = !shown.empty();
        if (covered) {
            if (!paused) {
                paused = true;
                scaleUnder = Time::timeScale;
            } else if (Time::timeScale != 0.0f) {
                scaleUnder = Time::timeScale;
            }
            Time::timeScale = 0.0f;
        } else if (paused) {
            paused = false;
            // A scale set under the cover wins; a new engine's own start value too.
            if (Time::timeScale == 0.0f) Time::timeScale = scaleUnder;
        }
        Input::HoldGameInput(covered);
    }
};

Covers& State() {
    static Covers covers;
    return covers;
}

}  // namespace

ScreenCover* ScreenCover::Attach(GameObject* panel) {
    if (!panel) return nullptr;
    if (ScreenCover* existing = panel->GetComponent<ScreenCover>()) return existing;
    return panel->AddComponent<ScreenCover>();
}

bool ScreenCover::AnyShown() {
    const Covers& covers = State();
    return std::any_of(covers.shown.begin(), covers.shown.end(),
                       [](const Ref<ScreenCover>& c) { return c && c->isActiveAndEnabled(); });
}

float ScreenCover::TimeScaleUnder() {
    return State().paused ? State().scaleUnder : Time::timeScale;
}

void ScreenCover::Queue(Behaviour* waiting, bool on) {
    if (!waiting) return;
    std::vector<Ref<Behaviour>>& queued = State().queued;
    std::erase_if(queued, [waiting](const Ref<Behaviour>& b) { return !b || b.Get() == waiting; });
    if (on) queued.emplace_back(waiting);
}

bool ScreenCover::Quiet() {
    std::vector<Ref<Behaviour>>& queued = State().queued;
    std::erase_if(queued, [](const Ref<Behaviour>& b) { return !b || !b->isActiveAndEnabled(); });
    return !AnyShown() && queued.empty() && !AdInitializer::DialoguesPending() && !AdInitializer::Settling();
}

void ScreenCover::Reset() {
    Covers& covers = State();
    covers.shown.clear();
    covers.queued.clear();
    covers.paused = false;
    Input::HoldGameInput(false);
}

void ScreenCover::OnEnable() {
    if (m_shown) return;
    m_shown = true;
    State().shown.emplace_back(this);
    State().Refresh();
}

void ScreenCover::OnDisable() {
    if (!m_shown) return;
    m_shown = false;
    Covers& covers = State();
    std::erase_if(covers.shown, [this](const Ref<ScreenCover>& c) { return !c || c.Get() == this; });
    covers.Refresh();
}

}  // namespace gw
