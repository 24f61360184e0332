/*
 * Logs each reported event, then passes it to the single installed listener; SetListener replaces
 * the previous one.
 */
#include "app/rating_events.h"

#include "platform/core/log.h"

namespace gw {

void RatingEvents::EventDidOccur(std::string_view name) {
    std::string event(name);
    Log::Info("Rating event: " + event);
    if (s_listener) s_listener(event);
}

void RatingEvents::SetListener(Listener listener) {
    s_listener = std::move(listener);
}

}  // namespace gw
