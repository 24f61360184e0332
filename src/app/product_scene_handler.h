#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// The back button of the product shop.
class ProductSceneHandler : public Behaviour {
public:
    /// Returns to "ProductBackScene": the scene stored by the button that opened it, through the loading
    /// scene.
    void StoreBackPressed();
};

}  // namespace gw
