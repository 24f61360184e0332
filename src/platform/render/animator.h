#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/reflect/action_list.h"
#include "platform/reflect/type_registry.h"

namespace gw {

/// What a clip animates on its object.
enum class AnimatedProperty {
    Alpha,             ///< from.x → to.x: the CanvasGroup's alpha, else the first UI graphic's colour
                       ///< alpha, else the first material's colour alpha
    Scale,             ///< from → to: the local scale
    Position,          ///< from → to: the local position
    AnchoredPosition,  ///< (from.x, from.y) → (to.x, to.y): the RectTransform's anchored position
    Rotation,          ///< from → to: the local Euler angles, degrees (each angle lerped on its own)
};

template <>
struct EnumNames<AnimatedProperty> {
    static std::vector<std::string> Get() {
        return {"Alpha", "Scale", "Position", "AnchoredPosition", "Rotation"};
    }
};

/// A timed change of one property, linear from `from` to `to` over `duration` seconds.
struct AnimationClip {
    std::string name;
    AnimatedProperty property = AnimatedProperty::Alpha;
    Vector3 from{};
    Vector3 to{1.0f, 1.0f, 1.0f};
    float duration = 1.0f;  ///< seconds (scaled, or real with the animator's useUnscaledTime)
    bool loop = false;      ///< starts over at its end (onEnd runs at the end of every round)
    bool playOnEnable = false;
    /// A bool parameter that starts the clip when it is set to true ("" for none).
    std::string trigger;
    /// With a trigger: the clip runs only while that parameter is true; setting it false stops the
    /// clip and puts its `from` value back (a walk cycle that plays while walking).
    bool whileTrigger = false;
    /// The value swings out and back once a round: from + (to − from) · sin(2π · t / duration), so
    /// it starts and ends at `from` and reaches `to` and its mirror image (legs and arms).
    bool swing = false;
    /// The object animated: a path below the animator's object ("LeftLeg", "Body/LeftArm"), or ""
    /// for the animator's own object. A path that names nothing is logged when the clip starts.
    std::string target;
    /// Runs when the clip reaches its end, after the final value is applied.
    ActionList onEnd;
};

/// Plays timed clips on its object (intro animations, flashes) and holds bool parameters that
/// start clips. Clips advance in Update; a clip that ends applies its `to` value exactly, then
/// runs its onEnd. Disabling the animator stops its clips where they are.
class Animator : public Behaviour {
public:
    std::vector<AnimationClip> clips;
    bool useUnscaledTime = false;  ///< real time: clips run on behind a paused game

    void SetBool(std::string_view name, bool value);
    /// False for a parameter never set.
    bool GetBool(std::string_view name) const;
    /// Name-callable forms of SetBool.
    void SetBoolTrue(std::string_view name) { SetBool(name, true); }
    void SetBoolFalse(std::string_view name) { SetBool(name, false); }

    /// Starts (or restarts) the clip of that name, applying its `from` value at once. An unknown
    /// name is logged.
    void Play(std::string_view clipName);
    /// Stops every clip where it is.
    void Stop();
    bool IsPlaying(std::string_view clipName) const;
    /// Seconds the clip has run in its current round, or -1 when it is not playing.
    float ClipTime(std::string_view clipName) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Running {
        std::size_t clip;
        float time;
    };
    int FindClip(std::string_view name) const;
    void Apply(const AnimationClip& clip, float fraction);
    GameObject* Target(const AnimationClip& clip) const;

    std::map<std::string, bool, std::less<>> m_bools;
    std::vector<Running> m_running;
};

}  // namespace gw
