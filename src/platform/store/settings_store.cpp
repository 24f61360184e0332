#include "platform/store/settings_store.h"

#include <sqlite3.h>

#include <bit>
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

// Opening may wait a little for another connection; a flush must not stall the frame, so it
// gives up sooner and retries next frame.
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kFlushBusyTimeoutMs = 20;

SettingsStore* g_current = nullptr;

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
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

enum class OpenOutcome { Ok, Broken, Busy };

struct OpenError {
    OpenOutcome outcome = OpenOutcome::Ok;
    std::string reason;
};

OpenError Failure(int rc, const std::string& what) {
    return {IsBusy(rc) ? OpenOutcome::Busy : OpenOutcome::Broken, what};
}

// Opens, checks and if needed creates the schema, then loads every row. Any failure leaves `db`
// closed.
OpenError OpenDatabase(const std::filesystem::path& file, SettingsDatabase& db, ValueMap& values,
                       KeySet& pending) {
    const auto fail = [&](int rc, const std::string& what) {
        OpenError error = Failure(rc, what + ": " + db.Message());
        db.Close();
        return error;
    };

    int rc = sqlite3_open_v2(PathText(file).c_str(), &db.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db.db, 1);
    sqlite3_busy_timeout(db.db, kOpenBusyTimeoutMs);

    std::string text;
    if ((rc = db.QueryText("PRAGMA user_version", text)) != SQLITE_OK) return fail(rc, "cannot read");
    const int version = std::atoi(text.c_str());
    if (version > kSchemaVersion || version < 0) {
        db.Close();
        return {OpenOutcome::Broken, "schema version " + text + " is not one this game knows (" +
                                         std::to_string(kSchemaVersion) + ")"};
    }
    if ((rc = db.QueryText("PRAGMA quick_check", text)) != SQLITE_OK)
        return fail(rc, "integrity check failed");
    if (text != "ok") {
        db.Close();
        return {OpenOutcome::Broken, "integrity check failed: " + text};
    }

    if ((rc = db.QueryText("PRAGMA journal_mode=WAL", text)) != SQLITE_OK)
        return fail(rc, "cannot set WAL mode");
    if (text != "wal") {
        Log::Warning("settings store: " + PathText(file) + " stays in journal mode '" + text +
                     "' (no WAL on this file system); writes are still atomic but slower");
    }
    if ((rc = db.Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK)
        return fail(rc, "cannot set synchronous mode");
    if (version == 0) {
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
            " WITHOUT ROWID;"
            "PRAGMA user_version=" +
            std::to_string(kSchemaVersion) + ";COMMIT;";
        rc = db.Exec(create.c_str());
        if (rc != SQLITE_OK) {
            OpenError error = Failure(rc, "cannot create the table: " + db.Message());
            db.Exec("ROLLBACK");
            db.Close();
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

    sqlite3_stmt* select = nullptr;
    if ((rc = sqlite3_prepare_v2(db.db, "SELECT key, type, value FROM settings", -1, &select, nullptr)) !=
        SQLITE_OK) {
        return fail(rc, "cannot read the table");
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
                values[key] = static_cast<int>(v);
                ok = true;
            }
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            values[key] = static_cast<float>(sqlite3_column_double(select, 2));
            ok = true;
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            values[key] = std::nanf("");
            ok = true;
        } else if (type == kTypeString && storage == SQLITE_TEXT) {
            const char* v = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            values[key] =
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
        values.clear();
        pending.clear();
        return fail(rc, "cannot read the table");
    }
    if (unreadable > 0) {
        Log::Warning("settings store: " + PathText(file) + ": dropped " + std::to_string(unreadable) +
                     " unreadable row(s)");
    }
    sqlite3_busy_timeout(db.db, kFlushBusyTimeoutMs);
    return {};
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

SettingsStore::SettingsStore(std::filesystem::path file) : m_path(std::move(file)) {
    Open();
}

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    if (g_current == this) g_current = nullptr;
    try {
        Flush();
    } catch (...) {
        // Out of memory while building a log line at quit: nothing more can be done.
    }
}

void SettingsStore::Open() {
    const std::string name = PathText(m_path);
    const auto inMemory = [&](const std::string& reason) {
        m_db.reset();
        m_values.clear();
        m_pending.clear();
        Log::Error("settings store: cannot use " + name + " (" + reason +
                   "); settings are kept in memory only and will not be saved");
    };

    std::error_code ec;
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), ec);

    m_db = std::make_unique<SettingsDatabase>();
    OpenError error = OpenDatabase(m_path, *m_db, m_values, m_pending);
    if (error.outcome == OpenOutcome::Ok) return;
    m_values.clear();
    m_pending.clear();
    if (error.outcome == OpenOutcome::Busy) {
        // Another process is using it: it is not broken, so it must not be moved aside.
        inMemory(error.reason + "; is another copy of the game running?");
        return;
    }
    if (!std::filesystem::is_regular_file(m_path, ec)) {
        inMemory(error.reason);
        return;
    }

    const std::filesystem::path target = AsideName(m_path);
    std::string moveError;
    if (!MoveAside(m_path, target, moveError)) {
        inMemory(error.reason + "; moving it to " + PathText(target) + " failed: " + moveError);
        return;
    }
    m_movedAside = target;
    Log::Error("settings store: " + name + " could not be used (" + error.reason + "); moved it to " +
               PathText(target) + " and started a fresh store");

    error = OpenDatabase(m_path, *m_db, m_values, m_pending);
    if (error.outcome != OpenOutcome::Ok) inMemory("a fresh store failed too: " + error.reason);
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
    if (m_values.empty() && m_pending.empty()) return;
    m_values.clear();
    m_pending.clear();
    m_clearPending = true;
}

bool SettingsStore::Flush() {
    if (m_pending.empty() && !m_clearPending) return true;
    if (!m_db) {
        m_pending.clear();
        m_clearPending = false;
        return true;
    }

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

    if (rc != SQLITE_OK) {
        const std::string message = db.Message();
        if (sqlite3_get_autocommit(db.db) == 0) db.Run(db.rollback);
        if (m_failedFlushes++ == 0) {
            Log::Error("settings store: saving " + std::to_string(PendingChanges()) + " change(s) to " +
                       PathText(m_path) + " failed at " + step +
                       (failedKey != nullptr ? " '" + *failedKey + "'" : "") + ": " + message +
                       "; retrying every frame");
        }
        return false;
    }
    if (m_failedFlushes > 0) {
        Log::Info("settings store: saved to " + PathText(m_path) + " again after " +
                  std::to_string(m_failedFlushes) + " failed attempt(s)");
        m_failedFlushes = 0;
    }
    m_pending.clear();
    m_clearPending = false;
    return true;
}

std::size_t SettingsStore::PendingChanges() const {
    return m_pending.size() + (m_clearPending ? 1 : 0);
}

bool SettingsStore::IsPersistent() const {
    return m_db != nullptr;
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
