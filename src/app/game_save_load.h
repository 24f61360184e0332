#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_types.h"

namespace gw {

class GameObject;

/// The player record of the save slot: a position and a name.
struct DemoData {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::string name;
};

/// What the save slot file ("SaveData.xml") holds.
struct UserData {
    DemoData _iUser;
};

/// A developer tool (shown only with the developer tools on): two immediate-mode buttons that save the
/// player's position and name to one XML file and put the player back where the file says.
///
/// Registered as "_GameSaveLoad"; its fields are registered under their design names with the
/// leading underscore ("_Save", "_FileLocation"...), which C++ reserves for itself, hence the
/// shorter member names here.
class GameSaveLoad : public Behaviour {
public:
    /// Button and label rectangles in screen pixels from the top left: x, y, width, height.
    Rect Save;                ///< "_Save"
    Rect Load;                ///< "_Load"
    Rect SaveMSG;             ///< "_SaveMSG"
    Rect LoadMSG;             ///< "_LoadMSG"
    bool ShouldSave = false;  ///< "_ShouldSave" (kept for scene files; the behaviour does not read it)
    bool ShouldLoad = false;  ///< "_ShouldLoad" (idem)
    bool SwitchSave = false;  ///< "_SwitchSave" (idem)
    bool SwitchLoad = false;  ///< "_SwitchLoad" (idem)
    /// "_FileLocation": the folder of the file; set at start to the persistent-data folder, the one
    /// folder an installed game may write to.
    std::string FileLocation;
    std::string FileName;    ///< "_FileName": set at start to "SaveData.xml"
    Ref<GameObject> Player;  ///< "_Player": whose position is saved and restored
    UserData myData;
    std::string PlayerName;  ///< "_PlayerName": set at start to kPlaceholderName
    std::string _data;       ///< the XML text last written or read
    Vector3 VPosition;       ///< the position last loaded

    static constexpr std::string_view kPlaceholderName = "Player";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Draws the "Load" and "Save" buttons and acts on a click.
    void OnGUI();

    /// The file: `_FileLocation` joined with `_FileName` by the platform's separator.
    std::filesystem::path FilePath() const;
    /// Reads the file into `_data` and logs "File Read". A missing or unreadable file is logged and
    /// leaves `_data` as it was; the result says whether the file was read.
    bool LoadXML();
    /// Writes `_data` to the file and logs "File written.". The file is replaced in one step once
    /// the new text is complete; on failure the old file stays, the error is logged, false returned.
    bool CreateXML();
    /// The record as one line of XML without indentation ("" and logged when the name holds a
    /// character XML cannot carry).
    std::string SerializeObject(const UserData& data) const;
    /// The record in `text`; none (logged) when it is not XML or its root is not "UserData".
    std::optional<UserData> DeserializeObject(std::string_view text) const;
    /// Decodes UTF-8 bytes; invalid sequences become U+FFFD.
    static std::string UTF8ByteArrayToString(const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> StringToUTF8ByteArray(std::string_view text);

private:
    void LoadPressed();
    void SavePressed();
};

}  // namespace gw
