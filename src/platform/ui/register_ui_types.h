#pragma once

namespace gw {

/// Registers the UI component types (Canvas, RectTransform, Image, Text, Button, Toggle, Slider,
/// Dropdown, CanvasGroup, HorizontalLayoutGroup, EventSystem) and OnScreenJoystick with their
/// fields and the methods scene events call. Needs RegisterPlatformTypes first. Idempotent.
void RegisterUiTypes();

}  // namespace gw
