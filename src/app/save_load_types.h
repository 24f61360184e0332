#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace gw {

/// Registers the saved-file types: the level container and save-slot records, `_GameSaveLoad` and
/// `PersistanceStoragePath`. Idempotent.
void RegisterSaveLoadTypes();

/// The XML dialect of the standard object serializer, shared by the level container and the save
/// slot: a `<?xml version="1.0" encoding="utf-8"?>` declaration, a root element carrying the xsi and
/// xsd namespace declarations, one element per field in declaration order, floats in shortest
/// round-trip form with "INF", "-INF" and "NaN" for the special values.
namespace saved_xml {

/// "1.5", "-0", "1e+20", "INF", "-INF", "NaN": reads back to the same float.
std::string FormatFloat(float value);
/// Reads a float as the serializer writes or accepts it: surrounding XML white space is ignored,
/// an optional sign, decimal digits with an optional fraction and exponent, or "INF", "+INF",
/// "-INF", "NaN". A value too large for a float is an error; one too small becomes 0 or subnormal.
bool ParseFloat(std::string_view text, float& out);
/// A decimal int with optional sign and surrounding white space; out of range is an error.
bool ParseInt(std::string_view text, int& out);

/// Turns a file's bytes into UTF-8 text as a text reader would: a UTF-8 byte-order mark is dropped,
/// UTF-16 (little or big endian, by its byte-order mark) is converted; whatever the declaration
/// claims, bytes without a UTF-16 mark are read as UTF-8. Invalid sequences become U+FFFD.
std::string DecodeText(std::string_view bytes);
/// Replaces every invalid UTF-8 sequence by U+FFFD (as a UTF-8 decoder does); valid text is kept.
std::string RepairUtf8(std::string_view bytes);
/// True when every character may appear in an XML 1.0 document (no controls but tab, LF and CR).
bool IsXmlText(std::string_view text);

/// Starts a document: the declaration and the root element `rootName` with both namespace
/// declarations. Returns the root.
pugi::xml_node BeginDocument(pugi::xml_document& doc, const char* rootName);
/// The document as text: indented by two spaces, or on one line without any indentation.
std::string WriteDocument(const pugi::xml_document& doc, bool indent);
/// Parses UTF-8 text (a byte-order mark is skipped; the declaration's encoding is not consulted).
/// False with a message naming the line and column on malformed input or a missing root element,
/// and for text longer than kMaxTextBytes.
/// Document type declarations are skipped, never expanded: no entity reaches outside the text.
bool ParseDocument(std::string_view text, pugi::xml_document& doc, std::string& error);
/// The character data of an element (text and CDATA children joined); "" for a missing element.
std::string TextOf(const pugi::xml_node& element);

/// The largest saved file read, and the largest text parsed (the UTF-8 of any file of that size).
constexpr std::size_t kMaxFileBytes = 4u << 20;
constexpr std::size_t kMaxTextBytes = kMaxFileBytes / 2 * 3;

/// Reads a whole file. False with a message when it is missing, unreadable or larger than
/// kMaxFileBytes (then nothing of it is read).
bool ReadFile(const std::filesystem::path& path, std::string& bytes, std::string& error);
/// Creates or replaces the file at `path` (and its missing parent folders): the bytes go to a
/// temporary file beside it, are flushed to disk, and the temporary file is renamed over the
/// target, so the target always holds either its old or its new content in full.
bool WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace saved_xml

}  // namespace gw
