#pragma once

#include <filesystem>
#include <ostream>

namespace gw {

/// `groundwork --check-scenes`: reads and checks every assets/scenes/*.json and
/// assets/prefabs/*.json against the registered types (register them first; no Engine needed).
/// Prints each error on its own line, then a summary line; returns the number of errors.
int CheckScenes(const std::filesystem::path& assetsDir, std::ostream& out);

}  // namespace gw
