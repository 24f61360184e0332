#pragma once

#include <vector>

namespace gw {

/// The shared rule of the rotating tips and pictures: entry i is free while Checked[i] equals
/// FreeBit; showing it marks it used. When none is free, flipping FreeBit frees them all at once.
namespace RotationWithoutRepeats {

bool IsFree(const std::vector<bool>& checked, bool freeBit, int index);
bool AllDone(const std::vector<bool>& checked, bool freeBit);
/// A random free entry other than `current`, flipping `freeBit` first when none is free. With a
/// single entry that entry (there is no other); -1 with none.
int GetRandomIndex(const std::vector<bool>& checked, bool& freeBit, int current);
/// Marks entry `index` used.
void MarkUsed(std::vector<bool>& checked, bool freeBit, int index);

}  // namespace RotationWithoutRepeats

}  // namespace gw
