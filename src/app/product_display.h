#pragma once

#include "platform/ui/image.h"

namespace gw {

/// One entry of the shop's list: which catalogue entry it shows, with which icon.
struct ProductDisplay {
    int ProductId = 0;
    ImageSprite Icon = ImageSprite::Rect;
};

}  // namespace gw
