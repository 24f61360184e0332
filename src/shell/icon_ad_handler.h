#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace gw {

class Image;

/// The icon advertisement: cycles through the settings' icons, showing each downloaded one for
/// DelayPerAd seconds; a tap opens the shown icon's store page.
class IconAdHandler : public Behaviour {
public:
    Ref<Image> icon;
    int currentindex = 0;
    float DelayPerAd = 5.0f;
    int currentshowingiconindex = -1;  ///< -1 until an icon has been shown

    static constexpr std::size_t kMaxImageBytes = 512 * 1024;

    void Start() override;
    /// Opens the shown icon's store page (button hook).
    void IconAdDidPressed();

private:
    Routine Cycle();

    Vector2 m_box{};  ///< the icon's box from the scene: pictures are fitted into it
};

/// Places the icon advertisement where the scene's "IconAdPosition" object is.
class IconAdPosition : public Behaviour {
public:
    void Start() override;
};

/// Lets touches on the transparent parts of its image pass through.
class ImageAlphaHitThreshold : public Behaviour {
public:
    Ref<Image> theButton;
    float MinimumThreshold = 0.0f;  ///< not used: the threshold is always 0.5

    void Start() override;
};

}  // namespace gw
