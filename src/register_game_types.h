#pragma once

namespace gw {

/// Registers every component type of the game (and, under them, every engine type), as the game
/// does at start: the scene files may use any of them. The executable, the tests and the
/// benchmarks call this one list.
void RegisterGameTypes();

}  // namespace gw
