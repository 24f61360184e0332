/*
 * Saves and restores one player record through two on-screen buttons. Saving runs from the live
 * position through a record, XML text in `_data` and then the file; loading goes the same way back
 * and ends by moving the player. `_data` is the buffer between the text steps and the file steps,
 * so both button handlers keep its former content to put back when a later step fails. Start must
 * have set the folder and file name before either button can reach the right file.
 */
#include "app/game_save_load.h"

#include <cmath>
#include <pugixml.hpp>

#include "app/developer_only.h"
#include "app/save_load_types.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/core/transform.h"
#include "platform/ui/immediate_ui.h"

namespace gw {

namespace {

// The rectangles stay in top-left pixels in the fields and are converted at each draw.
Rect OnScreen(const Rect& fromTopLeft) {
    return ImmediateUI::FromTopLeft(fromTopLeft.x, fromTopLeft.y, fromTopLeft.width, fromTopLeft.height);
}

// An absent element counts as success and leaves `out` at its default; false means that text was
// there but did not parse.
bool ReadFloat(const pugi::xml_node& parent, const char* name, float& out) {
    const pugi::xml_node element = parent.child(name);
    return !element || saved_xml::ParseFloat(saved_xml::TextOf(element), out);
}

}  // namespace

void GameSaveLoad::Start() {
    Save = Rect(10, 80, 100, 20);
    Load = Rect(10, 100, 100, 20);
    SaveMSG = Rect(10, 120, 400, 40);
    LoadMSG = Rect(10, 140, 400, 40);
    FileLocation = Application::persistentDataPath().string();
    FileName = "SaveData.xml";
    myData = UserData{};
    PlayerName = std::string(kPlaceholderName);
}

void GameSaveLoad::OnEnable() {
    // The buttons are a developer tool: players never see them.
    if (DeveloperTools::enabled) ImmediateUI::Register(this, [this] { OnGUI(); });
}

void GameSaveLoad::OnDisable() {
    // The registered callback holds a plain `this`, so it must not outlast the enabled state.
    ImmediateUI::Unregister(this);
}

void GameSaveLoad::OnGUI() {
    if (ImmediateUI::Button(OnScreen(Load), "Load")) {
        ImmediateUI::Label(OnScreen(LoadMSG), "Loading from: " + FileLocation);
        LoadPressed();
    }
    if (ImmediateUI::Button(OnScreen(Save), "Save")) {
        ImmediateUI::Label(OnScreen(SaveMSG), "Saving to: " + FileLocation);
        SavePressed();
    }
}

void GameSaveLoad::LoadPressed() {
    // LoadXML overwrites `_data` before the text is known to parse, hence this copy.
    const std::string previous = _data;
    if (!LoadXML() || _data.empty()) return;
    const std::optional<UserData> loaded = DeserializeObject(_data);
    // Text can be well-formed and still be refused here: one NaN or infinite coordinate rejects
    // the whole record, so it never reaches the player's transform.
    const bool usable = loaded.has_value() && std::isfinite(loaded->_iUser.x) &&
                        std::isfinite(loaded->_iUser.y) && std::isfinite(loaded->_iUser.z);
    if (!usable) {
        // An empty result was already logged by DeserializeObject; only the non-finite case still
        // needs a message.
        if (loaded) Log::Error("_GameSaveLoad: " + FilePath().string() + " holds no usable position");
        _data = previous;  // nothing of a bad file is taken over
        return;
    }
    myData = *loaded;
    VPosition = Vector3(myData._iUser.x, myData._iUser.y, myData._iUser.z);
    if (Player) Player->transform()->SetPosition(VPosition);
    Log::Info(TextFormat::Excerpt(myData._iUser.name));
}

void GameSaveLoad::SavePressed() {
    // The work is done on a copy, so a refused name or a failed write leaves `myData` alone. With
    // no Player set, the coordinates of the last record are written again.
    UserData record = myData;
    if (Player) {
        const Vector3 position = Player->transform()->position();
        record._iUser.x = position.x;
        record._iUser.y = position.y;
        record._iUser.z = position.z;
    }
    record._iUser.name = PlayerName;
    std::string text = SerializeObject(record);
    // Empty text is how SerializeObject reports a refused name; stopping here keeps the existing
    // file from being replaced by nothing.
    if (text.empty()) return;
    const std::string previous = _data;
    // CreateXML takes its text from `_data`, not from a parameter, so the new text has to be in
    // place before the call and taken out again if the write fails.
    _data = std::move(text);
    if (!CreateXML()) {
        _data = previous;
        return;
    }
    myData = record;
    Log::Info(TextFormat::Excerpt(_data, 400));
}

std::filesystem::path GameSaveLoad::FilePath() const {
    return std::filesystem::path(FileLocation) / FileName;
}

bool GameSaveLoad::LoadXML() {
    std::string bytes;
    std::string error;
    if (!saved_xml::ReadFile(FilePath(), bytes, error)) {
        Log::Warning("_GameSaveLoad: nothing loaded: " + error);
        return false;
    }
    _data = saved_xml::DecodeText(bytes);
    Log::Info("File Read");
    return true;
}

bool GameSaveLoad::CreateXML() {
    std::string error;
    if (!saved_xml::WriteFileReplacing(FilePath(), _data, error)) {
        Log::Error("_GameSaveLoad: nothing saved: " + error);
        return false;
    }
    Log::Info("File written.");
    return true;
}

std::string GameSaveLoad::SerializeObject(const UserData& data) const {
    // Checked before anything is built, since a control character would give a file that no XML
    // parser has to accept.
    if (!saved_xml::IsXmlText(data._iUser.name)) {
        Log::Error("_GameSaveLoad: the player name holds a control character XML cannot carry");
        return {};
    }
    pugi::xml_document doc;
    pugi::xml_node root = saved_xml::BeginDocument(doc, "UserData");
    pugi::xml_node user = root.append_child("_iUser");
    user.append_child("x").text().set(saved_xml::FormatFloat(data._iUser.x).c_str());
    user.append_child("y").text().set(saved_xml::FormatFloat(data._iUser.y).c_str());
    user.append_child("z").text().set(saved_xml::FormatFloat(data._iUser.z).c_str());
    user.append_child("name").text().set(data._iUser.name.c_str());
    // The trip through bytes is not idle: the way back repairs invalid UTF-8, so a broken name is
    // written with replacement characters.
    return UTF8ByteArrayToString(StringToUTF8ByteArray(saved_xml::WriteDocument(doc, false)));
}

std::optional<UserData> GameSaveLoad::DeserializeObject(std::string_view text) const {
    const std::vector<std::uint8_t> bytes = StringToUTF8ByteArray(text);
    // The same repair as on saving, done before parsing so that the parser sees valid UTF-8.
    const std::string utf8 = UTF8ByteArrayToString(bytes);
    pugi::xml_document doc;
    std::string error;
    if (!saved_xml::ParseDocument(utf8, doc, error)) {
        Log::Error("_GameSaveLoad: " + FilePath().string() + ": " + error);
        return std::nullopt;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "UserData") {
        Log::Error("_GameSaveLoad: " + FilePath().string() + ": the root element is <" +
                   TextFormat::Excerpt(root.name()) + ">, not <UserData>");
        return std::nullopt;
    }
    UserData data;
    // A missing `_iUser` is no error: pugixml gives a null node whose children are null too, so
    // ReadFloat succeeds three times and the position stays 0, 0, 0.
    const pugi::xml_node user = root.child("_iUser");
    if (!ReadFloat(user, "x", data._iUser.x) || !ReadFloat(user, "y", data._iUser.y) ||
        !ReadFloat(user, "z", data._iUser.z)) {
        Log::Error("_GameSaveLoad: " + FilePath().string() + ": a coordinate is not a float");
        return std::nullopt;
    }
    data._iUser.name = saved_xml::TextOf(user.child("name"));
    return data;
}

std::string GameSaveLoad::UTF8ByteArrayToString(const std::vector<std::uint8_t>& bytes) {
    // The vector has no terminating zero, so the length is passed along with the pointer.
    return saved_xml::RepairUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> GameSaveLoad::StringToUTF8ByteArray(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace gw
