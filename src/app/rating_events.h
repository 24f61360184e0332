#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace gw {

/// Where the app's screens report the events the rating prompt counts ("AnyCoinPurchase" from the
/// shop). The rating shell installs its counter as the listener when it starts; until then an
/// event is only logged.
class RatingEvents {
public:
    using Listener = std::function<void(const std::string& name)>;

    /// Reports one occurrence of the named event to the listener.
    static void EventDidOccur(std::string_view name);
    /// Installs the listener (an empty one removes it).
    static void SetListener(Listener listener);

private:
    static inline Listener s_listener;
};

}  // namespace gw
