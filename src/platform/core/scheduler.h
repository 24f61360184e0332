#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"

namespace gw {

class Behaviour;
struct MethodInfo;

/// Calls of registered methods by name after a delay in scaled seconds (Invoke, InvokeRepeating).
class Scheduler {
public:
    /// False (and an error logged) when the method is not registered on the behaviour's type.
    bool Invoke(Behaviour* target, std::string_view method, float delay, float period, bool repeating);
    void Cancel(const Behaviour* target);
    void Cancel(const Behaviour* target, std::string_view method);
    bool IsInvoking(const Behaviour* target) const;
    bool IsInvoking(const Behaviour* target, std::string_view method) const;

    /// Runs the calls that are due at Time::timeAsDouble, in due-time order. Calls scheduled while
    /// this runs wait for the next frame.
    void RunDue();
    std::size_t Pending() const { return m_calls.size(); }
    void Clear() { m_calls.clear(); }

private:
    struct Call {
        Ref<Behaviour> target;
        const MethodInfo* method = nullptr;
        double due = 0.0;
        float period = 0.0f;
        bool repeating = false;
        bool cancelled = false;
        std::uint64_t sequence = 0;
    };
    std::vector<Call> m_calls;
    std::uint64_t m_nextSequence = 1;
};

}  // namespace gw
