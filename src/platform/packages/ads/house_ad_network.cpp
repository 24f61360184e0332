/*
 * Acts as an advertisement network with panels built from the game's own UI, and keeps the table
 * of network slots. Loading is only a flag: Initialize and RequestInterstitial set it while fill
 * is on, and ShowInterstitial uses it up. Full-screen advertisements and rewarded videos share
 * m_panel, so neither is ready while one is on screen. A rewarded video ends in EndRewarded,
 * reached from the skip button through ClosePanel or from VideoPlayback through
 * FinishRewardedVideo.
 */
#include "platform/packages/ads/house_ad_network.h"

#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

constexpr int kPanelSortingOrder = 1000;  ///< above every canvas of the game's scenes

/// A UI element stretched over its parent with `inset` canvas units kept free on every side.
GameObject* Stretched(const std::string& name, GameObject* parent, float inset = 0.0f) {
    GameObject* go = GameObject::Create(name, parent->transform());
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = Vector2(0, 0);
    rt->anchorMax = Vector2(1, 1);
    rt->anchoredPosition = Vector2(0, 0);
    // With the anchors on the parent's corners, sizeDelta is relative to the parent's size: an
    // inset of 10 in a parent 640 wide leaves 620.
    rt->sizeDelta = Vector2(-2 * inset, -2 * inset);
    return go;
}

/// A UI element of `size` whose centre sits at `anchor` (fractions of the parent) + `offset`.
GameObject* Placed(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                   Vector2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    RectTransform* rt = go->AddComponent<RectTransform>();
    // Both anchors share one point, so sizeDelta is the element's own size whatever the parent
    // measures.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return go;
}

Text* Label(GameObject* go, const std::string& text, int size) {
    Text* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    // Lets touches pass through the caption to the button or image under it.
    label->raycastTarget = false;
    label->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    return label;
}

Button* PanelButton(const std::string& name, GameObject* parent, Vector2 offset, const std::string& caption) {
    GameObject* go = Placed(name, parent, Vector2(0.5f, 0.5f), offset, Vector2(260, 70));
    go->AddComponent<Image>()->color = Color(0.95f, 0.75f, 0.1f, 1.0f);
    Button* button = go->AddComponent<Button>();
    // Label makes white text, so the caption is recoloured dark to be readable on the yellow
    // button.
    Label(Stretched("Text", go), caption, 28)->color = Color(0.1f, 0.1f, 0.1f, 1.0f);
    return button;
}

/// Plays a rewarded video: fills the progress bar over its length in real time (the game may be
/// paused under it) and reports the end once.
class VideoPlayback : public Behaviour {
public:
    Ref<Image> bar;
    Ref<Text> remaining;
    float length = HouseAdNetwork::kVideoSeconds;
    float played = 0.0f;
    // Emptied when it runs, which also marks the playback as over.
    std::function<void()> finished;

    void Update() override {
        played += Time::unscaledDeltaTime;
        if (bar) bar->SetFillAmount(played / length);
        if (remaining) {
            // Rounds up so the countdown reaches 0 only at the end: length 5 with 3.2 played
            // leaves 1.8 and shows 2. The max keeps an overshooting last frame from going
            // negative.
            const int seconds = static_cast<int>(std::ceil(std::max(0.0f, length - played)));
            remaining->text = "Reward in " + std::to_string(seconds) + " s";
        }
        if (played >= length && finished) {
            // Moved out before the call, because the callback destroys the panel this component
            // sits on. Clearing the member keeps later updates from reporting the end again.
            auto done = std::move(finished);
            finished = nullptr;
            done();
        }
    }
};

GameObject* RootCanvas(const std::string& name, int order) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = order;
    // Keeps the canvas across scene loads, so whoever builds one must also destroy or hide it.
    Object::DontDestroyOnLoad(root);
    return root;
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(std::string name) : m_name(std::move(name)) {}

void HouseAdNetwork::Initialize(const std::map<std::string, std::string>& /*identifiers*/) {
    // The house network needs no identifiers; it only learns that the game is ready for it.
    m_initialized = true;
    // With fill off the network is initialised but has nothing to show.
    m_interstitialLoaded = fill;
}

bool HouseAdNetwork::IsInterstitialReady() const {
    return m_initialized && m_interstitialLoaded && !m_panel;
}

bool HouseAdNetwork::ShowInterstitial() {
    if (!IsInterstitialReady()) return false;
    // The loaded advertisement is used up by showing it; another needs a request, which ClosePanel
    // makes.
    m_interstitialLoaded = false;
    ++interstitialsShown;
    m_panel = BuildPanel(m_name + " advertisement", false);
    Log::Info("House advertisement shown: " + m_name);
    return true;
}

void HouseAdNetwork::RequestInterstitial() {
    // A request before Initialize, or without fill, is dropped. Repeated requests do not add up,
    // since at most one advertisement is held.
    if (m_initialized && fill) m_interstitialLoaded = true;
}

void HouseAdNetwork::ShowBanner() {
    // The banner is built on the first call and afterwards only switched on and off.
    if (m_banner) {
        m_banner->SetActive(true);
        return;
    }
    // One below the panels' order, so a full-screen advertisement covers the banner.
    GameObject* root = RootCanvas("HouseBanner_" + m_name, kPanelSortingOrder - 1);
    // Anchored to the bottom centre: 60 units high with its centre at 30, the strip rests on the
    // lower edge.
    GameObject* strip = Placed("Strip", root, Vector2(0.5f, 0.0f), Vector2(0, 30), Vector2(468, 60));
    strip->AddComponent<Image>()->color = Color(0.15f, 0.15f, 0.2f, 0.9f);
    Label(Stretched("Text", strip), m_name + " banner", 22);
    m_banner = root;
}

void HouseAdNetwork::HideBanner() {
    if (m_banner) m_banner->SetActive(false);
}

bool HouseAdNetwork::IsBannerShown() const {
    return m_banner && m_banner->activeSelf();
}

bool HouseAdNetwork::IsRewardedVideoReady() const {
    // Videos have no loaded flag, so the next is ready as soon as the panel is gone.
    return m_initialized && fill && !m_panel;
}

void HouseAdNetwork::ShowRewardedVideo(std::function<void(RewardedVideoResult)> done) {
    if (!IsRewardedVideoReady()) {
        // Here the callback runs inside this call, before it returns, so the caller's state must
        // be ready by then.
        if (done) done(RewardedVideoResult::Failed);
        return;
    }
    ++rewardedShown;
    m_rewardedDone = std::move(done);
    m_panel = BuildPanel(m_name + " rewarded video", true);
}

void HouseAdNetwork::ClosePanel() {
    // A stored callback means that the open panel is a rewarded video, so closing it counts as
    // skipping.
    if (m_rewardedDone) {
        EndRewarded(RewardedVideoResult::Skipped);
        return;
    }
    if (m_panel) Object::Destroy(m_panel.Get());
    // Cleared at once, because the readiness tests look at m_panel.
    m_panel = nullptr;
    RequestInterstitial();  // the next one loads as this one closes
}

void HouseAdNetwork::FinishRewardedVideo() {
    // Does nothing once the video has been skipped, since EndRewarded has taken the callback.
    if (m_rewardedDone) EndRewarded(RewardedVideoResult::Finished);
}

void HouseAdNetwork::EndRewarded(RewardedVideoResult result) {
    // The callback is taken out and the panel cleared before it runs, so it may start another
    // video or advertisement straight away. Calling it first would make such a request fail,
    // because m_panel would still be set.
    auto done = std::move(m_rewardedDone);
    m_rewardedDone = nullptr;
    if (m_panel) Object::Destroy(m_panel.Get());
    m_panel = nullptr;
    if (done) done(result);
}

GameObject* HouseAdNetwork::BuildPanel(const std::string& heading, bool rewarded) {
    GameObject* root = RootCanvas("HouseAd_" + m_name, kPanelSortingOrder);
    GameObject* screen = Stretched("Screen", root);
    screen->AddComponent<Image>()->color = Color(0.05f, 0.05f, 0.08f, 1.0f);  // catches every touch
    Label(Placed("Heading", screen, Vector2(0.5f, 0.5f), Vector2(0, 120), Vector2(900, 80)), heading, 40);

    // The buttons reach the network only while it exists (a replaced network leaves a dead panel
    // whose buttons just close it).
    std::weak_ptr<HouseAdNetwork> self = weak_from_this();
    // The handle is tested before use below, in case the panel has already gone when the button is
    // pressed.
    Ref<GameObject> panelRef(root);
    auto close = [self, panelRef] {
        if (auto network = self.lock()) {
            network->ClosePanel();
        } else if (panelRef) {
            Object::Destroy(panelRef.Get());
        }
    };
    if (!rewarded) {
        Placed("Creative", screen, Vector2(0.5f, 0.5f), Vector2(0, 20), Vector2(640, 110))
            ->AddComponent<Image>()
            ->color = Color(0.95f, 0.72f, 0.02f, 0.25f);
        Label(Placed("Pitch", screen, Vector2(0.5f, 0.5f), Vector2(0, 20), Vector2(620, 100)),
              "More machines, more sites: try our other games", 26);
        PanelButton("Close", screen, Vector2(0, -120), "Close")->onClick.AddListener(close);
        return root;
    }
    // The video: a frame with a progress bar along its bottom, a countdown and a skip button.
    GameObject* video = Placed("Video", screen, Vector2(0.5f, 0.5f), Vector2(0, 10), Vector2(640, 150));
    video->AddComponent<Image>()->color = Color(0.2f, 0.3f, 0.36f, 1.0f);
    // Sits on the video's lower edge: 16 units high with its centre 8 above it.
    GameObject* track = Placed("Track", video, Vector2(0.5f, 0.0f), Vector2(0, 8), Vector2(640, 16));
    track->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.12f, 1.0f);
    Image* bar = Stretched("Progress", track)->AddComponent<Image>();
    bar->color = Color(0.95f, 0.75f, 0.1f, 1.0f);
    // Starts empty; VideoPlayback fills it from 0 to 1 as played / length.
    bar->fillAmount = 0.0f;
    bar->raycastTarget = false;
    Text* remaining = Label(Placed("Remaining", video, Vector2(0.5f, 0.5f), Vector2(0, 10), Vector2(600, 60)),
                            "Reward in 5 s", 30);
    PanelButton("Close", screen, Vector2(0, -120), "Skip")->onClick.AddListener(close);
    // Placed on the root so that the playback goes away together with the panel.
    VideoPlayback* playback = root->AddComponent<VideoPlayback>();
    playback->bar = bar;
    playback->remaining = remaining;
    // Holds the network weakly, so a video left running after its network was replaced ends
    // without reporting a reward.
    playback->finished = [self] {
        if (auto network = self.lock()) network->FinishRewardedVideo();
    };
    return root;
}

// --- the slots ---

namespace {

std::shared_ptr<AdNetwork>* Slots() {
    static std::shared_ptr<AdNetwork> slots[AdNetworks::kSlots];
    // A separate flag, not a test for null, records the first fill, so a slot emptied through Set
    // stays empty.
    static bool filled = false;
    if (!filled) {
        filled = true;
        for (int i = 0; i < AdNetworks::kSlots; ++i)
            slots[i] = std::make_shared<HouseAdNetwork>("Network" + std::to_string(i + 1));
    }
    return slots;
}

}  // namespace

AdNetwork* AdNetworks::Get(int slot) {
    if (slot < 1 || slot > kSlots) return nullptr;
    // Slot 1 is index 0 and slot 6 is index 5. The raw pointer does not keep the network alive, so
    // fetch it again after Set or Reset.
    return Slots()[slot - 1].get();
}

void AdNetworks::Set(int slot, std::shared_ptr<AdNetwork> network) {
    if (slot < 1 || slot > kSlots) return;
    // Drops the slot's share of the old network. A panel it still shows stays on screen until its
    // button closes it.
    Slots()[slot - 1] = std::move(network);
}

void AdNetworks::Reset() {
    // New objects replace the old ones, so counters, loaded flags and pending callbacks are not
    // carried over.
    for (int i = 0; i < kSlots; ++i)
        Slots()[i] = std::make_shared<HouseAdNetwork>("Network" + std::to_string(i + 1));
}

}  // namespace gw
