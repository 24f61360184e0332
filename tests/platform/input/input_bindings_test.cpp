// The one table of controls: actions, their keys and buttons, their labels and texts naming them.

#include "platform/input/input_bindings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/ui_test_support.h"

namespace gw::test {
namespace {

// Checks the table that ties actions to keys and gamepad buttons, and the code and scene files
// that depend on it. Keys feeds raw key names to Input and steps the world, after which
// InputBindings answers by action whether something is held, pressed or released. The same table
// supplies the labels that Substitute puts into texts, so a rebinding must show in both the
// controls and the wording. The bindings are shared by the whole program and outlast a test. The
// last test uses no fixture: it reads the shipped JSON files and checks the names in them against
// the table.
class Bindings : public UiTest {
protected:
    // Runs even when an ASSERT ends the test early, so a rebinding cannot leak into the next test.
    ~Bindings() override { InputBindings::ResetToDefaults(); }
    /// Feeds keys down (or up) and latches them as one frame.
    void Keys(std::initializer_list<const char*> keys, bool down) {
        for (const char* key : keys) Input::FeedKey(key, down);
        // Fed keys count only from the next frame on, so the checks in the tests come after this
        // step. Keys stay down until they are fed as up.
        world.Step();
    }
};

TEST_F(Bindings, EachActionHasItsNameAndTheLabelsOfItsFirstKeyAndButton) {
    // The key and pad members are the labels a player sees, not the raw control names. An empty
    // pad means that the action has no gamepad label.
    struct Case {
        InputAction action;
        const char* name;
        const char* key;
        const char* pad;
    };
    const std::vector<Case> cases = {
        {InputAction::DriveForward, "DriveForward", "W", ""},
        {InputAction::DriveBack, "DriveBack", "S", ""},
        {InputAction::DriveLeft, "DriveLeft", "A", ""},
        {InputAction::DriveRight, "DriveRight", "D", ""},
        {InputAction::BoomUp, "BoomUp", "I", ""},
        {InputAction::BoomDown, "BoomDown", "K", ""},
        {InputAction::SwingLeft, "SwingLeft", "J", ""},
        {InputAction::SwingRight, "SwingRight", "L", ""},
        {InputAction::StickOut, "StickOut", "Up", ""},
        {InputAction::StickIn, "StickIn", "Down", ""},
        {InputAction::BucketOpen, "BucketOpen", "Left", ""},
        {InputAction::BucketCurl, "BucketCurl", "Right", ""},
        {InputAction::ToolOn, "ToolOn", "Space", "A"},
        {InputAction::ToolOff, "ToolOff", "X", "Y"},
        {InputAction::Engine, "Engine", "E", "A"},
        {InputAction::WorkControls, "WorkControls", "F", "X"},
        {InputAction::DriveControls, "DriveControls", "Q", "B"},
        {InputAction::GetInOut, "GetInOut", "E", "LB"},
        {InputAction::Camera, "Camera", "C", "Y"},
        {InputAction::LessonAction, "LessonAction", "Space", "B"},
        {InputAction::GoalAgain, "GoalAgain", "H", ""},
        {InputAction::Reset, "Reset", "R", ""},
        {InputAction::ShowPrevious, "ShowPrevious", "Q", ""},
        {InputAction::JointDown, "JointDown", "F", ""},
        {InputAction::Back, "Back", "Esc", "Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InputBindings::Of(c.action).name, c.name);
        EXPECT_EQ(InputBindings::Find(c.name), c.action);
        EXPECT_EQ(InputBindings::Label(c.action), c.key);
        EXPECT_EQ(InputBindings::Label(c.action, InputDevice::Gamepad), c.pad);
    }
    // The table is complete and in order: each action at its own place, each name once, each with
    // a binding and words for what it does.
    std::set<std::string> names;
    // The position in the table has to equal the enum value, so a new action must go in at the
    // same place in both.
    for (std::size_t i = 0; i < InputBindings::All().size(); ++i) {
        const ActionBindings& entry = InputBindings::All()[i];
        EXPECT_EQ(static_cast<std::size_t>(entry.action), i) << entry.name;
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
        EXPECT_FALSE(entry.bindings.empty()) << entry.name;
        EXPECT_FALSE(entry.description.empty()) << entry.name;
    }
    // Back is the last action, so its value plus one is the number of entries. An action added
    // after it would need this line changed.
    EXPECT_EQ(InputBindings::All().size(), static_cast<std::size_t>(InputAction::Back) + 1);
    EXPECT_FALSE(InputBindings::Find("boomup")) << "names are exact";
    EXPECT_FALSE(InputBindings::Find(""));

    // Raw control names, as Input takes them, against the names shown to players: "return" reads
    // Enter and "joystick button 5" reads RB.
    for (const auto& [control, label] : std::vector<std::pair<const char*, const char*>>{
             {"left shift", "Left Shift"}, {"f1", "F1"}, {"7", "7"}, {"return", "Enter"},
             {"joystick button 5", "RB"}, {"joystick up", "D-pad up"}}) {
        EXPECT_EQ(InputBindings::ControlLabel(control), label);
    }
}

TEST_F(Bindings, TextsNameActionsAndShowTheKeysBoundNow) {
    struct Case {
        const char* written;
        const char* shown;
    };
    // Only a complete placeholder with a known action and a label is replaced. {pad:Reset} stays
    // as written because Reset has no gamepad label, and in "{{key:Camera}}" just the inner part
    // changes, which gives "{C}".
    const std::vector<Case> cases = {
        {"{key:BoomUp} / {key:BoomDown} boom up / down", "I / K boom up / down"},
        {"{key:StickOut} / {key:StickIn} stick out / in", "Up / Down stick out / in"},
        {"Engine ({key:Engine}, {pad:Engine})", "Engine (E, A)"},
        {"no keys here", "no keys here"},
        {"", ""},
        // Faults stay visible rather than turning into nothing.
        {"{key:Nope} and {pad:Reset}", "{key:Nope} and {pad:Reset}"},
        {"{key:BoomUp", "{key:BoomUp"},
        {"{BoomUp} {key:} {btn:BoomUp}", "{BoomUp} {key:} {btn:BoomUp}"},
        {"{{key:Camera}}", "{C}"},
        {"}{key:Camera}{", "}C{"},
    };
    for (const Case& c : cases) EXPECT_EQ(InputBindings::Substitute(c.written), c.shown) << c.written;

    // A Text shows its placeholders substituted, set from a scene or by code, and follows a rebinding.
    GameObject* hint = Element("Hint", canvasObject, {0, 0, 300, 40});
    Text* text = hint->AddComponent<Text>();
    text->SetText("Press {key:Camera} for the next camera");
    EXPECT_EQ(text->Shown(), "Press C for the next camera");
    // SetBindings replaces the action's whole list. The text is not set again, yet Shown must give
    // the new key, with the raw name "v" labelled "V".
    InputBindings::SetBindings(InputAction::Camera, {{InputDevice::Keyboard, "v"}});
    EXPECT_EQ(text->Shown(), "Press V for the next camera");
    EXPECT_EQ(text->text, "Press {key:Camera} for the next camera") << "the text as written is kept";
    InputBindings::ResetToDefaults();
    EXPECT_EQ(text->Shown(), "Press C for the next camera");
}

TEST_F(Bindings, ActionsAreDoneByAnyOfTheirBindingsAndFollowARebinding) {
    // The up arrow is a further binding of DriveForward, whose first key is W, and the first one
    // of StickOut, so a single key must answer for both actions.
    Keys({"up"}, true);
    EXPECT_TRUE(InputBindings::Held(InputAction::DriveForward));
    EXPECT_TRUE(InputBindings::Pressed(InputAction::DriveForward));
    EXPECT_TRUE(InputBindings::Held(InputAction::StickOut)) << "one key may do an action in each mode";
    EXPECT_FALSE(InputBindings::Held(InputAction::DriveBack));
    Keys({"up"}, false);
    EXPECT_FALSE(InputBindings::Held(InputAction::DriveForward));
    EXPECT_TRUE(InputBindings::Released(InputAction::DriveForward));
    Keys({"joystick button 4"}, true);
    EXPECT_TRUE(InputBindings::Pressed(InputAction::GetInOut));
    Keys({"joystick button 4"}, false);

    // A joystick whose directions name actions moves by their bindings, rebound or not.
    GameObject* stickObject = Element("Boom", canvasObject, {600, 100, 200, 200});
    WithImage(stickObject);
    auto* stick = stickObject->AddComponent<OnScreenJoystick>();
    stick->leftAction = "SwingLeft";
    stick->rightAction = "SwingRight";
    // Up and down are crossed on purpose in this setup: the BoomUp key moves the stick down, which
    // shows that the value follows the named actions.
    stick->downAction = "BoomUp";
    stick->upAction = "BoomDown";
    stick->upKey = "w";  // the action wins over a key
    Keys({"i", "l"}, true);
    // "l" is SwingRight and gives x = 1; "i" is BoomUp, tied to the down direction, and gives y =
    // -1.
    EXPECT_EQ(stick->Value(), Vector2(1, -1));
    Keys({"i", "l"}, false);
    Keys({"w"}, true);
    // "w" is the stick's upKey, but upAction is set as well, so the raw key has no effect.
    EXPECT_EQ(stick->Value(), Vector2(0, 0));
    Keys({"w"}, false);
    InputBindings::SetBindings(InputAction::BoomDown, {{InputDevice::Keyboard, "m"}});
    Keys({"k"}, true);
    // After the rebinding the old key "k" no longer moves the stick, and "m" gives y = 1 below.
    EXPECT_EQ(stick->Value(), Vector2(0, 0));
    Keys({"k"}, false);
    Keys({"m"}, true);
    EXPECT_EQ(stick->Value(), Vector2(0, 1));
    Keys({"m"}, false);
    stick->upAction = "Nope";  // an unknown action holds nothing
    // "w" is held too, so this also shows that an unknown action does not fall back to upKey.
    Keys({"m", "w"}, true);
    EXPECT_EQ(stick->Value(), Vector2(0, 0));
}

/// Every string of a JSON value with where it is ("Gameplay.json/objects/3/components/1/text").
void EachString(const nlohmann::json& value, const std::string& where,
                const std::function<void(const std::string& where, const std::string& key, const std::string&)>& f,
                const std::string& key = {}) {
    // Numbers, booleans and nulls match none of the branches and are passed over.
    if (value.is_string()) {
        f(where, key, value.get<std::string>());
    } else if (value.is_object()) {
        for (const auto& [k, v] : value.items()) EachString(v, where + "/" + k, f, k);
    } else if (value.is_array()) {
        // Array elements keep the key of the field that holds the array, so a list under "key" is
        // still judged as "key".
        for (std::size_t i = 0; i < value.size(); ++i) EachString(value[i], where + "/" + std::to_string(i), f, key);
    }
}

TEST(ShippedControls, ScenesNameKeysOnlyThroughActionsThatExist) {
    // The field names are matched at any depth and in any component. A new field that names an
    // action has to be added here to be checked.
    const std::set<std::string> actionFields = {"action", "leftAction", "rightAction", "downAction", "upAction"};
    const std::set<std::string> rawKeyFields = {"key", "gamepadButton", "leftKey", "rightKey", "downKey", "upKey"};
    int actionsNamed = 0;
    int placeholders = 0;
    for (const char* folder : {"scenes", "prefabs"}) {
        // Looks at the files directly in the folder and not in subfolders. A missing folder
        // throws, which fails the test.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GW_TEST_ASSETS_DIR) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            // Malformed JSON throws here and fails the test too.
            const nlohmann::json file = nlohmann::json::parse(in);
            EachString(file, entry.path().filename().string(),
                       [&](const std::string& where, const std::string& key, const std::string& text) {
                           if (actionFields.count(key)) {
                               ++actionsNamed;
                               // Find gives nothing for an empty name, so a field without an
                               // action has to be left out of the file rather than set to "".
                               EXPECT_TRUE(InputBindings::Find(text)) << where << ": no action \"" << text << "\"";
                           }
                           // A control's key typed in a scene would bypass the table.
                           EXPECT_FALSE(rawKeyFields.count(key) && !text.empty())
                               << where << ": the key \"" << text << "\" is typed in the scene; name an action";
                           if (text.find("{key:") != std::string::npos || text.find("{pad:") != std::string::npos) {
                               // Counts texts, not placeholders: a text that names two keys adds
                               // one.
                               ++placeholders;
                               const std::string shown = InputBindings::Substitute(text);
                               // Substitute leaves what it cannot resolve as written, so a
                               // remaining prefix means an unknown action or one without a label
                               // for that device.
                               EXPECT_EQ(shown.find("{key:"), std::string::npos) << where << ": " << shown;
                               EXPECT_EQ(shown.find("{pad:"), std::string::npos) << where << ": " << shown;
                           }
                       });
        }
    }
    // Without these lower bounds the test would also pass if the files held no such fields or
    // texts, for example after a field was renamed.
    EXPECT_GT(actionsNamed, 50);
    EXPECT_GT(placeholders, 50);
}

}  // namespace
}  // namespace gw::test
