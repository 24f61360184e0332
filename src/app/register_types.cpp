/*
 * Registers the app's scene-flow, back-key, selection, settings and result-screen types, then
 * tells the scene checker which registered fields and method arguments hold scene names.
 * RegisterAppTypes is the way in: it runs the engine's and the shell's registration, returns if
 * the app's types are known already, and otherwise calls the local helpers and the menu, currency
 * and save/load registrations in turn. The registering helpers work only on the registry passed to
 * them. DeclareSceneChecks runs last and repeats names from the chains as plain strings, so a
 * renamed type or field has to be changed in both places.
 */
#include "app/register_types.h"

#include "app/activate_game_play.h"
#include "app/ads_test_scene_handler.h"
#include "app/async_scene_loader.h"
#include "app/back_handler.h"
#include "app/brix_gameplay_settings.h"
#include "app/brix_in_game_loading.h"
#include "app/brix_start_loading.h"
#include "app/canvas_fade.h"
#include "app/exit_button_gameplay_handler.h"
#include "app/exit_button_main_menu_handler.h"
#include "app/first_time_scene_load.h"
#include "app/game_play_scene_back_handler.h"
#include "app/gameplay_screens_handler.h"
#include "app/level_selection_button.h"
#include "app/level_selection_for_training_mode.h"
#include "app/list_containg_training_levels.h"
#include "app/load_custom_scene_on_start.h"
#include "app/load_custom_scene_on_start_with_scene_name.h"
#include "app/loading_animation_selector.h"
#include "app/main_menu_back_handler.h"
#include "app/mode_selection_script.h"
#include "app/product_info.h"
#include "app/product_scene_handler.h"
#include "app/product_ui.h"
#include "app/refresh_level_no_on_start.h"
#include "app/register_currency_types.h"
#include "app/register_menu_types.h"
#include "app/save_load_types.h"
#include "app/selection_scene_buttons.h"
#include "app/selection_screen_back_handler.h"
#include "app/store_scene_handler.h"
#include "platform/engine_types.h"
#include "platform/io/scene_check.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "shell/register_types.h"

namespace gw {

namespace {

void RegisterSceneFlow(TypeRegistry& r) {
    // This type doubles as the marker that RegisterAppTypes looks for to tell whether it has run
    // before. If the entry were dropped or given to another class, each further call would
    // register the whole set again. SceneToLoad is also listed by name in DeclareSceneChecks.
    r.Component<BRIXStartLoading>("BRIXStartLoading")
        .Base<Behaviour>()
        .Field("SceneToLoad", &BRIXStartLoading::SceneToLoad)
        .Field("AnimationTime", &BRIXStartLoading::AnimationTime)
        .Method("StartLoading", &BRIXStartLoading::StartLoading);
    r.Component<BRIXInGameLoading>("BRIXInGameLoading").Base<Behaviour>();
    // The one registration of CanvasFade, made before RegisterMenuTypes runs. A second chain
    // beside the menu components would register the same class twice.
    r.Component<CanvasFade>("CanvasFade")
        .Base<Behaviour>()
        .Field("Canvas_Group", &CanvasFade::Canvas_Group)
        .Field("TextIn", &CanvasFade::TextIn)
        .Field("TextOut", &CanvasFade::TextOut)
        .Field("FadeSpeed", &CanvasFade::FadeSpeed)
        .Method("FadeIn", &CanvasFade::FadeIn)
        .Method("FadeOut", &CanvasFade::FadeOut);
    // DeclareSceneChecks names DemoSceneLoadAsync as a method whose argument is a scene name,
    // using the strings of this chain. CompleteDemoLoading is not declared there, so the checker
    // is not told to look at calls to it.
    r.Component<ASyncSceneLoader>("ASyncSceneLoader")
        .Base<Behaviour>()
        .Field("BlackGui", &ASyncSceneLoader::BlackGui)
        .Field("LoadingScreen", &ASyncSceneLoader::LoadingScreen)
        .Field("LoadingScaleImage", &ASyncSceneLoader::LoadingScaleImage)
        .Field("LoadingTextMaskImage", &ASyncSceneLoader::LoadingTextMaskImage)
        .Field("LoadingPercentage", &ASyncSceneLoader::LoadingPercentage)
        .Method("DemoSceneLoadAsync", &ASyncSceneLoader::DemoSceneLoadAsync)
        .Method("CompleteDemoLoading", &ASyncSceneLoader::CompleteDemoLoading);
    // Registers a Loader and no scene name. The type in the next chain has a SceneName as well,
    // and so it has a row in sceneFields while this one has none.
    r.Component<LoadCustomSceneOnStart>("LoadCustomSceneOnStart")
        .Base<Behaviour>()
        .Field("Loader", &LoadCustomSceneOnStart::Loader);
    r.Component<LoadCustomSceneOnStartWithSceneName>("LoadCustomSceneOnStartWithSceneName")
        .Base<Behaviour>()
        .Field("SceneName", &LoadCustomSceneOnStartWithSceneName::SceneName)
        .Field("Loader", &LoadCustomSceneOnStartWithSceneName::Loader);
    r.Component<LoadingAnimationSelector>("LoadingAnimationSelector")
        .Base<Behaviour>()
        .Field("names", &LoadingAnimationSelector::names)
        .Field("LoadedAnimationIndex", &LoadingAnimationSelector::LoadedAnimationIndex)
        .Method("Finalize", &LoadingAnimationSelector::Finalize);
    r.Component<FirstTimeSceneLoad>("FirstTimeSceneLoad")
        .Base<Behaviour>()
        .Field("OnLoad", &FirstTimeSceneLoad::OnLoad);
    // Known by its name and base alone: no field or method of it can be reached through this
    // entry. A member that data should set by name needs a Field line first.
    r.Component<ActivateGamePlay>("ActivateGamePlay").Base<Behaviour>();
}

/// Both exit-dialogue back keys: their shared fields and method, under each one's own name.
template <class T>
void RegisterExitDialogueBackKey(TypeRegistry& r, const char* name) {
    using GameObjectRef = Ref<GameObject> T::*;
    // The template keyword is needed because the type of r.Component<T>(name) depends on T;
    // without it the < after Base would be read as less-than. The casts make each pointer a
    // pointer to a member of T. For an inherited member, &T::ExitDialogue has a type that names
    // the base class which declares it, and the cast converts that to T. A class used here must
    // therefore offer both Ref<GameObject> fields and a GameExitButtonPressed that takes no
    // arguments and returns void.
    r.Component<T>(name)
        .template Base<Behaviour>()
        .Field("ExitDialogue", static_cast<GameObjectRef>(&T::ExitDialogue))
        .Field("ExitDialogueInstance", static_cast<GameObjectRef>(&T::ExitDialogueInstance))
        .Method("GameExitButtonPressed", static_cast<void (T::*)()>(&T::GameExitButtonPressed));
}

// BackSceneName, MainMenuSceneName and GameplayExitSceneName in the chains below each have a row
// in sceneFields. A new field that holds a scene name needs a row there too, or the scene checker
// is never told about it.
void RegisterBackKey(TypeRegistry& r) {
    r.Component<BackHandler>("BackHandler")
        .Base<Behaviour>()
        .Field("BackSceneName", &BackHandler::BackSceneName);
    r.Component<SelectionScreenBackHandler>("SelectionScreenBackHandler")
        .Base<Behaviour>()
        .Field("MainMenuSceneName", &SelectionScreenBackHandler::MainMenuSceneName);
    // Class and string are passed separately and nothing compares them: MainMenuBackHandler paired
    // with the other handler's string would still compile. Check both halves when adding a call.
    RegisterExitDialogueBackKey<MainMenuBackHandler>(r, "MainMenuBackHandler");
    RegisterExitDialogueBackKey<GamePlaySceneBackHandler>(r, "GamePlaySceneBackHandler");
    // ExitButtonGameplayHandler registers the same two method names, bound to its own functions,
    // plus the scene it exits to. A caller by name has to give the right type, since the method
    // name does not tell them apart.
    r.Component<ExitButtonMainMenuHandler>("ExitButtonMainMenuHandler")
        .Base<Behaviour>()
        .Method("ExitGameplayNoPressed", &ExitButtonMainMenuHandler::ExitGameplayNoPressed)
        .Method("ExitGameplayYesPressed", &ExitButtonMainMenuHandler::ExitGameplayYesPressed);
    r.Component<ExitButtonGameplayHandler>("ExitButtonGameplayHandler")
        .Base<Behaviour>()
        .Field("GameplayExitSceneName", &ExitButtonGameplayHandler::GameplayExitSceneName)
        .Method("ExitGameplayNoPressed", &ExitButtonGameplayHandler::ExitGameplayNoPressed)
        .Method("ExitGameplayYesPressed", &ExitButtonGameplayHandler::ExitGameplayYesPressed);
    r.Component<StoreSceneHandler>("StoreSceneHandler")
        .Base<Behaviour>()
        .Method("StoreBackPressed", &StoreSceneHandler::StoreBackPressed);
    // StoreBackPressed is registered for StoreSceneHandler too. The two entries are independent,
    // so removing or renaming one leaves the other as it is.
    r.Component<ProductSceneHandler>("ProductSceneHandler")
        .Base<Behaviour>()
        .Method("StoreBackPressed", &ProductSceneHandler::StoreBackPressed);
    r.Component<AdsTestSceneHandler>("AdsTestSceneHandler")
        .Base<Behaviour>()
        .Method("BackButtonPressed", &AdsTestSceneHandler::BackButtonPressed);
}

void RegisterSelection(TypeRegistry& r) {
    // Field treats plain state such as once, onceTrained and number just like the object fields,
    // so these can be reached by name as well. A member added to the class is not picked up by
    // itself; it needs a line here.
    r.Component<ModeSelectionScript>("ModeSelectionScript")
        .Base<Behaviour>()
        .Field("levelsObj", &ModeSelectionScript::levelsObj)
        .Field("modesObj", &ModeSelectionScript::modesObj)
        .Field("modesTitleObj", &ModeSelectionScript::modesTitleObj)
        .Field("trainingTitleObj", &ModeSelectionScript::trainingTitleObj)
        .Field("selectionLevelScript", &ModeSelectionScript::selectionLevelScript)
        .Field("modesButton", &ModeSelectionScript::modesButton)
        .Field("unlockLevelPopUpObj", &ModeSelectionScript::unlockLevelPopUpObj)
        .Field("unlockedLevelHeadingObj", &ModeSelectionScript::unlockedLevelHeadingObj)
        .Field("unlockButtonObj", &ModeSelectionScript::unlockButtonObj)
        .Field("textObj", &ModeSelectionScript::textObj)
        .Field("once", &ModeSelectionScript::once)
        .Field("onceTrained", &ModeSelectionScript::onceTrained)
        .Field("number", &ModeSelectionScript::number)
        .Method("SelectedModeLevels", &ModeSelectionScript::SelectedModeLevels)
        .Method("UnlockPanelButton", &ModeSelectionScript::UnlockPanelButton)
        .Method("CloseUnlockPanel", &ModeSelectionScript::CloseUnlockPanel)
        .Method("ModeSelected", &ModeSelectionScript::ModeSelected);
    // Every field and method name in this chain occurs in the SelectionSceneButtons chain as well,
    // bound there to that class's members. A rename meant for both screens has to be made in both
    // chains.
    r.Component<LevelSelectionForTrainingMode>("LevelSelectionForTrainingMode")
        .Base<Behaviour>()
        .Field("sLevelNo", &LevelSelectionForTrainingMode::sLevelNo)
        .Field("TotalLevels", &LevelSelectionForTrainingMode::TotalLevels)
        .Field("LevelButtonsParent", &LevelSelectionForTrainingMode::LevelButtonsParent)
        .Field("LevelButtons", &LevelSelectionForTrainingMode::LevelButtons)
        .Field("UnlockedLevelsCount", &LevelSelectionForTrainingMode::UnlockedLevelsCount)
        .Method("LevelDidSelected", &LevelSelectionForTrainingMode::LevelDidSelected)
        .Method("NextButtonPressed", &LevelSelectionForTrainingMode::NextButtonPressed)
        .Method("BackButtonPress", &LevelSelectionForTrainingMode::BackButtonPress);
    // TotalLevels is registered here, in LevelSelectionForTrainingMode and in
    // BRIXGameplaySettings. Registration does not link the three: setting one by name leaves the
    // other two alone.
    r.Component<SelectionSceneButtons>("SelectionSceneButtons")
        .Base<Behaviour>()
        .Field("sLevelNo", &SelectionSceneButtons::sLevelNo)
        .Field("TotalLevels", &SelectionSceneButtons::TotalLevels)
        .Field("LevelButtonsParent", &SelectionSceneButtons::LevelButtonsParent)
        .Field("LevelButtons", &SelectionSceneButtons::LevelButtons)
        .Field("UnlockedLevelsCount", &SelectionSceneButtons::UnlockedLevelsCount)
        .Field("LevelButtonStyleParents", &SelectionSceneButtons::LevelButtonStyleParents)
        .Field("SelectedLevelButtonStyle", &SelectionSceneButtons::SelectedLevelButtonStyle)
        .Field("NotUsed", &SelectionSceneButtons::NotUsed)
        .Method("LevelDidSelected", &SelectionSceneButtons::LevelDidSelected)
        .Method("NextButtonPressed", &SelectionSceneButtons::NextButtonPressed)
        .Method("BackButtonPress", &SelectionSceneButtons::BackButtonPress)
        .Method("StoreButtonPressed", &SelectionSceneButtons::StoreButtonPressed)
        .Method("ProductsPurchaseButtonPressed", &SelectionSceneButtons::ProductsPurchaseButtonPressed);
    r.Component<LevelSelectionButton>("LevelSelectionButton")
        .Base<Behaviour>()
        .Field("Lock", &LevelSelectionButton::Lock)
        .Field("t", &LevelSelectionButton::t)
        .Method("LockButton", &LevelSelectionButton::LockButton)
        .Method("UnlockButton", &LevelSelectionButton::UnlockButton);
    r.Component<ListContaingTrainingLevels>("ListContaingTrainingLevels")
        .Base<Behaviour>()
        .Field("levels", &ListContaingTrainingLevels::levels)
        .Field("titleObj", &ListContaingTrainingLevels::titleObj)
        .Method("HideLevel", &ListContaingTrainingLevels::HideLevel);
    r.Component<RefreshLevelNoOnStart>("RefreshLevelNoOnStart")
        .Base<Behaviour>()
        .Field("LevelPrefix", &RefreshLevelNoOnStart::LevelPrefix)
        .Field("Label", &RefreshLevelNoOnStart::Label);
}

void RegisterSettings(TypeRegistry& r) {
    // Data rather than a component, so it goes in through Struct with no Behaviour base. The
    // strings copy the members' spelling, as in Consumeable and AmmountToAddWhenPurchased, and
    // data that uses these names has to be spelt the same way.
    r.Struct<ProductInfo>("ProductInfo")
        .Field("ProductId", &ProductInfo::ProductId)
        .Field("ProductName", &ProductInfo::ProductName)
        .Field("Consumeable", &ProductInfo::Consumeable)
        .Field("AmmountToAddWhenPurchased", &ProductInfo::AmmountToAddWhenPurchased)
        .Field("PurchasedCount", &ProductInfo::PurchasedCount)
        .Field("PurchaseWithCoins", &ProductInfo::PurchaseWithCoins)
        .Field("PurchaseWithDiamonds", &ProductInfo::PurchaseWithDiamonds)
        .Field("PriceInCoins", &ProductInfo::PriceInCoins)
        .Field("PriceInDiamonds", &ProductInfo::PriceInDiamonds)
        .Field("Product", &ProductInfo::Product);
    // MAIN_MENU_NAME is the one field of this struct with a row in sceneFields. The settings as a
    // whole go through BRIXGameplaySettings::Problems by way of the callback in
    // DeclareSceneChecks, so a new field with a limited range needs a test there besides its line
    // here.
    r.Struct<BRIXGameplaySettings>("BRIXGameplaySettings")
        .Field("Products", &BRIXGameplaySettings::Products)
        .Field("vSync", &BRIXGameplaySettings::vSync)
        .Field("TargetFrameRate", &BRIXGameplaySettings::TargetFrameRate)
        .Field("TotalLevels", &BRIXGameplaySettings::TotalLevels)
        .Field("ButtonsTypeInLevelSelection", &BRIXGameplaySettings::ButtonsTypeInLevelSelection)
        .Field("ButtonsTypeInLevelSelectionIndex", &BRIXGameplaySettings::ButtonsTypeInLevelSelectionIndex)
        .Field("AlwaysShowDailyRewardOnStart", &BRIXGameplaySettings::AlwaysShowDailyRewardOnStart)
        .Field("HoursToCheckBeforeNextReward", &BRIXGameplaySettings::HoursToCheckBeforeNextReward)
        .Field("DailyRewards", &BRIXGameplaySettings::DailyRewards)
        .Field("MAIN_MENU_NAME", &BRIXGameplaySettings::MAIN_MENU_NAME);
}

void RegisterGameplayScreens(TypeRegistry& r) {
    // Restarting and moving to the next level each have two methods, one of them with
    // ForTrainingLevels in its name. Nothing here chooses between them: the choice lies with
    // whatever names the method, so the wrong string calls the wrong variant without an error at
    // build time.
    r.Component<GameplayScreensHandler>("GameplayScreensHandler")
        .Base<Behaviour>()
        .Field("PauseScreen", &GameplayScreensHandler::PauseScreen)
        .Field("GCScreen", &GameplayScreensHandler::GCScreen)
        .Field("GFScreen", &GameplayScreensHandler::GFScreen)
        .Field("RandomCardScreen", &GameplayScreensHandler::RandomCardScreen)
        .Field("GiveCardOnLevelComplete", &GameplayScreensHandler::GiveCardOnLevelComplete)
        .Method("LevelDidCompletedNonStatic", &GameplayScreensHandler::LevelDidCompletedNonStatic)
        .Method("LevelDidFailedNonStatic", &GameplayScreensHandler::LevelDidFailedNonStatic)
        .Method("GiftDidGivenNonStatic", &GameplayScreensHandler::GiftDidGivenNonStatic)
        .Method("PauseButtonPressed", &GameplayScreensHandler::PauseButtonPressed)
        .Method("ResumeButtonPressed", &GameplayScreensHandler::ResumeButtonPressed)
        .Method("RestartButtonPressed", &GameplayScreensHandler::RestartButtonPressed)
        .Method("HomeButtonPressed", &GameplayScreensHandler::HomeButtonPressed)
        .Method("NextLevelButtonPressed", &GameplayScreensHandler::NextLevelButtonPressed)
        .Method("RestartButtonForTrainingLevelsPressed",
                &GameplayScreensHandler::RestartButtonForTrainingLevelsPressed)
        .Method("NextLevelButtonForTrainingLevelsPressed",
                &GameplayScreensHandler::NextLevelButtonForTrainingLevelsPressed);
}

/// What --check-scenes checks of the app's files: the fields and button arguments that name a
/// scene, and the gameplay settings asset's values.
void DeclareSceneChecks() {
    // These rules are kept apart from the type registry. Registering a field does not get it
    // checked, and declaring it here does not register it.
    SceneCheckRules& rules = SceneCheckRules::Get();
    // Each row holds a type's registered name and then a field's, spelt as in the chains. The
    // compiler cannot compare the two places: after a rename in a chain, the old row here still
    // builds but no longer matches a registered name.
    const std::pair<const char*, const char*> sceneFields[] = {
        {"BRIXStartLoading", "SceneToLoad"},
        {"LoadCustomSceneOnStartWithSceneName", "SceneName"},
        {"BackHandler", "BackSceneName"},
        {"SelectionScreenBackHandler", "MainMenuSceneName"},
        {"ExitButtonGameplayHandler", "GameplayExitSceneName"},
        {"BRIXGameplaySettings", "MAIN_MENU_NAME"},
    };
    // The first pass hands over BRIXStartLoading and SceneToLoad. The pointers lead to string
    // literals, which last as long as the program, so they stay valid after this local array is
    // gone.
    for (const auto& [type, field] : sceneFields) rules.DeclareSceneNameField(type, field);
    // Here the scene name is the argument given to the method and not a stored field, hence a
    // separate kind of declaration.
    rules.DeclareSceneNameMethod("ASyncSceneLoader", "DemoSceneLoadAsync");
    rules.DeclareSettingsAsset<BRIXGameplaySettings>(
        std::string(BRIXGameplaySettings::ResourceName),
        [](const BRIXGameplaySettings& settings, std::vector<SettingsProblem>& problems) {
            // The assignment replaces whatever the vector held, so afterwards it contains just
            // what Problems returned for these settings.
            problems = BRIXGameplaySettings::Problems(settings);
        });
}

}  // namespace

void RegisterAppTypes() {
    // This call and the next come before the early return and so run every time; both have to
    // accept being repeated. The app's chains, which name Behaviour as their base, come after
    // them.
    RegisterEngineTypes();
    RegisterShellTypes();  // the app's scenes carry the advertisement shell's objects
    TypeRegistry& r = TypeRegistry::Get();
    // Stops a repeated call before it registers the app's types again. New app registrations
    // belong below this line, since above it they would run on every call.
    if (r.Find<BRIXStartLoading>()) return;
    RegisterSceneFlow(r);
    RegisterMenuTypes();
    RegisterBackKey(r);
    RegisterSelection(r);
    RegisterSettings(r);
    RegisterGameplayScreens(r);
    RegisterCurrencyTypes();
    // Has an early return of its own, which tests for GameSaveLoad, so it does nothing if the
    // save/load types were registered separately before.
    RegisterSaveLoadTypes();
    // By this point the types, fields and the method it names have all been registered.
    DeclareSceneChecks();
}

}  // namespace gw
