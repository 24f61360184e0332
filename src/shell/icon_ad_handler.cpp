/*
 * Runs the icon advertisement as one routine that loops while there are icons: fetch a picture,
 * check it, show it, wait, move on. Start records the icon's box and hides the image before
 * launching that routine. A tap uses the index of the last picture shown, not of the one being
 * fetched. The icon list belongs to AdInitializer, so stored indices are checked against its
 * current length before use. Two small behaviours place the icon and set its touch threshold.
 */
#include "shell/icon_ad_handler.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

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
    // substr stops at the end of shorter data, so an empty or cut-off download compares unequal
    // and nothing is read past its end.
    return bytes.substr(0, png.size()) == png || bytes.substr(0, jpeg.size()) == jpeg;
}

void SetAlpha(Image* image, float alpha) {
    if (!image) return;
    Color c = image->color;
    c.a = alpha;
    image->color = c;
}

/// Puts the downloaded picture on the icon, untinted and opaque, at its own size fitted into the
/// icon's box (the box the screen's marker gives). False when the bytes are no picture.
bool ShowPicture(Image& image, std::string_view bytes, Vector2 room) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (!image.SetTextureFromBytes(std::span<const std::uint8_t>(data, bytes.size()))) return false;
    image.color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    const TextureImage* picture = image.texture();
    RectTransform* box = image.GetComponent<RectTransform>();
    if (picture && box && picture->width > 0 && picture->height > 0) {
        // The 1.0 keeps small pictures from being enlarged. A 512x256 picture in a 128x128 box
        // gives min(1, 0.25, 0.5) = 0.25 and is drawn at 128x64.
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
    // Taken before the first picture, because ShowPicture overwrites sizeDelta; measuring later
    // would fit each picture into the previous one's size.
    if (const RectTransform* box = icon ? icon->GetComponent<RectTransform>() : nullptr)
        m_box = box->sizeDelta;
    // Replaces any value the scene gave the field.
    DelayPerAd = AdInitializer::DelayPerIconAd;
    SetAlpha(icon.Get(), 0.0f);
    StartRoutine(Cycle());
}

Routine IconAdHandler::Cycle() {
    while (!AdInitializer::Icons.empty()) {
        const int count = static_cast<int>(AdInitializer::Icons.size());
        // A start index from the scene, or one left over from a longer list, falls back to the
        // first icon.
        if (currentindex < 0 || currentindex >= count) currentindex = 0;
        const int index = currentindex;
        std::shared_ptr<Download> download =
            Downloader::Shared().Get(AdInitializer::Icons[index].IconURL, kMaxImageBytes);
        // A named awaiter: g++ 12 destroys a temporary one holding a lambda twice in a loop.
        WaitUntil finished{[download] {
            // Each test of the condition also polls the downloader, so the wait does not rely on
            // another caller to poll it.
            Downloader::Shared().Poll();
            return download->isDone();
        }};
        co_await finished;
        if (download->ok() && LooksLikeImage(download->text()) &&
            (!icon || ShowPicture(*icon, download->text(), m_box))) {
            // Reached only after a picture was accepted. After a failure the earlier picture and
            // its index both stay, so a tap still opens the page that matches what is seen.
            SetAlpha(icon.Get(), 1.0f);
            currentshowingiconindex = index;
        } else if (download->ok()) {
            Log::Warning("Icon advertisement " + download->displayAddress() + " is not an image");
        }
        // Also waited after a failed download, which keeps a bad address from being requested
        // again without pause.
        co_await WaitForSeconds{DelayPerAd};
        // The size is read again after the waits. With three icons the order is 0, 1, 2, 0.
        currentindex = index + 1 >= static_cast<int>(AdInitializer::Icons.size()) ? 0 : index + 1;
    }
}

void IconAdHandler::IconAdDidPressed() {
    // Covers both a tap before the first picture (-1) and a list that has since become shorter.
    if (currentshowingiconindex < 0 ||
        currentshowingiconindex >= static_cast<int>(AdInitializer::Icons.size()))
        return;
    OpenUrl(AdInitializer::Icons[currentshowingiconindex].PlayStoreURL);
}

void IconAdPosition::Start() {
    GameObject* marker = GameObject::Find("IconAdPosition");
    // The search goes by name and may find this very object, which then stays where it is.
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
