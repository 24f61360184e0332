// Script commands and conditions that go through the UI as a player would.

#include "platform/automation/ui_script_commands.h"

#include "platform/automation/script_runner.h"
#include "platform/automation/script_vocabulary.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

/// The text an element shows: its own Text, else the first Text below it (a button's label).
Text* ShownText(GameObject* object) {
    // An element's own Text wins over one below it; passing true lets a label on an inactive child
    // count too.
    if (Text* own = object->GetComponent<Text>()) return own;
    return object->GetComponentInChildren<Text>(true);
}

ScriptOutcome QuitDuring(const ScriptCommand& c) {
    return ScriptOutcome::Fail("the game quit during " + c.name + ", before the script ended");
}

ScriptOutcome Click(ScriptRunner& runner, const ScriptCommand& c) {
    // A person aims at what is on the screen once they have reacted to it.
    if (!runner.DelayPress()) return QuitDuring(c);
    std::string error;
    GameObject* object = runner.Resolve(c.args[0], error);
    if (!object) return ScriptOutcome::Fail("click: " + error);
    ClickProbe probe = EventSystem::ProbeClick(object);
    if (probe.status != ClickStatus::Clickable) return ScriptOutcome::Fail("click: " + probe.message);
    // Down on one frame (and as long again as a person holds), up on the next, at the centre.
    Input::FeedPointerPosition(probe.screenPoint);
    Input::FeedPointerButton(0, true);
    bool running = runner.RunFrames(1) && runner.DelayRelease();
    Input::FeedPointerButton(0, false);
    if (running) running = runner.RunFrames(1);
    if (!running) return QuitDuring(c);
    return ScriptOutcome::Ok();
}

OnScreenJoystick* FindJoystick(ScriptRunner& runner, const ScriptCommand& c, std::string& error) {
    GameObject* object = runner.Resolve(c.args[0], error);
    if (!object) return nullptr;
    auto* joystick = object->GetComponent<OnScreenJoystick>();
    if (!joystick) error = object->Path() + " has no OnScreenJoystick";
    return joystick;
}

ScriptOutcome Axis(ScriptRunner& runner, const ScriptCommand& c) {
    std::string error;
    OnScreenJoystick* joystick = FindJoystick(runner, c, error);
    if (!joystick) return ScriptOutcome::Fail("axis: " + error);
    float h = static_cast<float>(c.numbers[0]);
    float v = static_cast<float>(c.numbers[1]);
    // Back to the centre from a hold is a release; a stick at rest has nothing to let go.
    const bool release = h == 0.0f && v == 0.0f;
    if (!(release ? !joystick->IsHeld() || runner.DelayRelease() : runner.DelayPress())) return QuitDuring(c);
    joystick = FindJoystick(runner, c, error);  // the frames the person took may have changed the screen
    if (!joystick) return ScriptOutcome::Fail("axis: " + error);
    if (release)
        joystick->Release();
    else
        joystick->Hold(h, v);
    return ScriptOutcome::Ok();
}

ConditionResult TextCondition(ScriptRunner& runner, const ScriptCondition& c) {
    std::string error;
    GameObject* object = runner.Resolve(c.args[0], error);
    if (!object) return ConditionResult::Error(error);
    Text* text = ShownText(object);
    if (!text) return ConditionResult::Error(object->Path() + " shows no text");
    const std::string& op = c.args[1].text;
    const std::string& wanted = c.args[2].text;
    const std::string shown = text->Shown();  // what the player reads, keys named as bound
    bool holds = op == "contains" ? shown.find(wanted) != std::string::npos
                 : op == "=="     ? shown == wanted
                                  : shown != wanted;
    return ConditionResult::Of(holds, "\"" + shown + "\"");
}

ConditionResult InteractableCondition(ScriptRunner& runner, const ScriptCondition& c) {
    std::string error;
    GameObject* object = runner.Resolve(c.args[0], error);
    if (!object) return ConditionResult::Error(error);
    auto* control = object->GetComponent<Selectable>();
    if (!control) return ConditionResult::Error(object->Path() + " has no control");
    bool holds = control->IsInteractable();
    return ConditionResult::Of(holds, holds ? "interactable" : "not interactable");
}

}  // namespace

void RegisterUiScriptCommands() {
    // The lookups below are dereferenced unchecked, so all four names must already be in the
    // vocabulary. Get() runs first because creating the vocabulary is what registers the
    // built-ins.
    ScriptVocabulary& v = ScriptVocabulary::Get();
    // The parse steps of the built-in placeholders stay; only what they do changes.
    ScriptCommandHandler click = *v.FindCommand("click");
    // The handler is a copy, as FindCommand gives only const access; usage and endsScript carry
    // over along with parse.
    click.run = Click;
    ScriptRunner::RegisterCommand("click", click);
    ScriptCommandHandler axis = *v.FindCommand("axis");
    axis.run = Axis;
    ScriptRunner::RegisterCommand("axis", axis);
    ScriptConditionHandler text = *v.FindCondition("text");
    text.evaluate = TextCondition;
    ScriptRunner::RegisterCondition("text", text);
    ScriptConditionHandler interactable = *v.FindCondition("interactable");
    interactable.evaluate = InteractableCondition;
    ScriptRunner::RegisterCondition("interactable", interactable);
}

}  // namespace gw
