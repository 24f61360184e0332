/*
 * Registers the save/load and level types, and provides the text layer for saved XML files. Output
 * goes through BeginDocument, WriteDocument and WriteFileReplacing; input fits together as
 * ReadFile, DecodeText, ParseDocument, then TextOf with ParseFloat or ParseInt for the values. The
 * saved_xml functions share no changing state. Those that can fail return false, with the reason
 * in error where they take one, and their results count only when they return true.
 */
#include "app/save_load_types.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <pugixml.hpp>
#include <system_error>

#include "app/game_save_load.h"
#include "app/level_container.h"
#include "app/persistance_storage_path.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/ui_types.h"

namespace gw {

// Returns at once when GameSaveLoad is registered, so it can be called directly as well as through
// RegisterAppTypes. RegisterPlatformTypes comes before the chains that name Behaviour as their
// base.
void RegisterSaveLoadTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    if (r.Find<GameSaveLoad>()) return;
    RegisterPlatformTypes();

    // Screen rectangles of immediate-mode elements.
    if (!r.FindStruct(typeid(Rect))) {
        // Only Rect has a test of its own, because another registration may have added this shared
        // type already.
        r.Struct<Rect>("Rect")
            .Field("x", &Rect::x)
            .Field("y", &Rect::y)
            .Field("width", &Rect::width)
            .Field("height", &Rect::height);
    }

    r.Struct<Level>("Level")
        .Field("StartPosition", &Level::StartPosition)
        .Field("DifficultyFactor", &Level::DifficultyFactor);
    r.Struct<LevelContainer>("LevelContainer").Field("Levels", &LevelContainer::Levels);

    r.Struct<DemoData>("DemoData")
        .Field("x", &DemoData::x)
        .Field("y", &DemoData::y)
        .Field("z", &DemoData::z)
        .Field("name", &DemoData::name);
    r.Struct<UserData>("UserData").Field("_iUser", &UserData::_iUser);

    // The registered name has an underscore that the class lacks, and many fields differ in the
    // same way: _Save stands for Save. It is no fixed rule, as myData and VPosition have no
    // underscore and _data has one on both sides. Copy the strings, do not derive them.
    r.Component<GameSaveLoad>("_GameSaveLoad")
        .Base<Behaviour>()
        .Field("_Save", &GameSaveLoad::Save)
        .Field("_Load", &GameSaveLoad::Load)
        .Field("_SaveMSG", &GameSaveLoad::SaveMSG)
        .Field("_LoadMSG", &GameSaveLoad::LoadMSG)
        .Field("_ShouldSave", &GameSaveLoad::ShouldSave)
        .Field("_ShouldLoad", &GameSaveLoad::ShouldLoad)
        .Field("_SwitchSave", &GameSaveLoad::SwitchSave)
        .Field("_SwitchLoad", &GameSaveLoad::SwitchLoad)
        .Field("_FileLocation", &GameSaveLoad::FileLocation)
        .Field("_FileName", &GameSaveLoad::FileName)
        .Field("_Player", &GameSaveLoad::Player)
        .Field("myData", &GameSaveLoad::myData)
        .Field("_PlayerName", &GameSaveLoad::PlayerName)
        .Field("_data", &GameSaveLoad::_data)
        .Field("VPosition", &GameSaveLoad::VPosition)
        .Method("LoadXML", &GameSaveLoad::LoadXML)
        .Method("CreateXML", &GameSaveLoad::CreateXML);

    r.Component<PersistanceStoragePath>("PersistanceStoragePath")
        .Base<Behaviour>()
        .Field("PPath", &PersistanceStoragePath::PPath);
}

namespace saved_xml {

namespace {

constexpr std::string_view kXmlSpace = " \t\r\n";

// Returns a view into the caller's characters, valid only as long as they are. For " 12 " first is
// 1 and last is 2, giving a length of 2 - 1 + 1 = 2. Text of nothing but white space gives an
// empty view.
std::string_view TrimXmlSpace(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kXmlSpace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kXmlSpace);
    return text.substr(first, last - first + 1);
}

// Expects a code point up to 0x10FFFF that is not a surrogate; it does not check. Example: 0x20AC
// takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// Turns stray surrogate halves and a leftover last byte into U+FFFD, so decoding never fails. The
// caller has already removed the byte order mark and derived bigEndian from it.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    // Reads bytes i and i + 1, so both callers test i + 1 against the size first.
    auto unit = [&](std::size_t i) -> char32_t {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (char32_t(b0) << 8 | b1) : (char32_t(b1) << 8 | b0);
    };
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        char32_t c = unit(i);
        i += 2;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < bytes.size()) {
                const char32_t low = unit(i);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    i += 2;
                    // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600. The continue skips the single-unit append below.
                    AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            // Only the high half has been consumed here. The unit after it is read again on the
            // next pass, so a letter behind a stray half is kept.
            c = kReplacement;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    if (i < bytes.size()) AppendUtf8(out, kReplacement);  // an odd byte at the end
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr shortens the length to what is there, so a text shorter than the prefix compares
    // unequal instead of being read past its end.
    return text.substr(0, prefix.size()) == prefix;
}

const std::string_view kUtf8Bom = "\xEF\xBB\xBF";

/// Line and column (from 1) of a byte offset into text.
std::string Position(std::string_view text, std::ptrdiff_t offset) {
    const std::size_t end =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    // pugixml may deliver the output in several pieces, so each one is appended.
    void write(const void* data, std::size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

}  // namespace

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float:
    // 0.1f gives "0.1". That fits easily in 32 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Takes the spellings FormatFloat writes, plus surrounding white space and a leading plus. The
// whole text must be a number, so "1.5x" fails, and out is left alone on failure.
bool ParseFloat(std::string_view text, float& out) {
    text = TrimXmlSpace(text);
    if (text == "INF" || text == "+INF") {
        out = std::numeric_limits<float>::infinity();
        return true;
    }
    if (text == "-INF") {
        out = -std::numeric_limits<float>::infinity();
        return true;
    }
    if (text == "NaN") {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes no plus, hence the removal above. Without this test "+-5" would then be
        // read as -5.
        if (!text.empty() && text.front() == '-') return false;
    }
    // Digits must follow the sign: from_chars would also take "inf" and "nan".
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return false;
    const char* end = text.data() + text.size();
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone: tell overflow (an error) from underflow (towards 0).
        double wide = 0.0;
        auto [wideEnd, wideError] = std::from_chars(text.data(), end, wide, std::chars_format::general);
        if (wideEnd != end) return false;
        if (wideError == std::errc()) {
            // 1e39 fits a double but exceeds the largest float, about 3.4e38, and is refused.
            // 1e-50 passes and becomes 0 in the conversion below.
            if (std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) return false;
            out = static_cast<float>(wide);
            return true;
        }
        const std::size_t exponent = text.find_first_of("eE");
        // The number is out of range even for a double, so the sign of its exponent decides: 1e400
        // is refused, while 1e-400 becomes zero and keeps its own sign.
        if (exponent == std::string_view::npos || text.substr(exponent + 1, 1) != "-") return false;
        out = text.front() == '-' ? -0.0f : 0.0f;
        return true;
    }
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

// Decimal only, and the whole text must be used: "+5" gives 5, while "", "+-5", "12a" and
// 2147483648, one above the largest 32-bit int, fail and leave out unchanged.
bool ParseInt(std::string_view text, int& out) {
    text = TrimXmlSpace(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

// Copies valid sequences unchanged and puts U+FFFD in place of the rest. Each pass consumes at
// least one byte, so the loop ends on any input.
std::string RepairUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // Length of the sequence and the range its second byte must fall in (which rules out
        // overlong forms, surrogates and values beyond U+10FFFF).
        std::size_t length = 0;
        // The usual range of a second byte, narrowed for four lead bytes. E0 80 would begin an
        // overlong form, so E0 needs A0 or more; ED A0 would begin a surrogate, so ED stops at 9F.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        }
        // The longest valid prefix is replaced by one U+FFFD, as decoders do.
        std::size_t taken = 1;
        while (taken < length && i + taken < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[i + taken]);
            const bool fits = taken == 1 ? (next >= low && next <= high) : (next & 0xC0) == 0x80;
            if (!fits) break;
            ++taken;
        }
        // For E2 82 41, taken stops at 2 because 41 does not fit: one U+FFFD replaces E2 82, and
        // 41 is read next as a plain "A". A byte that cannot start a sequence has length 0 and is
        // replaced alone.
        if (length > 0 && taken == length) {
            out.append(bytes.substr(i, length));
        } else {
            AppendUtf8(out, kReplacement);
        }
        i += taken;
    }
    return out;
}

// Chooses the decoder by the byte order mark and drops the mark. Bytes without one are taken as
// UTF-8, so UTF-16 is recognised only when marked.
std::string DecodeText(std::string_view bytes) {
    if (StartsWith(bytes, kUtf8Bom)) return RepairUtf8(bytes.substr(kUtf8Bom.size()));
    if (StartsWith(bytes, "\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
    if (StartsWith(bytes, "\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
    return RepairUtf8(bytes);
}

// Rejects the control characters XML 1.0 cannot hold, a zero byte among them. Bytes of multi-byte
// characters are 0x80 or above and pass; whether they form valid UTF-8 is not tested.
bool IsXmlText(std::string_view text) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

// Expects an empty document, since the declaration has to come first. The returned node is a
// handle into doc and must not be used after doc is gone.
pugi::xml_node BeginDocument(pugi::xml_document& doc, const char* rootName) {
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child(rootName);
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    return root;
}

std::string WriteDocument(const pugi::xml_document& doc, bool indent) {
    StringWriter writer;
    doc.save(writer, "  ", indent ? pugi::format_indent : pugi::format_raw, pugi::encoding_utf8);
    while (!writer.text.empty() && writer.text.back() == '\n') writer.text.pop_back();
    // A member of a local object is not moved implicitly on return, so without std::move the whole
    // text would be copied.
    return std::move(writer.text);
}

// doc keeps its own copy, so text may go away afterwards. UTF-8 is forced whatever the declaration
// says, so other encodings must pass through DecodeText first.
bool ParseDocument(std::string_view text, pugi::xml_document& doc, std::string& error) {
    if (text.size() > kMaxTextBytes) {
        error = "the text is " + std::to_string(text.size()) + " bytes long, more than a saved file may hold";
        return false;
    }
    // Error positions below count from after the mark.
    if (StartsWith(text, kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    // A single white-space child is kept, so a name of spaces reads back; indentation between
    // elements is dropped.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        error = std::string(result.description()) + " at " + Position(text, result.offset);
        return false;
    }
    if (!doc.document_element()) {
        error = "no root element";
        return false;
    }
    return true;
}

// Joins the direct text and CDATA children in order, so ab<![CDATA[<]]>c gives "ab<c". Text inside
// child elements is left out.
std::string TextOf(const pugi::xml_node& element) {
    std::string text;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

bool ReadFile(const std::filesystem::path& path, std::string& bytes, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? "not a file: " + path.string()
                                                  : "no file at " + path.string();
        return false;
    }
    const std::string tooLarge = path.string() + " is larger than " + std::to_string(kMaxFileBytes >> 20) +
                                 " MiB, the most a saved file may hold: it is not read";
    // An error from file_size is ignored here, as the limit is checked again after reading.
    if (const std::uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > kMaxFileBytes) {
        error = tooLarge;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    // At most one byte past the limit, in case the file grew since its size was taken.
    bytes.assign(kMaxFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reaching the end of a shorter file sets eofbit and failbit but not badbit. Testing the
    // stream itself would reject every file within the limit; gcount tells how much arrived.
    if (in.bad()) {
        error = "cannot read " + path.string();
        return false;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxFileBytes) {
        bytes.clear();
        error = tooLarge;
        return false;
    }
    return true;
}

// Writes a temporary file and renames it over path, so a reader finds either the old content or
// the new, never half of it. When a step fails, path keeps its old content.
bool WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            error = "cannot create " + path.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    std::filesystem::path temporary = path;
    // Lies in the same directory as path, because rename cannot cross file systems. The process id
    // keeps two running processes from sharing the name.
    temporary += ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const std::string& what) {
        // errno is read before close and unlink, which could overwrite it.
        error = what + " " + temporary.string() + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        // write may take fewer bytes than asked: after 10 of 25, the next call starts at offset 10
        // with 15 left.
        written += static_cast<std::size_t>(n);
    }
    // Has to come before the rename, or a crash could leave the new name on data that never
    // reached the disk.
    if (::fsync(fd) != 0) return fail("cannot flush");
    // Does not go through fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        error = "cannot close " + temporary.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace saved_xml

}  // namespace gw
