#include "app/rotation_without_repeats.h"

#include "platform/core/random.h"

namespace gw::RotationWithoutRepeats {

bool IsFree(const std::vector<bool>& checked, bool freeBit, int index) {
    return index >= 0 && index < static_cast<int>(checked.size()) && checked[index] == freeBit;
}

bool AllDone(const std::vector<bool>& checked, bool freeBit) {
    for (bool used : checked) {
        if (used == freeBit) return false;
    }
    return true;
}

int GetRandomIndex(const std::vector<bool>& checked, bool& freeBit, int current) {
    const int count = static_cast<int>(checked.size());
    if (count == 0) return -1;
    int r = Random::Range(0, count);
    if (AllDone(checked, freeBit)) freeBit = !freeBit;
    if (count == 1) return 0;
    // The entry shown is marked used, so another one is free; should only `current` be free (its
    // mark lost), a new cycle starts, so the draw below always ends.
    bool otherFree = false;
    for (int i = 0; i < count && !otherFree; ++i) otherFree = i != current && IsFree(checked, freeBit, i);
    if (!otherFree) freeBit = !freeBit;
    while (!IsFree(checked, freeBit, r) || r == current) r = Random::Range(0, count);
    return r;
}

void MarkUsed(std::vector<bool>& checked, bool freeBit, int index) {
    if (index >= 0 && index < static_cast<int>(checked.size())) checked[index] = !freeBit;
}

}  // namespace gw::RotationWithoutRepeats
