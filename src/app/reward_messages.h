#pragma once

#include <string>

namespace gw {

/// The texts a daily reward or a gift card returns for what it gave.
struct RewardMessages {
    static std::string Coins(int amount) {
        return "Congratulations You Have Recieved " + std::to_string(amount) + " Coins";
    }
    static std::string Diamonds(int amount) {
        return "Congratulations You Have Recieved " + std::to_string(amount) + " Diamonds";
    }
    static std::string Product(const std::string& productName) {
        return "Congratulations You Have Recieved " + productName;
    }
};

}  // namespace gw
