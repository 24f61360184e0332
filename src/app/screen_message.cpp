/*
 * Keeps one message on screen at a time and takes it down when its time has run out. Show looks
 * the message object up by name, builds it if the lookup finds none, then sets the text, the
 * visibility and the time left, which Update counts down. The state lives in the scene's objects,
 * with no static pointer to them, so Show and Shown both begin with the same lookup.
 */
#include "app/screen_message.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

constexpr std::string_view kRootName = "ScreenMessage";
constexpr int kUiLayer = 5;  // "UI"

ScreenMessage* Make() {
    GameObject* root = GameObject::Create(std::string(kRootName));
    root->layer = kUiLayer;
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;  // above every panel and dialogue
    root->AddComponent<RectTransform>();
    auto* message = root->AddComponent<ScreenMessage>();

    GameObject* box = GameObject::Create("Box", root->transform());
    box->layer = root->layer;
    auto* boxRect = box->AddComponent<RectTransform>();
    // Anchors and pivot all sit at the bottom centre, so the box's lower edge stays 24 units above
    // the screen's.
    boxRect->anchorMin = boxRect->anchorMax = Vector2(0.5f, 0.0f);
    boxRect->pivot = Vector2(0.5f, 0.0f);
    boxRect->anchoredPosition = Vector2(0.0f, 24.0f);
    boxRect->sizeDelta = Vector2(700.0f, 60.0f);
    auto* shade = box->AddComponent<Image>();
    shade->sprite = ImageSprite::RoundedRect;
    shade->color = Color(0.08f, 0.1f, 0.12f, 0.92f);
    shade->raycastTarget = false;  // the message never takes a touch meant for what is under it

    GameObject* text = GameObject::Create("Text", box->transform());
    text->layer = root->layer;
    auto* textRect = text->AddComponent<RectTransform>();
    textRect->SetStretch();
    // On a stretched rect a negative size is a margin: the 700 by 60 box leaves 676 by 52 for the
    // text.
    textRect->sizeDelta = Vector2(-24.0f, -8.0f);
    auto* label = text->AddComponent<Text>();
    label->fontSize = 24;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::white();
    label->raycastTarget = false;

    message->box = box;
    message->label = label;
    return message;
}

ScreenMessage* Find() {
    GameObject* root = GameObject::Find(std::string("/") + std::string(kRootName));
    return root ? root->GetComponent<ScreenMessage>() : nullptr;
}

}  // namespace

void ScreenMessage::Show(std::string_view text, float seconds) {
    Log::Info("Message: " + std::string(text));
    ScreenMessage* message = Find();
    if (!message) message = Make();
    if (message->label) message->label->text = std::string(text);
    if (message->box) message->box->SetActive(true);
    // Overwrites the time left instead of adding to it, so a new message gets its full duration.
    message->remaining = seconds;
}

std::string ScreenMessage::Shown() {
    ScreenMessage* message = Find();
    // The label keeps its text after the box is hidden, so the box's active state decides whether
    // a message counts as shown.
    if (!message || !message->box || !message->box->activeInHierarchy() || !message->label) return "";
    return message->label->text;
}

void ScreenMessage::Update() {
    if (remaining <= 0.0f) return;
    remaining -= Time::unscaledDeltaTime;
    // Hides the box and not the root carrying this component, so Show only has to reactivate the
    // box.
    if (remaining <= 0.0f && box) box->SetActive(false);
}

}  // namespace gw
