/*
 * Fills the type registry with the UI components, so that scene files can name them, set their
 * fields and call their methods from events. Each chain ties a text name to a C++ type and then
 * hangs member pointers on it. The engine's own types go in first, then the UI ones, with Graphic
 * and Selectable placed ahead of the types that name them through Base. The strings are what the
 * files use: a C++ member can be renamed without touching its string, while changing a string
 * changes what the files must say.
 */
#include "platform/ui/register_ui_types.h"

#include "platform/input/on_screen_joystick.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace gw {

void RegisterUiTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    // Canvas stands for the whole set: once it is found, a repeated call leaves before anything is
    // registered twice. The test works only as long as Canvas is registered by this function and
    // not by RegisterPlatformTypes.
    if (r.Find<Canvas>()) return;
    // Called here so that the order the header asks for holds without the caller's help.
    RegisterPlatformTypes();

    // A plain struct, not a component: no object carries one by itself. It is described before
    // HorizontalLayoutGroup, whose padding field has this type.
    r.Struct<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);

    r.Component<Canvas>("Canvas")
        .Field("uiScaleMode", &Canvas::uiScaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("sortingOrder", &Canvas::sortingOrder);

    r.Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);

    // Image and Text take color and raycastTarget from this entry through Base, so neither lists
    // them again.
    r.Component<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);

    // SetFillAmount is listed beside the fillAmount field because an event calls a method, while a
    // scene file sets the field.
    r.Component<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
        .Method("SetFillAmount", &Image::SetFillAmount);

    // The text field holds the string as written, with placeholders such as {key:ACTION} still in
    // it; Shown(), which replaces them, is not registered.
    r.Component<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrapping", &Text::wrapping)
        .Method("SetText", &Text::SetText);

    // Button, Toggle, Slider and Dropdown build on this entry, so a field added here reaches the
    // four of them. The current state is left out because it is worked out from the flags and the
    // pointer and is not stored.
    r.Component<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Method("SetInteractable", &Selectable::SetInteractable);

    r.Component<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick);

    // Writing isOn through its member pointer changes the bool alone. An event that wants
    // onValueChanged to run has to call SetIsOn, and one that wants silence calls
    // SetIsOnWithoutNotify.
    r.Component<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);

    // The value field is the raw member, so a write through it is neither clamped nor rounded by
    // the write itself; SetValue does both. With a range of 0 to 10 and wholeNumbers on,
    // SetValue(12) stores 10.
    r.Component<Slider>("Slider")
        .Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);

    r.Component<Dropdown>("Dropdown")
        .Base<Selectable>()
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("listColor", &Dropdown::listColor)
        .Field("itemColor", &Dropdown::itemColor)
        .Field("selectedItemColor", &Dropdown::selectedItemColor)
        .Field("itemTextColor", &Dropdown::itemTextColor)
        .Field("itemFontSize", &Dropdown::itemFontSize)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("SetValue", &Dropdown::SetValue)
        .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);

    r.Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Method("SetAlpha", &CanvasGroup::SetAlpha);

    r.Component<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .Field("padding", &HorizontalLayoutGroup::padding)
        .Field("spacing", &HorizontalLayoutGroup::spacing)
        .Field("childAlignment", &HorizontalLayoutGroup::childAlignment)
        .Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight);

    // No fields or methods are offered, but the entry is still needed for a scene file to name the
    // component.
    r.Component<EventSystem>("EventSystem");

    r.Component<RectMask>("RectMask").Method("SetMasking", &RectMask::SetMasking);

    // velocity and dragging are state that the component keeps while it runs; they are listed
    // along with the settings, so readers of the registry see them too.
    r.Component<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("bounds", &ScrollRect::bounds)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("velocity", &ScrollRect::velocity)
        .Field("dragging", &ScrollRect::dragging);

    // This component belongs to the input folder but is registered with the UI, whose UiSystem
    // keeps the list of joysticks and publishes their axes.
    r.Component<OnScreenJoystick>("OnScreenJoystick")
        .Field("horizontalAxisName", &OnScreenJoystick::horizontalAxisName)
        .Field("verticalAxisName", &OnScreenJoystick::verticalAxisName)
        .Field("leftKey", &OnScreenJoystick::leftKey)
        .Field("rightKey", &OnScreenJoystick::rightKey)
        .Field("downKey", &OnScreenJoystick::downKey)
        .Field("upKey", &OnScreenJoystick::upKey)
        .Field("leftAction", &OnScreenJoystick::leftAction)
        .Field("rightAction", &OnScreenJoystick::rightAction)
        .Field("downAction", &OnScreenJoystick::downAction)
        .Field("upAction", &OnScreenJoystick::upAction)
        .Field("gamepadHorizontalAxis", &OnScreenJoystick::gamepadHorizontalAxis)
        .Field("gamepadVerticalAxis", &OnScreenJoystick::gamepadVerticalAxis)
        .Field("gamepadDeadZone", &OnScreenJoystick::gamepadDeadZone)
        .Field("handle", &OnScreenJoystick::handle)
        .Method("Release", &OnScreenJoystick::Release);
}

}  // namespace gw
