/*
 * Keeps a list of pending method calls and runs those whose time has come. Invoke resolves the
 * method name and appends a call; the Cancel functions only mark calls, and RunDue erases the
 * marked ones at its end. A method that RunDue invokes may itself schedule or cancel, so RunDue
 * works from a snapshot of sequence numbers and finds each call again by its number.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/reflect/type_registry.h"

namespace gw {

namespace {
/// At most this many catch-up runs of one repeating call per frame.
constexpr int kMaxRepeatsPerFrame = 16;
// Absorbs rounding error in summed due times: a call due at 5.0000000005 still runs at time 5.0,
// not a frame later.
constexpr double kDueTolerance = 1e-9;
}  // namespace

bool Scheduler::Invoke(Behaviour* target, std::string_view method, float delay, float period,
                       bool repeating) {
    const TypeInfo* type = target->typeInfo();
    const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
    if (!info) {
        Log::Error(target->gameObject()->Path() + ": cannot schedule \"" + std::string(method) +
                   "\": " + target->TypeName() + " has no method of that name");
        return false;
    }
    Call call;
    call.target = target;
    call.method = info;
    call.due = Time::timeAsDouble + std::max(0.0f, delay);
    call.period = period;
    call.repeating = repeating;
    call.sequence = m_nextSequence++;
    m_calls.push_back(std::move(call));
    return true;
}

void Scheduler::Cancel(const Behaviour* target) {
    // Marks instead of erasing; the entry still counts in Pending until the sweep at the end of
    // RunDue.
    for (Call& c : m_calls) {
        if (c.target.Get() == target) c.cancelled = true;
    }
}

void Scheduler::Cancel(const Behaviour* target, std::string_view method) {
    for (Call& c : m_calls) {
        if (c.target.Get() == target && c.method->name == method) c.cancelled = true;
    }
}

bool Scheduler::IsInvoking(const Behaviour* target) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [target](const Call& c) { return !c.cancelled && c.target.Get() == target; });
}

bool Scheduler::IsInvoking(const Behaviour* target, std::string_view method) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [target, method](const Call& c) {
        return !c.cancelled && c.target.Get() == target && c.method->name == method;
    });
}

void Scheduler::RunDue() {
    const double now = Time::timeAsDouble + kDueTolerance;
    const std::uint64_t lastSequence = m_nextSequence;
    // Due-time order, then scheduling order.
    std::vector<std::pair<double, std::uint64_t>> order;
    for (const Call& c : m_calls) {
        if (!c.cancelled && c.due <= now) order.emplace_back(c.due, c.sequence);
    }
    if (!order.empty()) {
        std::sort(order.begin(), order.end());
        for (const auto& [dueTime, sequence] : order) {
            // Look the call up afresh each time: earlier calls may schedule more (the vector grows).
            auto it = std::find_if(m_calls.begin(), m_calls.end(),
                                   [seq = sequence](const Call& c) { return c.sequence == seq; });
            if (it == m_calls.end() || it->cancelled || it->sequence >= lastSequence) continue;
            Behaviour* target = it->target.Get();
            if (!target) {
                it->cancelled = true;
                continue;
            }
            const MethodInfo* method = it->method;
            // A late repeating call catches up within the frame: due at 1.0 with period 0.1, at
            // time 1.35 it runs four times (1.0, 1.1, 1.2, 1.3) and is then due at 1.4. Past the
            // cap it stays overdue and continues next frame.
            int runs = it->repeating ? kMaxRepeatsPerFrame : 1;
            while (runs-- > 0) {
                // Marked before the call, so the method sees itself as no longer scheduled and may
                // schedule itself again.
                if (!it->repeating) it->cancelled = true;
                method->invoke(target, Value{});
                // The call may have cancelled itself or destroyed its target.
                it = std::find_if(m_calls.begin(), m_calls.end(),
                                  [seq = sequence](const Call& c) { return c.sequence == seq; });
                if (it == m_calls.end() || it->cancelled || !it->target) break;
                // Without a positive period the step is the frame time, or a tiny amount while
                // time stands still, so that due still moves past the tolerance.
                it->due += it->period > 0.0f ? it->period : Time::deltaTime > 0.0f ? Time::deltaTime : 1e-6;
                if (it->due > now) break;
                target = it->target.Get();
            }
        }
    }
    m_calls.erase(std::remove_if(m_calls.begin(), m_calls.end(),
                                 [](const Call& c) { return c.cancelled || !c.target; }),
                  m_calls.end());
}

}  // namespace gw
