/*
 * Works on the counts passed in and returns new ones, storing nothing itself.
 */
#include "app/training_levels.h"

#include "platform/core/saturating.h"

namespace gw::training_levels {

int ListLength(int storedTotal, int unlocked) {
    return storedTotal >= kAllLessons || unlocked > kFirstLessons ? kAllLessons : kFirstLessons;
}

Counts AfterCompletion(bool training, int selected, Counts before) {
    Counts after = before;
    const int next = SaturatingAdd(selected, 1);
    if (training && before.total == kFirstLessons && next == kFirstLessons) after.total = kAllLessons;
    // Tests the total just grown: training with selected 4, unlocked 5, total 5 gives unlocked 6,
    // total 10.
    if (next == after.unlocked && next < after.total) after.unlocked = SaturatingAdd(after.unlocked, 1);
    return after;
}

}  // namespace gw::training_levels
