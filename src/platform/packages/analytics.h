#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw {

/// Stand-in for the analytics service: named events go to the log and into a bounded list
/// (the most recent kKeep) that tests and the inspector read. No identifier is ever logged.
class Analytics {
public:
    static constexpr std::size_t kKeep = 256;

    static void Initialize(std::string_view key);
    static bool IsInitialized();
    static void LogEvent(std::string_view name);
    static const std::vector<std::string>& Events();
    static void Reset();
};

}  // namespace gw
