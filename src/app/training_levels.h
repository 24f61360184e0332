#pragma once

namespace gw {

/// How long the training list is, and what completing a level unlocks. The list shows five lessons
/// on a fresh install; completing the fifth opens the other five (the list grows to ten).
namespace training_levels {

inline constexpr int kFirstLessons = 5;  ///< the lessons of a fresh install
inline constexpr int kAllLessons = 10;   ///< every lesson, once the fifth is done

/// The stored key that asks the selection screen to greet a player who finished the training.
inline constexpr const char* kCompletedKey = "TrainingJustCompleted";
/// What it says then.
inline constexpr const char* kCompletedText = "Training complete! You have finished all ten lessons.";

/// The training list's length for the stored values: all lessons once the list has grown (the
/// stored total says so, or a lesson past the fifth is unlocked), else the first five.
int ListLength(int storedTotal, int unlocked);

/// A set of levels' stored counts.
struct Counts {
    int unlocked;
    int total;
    friend bool operator==(const Counts&, const Counts&) = default;
};

/// The counts after level `selected` is completed: the next level unlocks when the completed one
/// is the highest unlocked and not the last. In training, completing the last of the first five
/// grows the list to all lessons first, so the sixth unlocks.
Counts AfterCompletion(bool training, int selected, Counts before);

}  // namespace training_levels
}  // namespace gw
