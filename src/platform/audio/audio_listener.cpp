/*
 * Keeps enabled listeners in the order they were enabled. The last one is current, so disabling it
 * hands the role back to the one enabled before it.
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>

namespace gw {
namespace {
std::vector<AudioListener*>& LiveList() {
    static std::vector<AudioListener*> list;
    return list;
}
}  // namespace

AudioListener* AudioListener::current() {
    return LiveList().empty() ? nullptr : LiveList().back();
}

void AudioListener::OnEnable() {
    LiveList().push_back(this);
}

void AudioListener::OnDisable() {
    auto& list = LiveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace gw
