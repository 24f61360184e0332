/*
 * Fills the type registry for the menu, settings, theme and utility types, pairing each string
 * with a pointer to the field or method it stands for. RegisterMenuTypes is the entry point: it
 * lets BRIXSettings register its own types, then hands one registry reference to five helpers in
 * turn. Component entries declare Behaviour as their base, while value types go through Struct
 * without one. The compiler checks the pointers but not the strings, so renaming a member in C++
 * leaves its registered name as it was.
 */
#include "app/register_menu_types.h"

#include "app/back_key_panel.h"
#include "app/background_music_volume.h"
#include "app/button_click_sound.h"
#include "app/canvas_fade.h"
#include "app/developer_only.h"
#include "app/disable_on_enable.h"
#include "app/effects_volume.h"
#include "app/enable_after_delay.h"
#include "app/enable_on_enable.h"
#include "app/frame_rate.h"
#include "app/key_board_hnadler.h"
#include "app/main_menu_buttons.h"
#include "app/main_menu_controller.h"
#include "app/main_menu_handler.h"
#include "app/quality_settings_drop_down.h"
#include "app/random_help.h"
#include "app/random_object_enabler.h"
#include "app/screen_message.h"
#include "app/set_state.h"
#include "app/skip_button_activator.h"
#include "app/slider_value_text.h"
#include "app/theme_choice.h"
#include "app/togle_handler.h"
#include "app/tutorial_manager.h"
#include "app/ui_color_apply.h"
#include "app/ui_color_selector.h"
#include "app/ui_slide_in.h"
#include "platform/audio/audio_source.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/animator.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shell/brix_settings.h"

namespace gw {

namespace {

// The helpers sit in an unnamed namespace, so other source files reach them only through
// RegisterMenuTypes. Each statement is one chain: Component names the type, the calls after it add
// to that entry, and the semicolon ends it.
void RegisterMenuScreen(TypeRegistry& r) {
    r.Component<MainMenuButtons>("MainMenuButtons")
        .Base<Behaviour>()
        .Field("RateusDialogue", &MainMenuButtons::RateusDialogue)
        .Field("Brand", &MainMenuButtons::Brand)
        .Method("StartButtonPressed", &MainMenuButtons::StartButtonPressed)
        .Method("StoreButtonPressed", &MainMenuButtons::StoreButtonPressed)
        .Method("ProductsPurchaseButtonPressed", &MainMenuButtons::ProductsPurchaseButtonPressed)
        .Method("CloseRateUs", &MainMenuButtons::CloseRateUs)
        .Method("ShowGameCompleteAd", &MainMenuButtons::ShowGameCompleteAd)
        .Method("RateUsButtonClick", &MainMenuButtons::RateUsButtonClick)
        .Method("MoreAppsButtonClick", &MainMenuButtons::MoreAppsButtonClick)
        .Method("PrivacyPolicyButtonPress", &MainMenuButtons::PrivacyPolicyButtonPress)
        .Method("FBButtonClick", &MainMenuButtons::FBButtonClick)
        .Method("TwitterButtonClick", &MainMenuButtons::TwitterButtonClick)
        .Method("GPlusButtonClick", &MainMenuButtons::GPlusButtonClick);
    r.Component<MainMenuHandler>("MainMenuHandler")
        .Base<Behaviour>()
        .Method("TestIconAdShow", &MainMenuHandler::TestIconAdShow)
        .Method("LoadAdsTestSceneWithLoadingScreen", &MainMenuHandler::LoadAdsTestSceneWithLoadingScreen);
    r.Component<MainMenuController>("MainMenuController")
        .Base<Behaviour>()
        .Field("settingsPanel", &MainMenuController::settingsPanel)
        .Field("count", &MainMenuController::count)
        .Field("mmAudio", &MainMenuController::mmAudio)
        .Field("text", &MainMenuController::text)
        .Field("names", &MainMenuController::names)
        .Field("keyBoardPanel", &MainMenuController::keyBoardPanel)
        .Field("soundToggle", &MainMenuController::soundToggle)
        .Method("Settings", &MainMenuController::Settings)
        .Method("CloseSettings", &MainMenuController::CloseSettings)
        .Method("SoundOnOFF", &MainMenuController::SoundOnOFF)
        .Method("QualitySetting", &MainMenuController::QualitySetting)
        .Method("OpenKeyBoardPanelToEnterName", &MainMenuController::OpenKeyBoardPanelToEnterName);
    // The name is a literal, separate from the class identifier: respelling the class would not
    // change it, while editing the literal changes the name the component is registered under.
    r.Component<KeyBoardHnadler>("KeyBoardHnadler")
        .Base<Behaviour>()
        .Field("text", &KeyBoardHnadler::text)
        .Field("finalEnteredText", &KeyBoardHnadler::finalEnteredText)
        .Field("clickCount", &KeyBoardHnadler::clickCount)
        .Field("countTextLength", &KeyBoardHnadler::countTextLength)
        .Method("SetString", &KeyBoardHnadler::SetString)
        .Method("ClearAll", &KeyBoardHnadler::ClearAll)
        .Method("Enter", &KeyBoardHnadler::Enter)
        .Method("BackSpace", &KeyBoardHnadler::BackSpace);
    r.Component<SkipButtonActivator>("SkipButtonActivator")
        .Base<Behaviour>()
        .Field("skipButton", &SkipButtonActivator::skipButton);
}

void RegisterSettingsControls(TypeRegistry& r) {
    r.Component<TogleHandler>("TogleHandler")
        .Base<Behaviour>()
        .Field("OnOn", &TogleHandler::OnOn)
        .Field("OnOff", &TogleHandler::OnOff)
        .Field("Tog", &TogleHandler::Tog);
    r.Component<FrameRate>("FrameRate")
        .Base<Behaviour>()
        .Field("vSync", &FrameRate::vSync)
        .Field("TargetFrameRate", &FrameRate::TargetFrameRate);
    // These free functions can name only public members, so the private Apply and m_list have no
    // entry. Quality is taken from the object when the component starts, so a value given to it
    // earlier is not one to rely on.
    r.Component<QualitySettingsDropDown>("QualitySettingsDropDown")
        .Base<Behaviour>()
        .Field("Quality", &QualitySettingsDropDown::Quality)
        .Method("SetInitialValue", &QualitySettingsDropDown::SetInitialValue)
        .Method("SetValue", &QualitySettingsDropDown::SetValue)
        .Method("ResetToDefault", &QualitySettingsDropDown::ResetToDefault);
    // SetValue and ResetToDefault are registered under the same names for the quality drop-down
    // and both volume components. Renaming one alone would end that match.
    r.Component<BackgroundMusicVolume>("BackgroundMusicVolume")
        .Base<Behaviour>()
        .Field("Slide", &BackgroundMusicVolume::Slide)
        .Method("SetValue", &BackgroundMusicVolume::SetValue)
        .Method("ResetToDefault", &BackgroundMusicVolume::ResetToDefault);
    r.Component<EffectsVolume>("EffectsVolume")
        .Base<Behaviour>()
        .Field("Slide", &EffectsVolume::Slide)
        .Method("SetValue", &EffectsVolume::SetValue)
        .Method("ResetToDefault", &EffectsVolume::ResetToDefault);
    r.Component<SliderValueText>("SliderValueText")
        .Base<Behaviour>()
        .Field("Prefix", &SliderValueText::Prefix)
        .Field("Postfix", &SliderValueText::Postfix)
        .Field("T", &SliderValueText::T)
        .Field("SliderValue", &SliderValueText::SliderValue)
        .Method("UpdateText", &SliderValueText::UpdateText);
    r.Component<ButtonClickSound>("ButtonClickSound")
        .Base<Behaviour>()
        .Field("Clip", &ButtonClickSound::Clip)
        .Field("Mixer", &ButtonClickSound::Mixer)
        .Field("Audio", &ButtonClickSound::Audio);
}

void RegisterTheme(TypeRegistry& r) {
    // The four colour names here return as fields of UI_ColorApply below, so look at both entries
    // when adding or renaming a colour.
    r.Struct<UI_ColorBlock>("UI_ColorBlock")
        .Field("MainColor", &UI_ColorBlock::MainColor)
        .Field("SecondaryColor", &UI_ColorBlock::SecondaryColor)
        .Field("TextColor", &UI_ColorBlock::TextColor)
        .Field("SecondaryTextColor", &UI_ColorBlock::SecondaryTextColor);
    r.Component<UI_ColorSelector>("UI_ColorSelector")
        .Base<Behaviour>()
        .Field("SelectedColorBlock", &UI_ColorSelector::SelectedColorBlock)
        .Method("SetColor", &UI_ColorSelector::SetColor);
    r.Component<UI_ColorApply>("UI_ColorApply")
        .Base<Behaviour>()
        .Field("Type", &UI_ColorApply::Type)
        .Field("Inverted", &UI_ColorApply::Inverted)
        .Field("MainColor", &UI_ColorApply::MainColor)
        .Field("SecondaryColor", &UI_ColorApply::SecondaryColor)
        .Field("TextColor", &UI_ColorApply::TextColor)
        .Field("SecondaryTextColor", &UI_ColorApply::SecondaryTextColor)
        .Method("SetButtonColor", &UI_ColorApply::SetButtonColor)
        .Method("SetImageColor", &UI_ColorApply::SetImageColor)
        .Method("SetTextColor", &UI_ColorApply::SetTextColor);
    r.Component<ThemeChoice>("ThemeChoice")
        .Base<Behaviour>()
        .Field("Themes", &ThemeChoice::Themes)
        .Field("Selected", &ThemeChoice::Selected)
        .Method("Choose", &ThemeChoice::Choose);
}

void RegisterUtilities(TypeRegistry& r) {
    // An element that sets only Key applies to tip 0 and holds for stored values from 0 to
    // 1073741823, because Below defaults to 1 << 30 and is exclusive. With AtLeast 1 and Below 3,
    // the values 1 and 2 pass while 0 and 3 do not. Text counts positions before RandomHelp::Start
    // removes entries, so inserting a tip shifts the numbers that conditions on later tips must
    // use.
    r.Struct<TipCondition>("TipCondition")
        .Field("Text", &TipCondition::Text)
        .Field("Key", &TipCondition::Key)
        .Field("AtLeast", &TipCondition::AtLeast)
        .Field("Below", &TipCondition::Below);
    // Several fields are working state that Start overwrites: Checked becomes one false per kept
    // text, HelpIndex returns to -1, and Display and Fade are fetched from the object. FreeBit is
    // not reset, yet either value works: if it begins as true, the false entries all count as
    // used, so the first draw flips it to false and frees them. ChangeText and FadeTextIn are also
    // the literals passed to InvokeRepeating and Invoke, so rename method, entry and literal
    // together.
    r.Component<RandomHelp>("RandomHelp")
        .Base<Behaviour>()
        .Field("texts", &RandomHelp::texts)
        .Field("Conditions", &RandomHelp::Conditions)
        .Field("Checked", &RandomHelp::Checked)
        .Field("FreeBit", &RandomHelp::FreeBit)
        .Field("DelayPerText", &RandomHelp::DelayPerText)
        .Field("Display", &RandomHelp::Display)
        .Field("Fade", &RandomHelp::Fade)
        .Field("HelpIndex", &RandomHelp::HelpIndex)
        .Field("DontAnimateIfSingleObject", &RandomHelp::DontAnimateIfSingleObject)
        .Method("ChangeText", &RandomHelp::ChangeText)
        .Method("FadeTextIn", &RandomHelp::FadeTextIn);
    // SetObject is public and listed, whereas ShowNext, the matching step in RandomHelp, is
    // private and has no entry. GetRandomIndex and AllDone are public in both classes but not
    // registered, so they are there for C++ callers only.
    r.Component<RandomObjectEnabler>("RandomObjectEnabler")
        .Base<Behaviour>()
        .Field("Objects", &RandomObjectEnabler::Objects)
        .Field("DelayPerObject", &RandomObjectEnabler::DelayPerObject)
        .Field("Fade", &RandomObjectEnabler::Fade)
        .Field("Checked", &RandomObjectEnabler::Checked)
        .Field("FreeBit", &RandomObjectEnabler::FreeBit)
        .Field("LastObjectIndex", &RandomObjectEnabler::LastObjectIndex)
        .Field("DontAnimateIfSingleObject", &RandomObjectEnabler::DontAnimateIfSingleObject)
        .Method("ChangeObject", &RandomObjectEnabler::ChangeObject)
        .Method("FadeObjectIn", &RandomObjectEnabler::FadeObjectIn)
        .Method("SetObject", &RandomObjectEnabler::SetObject);
    // Like TipCondition above, this value type is registered ahead of the component that follows
    // it. For RandomHelp that puts the element type in before the vector field holding it; keep
    // new value types in the same order.
    r.Struct<TutorialHelp>("TutorialHelp")
        .Field("HelpGO", &TutorialHelp::HelpGO)
        .Field("ControlGO", &TutorialHelp::ControlGO)
        .Field("GoOnCompletion", &TutorialHelp::GoOnCompletion)
        .Field("Delay", &TutorialHelp::Delay)
        .Field("DoneWhenClosedGO", &TutorialHelp::DoneWhenClosedGO);
    r.Component<TutorialManager>("TutorialManager")
        .Base<Behaviour>()
        .Field("Tutorial", &TutorialManager::Tutorial)
        .Field("CurrentHelpToShowShownIndex", &TutorialManager::CurrentHelpToShowShownIndex)
        .Field("TutorialUIParent", &TutorialManager::TutorialUIParent)
        .Method("ShowHelp", &TutorialManager::ShowHelp)
        .Method("TutorialHelpDidCompleted", &TutorialManager::TutorialHelpDidCompleted)
        .Method("AllHelpDone", &TutorialManager::AllHelpDone)
        .Method("ScheduleHelpWithIndex", &TutorialManager::ScheduleHelpWithIndex);
    r.Component<EnableAfterDelay>("EnableAfterDelay")
        .Base<Behaviour>()
        .Field("Objects", &EnableAfterDelay::Objects)
        .Field("Delay", &EnableAfterDelay::Delay)
        .Method("Enable", &EnableAfterDelay::Enable);
    r.Component<EnableOnEnable>("EnableOnEnable")
        .Base<Behaviour>()
        .Field("ToEnable", &EnableOnEnable::ToEnable);
    r.Component<DisableOnEnable>("DisableOnEnable")
        .Base<Behaviour>()
        .Field("ToDisable", &DisableOnEnable::ToDisable);
    r.Component<UI_SlideIn>("UI_SlideIn")
        .Base<Behaviour>()
        .Field("slideType", &UI_SlideIn::slideType)
        .Field("rectObject", &UI_SlideIn::rectObject)
        .Field("anchoredPosition", &UI_SlideIn::anchoredPosition)
        .Field("startingPosition", &UI_SlideIn::startingPosition)
        .Field("smooth", &UI_SlideIn::smooth)
        .Field("tempPosition", &UI_SlideIn::tempPosition)
        .Method("OpenWindow", &UI_SlideIn::OpenWindow)
        .Method("CloseWindow", &UI_SlideIn::CloseWindow);
    r.Component<SetState>("SetState")
        .Base<Behaviour>()
        .Field("Anim", &SetState::Anim)
        .Field("Duration", &SetState::Duration)
        .Field("boolStateName", &SetState::boolStateName)
        .Field("value", &SetState::value)
        .Field("Delay", &SetState::Delay)
        .Method("Perform", &SetState::Perform)
        .Method("TurnOff", &SetState::TurnOff);
}

// The back key's panels, the on-screen message and the developer tools' switch.
void RegisterPanelsAndMessages(TypeRegistry& r) {
    // OnBack goes through Field, so despite its name it is data held by the panel and not a method
    // to call.
    r.Component<BackKeyPanel>("BackKeyPanel").Base<Behaviour>().Field("OnBack", &BackKeyPanel::OnBack);
    // Show and Shown are static, so they belong to no single object and have no entry; C++ code
    // calls them directly. The box and label are made by the first Show in a scene and need not be
    // supplied beforehand.
    r.Component<ScreenMessage>("ScreenMessage")
        .Base<Behaviour>()
        .Field("remaining", &ScreenMessage::remaining)
        .Field("box", &ScreenMessage::box)
        .Field("label", &ScreenMessage::label);
    // No members are listed, but the entry still gives the type its name and base in the registry.
    r.Component<DeveloperOnly>("DeveloperOnly").Base<Behaviour>();
}

}  // namespace

// Nothing here remembers an earlier call, so a second one would repeat every registration.
void RegisterMenuTypes() {
    BRIXSettings::RegisterTypes();
    // Held by reference so that the helpers all add to the same registry; entries put into a local
    // copy would be lost when the function returns.
    TypeRegistry& r = TypeRegistry::Get();
    RegisterMenuScreen(r);
    RegisterPanelsAndMessages(r);
    RegisterSettingsControls(r);
    RegisterTheme(r);
    RegisterUtilities(r);
}

}  // namespace gw
