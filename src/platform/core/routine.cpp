/*
 * Turns each co_await into a RoutineWait stored in the suspended coroutine's promise, which
 * RoutineRunner later checks to decide when to resume it. Time waits store a deadline and an
 * earliest frame, while predicate waits move their function out of a table of parked predicates
 * into the promise. Awaiting a Routine starts it as a child with the same owner and waits on its
 * id.
 */
#include "platform/core/routine.h"

#include <exception>
#include <unordered_map>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace gw {

void Routine::promise_type::unhandled_exception() {
    std::string where = owner ? owner->gameObject()->Path() + ": " : std::string();
    try {
        // Rethrows the exception being handled to learn its type; the handlers below swallow it,
        // so the coroutine goes on to its final suspend point and counts as finished.
        throw;
    } catch (const std::exception& e) {
        Log::Error(where + "a routine failed: " + e.what());
    } catch (...) {
        Log::Error(where + "a routine failed");
    }
}

void Routine::await_suspend(Handle outer) {
    Behaviour* owner = outer.promise().owner;
    // Start runs the child up to its first wait before returning. If the child has already
    // finished, its id is no longer running and the outer routine is due at the runner's next
    // check.
    std::uint64_t child = Engine::Get().routines().Start(owner, std::move(*this));
    outer.promise().wait = RoutineWait{RoutineWait::Kind::Routine, 0.0, 0, {}, child};
}

bool WaitForRoutine::await_ready() const noexcept {
    return id == 0 || !Engine::Get().routines().IsRunning(id);
}

namespace routine_detail {

void WaitScaled(RoutineWait& w, float seconds) {
    w = RoutineWait{};
    w.kind = RoutineWait::Kind::ScaledSeconds;
    // At time 10.0 in frame 100, a wait of 0.5 gives until 10.5 and frame 101; both must be
    // reached.
    w.until = Time::timeAsDouble + seconds;
    // Even a zero wait lasts until the next frame.
    w.frame = Time::frameCount + 1;
}

void WaitReal(RoutineWait& w, float seconds) {
    w = RoutineWait{};
    w.kind = RoutineWait::Kind::RealSeconds;
    w.until = static_cast<double>(Time::realtimeSinceStartup) + seconds;
    w.frame = Time::frameCount + 1;
}

void WaitNextFrame(RoutineWait& w) {
    w = RoutineWait{};
    w.kind = RoutineWait::Kind::NextFrame;
    w.frame = Time::frameCount + 1;
}

namespace {
struct ParkedPredicates {
    std::uint64_t next = 1;
    std::unordered_map<std::uint64_t, std::function<bool()>> byId;
};
ParkedPredicates& Parked() {
    static ParkedPredicates parked;  // main loop only, like the routines
    return parked;
}
}  // namespace

std::uint64_t ParkPredicate(std::function<bool()> predicate) {
    ParkedPredicates& p = Parked();
    std::uint64_t id = p.next++;
    p.byId.emplace(id, std::move(predicate));
    return id;
}

std::function<bool()> TakePredicate(std::uint64_t id) {
    ParkedPredicates& p = Parked();
    auto it = p.byId.find(id);
    if (it == p.byId.end()) return {};
    std::function<bool()> predicate = std::move(it->second);
    p.byId.erase(it);
    return predicate;
}

void WaitPredicate(RoutineWait& w, bool until, std::uint64_t id) {
    std::function<bool()> predicate = TakePredicate(id);
    // No predicate (an empty one, or an awaiter awaited a second time): nothing to wait for.
    if (!predicate) predicate = [until] { return until; };
    w = RoutineWait{until ? RoutineWait::Kind::Until : RoutineWait::Kind::While, 0.0, 0, std::move(predicate),
                    0};
}

}  // namespace routine_detail
}  // namespace gw
