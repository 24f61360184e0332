#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/routine.h"

namespace gw {

class Behaviour;

/// Owns the started routines and resumes the ones that are due, once per frame.
class RoutineRunner {
public:
    ~RoutineRunner();
    /// Takes the routine over and runs it at once up to its first wait. Returns its id.
    std::uint64_t Start(Behaviour* owner, Routine&& routine);
    void Stop(std::uint64_t id);
    void StopAll(const Behaviour* owner);
    /// True while the routine with that id has neither finished nor been stopped.
    bool IsRunning(std::uint64_t id) const;
    /// Resumes every routine whose wait is over.
    void ResumeDue();
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        const Behaviour* owner = nullptr;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };
    bool IsDue(const Entry& e) const;
    /// Resumes one entry (by index; the vector may grow meanwhile).
    void Resume(std::size_t index);
    void Sweep();

    std::vector<Entry> m_entries;
    std::uint64_t m_nextId = 1;
    int m_depth = 0;  ///< > 0 while a routine body runs (destroying is deferred then)
};

}  // namespace gw
