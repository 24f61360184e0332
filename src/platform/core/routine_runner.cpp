/*
 * Owns the started coroutines and resumes each one when its wait is over. Start runs a routine at
 * once up to its first wait; after that, ResumeDue makes one pass over the entries and resumes
 * those whose wait IsDue accepts. Stopping and finishing only mark an entry, and Sweep destroys
 * the marked coroutines that are not on the stack. Bodies can start or stop routines while they
 * run, so entries are looked up again after a resume.
 */
#include "platform/core/routine_runner.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace gw {

namespace {
// Absorbs rounding in the clock values: a wait until 1.0 is already due at 0.9999999995.
constexpr double kDueTolerance = 1e-9;
}

RoutineRunner::~RoutineRunner() {
    for (Entry& e : m_entries) {
        if (e.handle) e.handle.destroy();
    }
}

std::uint64_t RoutineRunner::Start(Behaviour* owner, Routine&& routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    std::uint64_t id = m_nextId++;
    handle.promise().owner = owner;
    handle.promise().id = id;
    // Nested awaits start a child while the parent's body runs: the vector may reallocate, so
    // entries are always re-found by index.
    m_entries.push_back(Entry{id, owner, handle, false, false});
    Resume(m_entries.size() - 1);
    Sweep();
    return id;
}

void RoutineRunner::Stop(std::uint64_t id) {
    for (Entry& e : m_entries) {
        if (e.id == id) e.stopped = true;
    }
    Sweep();
}

void RoutineRunner::StopAll(const Behaviour* owner) {
    for (Entry& e : m_entries) {
        if (owner == nullptr || e.owner == owner) e.stopped = true;
    }
    Sweep();
}

bool RoutineRunner::IsRunning(std::uint64_t id) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [id](const Entry& e) {
        return e.id == id && !e.stopped && e.handle && !e.handle.done();
    });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineRunner::IsDue(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::NextFrame: return Time::frameCount >= w.frame;
        case RoutineWait::Kind::ScaledSeconds:
            return Time::frameCount >= w.frame && Time::timeAsDouble + kDueTolerance >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return Time::frameCount >= w.frame && Time::realtimeSinceStartup + kDueTolerance >= w.until;
        case RoutineWait::Kind::Until: return !w.predicate || w.predicate();
        case RoutineWait::Kind::While: return !w.predicate || !w.predicate();
        // A nested routine sits after its parent in m_entries, so when it finishes during a pass
        // the parent's check has already gone by, and the parent resumes in the next pass.
        case RoutineWait::Kind::Routine: return !IsRunning(w.routine);
    }
    return true;
}

void RoutineRunner::Resume(std::size_t index) {
    // Copied out because the body may grow or sweep m_entries, which would leave a reference or
    // the index stale.
    Routine::Handle handle = m_entries[index].handle;
    m_entries[index].running = true;
    handle.promise().wait = RoutineWait{};
    ++m_depth;
    handle.resume();
    --m_depth;
    // Re-find the entry: the body may have started routines.
    for (Entry& e : m_entries) {
        if (e.handle == handle) {
            e.running = false;
            // final_suspend suspends, so the finished frame still exists and can be asked for
            // done(); Sweep destroys it.
            if (handle.done()) e.stopped = true;
            break;
        }
    }
}

void RoutineRunner::ResumeDue() {
    // Routines started meanwhile already ran up to their first wait; they wait for the next frame.
    std::size_t count = m_entries.size();
    // Ids rather than indexes, because a resumed body can cause a sweep that shifts the entries.
    std::vector<std::uint64_t> ids;
    ids.reserve(count);
    for (std::size_t i = 0; i < count; ++i) ids.push_back(m_entries[i].id);
    for (std::uint64_t id : ids) {
        auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == m_entries.end() || it->stopped || it->running || !it->handle || it->handle.done()) continue;
        if (!IsDue(*it)) continue;
        Resume(static_cast<std::size_t>(it - m_entries.begin()));
    }
    Sweep();
}

void RoutineRunner::Sweep() {
    // A routine whose body is on the stack cannot be destroyed yet; it goes in a later sweep.
    auto removable = [](const Entry& e) { return e.stopped && !e.running; };
    for (Entry& e : m_entries) {
        if (removable(e) && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    // remove_if keeps the order of the remaining entries, so routines go on being checked in the
    // order they were started.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), removable), m_entries.end());
}

}  // namespace gw
