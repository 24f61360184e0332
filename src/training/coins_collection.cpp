/*
 * Credits, sounds and hides a touched coin; a missing controller or sound skips only its own part.
 */
#include "training/coins_collection.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/saturating.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

namespace {
constexpr int kCoinValue = 10;
}

void CoinsCollection::OnTriggerEnter(Collider& other) {
    if (!lesson::HasTag(other, "CoinsCollect")) return;
    if (GameController* controller = lesson::Controller()) controller->TotalScore = SaturatingAdd(controller->TotalScore, kCoinValue);
    if (CoinCollect) CoinCollect->Play();
    // Hidden, not destroyed: AllCoinsCollected looks for inactive children and ignores a parent
    // that has none left.
    lesson::ObjectOf(other)->SetActive(false);
}

}  // namespace gw
