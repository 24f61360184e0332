#pragma once

#include <string>

#include "shell/advertisement_types.h"

namespace gw {

/// What the shell lets through of its settings, so that a player is interrupted only at moments
/// they accept, whatever a settings file (shipped or served) assigns:
/// - In the first session of an install (the first run of the game, known by the stored launch
///   count "AppLaunchCount"), a full-screen advertisement shows only for a finished level or
///   lesson, at most one per finish: never on the play button, the selection screen, a level's
///   start, pause, the exit dialogues, a failure or the way home.
/// - No rating prompt (launch, hours or event based, nor the menu's rate-us card) before the
///   player has finished kRatingAfterFinishes levels or lessons ("CompletedLevelsCount").
/// From the second session on, the settings decide alone.
struct InterruptionRules {
    static constexpr int kRatingAfterFinishes = 3;

    /// One more run of the game (the shell's start).
    static void Launched();
    /// One more finished level or lesson (the complete event): counts it and lets one
    /// full-screen advertisement of the first session follow it.
    static void LevelFinished();
    static bool FirstSession();
    static int FinishedLevels();

    /// Whether `event` may show a full-screen advertisement now; `why` says why not.
    static bool MayShowFullScreen(AdvertisementEventType event, std::string& why);
    /// A full-screen advertisement was shown: the finish that allowed it is used up.
    static void FullScreenShown();
    /// Whether a rating prompt may ask now.
    static bool MayAskForRating();

    /// Set by the advertisement test screen while it fires an event, which shows what the
    /// settings say whatever the session.
    static inline bool Bypass = false;
    /// Forgets the run's unused finish (a new run, in tests).
    static void ResetRun();
};

}  // namespace gw
