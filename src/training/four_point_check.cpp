/*
 * Gathers marker entries into four lasting flags. Once all are set, Entered returns true for every
 * later call, even for a collider that carries none of the four tags.
 */
#include "training/four_point_check.h"

#include "training/lesson_support.h"

namespace gw {

void FourPointCheck::Start() {
    lesson::Paint(Mat, lesson::Unmet(155));
}

bool FourPointCheck::Entered(const Collider& other) {
    if (lesson::HasTag(other, "ColOne"))
        ColissionOne = true;
    else if (lesson::HasTag(other, "ColTwo"))
        ColissionTwo = true;
    else if (lesson::HasTag(other, "ColThree"))
        ColissionThree = true;
    else if (lesson::HasTag(other, "ColFour"))
        ColissionFour = true;
    return ColissionOne && ColissionTwo && ColissionThree && ColissionFour;
}

}  // namespace gw
