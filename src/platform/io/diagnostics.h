#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace gw {

/// One problem found in a scene, prefab or settings file.
struct FileError {
    std::string file;      ///< as shown to people: "assets/scenes/MainMenu.json"
    std::string jsonPath;  ///< JSON pointer ("/objects/2/name"); empty for the whole file
    std::string message;

    /// "file: /json/path: message" (the path part left out when empty).
    std::string ToString() const {
        std::string out = file;
        out += ": ";
        if (!jsonPath.empty()) {
            out += jsonPath;
            out += ": ";
        }
        out += message;
        return out;
    }
};

/// The errors of one load or one check, in the order found. The same error reached twice (a prefab
/// used by several scenes, or instanced several times) is kept once.
class Diagnostics {
public:
    void Add(const std::string& file, const std::string& jsonPath, std::string message) {
        FileError error{file, jsonPath, std::move(message)};
        if (m_seen.insert(error.ToString()).second) m_errors.push_back(std::move(error));
    }
    const std::vector<FileError>& errors() const { return m_errors; }
    std::size_t size() const { return m_errors.size(); }
    bool empty() const { return m_errors.empty(); }
    /// Errors from index `from` on, one per line.
    std::string Joined(std::size_t from = 0) const {
        std::string out;
        for (std::size_t i = from; i < m_errors.size(); ++i) {
            if (!out.empty()) out += '\n';
            out += m_errors[i].ToString();
        }
        return out;
    }

private:
    std::vector<FileError> m_errors;
    std::unordered_set<std::string> m_seen;
};

}  // namespace gw
