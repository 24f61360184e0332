#include "platform/store/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/core/date_time.h"
#include "platform/core/log.h"
#include "platform/core/notices.h"

namespace gw {

namespace {

// user_version of the schema this code writes. A file with a larger one comes from a newer game
// and is moved aside rather than misread.
constexpr int kSchemaVersion = 1;

// Type codes in the `type` column (the ValueType numbers).
constexpr int kTypeInt = static_cast<int>(SettingsStore::ValueType::Int);
constexpr int kTypeFloat = static_cast<int>(SettingsStore::ValueType::Float);
constexpr int kTypeString = static_cast<int>(SettingsStore::ValueType::String);
static_assert(kTypeInt == 1 && kTypeFloat == 2 && kTypeString == 3, "the file's type codes must not change");

// Opening may wait a little for another connection, and so may the last flush at quit. A frame's
// flush never waits: on a held lock it backs off from kMinBusyDelay to kMaxBusyDelay between
// attempts, and mentions it in the log once it has lasted kBusyReportAfter.
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kQuitBusyTimeoutMs = 1000;
constexpr std::chrono::milliseconds kMinBusyDelay{8};
constexpr std::chrono::milliseconds kMaxBusyDelay{250};
constexpr std::chrono::seconds kBusyReportAfter{5};
// A file that cannot be written is tried again this often (reopening it costs well under a
// millisecond).
constexpr std::chrono::seconds kRetryInterval{3};

// The write-ahead log is checkpointed once it holds this many pages and cut back to this size
// afterwards, so it stays well under a megabyte.
constexpr int kAutoCheckpointPages = 128;
constexpr int kJournalSizeLimit = 512 * 1024;

// One game per data folder: the lock file beside the store.
constexpr const char* kLockFileName = "groundwork.lock";
constexpr const char* kSaveNotice = "settings-store.unsaved";
constexpr const char* kCopyNotice = "settings-store.read-only-copy";

SettingsStore* g_current = nullptr;

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The only failures that mean the file itself is damaged. Everything else (full disk, read-only
// file or folder, I/O error, a lock) leaves a healthy file that must be kept as it is.
bool IsCorrupt(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Why saving fails, in the player's words.
std::string PlainReason(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY:
        case SQLITE_PERM: return "the settings file or its folder is read-only";
        case SQLITE_CANTOPEN: return "the settings file cannot be opened for writing";
        case SQLITE_IOERR: return "the disk reports an error";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program has locked the settings file";
        default: return "the settings file refuses changes";
    }
}

std::string PathText(const std::filesystem::path& path) {
    return path.string();
}

}  // namespace

struct detail::SettingsDatabase {
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    SettingsDatabase() = default;
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;
    ~SettingsDatabase() { Close(); }

    void Close() {
        for (sqlite3_stmt** stmt : {&begin, &commit, &rollback, &upsert, &remove, &removeAll}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if (db != nullptr) sqlite3_close(db);
        db = nullptr;
    }

    std::string Message() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

    // Runs statements that return no rows.
    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // The first column of the first row of a single-row query, as text.
    int QueryText(const char* sql, std::string& out) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                out.assign(text != nullptr ? reinterpret_cast<const char*>(text) : "");
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                out.clear();
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(stmt);
        return rc;
    }

    int Prepare(const char* sql, sqlite3_stmt*& stmt) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    }

    // Steps a statement that returns no rows and resets it for the next use.
    int Run(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
};

namespace {

using detail::SettingsDatabase;
using ValueMap = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;
using KeySet = std::set<std::string, std::less<>>;

// Ok: read and ready to write. Broken: the file is damaged or from a newer game. Unwritable: a
// healthy (or absent) file that cannot be read or written now; `loaded` tells whether its values
// were read all the same.
enum class OpenOutcome { Ok, Broken, Unwritable };

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Ok;
    int rc = SQLITE_OK;
    std::string reason;
    bool loaded = false;
};

OpenResult Failure(int rc, const std::string& what) {
    return {IsCorrupt(rc) ? OpenOutcome::Broken : OpenOutcome::Unwritable, rc, what};
}

// Checks the file (schema version, and SQLite's quick check when `check`) and reads every row
// into `values` (not read when null). A failure leaves `values` and `pending` empty.
OpenResult ReadFile(SettingsDatabase& db, const std::filesystem::path& file, bool check, ValueMap* values,
                    KeySet& pending, int& version) {
    const auto fail = [&](int rc, const std::string& what) {
        return Failure(rc, what + ": " + db.Message());
    };
    std::string text;
    int rc = db.QueryText("PRAGMA user_version", text);
    if (rc != SQLITE_OK) return fail(rc, "cannot read");
    version = std::atoi(text.c_str());
    if (version > kSchemaVersion || version < 0) {
        return {OpenOutcome::Broken, SQLITE_OK,
                "schema version " + text + " is not one this game knows (" + std::to_string(kSchemaVersion) +
                    ")"};
    }
    if (check) {
        if ((rc = db.QueryText("PRAGMA quick_check", text)) != SQLITE_OK)
            return fail(rc, "integrity check failed");
        if (text != "ok") return {OpenOutcome::Broken, SQLITE_CORRUPT, "integrity check failed: " + text};
    }
    if (values == nullptr) return {};
    if (version == 0) {
        // A new file, or one this game never finished setting up: there is a table to read only if
        // an earlier start got as far as creating it.
        if ((rc = db.QueryText("SELECT count(*) FROM sqlite_master WHERE name = 'settings'", text)) !=
            SQLITE_OK)
            return fail(rc, "cannot read");
        if (text == "0") return {OpenOutcome::Ok, SQLITE_OK, {}, true};
    }

    sqlite3_stmt* select = nullptr;
    if ((rc = sqlite3_prepare_v2(db.db, "SELECT key, type, value FROM settings", -1, &select, nullptr)) !=
        SQLITE_OK) {
        // Our own query fails only on a table of another shape: not a file this game can use.
        OpenResult result = fail(rc, "cannot read the table");
        if ((rc & 0xff) == SQLITE_ERROR) result.outcome = OpenOutcome::Broken;
        return result;
    }
    std::size_t unreadable = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText != nullptr ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int type = sqlite3_column_int(select, 1);
        const int storage = sqlite3_column_type(select, 2);
        bool ok = false;
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v >= INT_MIN && v <= INT_MAX) {
                (*values)[key] = static_cast<int>(v);
                ok = true;
            }
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            (*values)[key] = static_cast<float>(sqlite3_column_double(select, 2));
            ok = true;
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            (*values)[key] = std::nanf("");
            ok = true;
        } else if (type == kTypeString && storage == SQLITE_TEXT) {
            const char* v = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            (*values)[key] =
                std::string(v != nullptr ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
            ok = true;
        }
        if (!ok) {
            // Absent in memory and pending, so the next flush deletes the row and memory and file
            // agree again.
            ++unreadable;
            pending.insert(std::move(key));
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        values->clear();
        pending.clear();
        return fail(rc, "cannot read the table");
    }
    if (unreadable > 0) {
        Log::Warning("settings store: " + PathText(file) + ": dropped " + std::to_string(unreadable) +
                     " unreadable row(s)");
    }
    return {OpenOutcome::Ok, SQLITE_OK, {}, true};
}

// Makes an opened, read file ready for writing: WAL mode, a small log, the table, the statements.
OpenResult SetUpWriting(SettingsDatabase& db, const std::filesystem::path& file, int version) {
    const auto fail = [&](int rc, const std::string& what) {
        return Failure(rc, what + ": " + db.Message());
    };
    if (sqlite3_db_readonly(db.db, "main") == 1)
        return {OpenOutcome::Unwritable, SQLITE_READONLY, "the file is read-only"};
    std::string text;
    int rc = db.QueryText("PRAGMA journal_mode=WAL", text);
    if (rc != SQLITE_OK) return fail(rc, "cannot set WAL mode");
    if (text != "wal") {
        Log::Warning("settings store: " + PathText(file) + " stays in journal mode '" + text +
                     "' (no WAL on this file system); writes are still atomic but slower");
    }
    const std::string pragmas =
        "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=" + std::to_string(kAutoCheckpointPages) +
        "; PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit) + ";";
    if ((rc = db.Exec(pragmas.c_str())) != SQLITE_OK) return fail(rc, "cannot set up the log");
    if (version == 0) {
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
            " WITHOUT ROWID;"
            "PRAGMA user_version=" +
            std::to_string(kSchemaVersion) + ";COMMIT;";
        rc = db.Exec(create.c_str());
        if (rc != SQLITE_OK) {
            OpenResult error = fail(rc, "cannot create the table");
            db.Exec("ROLLBACK");
            return error;
        }
    }
    if ((rc = db.Prepare("BEGIN IMMEDIATE", db.begin)) != SQLITE_OK ||
        (rc = db.Prepare("COMMIT", db.commit)) != SQLITE_OK ||
        (rc = db.Prepare("ROLLBACK", db.rollback)) != SQLITE_OK ||
        (rc = db.Prepare("INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3)"
                         " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                         db.upsert)) != SQLITE_OK ||
        (rc = db.Prepare("DELETE FROM settings WHERE key = ?1", db.remove)) != SQLITE_OK ||
        (rc = db.Prepare("DELETE FROM settings", db.removeAll)) != SQLITE_OK) {
        return fail(rc, "cannot prepare statements");
    }
    return {};
}

// Opens `uri` (a path, or a "file:" URI when `flags` has SQLITE_OPEN_URI) and reads it.
OpenResult OpenAndRead(const std::string& uri, int flags, const std::filesystem::path& file, bool check,
                       int busyTimeoutMs, SettingsDatabase& db, ValueMap* values, KeySet& pending,
                       int& version) {
    const int rc = sqlite3_open_v2(uri.c_str(), &db.db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return Failure(rc, "cannot open: " + db.Message());
    sqlite3_extended_result_codes(db.db, 1);
    sqlite3_busy_timeout(db.db, busyTimeoutMs);
    return ReadFile(db, file, check, values, pending, version);
}

// Opens the file for reading and writing, checks it (`check`), reads it (unless `values` is null)
// and sets it up for writing, waiting up to `busyTimeoutMs` for another connection's lock. A
// failure leaves `db` closed.
OpenResult OpenDatabase(const std::filesystem::path& file, SettingsDatabase& db, bool check,
                        int busyTimeoutMs, ValueMap* values, KeySet& pending) {
    int version = 0;
    OpenResult result = OpenAndRead(PathText(file), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, file, check,
                                    busyTimeoutMs, db, values, pending, version);
    if (result.outcome == OpenOutcome::Ok) {
        const bool loaded = result.loaded;
        result = SetUpWriting(db, file, version);
        result.loaded = loaded;
    }
    if (result.outcome != OpenOutcome::Ok) {
        db.Close();
        return result;
    }
    sqlite3_busy_timeout(db.db, 0);  // a frame's flush never waits for a lock
    return result;
}

// "file:" URI of a path: every byte but the unreserved ones is percent-encoded, so no character of
// the path can add a URI parameter.
std::string FileUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : PathText(file)) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

// Reads a file that cannot be opened for writing: read-only first, then as immutable, which
// needs no write access at all (a WAL file in a read-only folder).
OpenResult ReadOnly(const std::filesystem::path& file, ValueMap& values, KeySet& pending) {
    OpenResult result;
    for (const char* parameters : {"?mode=ro", "?immutable=1"}) {
        SettingsDatabase db;
        int version = 0;
        result = OpenAndRead(FileUri(file) + parameters, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, file, true,
                             kOpenBusyTimeoutMs, db, &values, pending, version);
        if (result.outcome != OpenOutcome::Unwritable || IsBusy(result.rc)) break;
    }
    return result;
}

// "<name>.broken-YYYYMMDD-HHMMSS", with "-N" appended while that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    const DateTime now = DateTime::FromSystem(std::chrono::system_clock::now());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    const std::string base = PathText(file) + ".broken-" + stamp;
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 1;
         std::filesystem::exists(candidate, ec) || std::filesystem::exists(PathText(candidate) + "-wal", ec);
         ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Moves the file and its write-ahead log or rollback journal aside together (SQLite finds them by
// name, so the moved copy stays openable); the shared-memory index is rebuilt from the log and is
// simply removed.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& target, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::filesystem::path side = PathText(file) + suffix;
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, PathText(target) + suffix, ec);
    }
    std::filesystem::remove(PathText(file) + "-shm", ec);
    return true;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : m_path(std::move(file)), m_mode(Mode::File) {
    std::error_code ec;
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), ec);
    if (!TakeFolderLock()) {
        BecomeReadOnlyCopy();
        return;
    }
    Open();
}

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    if (g_current == this) g_current = nullptr;
    try {
        if (!FlushAtQuit()) {
            Log::Error("settings store: " + std::to_string(PendingChanges()) +
                       " change(s) could not be saved to " + PathText(m_path) + " before quitting" +
                       (m_problem.empty() ? "" : " (" + m_problem + ")"));
        }
        if (!m_problem.empty()) Notices::Clear(kSaveNotice);
        if (m_mode == Mode::ReadOnlyCopy) Notices::Clear(kCopyNotice);
    } catch (...) {
        // Out of memory while building a log line at quit: nothing more can be done.
    }
    m_db.reset();
    if (m_lockFd >= 0) ::close(m_lockFd);  // after the last write
}

bool SettingsStore::TakeFolderLock() {
    if (m_lockFd >= 0) return true;
    const std::string lockFile = PathText(m_path.parent_path() / kLockFileName);
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder or file
    if (fd < 0) return true;  // no lock file can be made: neither can the store be written, see Reconnect()
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_lockFd = fd;
        return true;
    }
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return !taken;
}

void SettingsStore::BecomeReadOnlyCopy() {
    m_mode = Mode::ReadOnlyCopy;
    m_db.reset();
    if (!m_problem.empty()) Notices::Clear(kSaveNotice);
    m_problem.clear();
    std::error_code ec;
    if (!m_loaded && std::filesystem::exists(m_path, ec)) {
        m_loaded = ReadOnly(m_path, m_values, m_pending).outcome == OpenOutcome::Ok;
    }
    Log::Warning("settings store: another copy of Groundwork is running on " +
                 PathText(m_path.parent_path()) + " (it holds " + kLockFileName + "); this one reads " +
                 PathText(m_path) + " but never writes it, so progress made here will not be saved");
    Notices::Post(kCopyNotice,
                  "Another copy of Groundwork is running: progress made in this window will not be saved.");
}

void SettingsStore::Open() {
    const std::string name = PathText(m_path);
    m_db = std::make_unique<SettingsDatabase>();
    OpenResult result = OpenDatabase(m_path, *m_db, true, kOpenBusyTimeoutMs, &m_values, m_pending);
    std::error_code ec;
    if (result.outcome == OpenOutcome::Broken && std::filesystem::is_regular_file(m_path, ec)) {
        const std::filesystem::path target = AsideName(m_path);
        std::string moveError;
        if (!MoveAside(m_path, target, moveError)) {
            m_db.reset();
            SavingFails(SQLITE_CANTOPEN, "it is damaged (" + result.reason + ") and moving it to " +
                                             PathText(target) + " failed: " + moveError);
            return;
        }
        m_movedAside = target;
        Log::Error("settings store: " + name + " could not be used (" + result.reason + "); moved it to " +
                   PathText(target) + " and started a fresh store");
        result = OpenDatabase(m_path, *m_db, true, kOpenBusyTimeoutMs, &m_values, m_pending);
    }
    if (result.outcome == OpenOutcome::Ok) {
        m_loaded = true;
        return;
    }
    m_db.reset();
    m_loaded = result.loaded;
    if (!m_loaded && result.outcome == OpenOutcome::Unwritable && !IsBusy(result.rc)) {
        // Show the progress the file holds even if it cannot be written.
        m_loaded = !std::filesystem::exists(m_path, ec) ||
                   ReadOnly(m_path, m_values, m_pending).outcome == OpenOutcome::Ok;
    }
    SavingFails(result.rc, result.reason);
}

bool SettingsStore::Reconnect(bool atQuit) {
    std::error_code ec;
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), ec);
    if (m_lockFd < 0 && !TakeFolderLock()) {
        BecomeReadOnlyCopy();
        return false;
    }
    if (m_lockFd < 0) return false;  // without the lock another copy could be writing too
    auto db = std::make_unique<SettingsDatabase>();
    ValueMap values;
    KeySet unreadable;
    // Read the file now if it could not be read before.
    const bool read = !m_loaded && !m_clearPending;
    if (OpenDatabase(m_path, *db, read, atQuit ? kQuitBusyTimeoutMs : 0, read ? &values : nullptr, unreadable)
            .outcome != OpenOutcome::Ok)
        return false;
    if (read) {
        // This run saw defaults for these keys, so what the file holds is the better value.
        for (auto& [key, value] : values) {
            m_values.insert_or_assign(key, std::move(value));
            m_pending.erase(key);
        }
        m_pending.merge(unreadable);
        Log::Info("settings store: read " + std::to_string(values.size()) + " key(s) from " +
                  PathText(m_path) + " now that it can be opened; they replace what this run had for them");
    }
    m_loaded = true;
    m_db = std::move(db);
    return true;
}

void SettingsStore::SavingFails(int rc, const std::string& reason) {
    if (!m_problem.empty()) return;  // said once; retried quietly until it works
    m_problem = reason.empty() ? PlainReason(rc) : reason;
    Log::Error("settings store: progress cannot be saved to " + PathText(m_path) + " (" + m_problem +
               "); the game goes on with the changes kept in memory and tries again every " +
               std::to_string(kRetryInterval.count()) + " s");
    Notices::Post(kSaveNotice, "Progress cannot be saved: " + PlainReason(rc) +
                                   ". The game keeps trying and saves as soon as it can.");
}

template <typename T, typename Arg>
void SettingsStore::Set(std::string_view key, const Arg& value) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), Value(std::in_place_type<T>, value));
    } else {
        if (const T* current = std::get_if<T>(&it->second)) {
            bool same = false;
            if constexpr (std::is_same_v<T, float>) {
                same = std::bit_cast<std::uint32_t>(*current) == std::bit_cast<std::uint32_t>(value);
            } else {
                same = *current == value;
            }
            if (same) return;
        }
        it->second.template emplace<T>(value);
    }
    m_pending.emplace(key);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = m_values.find(key);
    if (it != m_values.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set<int>(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    Set<float>(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set<std::string>(key, value);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

SettingsStore::ValueType SettingsStore::TypeOf(std::string_view key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return ValueType::None;
    switch (it->second.index()) {
        case 0: return ValueType::Int;
        case 1: return ValueType::Float;
        default: return ValueType::String;
    }
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_pending.emplace(key);
}

void SettingsStore::DeleteAll() {
    // Memory plus pending changes always equals the file, so an empty store with nothing pending
    // has nothing to clear.
    // (A file that could not be read yet may hold keys all the same.)
    if (m_values.empty() && m_pending.empty() && (m_loaded || m_mode != Mode::File)) return;
    m_values.clear();
    m_pending.clear();
    m_clearPending = true;
}

bool SettingsStore::Flush() {
    return Save(false);
}

bool SettingsStore::FlushAtQuit() {
    return Save(true);
}

bool SettingsStore::Save(bool atQuit) {
    if (m_pending.empty() && !m_clearPending) return true;
    if (m_mode != Mode::File) {
        m_pending.clear();
        m_clearPending = false;
        return true;
    }
    auto now = std::chrono::steady_clock::now();
    if (!atQuit && now < m_nextAttempt) return false;
    if (!m_db && !Reconnect(atQuit)) {
        if (m_mode == Mode::ReadOnlyCopy) return Save(atQuit);
        m_nextAttempt = now + kRetryInterval;
        return false;
    }

    if (atQuit) sqlite3_busy_timeout(m_db->db, kQuitBusyTimeoutMs);
    WriteResult result = WritePending();
    if ((result.rc & 0xff) == SQLITE_FULL) {
        // The log may be what filled the disk: empty it into the file and try once more.
        m_db->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
        result = WritePending();
    }
    if (atQuit) sqlite3_busy_timeout(m_db->db, 0);
    now = std::chrono::steady_clock::now();

    if (result.rc == SQLITE_OK) {
        if (!m_problem.empty()) {
            Log::Info("settings store: saving to " + PathText(m_path) + " works again; wrote " +
                      std::to_string(PendingChanges()) + " pending change(s)");
            Notices::Clear(kSaveNotice);
            m_problem.clear();
        } else if (m_busyReported) {
            Log::Info("settings store: " + PathText(m_path) + " is free again; wrote " +
                      std::to_string(PendingChanges()) + " pending change(s)");
        }
        m_busyDelay = {};
        m_busyReported = false;
        m_nextAttempt = {};
        m_pending.clear();
        m_clearPending = false;
        return true;
    }
    if (IsBusy(result.rc)) {
        // Another connection writes: keep everything and try again a little later.
        if (m_busyDelay.count() == 0) m_busySince = now;
        m_busyDelay = std::clamp(m_busyDelay * 2, kMinBusyDelay, kMaxBusyDelay);
        m_nextAttempt = now + m_busyDelay;
        if (!m_busyReported && now - m_busySince >= kBusyReportAfter) {
            m_busyReported = true;
            Log::Warning("settings store: another program has held " + PathText(m_path) + " locked for " +
                         std::to_string(kBusyReportAfter.count()) + " s; " +
                         std::to_string(PendingChanges()) + " change(s) are kept and saved once it lets go");
        }
        return false;
    }
    m_db.reset();  // the retry opens the file afresh
    SavingFails(result.rc, result.message);
    m_nextAttempt = now + kRetryInterval;
    return false;
}

// Writes every pending change in one transaction; rolls back on failure.
SettingsStore::WriteResult SettingsStore::WritePending() {
    SettingsDatabase& db = *m_db;
    int rc = db.Run(db.begin);
    const char* step = "begin";
    const std::string* failedKey = nullptr;  // the key being written when it failed
    if (rc == SQLITE_OK && m_clearPending) {
        rc = db.Run(db.removeAll);
        step = "delete all";
    }
    for (auto key = m_pending.begin(); rc == SQLITE_OK && key != m_pending.end(); ++key) {
        step = "write";
        failedKey = &*key;
        const auto it = m_values.find(*key);
        if (it == m_values.end()) {
            sqlite3_bind_text(db.remove, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
            rc = db.Run(db.remove);
            continue;
        }
        sqlite3_bind_text(db.upsert, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        // The variant's alternatives are in ValueType order after None.
        sqlite3_bind_int(db.upsert, 2, static_cast<int>(it->second.index()) + 1);
        if (const int* i = std::get_if<int>(&it->second)) {
            sqlite3_bind_int(db.upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&it->second)) {
            sqlite3_bind_double(db.upsert, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(it->second);
            sqlite3_bind_text(db.upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        rc = db.Run(db.upsert);
    }
    if (rc == SQLITE_OK) {
        rc = db.Run(db.commit);
        step = "commit";
        failedKey = nullptr;
    }
    if (rc == SQLITE_OK) return {};
    WriteResult result{
        rc, std::string(step) + (failedKey != nullptr ? " '" + *failedKey + "'" : "") + ": " + db.Message()};
    if (sqlite3_get_autocommit(db.db) == 0) db.Run(db.rollback);
    return result;
}

std::size_t SettingsStore::PendingChanges() const {
    return m_pending.size() + (m_clearPending ? 1 : 0);
}

bool SettingsStore::IsPersistent() const {
    return m_mode == Mode::File && m_problem.empty();
}

bool SettingsStore::IsReadOnlyCopy() const {
    return m_mode == Mode::ReadOnlyCopy;
}

const std::string& SettingsStore::SaveProblem() const {
    return m_problem;
}

const std::filesystem::path& SettingsStore::Path() const {
    return m_path;
}

const std::optional<std::filesystem::path>& SettingsStore::MovedAside() const {
    return m_movedAside;
}

std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& [key, value] : m_values) keys.push_back(key);
    return keys;
}

SettingsStore* SettingsStore::Current() {
    return g_current;
}

void SettingsStore::SetCurrent(SettingsStore* store) {
    g_current = store;
}

SettingsStore& Prefs::Store() {
    if (SettingsStore* current = SettingsStore::Current()) return *current;
    static SettingsStore fallback;
    return fallback;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
bool Prefs::Save() {
    return Store().Flush();
}

}  // namespace gw
