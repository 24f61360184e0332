#pragma once

#include <chrono>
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
/// file by Flush(), which the engine calls at the end of every frame, and FlushAtQuit(). Each key
/// has exactly one type: reading it with another getter gives the default, setting it with another
/// type replaces value and type. The file is in WAL mode with synchronous=NORMAL and every flush
/// is one transaction, so a crash or kill loses at most the unflushed changes and never leaves a
/// corrupt or half-written store. The write-ahead log is checkpointed often and kept small, so
/// saving goes on on a nearly full disk. Main loop only.
///
/// Saving never stalls a frame and never gives up: while another connection holds the write lock
/// a flush returns at once and the changes are retried on later frames; while the file cannot be
/// written (full disk, read-only file or folder, I/O error, a file that refuses writes) the
/// changes stay in memory, one log line and an on-screen notice (Notices) say that progress
/// cannot be saved and why, and saving is retried every few seconds until it works again, when
/// everything pending is written and that is logged too.
///
/// One game per data folder: the store holds an advisory lock on "groundwork.lock" beside the
/// file for its whole life (the system drops it when the process dies). A store that finds the
/// lock taken is a read-only copy: it reads the file, never writes it, and says so in the log and
/// in a notice.
class SettingsStore {
public:
    enum class ValueType { None, Int, Float, String };

    /// Opens or creates the database at `file` (parent folders created). Never throws. Only a
    /// corrupt file (not a database, failing SQLite's quick integrity check) or one from a newer
    /// game version is moved aside (renamed to "<name>.broken-YYYYMMDD-HHMMSS[-N]", kept for
    /// recovery), reported with Log::Error naming both paths, and replaced by a fresh store. A
    /// healthy file that cannot be written is left untouched: its values are read where they can
    /// be, and saving is retried as described above.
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

    /// Writes every key changed since the last flush in ONE transaction, without waiting for a
    /// lock. Returns false when they could not be written (or the retry is not due yet); they
    /// stay pending. True when nothing was pending, and always for a memory store or a read-only
    /// copy (whose changes are dropped).
    bool Flush();
    /// Flush() for the end of the run: retries a failing file at once and waits up to a second
    /// for another connection's lock. The destructor calls it.
    bool FlushAtQuit();
    /// Writes the next Flush() will make: one per changed key, plus one for a DeleteAll().
    std::size_t PendingChanges() const;
    /// True while changes reach the file: false for a memory store, a read-only copy and while
    /// saving fails (SaveProblem()).
    bool IsPersistent() const;
    /// Another copy of the game holds the data folder: this store never writes.
    bool IsReadOnlyCopy() const;
    /// Why saving fails at the moment (empty while it works or is only waiting for a lock).
    const std::string& SaveProblem() const;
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

    using SteadyTime = std::chrono::steady_clock::time_point;
    enum class Mode { Memory, File, ReadOnlyCopy };

    template <typename T, typename Arg>
    void Set(std::string_view key, const Arg& value);
    void Open();
    bool TakeFolderLock();
    bool Reconnect(bool atQuit);
    bool Save(bool atQuit);
    struct WriteResult {
        int rc = 0;  ///< SQLite's result code
        std::string message;
    };
    WriteResult WritePending();
    void SavingFails(int rc, const std::string& reason);
    void BecomeReadOnlyCopy();

    std::map<std::string, Value, std::less<>> m_values;
    std::set<std::string, std::less<>> m_pending;  ///< keys whose row must be written or deleted
    bool m_clearPending = false;                   ///< a DeleteAll() awaits the next flush
    std::filesystem::path m_path;
    std::optional<std::filesystem::path> m_movedAside;
    Mode m_mode = Mode::Memory;
    std::unique_ptr<detail::SettingsDatabase> m_db;  ///< the writing connection; null while none is open
    int m_lockFd = -1;                               ///< the folder lock, -1 when not held
    bool m_loaded = false;       ///< the file's values are in memory (false while it cannot be read)
    std::string m_problem;       ///< why saving fails; empty while it works
    SteadyTime m_nextAttempt{};  ///< no write before this (lock backoff, retry of a failing file)
    std::chrono::milliseconds m_busyDelay{};  ///< the current lock backoff
    SteadyTime m_busySince{};                 ///< when the lock first stopped this run of flushes
    bool m_busyReported = false;              ///< a long wait for the lock has been logged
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
