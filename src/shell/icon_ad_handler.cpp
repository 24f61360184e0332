/*
 * Shows icon advertisements one after another on an Image. Start hides the image, remembers its
 * box and starts Cycle, a routine that downloads a picture, decodes it on a worker thread, puts it
 * on the image and waits DelayPerAd seconds before the next. The index last shown is kept apart
 * from the one being loaded, so a tap opens the page of the picture on screen. Two small
 * behaviours copy a marker's placement and set an image's touch threshold.
 */
#include "shell/icon_ad_handler.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <span>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/net/downloader.h"
#include "platform/net/open_url.h"
#include "platform/ui/image.h"
#include "platform/ui/image_bytes.h"
#include "platform/ui/rect_transform.h"
#include "shell/ad_initializer.h"

namespace gw {

namespace {

/// PNG or JPEG by its first bytes: anything else is not shown.
bool LooksLikeImage(std::string_view bytes) {
    static constexpr std::string_view png = "\x89PNG\r\n\x1a\n";
    static constexpr std::string_view jpeg = "\xFF\xD8\xFF";
    // substr shortens to what is there, so a download of fewer bytes than a signature simply
    // doesn't match.
    return bytes.substr(0, png.size()) == png || bytes.substr(0, jpeg.size()) == jpeg;
}

void SetAlpha(Image* image, float alpha) {
    if (!image) return;
    Color c = image->color;
    c.a = alpha;
    image->color = c;
}

/// A downloaded icon decoded on a worker thread, so that a large picture costs no frame.
struct DecodedIcon {
    std::shared_ptr<TextureImage> picture = std::make_shared<TextureImage>();
    std::string error;
    bool ok = false;
};

std::future<DecodedIcon> DecodeAway(std::string bytes) {
    // The bytes are moved into the lambda, so the worker owns them and doesn't depend on the
    // download. A future from std::async waits for its worker when the last handle goes away.
    return std::async(std::launch::async, [bytes = std::move(bytes)] {
        DecodedIcon out;
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        out.ok = ImageBytes::Decode(std::span<const std::uint8_t>(data, bytes.size()), *out.picture, out.error);
        return out;
    });
}

/// Puts the decoded picture on the icon, untinted and opaque, at its own size fitted into the
/// icon's box (the box the screen's marker gives).
bool ShowPicture(Image& image, std::shared_ptr<const TextureImage> decoded, Vector2 room) {
    image.SetTexture(std::move(decoded));
    image.color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    const TextureImage* picture = image.texture();
    RectTransform* box = image.GetComponent<RectTransform>();
    if (picture && box && picture->width > 0 && picture->height > 0) {
        // The smallest ratio keeps the proportions, and the 1 prevents enlarging: 512 by 256 in a
        // box of 128 by 128 gives a scale of 0.25, so 128 by 64.
        const float scale = std::min({1.0f, room.x / static_cast<float>(picture->width),
                                      room.y / static_cast<float>(picture->height)});
        box->sizeDelta =
            Vector2(static_cast<float>(picture->width) * scale, static_cast<float>(picture->height) * scale);
    }
    return true;
}

}  // namespace

void IconAdHandler::Start() {
    if (!icon) icon = GetComponent<Image>();
    // Read before the first picture, because ShowPicture overwrites sizeDelta; fitting into the
    // changed size would shrink the icons from one to the next.
    if (const RectTransform* box = icon ? icon->GetComponent<RectTransform>() : nullptr)
        m_box = box->sizeDelta;
    DelayPerAd = AdInitializer::DelayPerIconAd;
    SetAlpha(icon.Get(), 0.0f);
    StartRoutine(Cycle());
}

Routine IconAdHandler::Cycle() {
    while (!AdInitializer::Icons.empty()) {
        const int count = static_cast<int>(AdInitializer::Icons.size());
        // The list may have become shorter during the waits of the last turn.
        if (currentindex < 0 || currentindex >= count) currentindex = 0;
        const int index = currentindex;
        std::shared_ptr<Download> download =
            Downloader::Shared().Get(AdInitializer::Icons[index].IconURL, kMaxImageBytes);
        // A named awaiter: g++ 12 destroys a temporary one holding a lambda twice in a loop.
        WaitUntil finished{[download] {
            Downloader::Shared().Poll();
            return download->isDone();
        }};
        // Each check also polls the downloader, so this wait itself moves the download along.
        co_await finished;
        bool shown = false;
        if (download->ok() && LooksLikeImage(download->text())) {
            std::shared_future<DecodedIcon> decoding = DecodeAway(download->text()).share();
            WaitUntil decoded{[decoding] {
                return decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            }};
            co_await decoded;
            const DecodedIcon& result = decoding.get();
            if (!result.ok)
                Log::Warning("Icon advertisement " + download->displayAddress() + ": picture refused: " +
                             result.error);
            // Without an Image a decoded picture still counts as shown, so the index for taps
            // moves on.
            shown = result.ok && (!icon || ShowPicture(*icon, result.picture, m_box));
        }
        if (shown) {
            SetAlpha(icon.Get(), 1.0f);
            // Changed only on success: after a failed download the earlier picture stays up and a
            // tap still opens its page.
            currentshowingiconindex = index;
        } else if (download->ok()) {
            Log::Warning("Icon advertisement " + download->displayAddress() + " is not an image");
        }
        // Also waited after a failure, so a list of dead addresses doesn't make the loop spin.
        co_await WaitForSeconds{DelayPerAd};
        currentindex = index + 1 >= static_cast<int>(AdInitializer::Icons.size()) ? 0 : index + 1;
    }
}

void IconAdHandler::IconAdDidPressed() {
    // Covers a tap before the first picture and a list that has shrunk since.
    if (currentshowingiconindex < 0 ||
        currentshowingiconindex >= static_cast<int>(AdInitializer::Icons.size()))
        return;
    OpenUrl(AdInitializer::Icons[currentshowingiconindex].PlayStoreURL);
}

void IconAdPosition::Start() {
    GameObject* marker = GameObject::Find("IconAdPosition");
    // Without a marker, or when this object is itself the one found, the place from the scene
    // stays.
    if (!marker || marker == gameObject()) return;
    transform()->SetLocalPosition(marker->transform()->localPosition());
    // On a canvas the place is the marker's anchoring.
    RectTransform* own = GetComponent<RectTransform>();
    const RectTransform* mark = marker->GetComponent<RectTransform>();
    // The size isn't copied, so the icon keeps its own box.
    if (own && mark) {
        own->anchorMin = mark->anchorMin;
        own->anchorMax = mark->anchorMax;
        own->pivot = mark->pivot;
        own->anchoredPosition = mark->anchoredPosition;
    }
}

void ImageAlphaHitThreshold::Start() {
    // Replaces a reference set beforehand; without an Image on this object nothing is changed.
    theButton = GetComponent<Image>();
    if (theButton) theButton->alphaHitTestMinimumThreshold = 0.5f;
}

}  // namespace gw
