#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace gw {

class Behaviour;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Until, While, Routine };
    Kind kind = Kind::None;
    double until = 0.0;               ///< ScaledSeconds: Time::timeAsDouble; RealSeconds: real time
    std::int64_t frame = 0;           ///< NextFrame: the frame count to resume in
    std::function<bool()> predicate;  ///< Until / While
    std::uint64_t routine = 0;        ///< Routine: the id of the routine awaited
};

/// A staged routine: a C++20 coroutine that waits between its steps. Write it as a member
/// `Routine Foo()` using `co_await WaitForSeconds{s}`, `co_await NextFrame{}`,
/// `co_await WaitUntil{pred}` or `co_await Bar()` (runs Bar as a nested routine and waits for it),
/// and start it with `StartRoutine(Foo())`.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Behaviour* owner = nullptr;
        std::uint64_t id = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    bool valid() const { return static_cast<bool>(m_handle); }
    /// Hands the coroutine over (to the routine runner).
    Handle Release() { return std::exchange(m_handle, {}); }

    /// Awaiting a routine inside another runs it as a nested routine of the same owner and resumes
    /// the outer one when it has finished.
    bool await_ready() const noexcept { return !m_handle; }
    void await_suspend(Handle outer);
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

namespace routine_detail {
void WaitScaled(RoutineWait& w, float seconds);
void WaitReal(RoutineWait& w, float seconds);
void WaitNextFrame(RoutineWait& w);
/// g++ 12 destroys the temporaries of a co_await expression twice when they have non-trivial
/// destructors. So WaitUntil/WaitWhile hold only an id (their predicate waits here until they are
/// awaited), and a lambda written inside the co_await must not own memory (capture `this`,
/// references or numbers); one that captures a string, a vector or a shared_ptr is built before
/// the co_await: `auto ready = [s] {...}; co_await WaitUntil{ready};`.
std::uint64_t ParkPredicate(std::function<bool()> predicate);
std::function<bool()> TakePredicate(std::uint64_t id);
void WaitPredicate(RoutineWait& w, bool until, std::uint64_t id);
}  // namespace routine_detail

/// Resumes after this many seconds of scaled time (at least one frame later).
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { routine_detail::WaitScaled(h.promise().wait, seconds); }
    void await_resume() const noexcept {}
};
/// Resumes after this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { routine_detail::WaitReal(h.promise().wait, seconds); }
    void await_resume() const noexcept {}
};
/// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { routine_detail::WaitNextFrame(h.promise().wait); }
    void await_resume() const noexcept {}
};
/// Resumes in the first frame (from the next on) in which the predicate holds.
struct WaitUntil {
    template <class Predicate>
    WaitUntil(Predicate&& predicate)  // NOLINT(google-explicit-constructor): `WaitUntil{pred}`
        : id(routine_detail::ParkPredicate(std::function<bool()>(std::forward<Predicate>(predicate)))) {}
    std::uint64_t id;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { routine_detail::WaitPredicate(h.promise().wait, true, id); }
    void await_resume() const noexcept {}
};
/// Resumes in the first frame (from the next on) in which the predicate is false.
struct WaitWhile {
    template <class Predicate>
    WaitWhile(Predicate&& predicate)  // NOLINT(google-explicit-constructor): `WaitWhile{pred}`
        : id(routine_detail::ParkPredicate(std::function<bool()>(std::forward<Predicate>(predicate)))) {}
    std::uint64_t id;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        routine_detail::WaitPredicate(h.promise().wait, false, id);
    }
    void await_resume() const noexcept {}
};
/// Resumes when the routine with that id has finished or was stopped.
struct WaitForRoutine {
    std::uint64_t id = 0;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Routine, 0.0, 0, {}, id};
    }
    void await_resume() const noexcept {}
};

}  // namespace gw
