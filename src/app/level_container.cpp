/*
 * Turns a list of level starts into XML text and back, with the file steps kept apart from the
 * text steps. Save writes what ToText builds, and Load decodes the file's bytes and leaves the
 * parsing to LoadFromText. Reading is lenient about what is absent, which keeps its default, but
 * strict about what is present: one malformed number rejects the whole document. Failures travel
 * up as a reason string, and are logged once on the way.
 */
#include "app/level_container.h"

#include <pugixml.hpp>

#include "app/save_load_types.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"

namespace gw {

namespace {

void AppendFloat(pugi::xml_node parent, const char* name, float value) {
    parent.append_child(name).text().set(saved_xml::FormatFloat(value).c_str());
}

bool ReadFloat(const pugi::xml_node& parent, const char* name, float& out, std::string& error) {
    const pugi::xml_node element = parent.child(name);
    if (!element) return true;  // an absent member keeps its default
    // `out` is the caller's default-initialized member, and `error` is written only on the failing
    // path below.
    if (saved_xml::ParseFloat(saved_xml::TextOf(element), out)) return true;
    error = "\"" + TextFormat::Excerpt(saved_xml::TextOf(element)) + "\" in <" + name + "> is not a float";
    return false;
}

bool ReadLevel(const pugi::xml_node& element, Level& level, std::string& error) {
    // Without a StartPosition element all three coordinates keep their defaults; with one, each
    // coordinate may still be absent on its own.
    if (const pugi::xml_node start = element.child("StartPosition")) {
        if (!ReadFloat(start, "x", level.StartPosition.x, error) ||
            !ReadFloat(start, "y", level.StartPosition.y, error) ||
            !ReadFloat(start, "z", level.StartPosition.z, error))
            return false;
    }
    if (const pugi::xml_node difficulty = element.child("DifficultyFactor")) {
        const std::string text = saved_xml::TextOf(difficulty);
        // On failure the level may be half filled, so the caller must discard it.
        if (!saved_xml::ParseInt(text, level.DifficultyFactor)) {
            error = "\"" + TextFormat::Excerpt(text) + "\" in <DifficultyFactor> is not an int";
            return false;
        }
    }
    return true;
}

std::optional<LevelContainer> Fail(const std::string& what, std::string* error) {
    Log::Error("LevelContainer: " + what);
    // The log entry is made in either case; the caller's string is optional.
    if (error) *error = what;
    return std::nullopt;
}

}  // namespace

std::string LevelContainer::ToText() const {
    pugi::xml_document doc;
    pugi::xml_node root = saved_xml::BeginDocument(doc, "LevelContainer");
    pugi::xml_node levels = root.append_child("Levels");
    for (const Level& level : Levels) {
        pugi::xml_node element = levels.append_child("Level");
        pugi::xml_node start = element.append_child("StartPosition");
        AppendFloat(start, "x", level.StartPosition.x);
        AppendFloat(start, "y", level.StartPosition.y);
        AppendFloat(start, "z", level.StartPosition.z);
        // Reading looks members up by name, so the order written here does not matter for loading.
        element.append_child("DifficultyFactor").text().set(level.DifficultyFactor);
    }
    return saved_xml::WriteDocument(doc, true);
}

bool LevelContainer::Save(const std::filesystem::path& path, std::string* error) const {
    std::string why;
    // ToText finishes the whole text before the write starts, so the file step never sees a
    // partial list.
    if (saved_xml::WriteFileReplacing(path, ToText(), why)) return true;
    Log::Error("LevelContainer: " + why);
    if (error) *error = why;
    return false;
}

std::optional<LevelContainer> LevelContainer::Load(const std::filesystem::path& path, std::string* error) {
    std::string bytes;
    std::string why;
    if (!saved_xml::ReadFile(path, bytes, why)) return Fail(why, error);
    // The reason goes into the local `why`, so it can be extended with the path for the caller.
    // LoadFromText has already logged it, so nothing is logged again here.
    std::optional<LevelContainer> result = LoadFromText(saved_xml::DecodeText(bytes), &why);
    if (!result && error) *error = why + " (" + path.string() + ")";
    return result;
}

std::optional<LevelContainer> LevelContainer::LoadFromText(std::string_view text, std::string* error) {
    pugi::xml_document doc;
    std::string why;
    if (!saved_xml::ParseDocument(text, doc, why)) return Fail(why, error);
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "LevelContainer")
        return Fail("the root element is <" + TextFormat::Excerpt(root.name()) + ">, not <LevelContainer>",
                    error);

    // A document without a Levels element loads as an empty container, not as a failure, because
    // pugixml gives an empty range for the children of a null node.
    LevelContainer container;
    // Entries other than "Level" are not the list's, and are skipped as the serializer does.
    for (const pugi::xml_node element : root.child("Levels").children("Level")) {
        Level level;
        // A bad value in the third of five levels returns none at all, not the two read before it,
        // so a caller never mistakes a shortened list for the full one.
        if (!ReadLevel(element, level, why)) return Fail(why, error);
        container.Levels.push_back(level);
    }
    return container;
}

}  // namespace gw
