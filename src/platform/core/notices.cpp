/*
 * Keeps the notices in one process-wide vector behind a mutex that each method holds throughout,
 * with at most one entry per id.
 */
#include "platform/core/notices.h"

#include <algorithm>
#include <mutex>

namespace gw {

namespace {

std::mutex g_mutex;
std::vector<Notices::Notice> g_notices;

}  // namespace

void Notices::Post(std::string_view id, std::string_view text) {
    std::lock_guard lock(g_mutex);
    const auto it =
        std::find_if(g_notices.begin(), g_notices.end(), [&](const Notice& n) { return n.id == id; });
    // Changing the text in place keeps the notice's position; clearing and posting again would
    // move it to the end.
    if (it != g_notices.end()) {
        it->text = text;
    } else {
        g_notices.push_back({std::string(id), std::string(text)});
    }
}

void Notices::Clear(std::string_view id) {
    std::lock_guard lock(g_mutex);
    std::erase_if(g_notices, [&](const Notice& n) { return n.id == id; });
}

std::vector<Notices::Notice> Notices::All() {
    std::lock_guard lock(g_mutex);
    // Returned by value and copied under the lock, so callers can iterate without holding it.
    return g_notices;
}

bool Notices::Contains(std::string_view needle) {
    std::lock_guard lock(g_mutex);
    return std::any_of(g_notices.begin(), g_notices.end(),
                       [&](const Notice& n) { return n.text.find(needle) != std::string::npos; });
}

}  // namespace gw
