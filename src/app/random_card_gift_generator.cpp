/*
 * Turns a tapped card into a gift. The stored level selects a tier, the tier draws and grants the
 * gift, and the returned message is logged and shown while the done button replaces the cards.
 * GiftMessage then passes control on to another object.
 */
#include "app/random_card_gift_generator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace gw {

void RandomCardGiftGenerator::Start() {
    if (DoneButton) DoneButton->SetActive(false);
    if (GameObject* result = GameObject::Find("RandomCardResult")) {
        // A text found on "RandomCardResult" takes precedence; otherwise the reference already set
        // stays in use.
        if (Text* text = result->GetComponent<Text>()) CardResultShowText = text;
    }
}

int RandomCardGiftGenerator::TierOfLevel(int level, int totalLevels, int tiers) {
    if (tiers <= 0 || totalLevels <= 0) return 0;
    // Level 7 of 20 with 4 tiers gives 1.4, so tier 1; level 20 gives 4, which the clamp lowers to
    // 3. Clamping while still a double keeps the conversion to int in range.
    const double tier = std::floor(static_cast<double>(level) / static_cast<double>(totalLevels) * tiers);
    return static_cast<int>(std::clamp(tier, 0.0, static_cast<double>(tiers - 1)));
}

void RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel() {
    GiveRandomGiftFromTier(
        TierOfLevel(Prefs::GetInt("SelectedLevel"), Prefs::GetInt("TotalLevels"), GetTotalTiersCount()));
}

void RandomCardGiftGenerator::GiveRandomGiftFromTier(int tier) {
    // A tier out of range, including any tier when Tiers is empty, yields "No Gift", and the done
    // button still appears.
    const std::string text = tier >= 0 && tier < GetTotalTiersCount()
                                 ? Tiers[static_cast<std::size_t>(tier)].GiveRandomGift()
                                 : std::string("No Gift");
    Log::Info(text);
    if (CardResultShowText) CardResultShowText->text = text;
    if (HideButtonsOnGiftGive) {
        for (const Ref<GameObject>& card : Buttons) {
            if (card) card->SetActive(false);
        }
    }
    if (DoneButton) DoneButton->SetActive(true);
}

void RandomCardGiftGenerator::GiftMessage() {
    if (ObjectToRecieveMessageAfterGiftRecieve) {
        ObjectToRecieveMessageAfterGiftRecieve->SendMessage(Message);
    }
}

}  // namespace gw
