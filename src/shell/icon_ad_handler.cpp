#include "shell/icon_ad_handler.h"

#include <string_view>
#include <type_traits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/net/downloader.h"
#include "platform/net/open_url.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shell/ad_initializer.h"

namespace gw {

namespace {

/// PNG or JPEG by its first bytes: anything else is not shown.
bool LooksLikeImage(std::string_view bytes) {
    static constexpr std::string_view png = "\x89PNG\r\n\x1a\n";
    static constexpr std::string_view jpeg = "\xFF\xD8\xFF";
    return bytes.substr(0, png.size()) == png || bytes.substr(0, jpeg.size()) == jpeg;
}

void SetAlpha(Image* image, float alpha) {
    if (!image) return;
    Color c = image->color;
    c.a = alpha;
    image->color = c;
}

/// Puts the downloaded picture on the icon, through the Image's texture-from-bytes call where the
/// engine has one; without it the icon shows its own sprite. False when the picture was refused.
template <class I>
bool ShowPicture(I& image, const std::string& bytes) {
    if constexpr (requires(I & i, std::string_view b) { i.SetTextureFromBytes(b); }) {
        using Result = decltype(image.SetTextureFromBytes(std::string_view(bytes)));
        if constexpr (std::is_void_v<Result>) {
            image.SetTextureFromBytes(std::string_view(bytes));
            return true;
        } else {
            return static_cast<bool>(image.SetTextureFromBytes(std::string_view(bytes)));
        }
    } else {
        return true;
    }
}

}  // namespace

void IconAdHandler::Start() {
    if (!icon) icon = GetComponent<Image>();
    DelayPerAd = AdInitializer::DelayPerIconAd;
    SetAlpha(icon.Get(), 0.0f);
    StartRoutine(Cycle());
}

Routine IconAdHandler::Cycle() {
    while (!AdInitializer::Icons.empty()) {
        const int count = static_cast<int>(AdInitializer::Icons.size());
        if (currentindex < 0 || currentindex >= count) currentindex = 0;
        const int index = currentindex;
        std::shared_ptr<Download> download =
            Downloader::Shared().Get(AdInitializer::Icons[index].IconURL, kMaxImageBytes);
        // A named awaiter: g++ 12 destroys a temporary one holding a lambda twice in a loop.
        WaitUntil finished{[download] {
            Downloader::Shared().Poll();
            return download->isDone();
        }};
        co_await finished;
        if (download->ok() && LooksLikeImage(download->text()) &&
            (!icon || ShowPicture(*icon, download->text()))) {
            SetAlpha(icon.Get(), 1.0f);
            currentshowingiconindex = index;
        } else if (download->ok()) {
            Log::Warning("Icon advertisement " + download->displayAddress() + " is not an image");
        }
        co_await WaitForSeconds{DelayPerAd};
        currentindex = index + 1 >= static_cast<int>(AdInitializer::Icons.size()) ? 0 : index + 1;
    }
}

void IconAdHandler::IconAdDidPressed() {
    if (currentshowingiconindex < 0 ||
        currentshowingiconindex >= static_cast<int>(AdInitializer::Icons.size()))
        return;
    OpenUrl(AdInitializer::Icons[currentshowingiconindex].PlayStoreURL);
}

void IconAdPosition::Start() {
    GameObject* marker = GameObject::Find("IconAdPosition");
    if (!marker || marker == gameObject()) return;
    transform()->SetLocalPosition(marker->transform()->localPosition());
    // On a canvas the place is the marker's anchoring.
    RectTransform* own = GetComponent<RectTransform>();
    const RectTransform* mark = marker->GetComponent<RectTransform>();
    if (own && mark) {
        own->anchorMin = mark->anchorMin;
        own->anchorMax = mark->anchorMax;
        own->pivot = mark->pivot;
        own->anchoredPosition = mark->anchoredPosition;
    }
}

void ImageAlphaHitThreshold::Start() {
    theButton = GetComponent<Image>();
    if (theButton) theButton->alphaHitTestMinimumThreshold = 0.5f;
}

}  // namespace gw
