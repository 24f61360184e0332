/*
 * Tests saving to XML at three levels: LevelContainer as text and as a file, the saved_xml helpers
 * for numbers and encodings, and the GameSaveLoad slot driven by clicks on its buttons. Reading
 * goes from bytes to decoded text to a parsed document to converted values, and a failure at any
 * of these stages must give a reason and leave the earlier state alone. The fixtures work in a
 * temporary folder and compare exact bytes or exact floats. Log capture, the data path and the
 * developer flag are shared state, so the fixtures set and restore them around each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "app/developer_only.h"
#include "app/game_save_load.h"
#include "app/level_container.h"
#include "app/persistance_storage_path.h"
#include "app/save_load_types.h"
#include "platform/core/application.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_test_support.h"
#include "support/temp_folder.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Output is compared byte for byte, so the order of these two attributes, xsi before xsd, is part
// of the expected format.
const std::string kNamespaces =
    R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema")";

/// ASCII text as UTF-16 with its byte-order mark.
std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        // The braces build a two-character string from a list, which keeps the zero byte; a C
        // string would end there. 'A' becomes 00 41 big endian and 41 00 little endian. A zero
        // high byte is right for ASCII only.
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

/// Same float, NaN equal to NaN and -0 different from 0.
bool SameFloat(float a, float b) {
    // NaN never equals itself, so it is settled before the comparison below. The sign of a NaN is
    // ignored.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    // 0.0f == -0.0f is true, so the sign bit has to be compared separately to catch a lost minus.
    return a == b && std::signbit(a) == std::signbit(b);
}

void ExpectLevels(const std::vector<Level>& actual, const std::vector<Level>& expected) {
    // A failed ASSERT leaves this helper, not the calling test. It keeps the loop from indexing
    // past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_TRUE(SameFloat(actual[i].StartPosition.x, expected[i].StartPosition.x))
            << actual[i].StartPosition.x;
        EXPECT_TRUE(SameFloat(actual[i].StartPosition.y, expected[i].StartPosition.y))
            << actual[i].StartPosition.y;
        EXPECT_TRUE(SameFloat(actual[i].StartPosition.z, expected[i].StartPosition.z))
            << actual[i].StartPosition.z;
        EXPECT_EQ(actual[i].DifficultyFactor, expected[i].DifficultyFactor);
    }
}

class SavedFiles : public ::testing::Test {
protected:
    // Many of these tests provoke errors on purpose, so echoing the log is off while they run. The
    // setting is global, hence the destructor turns it on again.
    SavedFiles() { Log::SetEcho(false); }
    ~SavedFiles() override { Log::SetEcho(true); }
    TempFolder folder;
};

// ------------------------------------------------------------------ level container

TEST_F(SavedFiles, LevelContainerIsWrittenInTheSerializersFormat) {
    LevelContainer container;
    // Picks values whose spelling is easy to get wrong: negative zero is written "-0", 1e20f as
    // "1e+20", and the special values as INF, -INF and NaN. The lowest int is written as a
    // subtraction because 2147483648 alone does not fit an int.
    container.Levels = {{{1.5f, -0.0f, 1e20f}, 3}, {{kInf, -kInf, kNaN}, -2147483647 - 1}};
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<LevelContainer " +
        kNamespaces +
        ">\n"
        "  <Levels>\n"
        "    <Level>\n"
        "      <StartPosition>\n"
        "        <x>1.5</x>\n"
        "        <y>-0</y>\n"
        "        <z>1e+20</z>\n"
        "      </StartPosition>\n"
        "      <DifficultyFactor>3</DifficultyFactor>\n"
        "    </Level>\n"
        "    <Level>\n"
        "      <StartPosition>\n"
        "        <x>INF</x>\n"
        "        <y>-INF</y>\n"
        "        <z>NaN</z>\n"
        "      </StartPosition>\n"
        "      <DifficultyFactor>-2147483648</DifficultyFactor>\n"
        "    </Level>\n"
        "  </Levels>\n"
        "</LevelContainer>";
    EXPECT_EQ(container.ToText(), expected);

    const fs::path file = folder.Path() / "levels.xml";
    ASSERT_TRUE(container.Save(file));
    // The file must hold exactly the bytes of ToText: no byte-order mark in front and no newline
    // at the end.
    EXPECT_EQ(ReadBytes(file), expected);
    // An empty list is still written, as a self-closed element with a space before the slash.
    EXPECT_EQ(LevelContainer().ToText(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelContainer " +
                                             kNamespaces + ">\n  <Levels />\n</LevelContainer>");
}

TEST_F(SavedFiles, LevelContainerRoundTripsEveryFloatAndInt) {
    // 0.1f and 1/3 come back unchanged only if enough digits are written, up to nine for a float.
    // The rest are the ends of the range, the smallest normal and subnormal values, and the
    // specials.
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            16777216.0f,
                            -123456.789f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f,
                            kInf,
                            -kInf,
                            kNaN};
    LevelContainer container;
    int difficulty = std::numeric_limits<int>::min();
    // Each value also appears negated and halved, so both signs are covered. Difficulty climbs
    // from the lowest int, and the entry after the loop adds the highest.
    for (float v : values) container.Levels.push_back({{v, -v, v * 0.5f}, difficulty++});
    container.Levels.push_back({{}, std::numeric_limits<int>::max()});

    const fs::path file = folder.Path() / "levels.xml";
    ASSERT_TRUE(container.Save(file));
    const std::optional<LevelContainer> fromFile = LevelContainer::Load(file);
    ASSERT_TRUE(fromFile);
    ExpectLevels(fromFile->Levels, container.Levels);
    const std::optional<LevelContainer> fromText = LevelContainer::LoadFromText(container.ToText());
    ASSERT_TRUE(fromText);
    ExpectLevels(fromText->Levels, container.Levels);

    // Saving again replaces the file whole and leaves no temporary file behind.
    container.Levels.resize(1);
    // The second save is much shorter than the first. Writing over the old file without cutting it
    // off would leave old levels after the new end.
    ASSERT_TRUE(container.Save(file));
    ExpectLevels(LevelContainer::Load(file)->Levels, container.Levels);
    // One entry means levels.xml alone; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST_F(SavedFiles, LevelContainerReadsHandWrittenSerializerStyleText) {
    const std::vector<Level> two = {{{1, 2, 3}, 4}, {{-0.5f, 0, 1e-3f}, 0}};
    struct Case {
        const char* name;
        std::string text;
        std::vector<Level> expected;
    };
    // Members are matched by name, so their order is free and unknown ones are skipped. A missing
    // member keeps its zero: the row without y expects 0 there, and a bare <Level/> expects an
    // all-zero level. Numbers may be padded and use either exponent letter, so -5E-1 equals -0.5.
    // A declared utf-16 does not matter for text that is really UTF-8.
    const std::vector<Case> cases = {
        {"tabs and CRLF",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<LevelContainer " + kNamespaces +
             ">\r\n\t<Levels>\r\n\t\t<Level>\r\n\t\t\t<StartPosition>\r\n\t\t\t\t<x>1</x>\r\n\t\t\t\t<y>2</"
             "y>\r\n"
             "\t\t\t\t<z>3</z>\r\n\t\t\t</StartPosition>\r\n\t\t\t<DifficultyFactor>4</DifficultyFactor>\r\n"
             "\t\t</Level>\r\n\t\t<Level>\r\n\t\t\t<StartPosition>\r\n\t\t\t\t<x>-0.5</x>\r\n\t\t\t\t<y>0</"
             "y>\r\n"
             "\t\t\t\t<z>0.001</z>\r\n\t\t\t</StartPosition>\r\n\t\t\t<DifficultyFactor>0</"
             "DifficultyFactor>\r\n"
             "\t\t</Level>\r\n\t</Levels>\r\n</LevelContainer>\r\n",
         two},
        {"one line with a byte-order mark",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><LevelContainer " + kNamespaces +
             "><Levels><Level><StartPosition><x>1</x><y>2</y><z>3</z></StartPosition><DifficultyFactor>4"
             "</DifficultyFactor></Level><Level><StartPosition><x>-5E-1</x><y>0.0</y><z>1E-3</z></"
             "StartPosition>"
             "<DifficultyFactor>0</DifficultyFactor></Level></Levels></LevelContainer>",
         two},
        {"utf-16 declaration over UTF-8 text",
         "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<!-- Stufe für Anfänger -->\n<LevelContainer " +
             kNamespaces +
             ">\n  <Levels>\n    <Level>\n      <StartPosition>\n        <x>1</x>\n        <y>2</y>\n"
             "        <z>3</z>\n      </StartPosition>\n      <DifficultyFactor>4</DifficultyFactor>\n    "
             "</Level>\n"
             "  </Levels>\n</LevelContainer>",
         {{{1, 2, 3}, 4}}},
        {"no declaration, other order, unknown members, comments, padded numbers",
         "<LevelContainer><!-- a note --><Extra>9</Extra><Levels>"
         "<Level><DifficultyFactor> +7 </DifficultyFactor><Unknown/><StartPosition><z>2.5E+3</z>"
         "<x>\n  -1.25e-2\n</x></StartPosition></Level><Other/><Level/></Levels></LevelContainer>",
         {{{-0.0125f, 0, 2500}, 7}, {}}},
        {"special values with spaces",
         "<LevelContainer><Levels><Level><StartPosition><x> INF </x><y>-INF</y>"
         "<z>NaN</z></StartPosition></Level></Levels></LevelContainer>",
         {{{kInf, -kInf, kNaN}, 0}}},
        {"empty list", "<LevelContainer " + kNamespaces + ">\n  <Levels />\n</LevelContainer>", {}},
        {"no list", "<LevelContainer/>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::optional<LevelContainer> loaded = LevelContainer::LoadFromText(c.text, &error);
        ASSERT_TRUE(loaded) << error;
        ExpectLevels(loaded->Levels, c.expected);
    }
}

TEST_F(SavedFiles, LevelContainerFileIsReadWhateverItsEncoding) {
    // All four files declare utf-16, although two of them are UTF-8. The encoding therefore has to
    // come from the byte-order mark, with UTF-8 assumed when there is none.
    const std::string ascii = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<LevelContainer " + kNamespaces +
                              ">\n  <Levels>\n    <Level>\n      <StartPosition>\n        <x>1.25</x>\n"
                              "        <y>-2</y>\n        <z>3</z>\n      </StartPosition>\n"
                              "      <DifficultyFactor>5</DifficultyFactor>\n    </Level>\n  </Levels>\n"
                              "</LevelContainer>";
    const std::pair<const char*, std::string> files[] = {
        {"UTF-8", ascii},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + ascii},
        {"UTF-16 little endian", Utf16(ascii, false)},
        {"UTF-16 big endian", Utf16(ascii, true)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const fs::path file = folder.Path() / "levels.xml";
        WriteBytes(file, bytes);
        std::string error;
        const std::optional<LevelContainer> loaded = LevelContainer::Load(file, &error);
        ASSERT_TRUE(loaded) << error;
        ExpectLevels(loaded->Levels, {{{1.25f, -2, 3}, 5}});
    }
}

TEST_F(SavedFiles, LevelContainerRefusesMalformedInputWithAReason) {
    // Wraps one fragment in a well-formed document, so the refusal comes from the value inside and
    // not from the structure around it.
    auto level = [](const std::string& inner) {
        return "<LevelContainer><Levels><Level>" + inner + "</Level></Levels></LevelContainer>";
    };
    const std::pair<std::string, std::string> cases[] = {
        {"", "No document element"},
        {"not xml at all", "No document element"},
        {"<LevelContainer>\n  <Levels>\n    <Level>", "line 3"},
        {"<LevelContainer><Levels></Level></LevelContainer>", "mismatch"},
        {"<UserData " + kNamespaces + "/>", "the root element is <UserData>, not <LevelContainer>"},
        {level("<DifficultyFactor>1.5</DifficultyFactor>"), "\"1.5\" in <DifficultyFactor> is not an int"},
        {level("<DifficultyFactor>2147483648</DifficultyFactor>"), "is not an int"},
        {level("<DifficultyFactor></DifficultyFactor>"), "is not an int"},
        {level("<StartPosition><x>abc</x></StartPosition>"), "\"abc\" in <x> is not a float"},
        {level("<StartPosition><y>inf</y></StartPosition>"), "in <y> is not a float"},
        {level("<StartPosition><z>1e50</z></StartPosition>"), "in <z> is not a float"},
        {level("<StartPosition><x>1,5</x></StartPosition>"), "is not a float"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        // Clears the previous row's messages so that the log check below can match this row's
        // error only.
        Log::ClearCaptured();
        std::string error;
        EXPECT_FALSE(LevelContainer::LoadFromText(text, &error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        // The reason given to the caller must be the one logged, with the class name in front.
        EXPECT_TRUE(Log::Contains("LevelContainer: " + error));
    }

    std::string error;
    EXPECT_FALSE(LevelContainer::Load(folder.Path() / "missing.xml", &error));
    EXPECT_NE(error.find("no file at"), std::string::npos) << error;
}

TEST_F(SavedFiles, FailedSaveReportsAndLeavesNoTrace) {
    // A plain file stands where a folder is needed, so "plain-file/levels.xml" can be neither
    // created nor given a parent folder.
    const fs::path blocker = folder.Path() / "plain-file";
    WriteBytes(blocker, "keep");
    LevelContainer container;
    container.Levels = {{{1, 2, 3}, 1}};

    std::string error;
    EXPECT_FALSE(container.Save(blocker / "levels.xml", &error)) << "a folder that is a file";
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(Log::Contains("LevelContainer: "));

    const fs::path folderTarget = folder.Path() / "a-folder";
    fs::create_directory(folderTarget);
    // The target name is taken by a folder, which a file cannot replace. The folder must survive
    // the attempt.
    EXPECT_FALSE(container.Save(folderTarget, &error)) << "a target that is a folder";
    EXPECT_TRUE(fs::is_directory(folderTarget));
    EXPECT_EQ(ReadBytes(blocker), "keep");
    // The two entries are plain-file and a-folder; a temporary file left by either failed save
    // would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2)
        << "no temporary file is left";

    // Missing parent folders are made.
    EXPECT_TRUE(container.Save(folder.Path() / "new" / "deeper" / "levels.xml"));
}

TEST(SavedXml, NumbersReadAsTheSerializerReadsThem) {
    // Values too small for a float are accepted and become zero with their sign kept, so "-1e-50"
    // reads as -0. "1e-45" rounds to the smallest subnormal, about 1.4e-45. Surrounding spaces,
    // tabs and line breaks are ignored, and a digit may be missing on one side of the point.
    const std::pair<const char*, float> floats[] = {
        {" 1.5 ", 1.5f},
        {"+2", 2.0f},
        {"-0", -0.0f},
        {"1E+20", 1e20f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"\n\t-3e-2\r\n", -0.03f},
        {"1e-50", 0.0f},
        {"-1e-50", -0.0f},
        {"1e-45", std::numeric_limits<float>::denorm_min()},
        {"+INF", kInf},
        {"NaN", kNaN},
    };
    for (const auto& [text, expected] : floats) {
        // Starts from a value no row expects, so a parser that reports success without storing
        // anything is caught.
        float value = 42.0f;
        EXPECT_TRUE(saved_xml::ParseFloat(text, value)) << text;
        EXPECT_TRUE(SameFloat(value, expected)) << text << " read as " << value;
    }
    // Overflow is refused, unlike underflow: "-1e39" lies beyond the range of a float. Other
    // spellings of the special values, double signs, hexadecimal and an exponent without digits
    // are refused too.
    for (const char* bad : {"", " ", "inf", "nan", "Infinity", "-NaN", "1e50", "-1e39", "1.5x", "+-1", "--1",
                            "0x10", "1,5", "e5", "1e"}) {
        float value = 42.0f;
        EXPECT_FALSE(saved_xml::ParseFloat(bad, value)) << bad;
        // A refused text must leave the caller's variable as it was.
        EXPECT_EQ(value, 42.0f) << bad;
    }
    int i = 0;
    EXPECT_TRUE(saved_xml::ParseInt(" -12 ", i));
    EXPECT_EQ(i, -12);
    EXPECT_TRUE(saved_xml::ParseInt("+3", i));
    EXPECT_EQ(i, 3);
    // The two long numbers are each one step outside the int range. A decimal point or an exponent
    // is refused even where the value would be whole.
    for (const char* bad : {"", "1.0", "2147483648", "-2147483649", "+-1", "1e3", "0x1", "12a"}) {
        EXPECT_FALSE(saved_xml::ParseInt(bad, i)) << bad;
    }
    // The 3 from the last good parse is still there after eight refusals.
    EXPECT_EQ(i, 3);
}

TEST(SavedXml, Utf8BytesDecodeWithReplacementForInvalidSequences) {
    const std::string replacement = "\xEF\xBF\xBD";
    // A sequence that starts correctly but is cut short counts as one error: E2 82 gives one
    // replacement. Bytes that can never form a valid sequence are replaced one by one, so C0 AF
    // gives two, ED A0 80 three and F4 90 80 80 four. Text after the error is kept, as the z
    // shows.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a\xC3\xB1\xE2\x9C\x93\xF0\x9F\x98\x80", "a\xC3\xB1\xE2\x9C\x93\xF0\x9F\x98\x80"},  // a ñ ✓ 😀
        {"x\xFFy", "x" + replacement + "y"},
        {"\xE2\x82", replacement},                                                    // cut short at the end
        {"\xE2\x82z", replacement + "z"},                                             // cut short before text
        {"\xC0\xAF", replacement + replacement},                                      // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement},                    // a surrogate
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},  // beyond U+10FFFF
    };
    for (const auto& [bytes, text] : cases) {
        const std::vector<std::uint8_t> array(bytes.begin(), bytes.end());
        EXPECT_EQ(GameSaveLoad::UTF8ByteArrayToString(array), text);
    }
    const std::string text = "J\xC3\xBCrgen";
    // Encoding adds no byte-order mark and no terminator: the array is the string's own bytes.
    EXPECT_EQ(GameSaveLoad::StringToUTF8ByteArray(text), std::vector<std::uint8_t>(text.begin(), text.end()));
    // A lone UTF-16 surrogate in a file becomes a replacement character too.
    EXPECT_EQ(saved_xml::DecodeText(std::string("\xFF\xFE"
                                                "A\0\x00\xD8"
                                                "B\0",
                                                8)),
              "A" + replacement + "B");
}

// ------------------------------------------------------------------ save slot

class SaveSlot : public UiTest {
protected:
    // Order matters here: the types, the developer flag and the data path are set before the slot
    // is created, because by the end of the first step the slot has taken its folder from the data
    // path and settled whether it shows its buttons.
    void SetUp() override {
        Log::SetEcho(false);
        RegisterSaveLoadTypes();
        DeveloperTools::enabled = true;  // the slot's buttons are a developer tool
        dataFolder = folder.Path() / "persistent data";
        Application::SetPersistentDataPath(dataFolder);
        player = GameObject::Create("Player");
        // These coordinates are exact in binary and short in decimal, so positions can be compared
        // with == after a trip through the file.
        player->transform()->SetPosition({1.5f, -2.0f, 3.25f});
        slot = GameObject::Create("SaveSlot")->AddComponent<GameSaveLoad>();
        slot->Player = player;
        world.Step();
    }
    // The data path, log echo and developer flag are global and would otherwise carry over into
    // the next test.
    void TearDown() override {
        Application::Reset();
        Log::SetEcho(true);
        DeveloperTools::enabled = false;
    }

    fs::path SaveFile() const { return dataFolder / "SaveData.xml"; }
    // The buttons at (10, 80) and (10, 100) from the top left, 100 x 20: centres 630 and 610 from the bottom.
    void ClickSave() { Click({60, 630}); }
    // x is 10 + 100 / 2 = 60. The centre lies 100 + 20 / 2 = 110 from the top, and 110 + 610 =
    // 720, the same height that Save gives with 90 + 630.
    void ClickLoad() { Click({60, 610}); }
    // Immediate items belong to the frame just drawn, so a label is found only if that frame drew
    // it.
    bool LabelShown(const std::string& text) const {
        for (const ImmediateItem& item : UiSystem::Find()->ImmediateItems()) {
            if (item.kind == ImmediateItem::Kind::Label && item.text == text) return true;
        }
        return false;
    }
    // Puts the given text into the record unescaped, so a name with & or < has to arrive already
    // escaped. The record is one line with no newline at the end.
    static std::string Record(const std::string& user) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><UserData " + kNamespaces + "><_iUser>" + user +
               "</_iUser></UserData>";
    }

    TempFolder folder;
    fs::path dataFolder;
    GameObject* player = nullptr;
    GameSaveLoad* slot = nullptr;
};

TEST_F(SaveSlot, SavesInsideThePersistentFolderAndLoadPutsThePlayerBack) {
    EXPECT_EQ(slot->Save, Rect(10, 80, 100, 20));
    EXPECT_EQ(slot->Load, Rect(10, 100, 100, 20));
    EXPECT_EQ(slot->SaveMSG, Rect(10, 120, 400, 40));
    EXPECT_EQ(slot->LoadMSG, Rect(10, 140, 400, 40));
    EXPECT_EQ(slot->FileLocation, dataFolder.string());
    EXPECT_EQ(slot->FileName, "SaveData.xml");
    EXPECT_EQ(slot->PlayerName, "Player");

    ClickSave();
    EXPECT_TRUE(LabelShown("Saving to: " + dataFolder.string()));
    const std::string expected = Record("<x>1.5</x><y>-2</y><z>3.25</z><name>Player</name>");
    EXPECT_EQ(ReadBytes(SaveFile()), expected) << "in the folder, on one line";
    // Joining folder and name with a backslash would, where that is an ordinary character, create
    // a file beside the folder with both names run together.
    EXPECT_FALSE(fs::exists(dataFolder.string() + "\\SaveData.xml")) << "not beside the folder";
    // After a successful save the slot also keeps the written text in _data.
    EXPECT_EQ(slot->_data, expected);
    EXPECT_TRUE(Log::Contains("File written."));
    EXPECT_TRUE(Log::Contains(expected));

    // Moves the player away first, so that the old position can only come back from the file.
    player->transform()->SetPosition({9, 9, 9});
    Log::ClearCaptured();
    ClickLoad();
    EXPECT_TRUE(LabelShown("Loading from: " + dataFolder.string()));
    EXPECT_EQ(player->transform()->position(), Vector3(1.5f, -2.0f, 3.25f));
    EXPECT_EQ(slot->VPosition, Vector3(1.5f, -2.0f, 3.25f));
    EXPECT_TRUE(Log::Contains("File Read"));
    EXPECT_TRUE(Log::Contains("Player"));
    // The next frame has no click, so the label must not be drawn again.
    world.Step();
    EXPECT_FALSE(LabelShown("Loading from: " + dataFolder.string())) << "shown in the frame of the click";
}

TEST_F(SaveSlot, PlayersDoNotSeeTheButtons) {
    // The fixture's slot has already started with the flag on and keeps its buttons; the slot
    // created next starts with it off.
    DeveloperTools::enabled = false;
    GameSaveLoad* hidden = GameObject::Create("PlayerSlot")->AddComponent<GameSaveLoad>();
    hidden->Player = player;
    world.Step();
    std::size_t buttons = 0;
    for (const ImmediateItem& item : UiSystem::Find()->ImmediateItems()) {
        if (item.kind == ImmediateItem::Kind::Button) ++buttons;
    }
    // Two buttons are the fixture's Save and Load; four would mean the hidden slot draws its pair
    // as well.
    EXPECT_EQ(buttons, 2u) << "only the developer slot of the fixture draws its Save and Load";
}

TEST_F(SaveSlot, ReadsHandWrittenSerializerStyleFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        Vector3 position;
        std::string playerName;
    };
    const std::string indented = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<UserData " + kNamespaces +
                                 ">\r\n  <_iUser>\r\n    <x>4</x>\r\n    <y>5.5</y>\r\n    <z>-6</z>\r\n"
                                 "    <name>Digger</name>\r\n  </_iUser>\r\n</UserData>";
    // Entities in the name are decoded and its spaces are kept, whereas numbers may be padded. The
    // last row leaves out y and expects 0, not the 2 loaded by the row before, so a load replaces
    // the whole record.
    const std::vector<Case> cases = {
        {"indented, CRLF, byte-order mark", "\xEF\xBB\xBF" + indented, {4, 5.5f, -6}, "Digger"},
        {"UTF-16 with its mark", Utf16(indented, false), {4, 5.5f, -6}, "Digger"},
        {"utf-16 declaration over UTF-8 text",
         "<?xml version=\"1.0\" encoding=\"utf-16\"?><UserData " + kNamespaces +
             "><_iUser><x>1</x><y>2</y><z>3</z><name>J\xC3\xBCrgen &amp; &lt;Co&gt; "
             "\xE2\x9C\x93</name></_iUser>"
             "</UserData>",
         {1, 2, 3},
         "J\xC3\xBCrgen & <Co> \xE2\x9C\x93"},
        {"no declaration, other order, spaces kept in the name",
         "<UserData><_iUser><name>  two  spaces </name><z> 7 </z><x>1e1</x></_iUser></UserData>",
         {10, 0, 7},
         "  two  spaces "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(dataFolder);
        // The file is planted directly in the slot's place, so the click on Load exercises the
        // full path from bytes to player.
        WriteBytes(SaveFile(), c.bytes);
        ClickLoad();
        EXPECT_EQ(player->transform()->position(), c.position);
        EXPECT_EQ(slot->myData._iUser.name, c.playerName);
    }
}

TEST_F(SaveSlot, BadFilesChangeNothing) {
    // A null entry means that no file is present. The last two rows fail at different points:
    // "abc" is not a number at all, while NaN is a valid float that is refused as a position.
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "nothing loaded: no file at"},
        {"not xml", "No document element"},
        {"<UserData><_iUser><x>1</x>", "at line 1"},
        {"<LevelContainer/>", "not <UserData>"},
        {"<UserData><_iUser><x>abc</x></_iUser></UserData>", "a coordinate is not a float"},
        {"<UserData><_iUser><x>NaN</x></_iUser></UserData>", "holds no usable position"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(bytes ? bytes : "missing file");
        std::error_code ec;
        // Removes the previous row's file so that the null row really finds none. The error_code
        // overload does not throw if there is nothing to remove.
        fs::remove(SaveFile(), ec);
        if (bytes) {
            fs::create_directories(dataFolder);
            WriteBytes(SaveFile(), bytes);
        }
        // Plants recognisable values in the text and the record, so even a partly applied load
        // shows up in the checks below.
        slot->_data = "previous";
        slot->myData._iUser = {8, 8, 8, "Before"};
        Log::ClearCaptured();
        ClickLoad();
        EXPECT_TRUE(Log::Contains(reason));
        EXPECT_EQ(player->transform()->position(), Vector3(1.5f, -2.0f, 3.25f));
        EXPECT_EQ(slot->_data, "previous");
        EXPECT_EQ(slot->myData._iUser.name, "Before");
        EXPECT_FALSE(Log::Contains("File written."));
    }
}

TEST_F(SaveSlot, FilesOverTheSizeCapAreNotReadAndLongValuesAreCutInTheLog) {
    // A file of exactly the cap is read; its long name reaches the log cut, with its length.
    const std::string head = "<UserData><_iUser><x>4</x><y>5</y><z>6</z><name>";
    const std::string tail = "</name></_iUser></UserData>";
    // The name fills whatever head and tail leave, so the file is exactly kMaxFileBytes long.
    const std::size_t nameBytes = saved_xml::kMaxFileBytes - head.size() - tail.size();
    fs::create_directories(dataFolder);
    WriteBytes(SaveFile(), head + std::string(nameBytes, 'A') + tail);
    Log::ClearCaptured();
    ClickLoad();
    EXPECT_EQ(player->transform()->position(), Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(slot->myData._iUser.name.size(), nameBytes);
    // The log keeps the first 200 characters, then an ellipsis and the full length. The next check
    // makes sure that not even one more gets through.
    EXPECT_TRUE(Log::Contains(std::string(200, 'A') + "\u2026 (" + std::to_string(nameBytes) + " bytes)"));
    EXPECT_FALSE(Log::Contains(std::string(201, 'A')));

    // One byte more is refused before it is read: nothing changes.
    WriteBytes(SaveFile(), head + std::string(nameBytes + 1, 'B') + tail);
    // Sets text and position to values the refused file does not contain, so any change would be
    // seen.
    slot->_data = "previous";
    player->transform()->SetPosition({1, 1, 1});
    Log::ClearCaptured();
    ClickLoad();
    EXPECT_TRUE(Log::Contains("SaveData.xml is larger than 4 MiB, the most a saved file may hold"));
    EXPECT_EQ(slot->_data, "previous");
    EXPECT_EQ(player->transform()->position(), Vector3(1.0f, 1.0f, 1.0f));

    // The level container likewise, from a file or from text.
    std::string error;
    // This file also has the wrong root element, but the reported reason is its size: that check
    // comes before the content is looked at.
    EXPECT_FALSE(LevelContainer::Load(SaveFile(), &error).has_value());
    EXPECT_NE(error.find("is larger than 4 MiB"), std::string::npos) << error;
    // Text has its own limit, kMaxTextBytes. Spaces alone hold no element, so without the size
    // check the message would be a different one.
    EXPECT_FALSE(LevelContainer::LoadFromText(std::string(saved_xml::kMaxTextBytes + 1, ' '), &error));
    EXPECT_NE(error.find("more than a saved file may hold"), std::string::npos) << error;
    // Long values are shortened in error messages too. All 10000 digits must stay out of the log,
    // while the message still gives the length and the element's name.
    const std::string longValue(10000, '9');
    EXPECT_FALSE(LevelContainer::LoadFromText("<LevelContainer><Levels><Level><DifficultyFactor>" +
                                                  longValue +
                                                  "</DifficultyFactor></Level></Levels></LevelContainer>",
                                              &error));
    EXPECT_NE(error.find("\u2026 (10000 bytes)\" in <DifficultyFactor> is not an int"), std::string::npos)
        << error;
    EXPECT_FALSE(Log::Contains(longValue));
}

TEST_F(SaveSlot, NamesRoundTripAndUnwritableSavesKeepTheOldFile) {
    slot->PlayerName = "J\xC3\xBCrgen & <Co> \"quoted\"";
    ClickSave();
    const std::string good = ReadBytes(SaveFile());
    // In element text &, < and > are escaped, while double quotes are written as they are.
    EXPECT_NE(good.find("<name>J\xC3\xBCrgen &amp; &lt;Co&gt; \"quoted\"</name>"), std::string::npos) << good;
    // Clears the name so that the check after the load cannot pass on what saving left behind.
    slot->myData._iUser.name.clear();
    ClickLoad();
    EXPECT_EQ(slot->myData._iUser.name, "J\xC3\xBCrgen & <Co> \"quoted\"");

    // A control character would make a file no reader accepts: refused, the old file stays.
    slot->PlayerName = "bad\x01name";
    Log::ClearCaptured();
    ClickSave();
    EXPECT_TRUE(Log::Contains("control character"));
    // File and _data must both still hold the last good save, so the refusal may not touch either
    // of them.
    EXPECT_EQ(ReadBytes(SaveFile()), good);
    EXPECT_EQ(slot->_data, good);

    // A folder that cannot be made: the write fails, is logged, and the state stays.
    WriteBytes(folder.Path() / "plain-file", "x");
    // The save folder now names a plain file, so neither the folder nor the file in it can be
    // created.
    slot->FileLocation = (folder.Path() / "plain-file").string();
    // Name and position differ from the last good save. If the record were updated before the
    // write succeeded, "Other" and 0 would appear below.
    slot->PlayerName = "Other";
    player->transform()->SetPosition({0, 0, 0});
    Log::ClearCaptured();
    ClickSave();
    EXPECT_TRUE(Log::Contains("_GameSaveLoad: nothing saved"));
    EXPECT_EQ(slot->_data, good);
    EXPECT_EQ(slot->myData._iUser.name, "J\xC3\xBCrgen & <Co> \"quoted\"");
    EXPECT_EQ(slot->myData._iUser.x, 1.5f);
}

TEST_F(SaveSlot, TypesAreRegisteredUnderTheirDesignNames) {
    const TypeInfo* type = TypeRegistry::Get().Find("_GameSaveLoad");
    ASSERT_NE(type, nullptr);
    // Data refers to fields by these registered names, which differ from the C++ members: "_Save"
    // reaches the member Save, as the rectangle set below shows. Renaming an entry would cut off
    // scenes that use it.
    for (const char* field : {"_Save", "_Load", "_SaveMSG", "_LoadMSG", "_ShouldSave", "_ShouldLoad",
                              "_SwitchSave", "_SwitchLoad", "_FileLocation", "_FileName", "_Player", "myData",
                              "_PlayerName", "_data", "VPosition"}) {
        EXPECT_NE(type->FindField(field), nullptr) << field;
    }
    EXPECT_NE(type->FindMethod("LoadXML"), nullptr);
    EXPECT_NE(type->FindMethod("CreateXML"), nullptr);
    // A scene file can place the buttons.
    const ValueRecord rect = {{"x", 20.0f}, {"y", 30.0f}, {"width", 50.0f}, {"height", 10.0f}};
    // Goes through the registered setter, which turns a record with x, y, width and height into a
    // Rect.
    ASSERT_TRUE(type->FindField("_Save")->set(slot, rect));
    EXPECT_EQ(slot->Save, Rect(20, 30, 50, 10));
    ASSERT_NE(TypeRegistry::Get().FindStruct("Level"), nullptr);
    ASSERT_NE(TypeRegistry::Get().FindStruct("LevelContainer"), nullptr);

    const TypeInfo* pathType = TypeRegistry::Get().Find("PersistanceStoragePath");
    ASSERT_NE(pathType, nullptr);
    auto* recorder = GameObject::Create("Path")->AddComponent<PersistanceStoragePath>();
    world.Step();
    // The component takes the path from the application data path during the step, so the test
    // assigns nothing itself.
    EXPECT_EQ(recorder->PPath, dataFolder.string());
    // Reads the same value through the registry. As returns a pointer to the string held by the
    // value, hence the dereference.
    EXPECT_EQ(*pathType->FindField("PPath")->get(recorder).As<std::string>(), dataFolder.string());
}

}  // namespace
}  // namespace gw::test
