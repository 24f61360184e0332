// The autopilot behind the `drive` script command.

#include "platform/packages/drive_command.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/automation/script_compare.h"
#include "platform/automation/script_runner.h"
#include "platform/automation/script_vocabulary.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/packages/character/walking_character.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace gw {

namespace {

constexpr float kProbeHeight = 0.8f;     ///< m above the origin the obstacle rays run
// Compared with the y of the hit normal, so 0.7 lets slopes of up to about 45 degrees count as
// ground.
constexpr float kWalkableNormal = 0.7f;  ///< hits on surfaces this flat are ground, not obstacles
constexpr float kCandidateStep = 15.0f;  ///< degrees between headings tried
// Ten steps of 15 degrees reach 150 degrees to either side; headings closer to straight back are
// not tried.
constexpr int kCandidates = 10;          ///< each side of the direct heading

std::string Number(double v) {
    return ScriptCompare::FormatNumber(v);
}

/// Heading in degrees (0 along +Z, 90 along +X) of a ground-plane direction.
float HeadingOf(const Vector3& d) {
    return std::atan2(d.x, d.z) * Mathf::Rad2Deg;
}
Vector3 DirectionOf(float heading) {
    float r = heading * Mathf::Deg2Rad;
    return Vector3(std::sin(r), 0.0f, std::cos(r));
}

/// True when something solid that is not `self` stands within `reach` along `heading`, checked
/// with three parallel rays spread over `halfWidth` each side.
bool Blocked(const GameObject& self, const Vector3& from, float heading, float reach, float halfWidth) {
    Vector3 d = DirectionOf(heading);
    // Points to the right of the heading: for heading 0 (+Z) it is +X. The loop tests the middle
    // ray first, then the left and right edges.
    Vector3 side = Vector3::Cross(Vector3::up(), d);
    for (float s : {0.0f, -1.0f, 1.0f}) {
        Vector3 origin = from + side * (s * halfWidth);
        // All hits are needed, not just the nearest: the first may be the machine's own collider
        // or walkable ground, with a real obstacle behind it.
        for (const RaycastHit& hit : Physics::RaycastAll(origin, d, reach)) {
            if (!hit.collider) continue;
            Transform* t = hit.collider->transform();
            if (t == self.transform() || t->IsChildOf(self.transform())) continue;
            if (hit.normal.y >= kWalkableNormal) continue;
            return true;
        }
    }
    return false;
}

/// Picks the heading to steer for: the direct one when clear, else the clear one nearest to it,
/// preferring the side chosen last time so the machine does not dither in front of an obstacle.
float ChooseHeading(const GameObject& self, const Vector3& from, float direct, float distance, float reach,
                    float halfWidth, int& lastSide) {
    // An obstacle beyond the goal must not cause a detour: with a reach of 6 and the goal 3 m
    // away, a wall at 5 m leaves the direct heading clear. The sideways candidates are still
    // probed over the full reach.
    float probe = std::min(reach, distance);
    if (!Blocked(self, from, direct, probe, halfWidth)) {
        // Once the way is clear the side is forgotten, so the next obstacle is judged afresh.
        lastSide = 0;
        return direct;
    }
    // The first clear heading turning to one side (steps of kCandidateStep), or 0 when none is.
    auto firstClear = [&](int side) {
        for (int k = 1; k <= kCandidates; ++k) {
            if (!Blocked(self, from, direct + static_cast<float>(side * k) * kCandidateStep, reach,
                         halfWidth))
                return k;
        }
        return 0;
    };
    // The remembered side wins as long as it has a clear heading, even if the other side would
    // need a smaller turn. Only when it has none are both sides compared.
    if (lastSide != 0) {
        if (int k = firstClear(lastSide)) return direct + static_cast<float>(lastSide * k) * kCandidateStep;
    }
    int right = firstClear(1), left = firstClear(-1);
    // With no clear heading at all, the direct one is kept and lastSide stays as it was.
    // DriveCar's stuck counter then gets the machine moving backwards if it jams.
    if (right == 0 && left == 0) return direct;
    // The condition covers the whole || expression, and a tie goes right. With right = 3 and left
    // = 2, lastSide becomes -1 and the result is direct - 30 degrees.
    lastSide = left == 0 || (right != 0 && right <= left) ? 1 : -1;
    return direct + static_cast<float>(lastSide * (lastSide > 0 ? right : left)) * kCandidateStep;
}

float HalfWidthOf(const GameObject& object) {
    float half = 0.4f;
    for (Collider* c : object.GetComponentsInChildren<Collider>()) {
        if (c->isTrigger) continue;
        Bounds b = c->bounds();
        half = std::max(half, std::max(b.extents.x, b.extents.z) * 0.6f);
    }
    return std::min(half, 2.5f);
}

/// The inputs a player gives the machine: its gamepad axes when it has them, its keys otherwise.
class CarInputs {
public:
    explicit CarInputs(CarController& car) : m_car(car) {}
    // Runs on each return from DriveCar after the inputs are built, so no axis or key stays
    // pressed once the command ends.
    ~CarInputs() { Set(0.0f, 0.0f, 0.0f); }

    // Axis or key is decided separately for steering, throttle and brake, so a car may mix them.
    // Keys are all or nothing: a steer of 0.2 presses neither "a" nor "d", while 0.4 presses "d"
    // fully.
    void Set(float steer, float throttle, float brake) {
        if (!m_car.gamepadSteerAxis.empty()) {
            Input::SetAxis(m_car.gamepadSteerAxis, steer);
        } else {
            Key("a", steer < -0.3f);
            Key("d", steer > 0.3f);
        }
        if (!m_car.gamepadThrottleAxis.empty())
            Input::SetAxis(m_car.gamepadThrottleAxis, throttle);
        else
            Key("w", throttle > 0.3f);
        if (!m_car.gamepadBrakeAxis.empty())
            Input::SetAxis(m_car.gamepadBrakeAxis, brake);
        else
            Key("s", brake > 0.3f);
    }

private:
    // Feeds a key event only when the state changes, so holding a key over many frames sends a
    // single press. Slots 0 to 2 belong to a, d and w; anything else lands in slot 3, which the
    // caller uses for s.
    void Key(const char* key, bool down) {
        bool& held = m_keys[static_cast<std::size_t>(key[0] == 'a'   ? 0
                                                     : key[0] == 'd' ? 1
                                                     : key[0] == 'w' ? 2
                                                                     : 3)];
        if (held != down) Input::FeedKey(key, down);
        held = down;
    }
    CarController& m_car;
    bool m_keys[4] = {false, false, false, false};
};

/// The inputs a player gives the character: its joystick when it has one, its keys otherwise.
class WalkInputs {
public:
    explicit WalkInputs(WalkingCharacter& character) : m_character(character) {}
    ~WalkInputs() {
        if (OnScreenJoystick* stick = m_character.joystick.Get())
            stick->Release();
        else
            Keys(0.0f, 0.0f);
    }
    void Set(float h, float v) {
        OnScreenJoystick* stick = m_character.joystick.Get();
        if (stick && stick->isActiveAndEnabled())
            stick->Hold(h, v);
        else
            Keys(h, v);
    }

private:
    void Keys(float h, float v) {
        const char* names[4] = {"a", "d", "s", "w"};
        // The key threshold of 0.38 lies just under the 0.4 that DriveCharacter asks for at least
        // when walking, so that the slowest walk still presses "w".
        bool want[4] = {h<-0.38f, h> 0.38f, v<-0.38f, v> 0.38f};
        for (int i = 0; i < 4; ++i) {
            if (m_keys[i] != want[i]) Input::FeedKey(names[i], want[i]);
            m_keys[i] = want[i];
        }
    }
    WalkingCharacter& m_character;
    bool m_keys[4] = {false, false, false, false};
};

struct Goal {
    Vector3 point;  ///< y unused
    float within;
    double timeout;
};

// Leaves height out, since the goal's y is unused and a point on a slope must still count as
// reached.
float GroundDistance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, 0.0f, a.z - b.z).Magnitude();
}

std::string Where(const Vector3& p) {
    return "(" + Number(p.x) + ", " + Number(p.z) + ")";
}

ScriptOutcome Missed(const std::string& path, const Goal& goal, const Vector3& at) {
    return ScriptOutcome::Fail("drive: " + path + " did not get within " + Number(goal.within) + " of " +
                               Where(goal.point) + " in " + Number(goal.timeout) + " s: it is at " +
                               Where(at) + ", " + Number(GroundDistance(at, goal.point)) + " away");
}

// Drives frame by frame: read the position, test for arrival, timeout and lost controls, choose a
// heading, set the inputs, then run one frame. Arrival is tested before the timeout, so getting
// there on the last frame counts as success.
ScriptOutcome DriveCar(ScriptRunner& runner, GameObject& object, CarController& car, const Goal& goal) {
    const std::string path = object.Path();
    if (!car.canControl)
        return ScriptOutcome::Fail("drive: " + path + " does not take the player's controls now");
    if (!car.engineRunning) return ScriptOutcome::Fail("drive: the engine of " + path + " is not running");
    CarInputs inputs(car);
    const std::int64_t limit = ScriptRunner::FramesFor(goal.timeout);
    const float halfWidth = HalfWidthOf(object);
    // maxSpeed is divided by 3.6 to turn km/h into m/s, the unit of the speeds below. The floor of
    // 1 keeps the hydrostatic throttle from dividing by zero.
    const float topSpeed = std::max(car.maxSpeed / 3.6f, 1.0f);
    int lastSide = 0;
    int stuckFrames = 0;
    int reverseFrames = 0;
    for (std::int64_t frame = 0;; ++frame) {
        Transform* t = object.transform();
        Vector3 p = t->position();
        float distance = GroundDistance(p, goal.point);
        float forwardSpeed = car.ForwardSpeed();
        if (distance <= goal.within) {
            // Arrived: ease off and let the brake settle it inside the circle.
            for (int i = 0; i < 120 && std::fabs(car.ForwardSpeed()) > 0.3f; ++i) {
                // Brake only while rolling forwards, because a held brake is also what backs the
                // machine out of a jam below. Settling takes at most 120 frames, and a quit during
                // it still reports success as the goal was reached.
                inputs.Set(0.0f, 0.0f, car.ForwardSpeed() > 0.0f ? 1.0f : 0.0f);
                if (!runner.RunFrames(1)) break;
            }
            inputs.Set(0.0f, 0.0f, 0.0f);
            return ScriptOutcome::Ok();
        }
        if (frame >= limit) return Missed(path, goal, p);
        if (!car.canControl || !car.engineRunning)
            return ScriptOutcome::Fail("drive: " + path + " stopped taking the player's controls on the way");

        Vector3 toGoal = goal.point - p;
        toGoal.y = 0.0f;
        float direct = HeadingOf(toGoal);
        // Looks ahead 1.5 s of travel plus the machine's width, but at least 6 m: at 10 m/s with a
        // half-width of 1 that is 17 m.
        float reach = std::max(6.0f, std::fabs(forwardSpeed) * 1.5f + halfWidth * 2.0f);
        Vector3 from = p + Vector3::up() * kProbeHeight;
        float heading = ChooseHeading(object, from, direct, distance, reach, halfWidth, lastSide);
        Vector3 fwd = t->forward();
        float current = HeadingOf(fwd);
        // The signed shortest turn, positive to the right, so crossing 180 degrees causes no spin
        // the long way round: from 170 to -170 it is 20.
        float turn = Mathf::DeltaAngle(current, heading);

        float steer = 0.0f, throttle = 0.0f, brake = 0.0f;
        if (reverseFrames > 0) {
            // Backing out of a jam: steer the other way round.
            --reverseFrames;
            // Full lock away from the wanted heading, since a wheeled machine rolling backwards
            // swings its nose the opposite way.
            steer = turn > 0.0f ? -1.0f : 1.0f;
            brake = 1.0f;
        } else {
            // Steering grows with the heading error and reaches full lock when the error equals
            // maxSteerAngle: 15 degrees off with a maximum of 30 gives 0.5. The floor of 10 keeps
            // a small or zero maximum from making it twitchy.
            steer = Mathf::Clamp(turn / std::max(car.maxSteerAngle, 10.0f), -1.0f, 1.0f);
            // Slow for sharp turns and for the arrival. A hydrostatic pedal asks for the speed itself.
            float wanted = topSpeed;
            if (std::fabs(turn) > 30.0f) wanted = std::min(wanted, 4.0f);
            // Slows down in proportion to what is left: 5 m away allows 3.5 m/s, and near the goal
            // about 1.5 m/s remains so the machine still gets there.
            wanted = std::min(wanted, 1.5f + distance * 0.4f);
            // The hydrostatic pedal gets a base share of top speed plus a correction: top 10,
            // wanted 4 and actual 3 give 0.4 + 0.3 = 0.7. Other drives get throttle only below the
            // wanted speed, with 0.3 added so that a small shortfall still moves them.
            if (car.drive == DriveKind::Hydrostatic)
                throttle = Mathf::Clamp(wanted / topSpeed + (wanted - forwardSpeed) * 0.3f, 0.0f, 1.0f);
            else if (forwardSpeed < wanted)
                throttle = Mathf::Clamp((wanted - forwardSpeed) * 0.8f + 0.3f, 0.0f, 1.0f);
            // The margin of 1 m/s leaves a band for coasting, so throttle and brake do not
            // alternate around the wanted speed.
            if (forwardSpeed > wanted + 1.0f) brake = 1.0f;
            // Not getting anywhere for two seconds: back off.
            stuckFrames = throttle > 0.0f && std::fabs(forwardSpeed) < 0.3f ? stuckFrames + 1 : 0;
            // Only frames in a row with throttle applied and almost no speed are counted, so
            // slowing down on purpose does not trigger this. The 90 reverse frames begin with the
            // next pass.
            if (stuckFrames > 120) {
                stuckFrames = 0;
                reverseFrames = 90;
            }
        }
        inputs.Set(steer, throttle, brake);
        if (!runner.RunFrames(1))
            return ScriptOutcome::Fail("the game quit during drive, before the script ended");
    }
}

// Same loop as DriveCar but without speed control or backing out, as the character turns on the
// spot. Returning destroys the inputs object, which lets go of the stick or keys.
ScriptOutcome DriveCharacter(ScriptRunner& runner, GameObject& object, WalkingCharacter& character,
                             const Goal& goal) {
    const std::string path = object.Path();
    if (!character.isActiveAndEnabled()) return ScriptOutcome::Fail("drive: " + path + " is not walking now");
    WalkInputs inputs(character);
    const std::int64_t limit = ScriptRunner::FramesFor(goal.timeout);
    int lastSide = 0;
    for (std::int64_t frame = 0;; ++frame) {
        Vector3 p = object.transform()->position();
        float distance = GroundDistance(p, goal.point);
        if (distance <= goal.within) return ScriptOutcome::Ok();
        if (frame >= limit) return Missed(path, goal, p);
        Vector3 toGoal = goal.point - p;
        toGoal.y = 0.0f;
        float heading = ChooseHeading(object, p + Vector3::up() * kProbeHeight, HeadingOf(toGoal), distance,
                                      2.5f, 0.35f, lastSide);
        // Turn towards that heading (sideways input turns), walk once roughly facing it.
        const float turn = Mathf::DeltaAngle(HeadingOf(object.transform()->forward()), heading);
        // Full turn from 20 degrees off, proportional below that (10 degrees gives 0.5), and
        // nothing under 2 degrees so the heading does not hunt around its target.
        const float steer = std::fabs(turn) < 2.0f ? 0.0f : Mathf::Clamp(turn / 20.0f, -1.0f, 1.0f);
        // Beyond 12 degrees it only turns, which avoids walking an arc into an obstacle. Below 1 m
        // the pace drops with the distance, but not under 0.4.
        const float ahead = std::fabs(turn) > 12.0f ? 0.0f : Mathf::Clamp(distance, 0.4f, 1.0f);
        inputs.Set(steer, ahead);
        if (!runner.RunFrames(1))
            return ScriptOutcome::Fail("the game quit during drive, before the script ended");
    }
}

// Relies on the parser having filled args[0] with the path and numbers with X, Z, within and
// timeout, in that order. An object with both components is driven as a car.
ScriptOutcome Drive(ScriptRunner& runner, const ScriptCommand& c) {
    std::string error;
    GameObject* object = runner.Resolve(c.args[0], error);
    if (!object) return ScriptOutcome::Fail("drive: " + error);
    Goal goal{Vector3(static_cast<float>(c.numbers[0]), 0.0f, static_cast<float>(c.numbers[1])),
              static_cast<float>(c.numbers[2]), c.numbers[3]};
    if (auto* car = object->GetComponent<CarController>()) return DriveCar(runner, *object, *car, goal);
    if (auto* walker = object->GetComponent<WalkingCharacter>())
        return DriveCharacter(runner, *object, *walker, goal);
    return ScriptOutcome::Fail("drive: " + object->Path() + " has no CarController or WalkingCharacter");
}

}  // namespace

void RegisterDriveCommand() {
    // The line is read as the placeholder reads it (X, Z, within, timeout into the numbers).
    const ScriptCommandHandler* placeholder = ScriptVocabulary::Get().FindCommand("drive");
    ScriptCommandHandler handler;
    handler.usage = "drive PATH to X Z [within R] [timeout S]";
    // Drive indexes args and numbers directly, so it depends on this parser's layout. It is taken
    // over before RegisterCommand installs the new handler under the same name.
    if (placeholder) handler.parse = placeholder->parse;
    handler.run = &Drive;
    ScriptRunner::RegisterCommand("drive", std::move(handler));
}

}  // namespace gw
