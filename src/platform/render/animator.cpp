/*
 * Runs timed clips from a list of running entries, each a clip index with its elapsed seconds.
 * Play adds an entry, Update advances it and Apply writes the interpolated value to the clip's
 * object; an entry leaves when its clip ends or is stopped. SetBool feeds the same path, starting
 * or stopping clips when a parameter changes. Entries index the public clip list, which can be
 * edited while clips run, so Update checks each index against the current size.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace gw {

void Animator::SetBool(std::string_view name, bool value) {
    auto it = m_bools.find(name);
    const bool was = it != m_bools.end() && it->second;
    if (it == m_bools.end())
        m_bools.emplace(std::string(name), value);
    else
        it->second = value;
    // Only a change acts: setting true twice does not restart a clip, and an unset parameter
    // counts as false, so a first false is stored and nothing more.
    if (was == value) return;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const AnimationClip& clip = clips[i];
        if (clip.trigger.empty() || clip.trigger != name) continue;
        if (value) {
            Play(clip.name);
        } else if (clip.whileTrigger &&
                   std::erase_if(m_running, [i](const Running& r) { return r.clip == i; })) {
            // Reached only if an entry was removed, so a clip that had already ended keeps its
            // final value. Fraction 0 gives `from`, for a swing too, since sin(0) is 0.
            Apply(clip, 0.0f);
        }
    }
}

bool Animator::GetBool(std::string_view name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

// The first clip of that name wins; callers test for -1 before using the result as an index.
int Animator::FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::Play(std::string_view clipName) {
    const int index = FindClip(clipName);
    if (index < 0) {
        Log::Error(gameObject()->Path() + ": Animator has no clip \"" + std::string(clipName) + "\"");
        return;
    }
    const auto clip = static_cast<std::size_t>(index);
    // Dropping the old entry first keeps at most one per clip, so ClipTime can return the first
    // match.
    std::erase_if(m_running, [clip](const Running& r) { return r.clip == clip; });
    // A missing target is logged but does not cancel the clip: its time still advances and its
    // onEnd still runs.
    if (!clips[clip].target.empty() && !Target(clips[clip])) {
        Log::Error(gameObject()->Path() + ": Animator clip \"" + clips[clip].name + "\" has no object \"" +
                   clips[clip].target + "\"");
    }
    m_running.push_back({clip, 0.0f});
    Apply(clips[clip], 0.0f);
}

void Animator::Stop() {
    m_running.clear();
}

bool Animator::IsPlaying(std::string_view clipName) const {
    // A clip just started has time 0 and counts as playing; only the -1 of ClipTime means it is
    // not.
    return ClipTime(clipName) >= 0.0f;
}

float Animator::ClipTime(std::string_view clipName) const {
    const int index = FindClip(clipName);
    for (const Running& r : m_running) {
        if (static_cast<int>(r.clip) == index) return r.time;
    }
    return -1.0f;
}

void Animator::OnEnable() {
    for (const AnimationClip& clip : clips) {
        if (clip.playOnEnable) Play(clip.name);
    }
}

// Clips cut off here do not run their onEnd. The bool parameters are kept, so a parameter that is
// still true starts its clip again only after going false and back to true.
void Animator::OnDisable() {
    m_running.clear();
}

void Animator::Update() {
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    std::vector<std::size_t> ended;
    for (std::size_t i = 0; i < m_running.size();) {
        Running& r = m_running[i];
        if (r.clip >= clips.size()) {  // the clip list was edited meanwhile
            m_running.erase(m_running.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const AnimationClip& clip = clips[r.clip];
        r.time += dt;
        // With duration 2 and time 0.5 the fraction is 0.25. A duration of zero or less skips this
        // branch, which avoids the division and ends the clip on its first Update.
        if (clip.duration > 0.0f && r.time < clip.duration) {
            Apply(clip, r.time / clip.duration);
            ++i;
            continue;
        }
        // Applies exactly 1, so a late frame (time 1.02 of 1) does not overshoot.
        Apply(clip, 1.0f);
        ended.push_back(r.clip);
        if (clip.loop && clip.duration > 0.0f) {
            // Carries the excess into the next round so the loop keeps its pace: time 1.25 with
            // duration 1 goes on from 0.25.
            r.time = std::fmod(r.time, clip.duration);
            ++i;
        } else {
            // The next entry moves into slot i, so i stays put; r must not be used after this.
            m_running.erase(m_running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // End calls run after the bookkeeping: they may play, stop or destroy freely.
    for (std::size_t clip : ended) {
        if (clip < clips.size()) {
            // Invokes a copy, because an action may edit the clip list and destroy the original
            // while it runs.
            const ActionList onEnd = clips[clip].onEnd;
            onEnd.Invoke();
        }
    }
}

// Resolved afresh on each call rather than cached, so callers must handle null every time.
GameObject* Animator::Target(const AnimationClip& clip) const {
    if (clip.target.empty()) return gameObject();
    Transform* t = transform()->Find(clip.target);
    return t ? t->gameObject() : nullptr;
}

void Animator::Apply(const AnimationClip& clip, float fraction) {
    constexpr float kTwoPi = 6.2831853f;
    const float f = clip.swing ? std::sin(kTwoPi * fraction) : fraction;
    // Unclamped because a swing's factor runs from -1 to 1: from 0 to 30, fraction 0.25 gives 30
    // and 0.75 gives -30.
    const Vector3 value = Vector3::LerpUnclamped(clip.from, clip.to, f);
    GameObject* go = Target(clip);
    if (!go) return;
    switch (clip.property) {
        case AnimatedProperty::Alpha: {
            if (auto* group = go->GetComponent<CanvasGroup>()) {
                group->alpha = value.x;
            } else if (auto* graphic = go->GetComponent<Graphic>()) {
                graphic->color.a = value.x;
            } else if (auto* renderer = go->GetComponent<MeshRenderer>()) {
                renderer->material().color.a = value.x;
            }
            break;
        }
        case AnimatedProperty::Scale: go->transform()->SetLocalScale(value); break;
        case AnimatedProperty::Position: go->transform()->SetLocalPosition(value); break;
        case AnimatedProperty::Rotation: go->transform()->SetLocalEulerAngles(value); break;
        case AnimatedProperty::AnchoredPosition:
            if (auto* rect = go->GetComponent<RectTransform>())
                rect->anchoredPosition = Vector2(value.x, value.y);
            break;
    }
}

}  // namespace gw
