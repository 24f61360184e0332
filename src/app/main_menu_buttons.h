#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// The main menu's start, store and product-shop buttons.
class MainMenuButtons : public Behaviour {
public:
    /// The mode and level selection, through the loading scene.
    void StartButtonPressed();
    /// The store, which returns to the main menu.
    void StoreButtonPressed();
    /// The product shop, which returns to the main menu.
    void ProductsPurchaseButtonPressed();
};

}  // namespace gw
