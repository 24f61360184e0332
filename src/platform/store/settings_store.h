#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gw {

namespace detail {
struct SettingsDatabase;  // the SQLite connection and its prepared statements
}

/// The persistent key/value map of int, float and string settings, kept in an SQLite file.
///
/// Reads come from memory; writes take effect at once for later reads and are written to the
/// file by Flush(), which the engine calls at the end of every frame and at quit. Each key has
/// exactly one type: reading it with another getter gives the default, setting it with another
/// type replaces value and type. The file is in WAL mode with synchronous=NORMAL and every
/// flush is one transaction, so a crash or kill loses at most the unflushed changes and never
/// leaves a corrupt or half-written store. Main loop only.
class SettingsStore {
public:
    enum class ValueType { None, Int, Float, String };

    /// Opens or creates the database at `file` (parent folders created). Never throws. A file
    /// that cannot be opened, fails SQLite's quick integrity check or comes from a newer game
    /// version is moved aside (renamed to "<name>.broken-YYYYMMDD-HHMMSS[-N]", kept for
    /// recovery), reported with Log::Error naming both paths, and a fresh store is created. If
    /// even that fails, or the file is locked by another process, the store runs in memory only
    /// (IsPersistent() false), reported once.
    explicit SettingsStore(std::filesystem::path file);
    /// In-memory store (tests, tools): nothing is written anywhere.
    SettingsStore();
    /// Flushes what is pending.
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The value of an Int key; `defaultValue` when the key is absent or of another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// The value of a Float key; `defaultValue` when the key is absent or of another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The value of a String key; `defaultValue` when the key is absent or of another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// The Set* methods schedule a write only when type or value differ from the current ones
    /// (floats compare bit for bit, so -0.0f replaces 0.0f).
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    ValueType TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    /// Removes every key; the next Flush() clears the file first, then writes the keys set after
    /// this call.
    void DeleteAll();

    /// Writes every key changed since the last flush in ONE transaction. Returns false and logs
    /// on failure (the first failure of a run of them); the changes stay pending and are retried
    /// by the next flush. True when nothing was pending.
    bool Flush();
    /// Writes the next Flush() will make: one per changed key, plus one for a DeleteAll().
    std::size_t PendingChanges() const;
    /// False for an in-memory store, including one that fell back to memory at open.
    bool IsPersistent() const;
    /// The file given at construction (empty for an in-memory store).
    const std::filesystem::path& Path() const;
    /// Where a broken file was moved at open, if it was.
    const std::optional<std::filesystem::path>& MovedAside() const;
    /// Every key, sorted (the automation runner and the developer inspector list them).
    std::vector<std::string> Keys() const;

    /// The process-wide store game code uses (set by the engine; may be null in small tests).
    static SettingsStore* Current();
    /// Makes `store` the current one (null to clear). A store clears this itself when it is
    /// destroyed while current.
    static void SetCurrent(SettingsStore* store);

private:
    using Value = std::variant<int, float, std::string>;

    template <typename T, typename Arg>
    void Set(std::string_view key, const Arg& value);
    void Open();

    std::map<std::string, Value, std::less<>> m_values;
    std::set<std::string, std::less<>> m_pending;  ///< keys whose row must be written or deleted
    bool m_clearPending = false;                   ///< a DeleteAll() awaits the next flush
    std::filesystem::path m_path;
    std::optional<std::filesystem::path> m_movedAside;
    std::unique_ptr<detail::SettingsDatabase> m_db;  ///< null when in memory only
    std::size_t m_failedFlushes = 0;                 ///< consecutive failures, logged on the first one
};

/// The static facade game code calls: forwards to SettingsStore::Current(), or to a
/// process-wide in-memory store when none is set (so a component used in a tiny test never
/// dereferences null).
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Flushes now instead of at the end of the frame.
    static bool Save();
    /// The store the calls above reach.
    static SettingsStore& Store();
};

}  // namespace gw
