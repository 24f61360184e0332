#include "platform/store/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "support/temp_folder.h"

extern char** environ;

namespace gw {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// A second, independent connection to a store file.
class RawConnection {
public:
    explicit RawConnection(const fs::path& file) {
        if (sqlite3_open_v2(file.string().c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file;
        }
    }
    ~RawConnection() { sqlite3_close(m_db); }
    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
        }
        sqlite3_free(error);
    }
    // The first column of the first row, as text.
    std::string Query(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string result = "<error>";
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
        return result;
    }

private:
    sqlite3* m_db = nullptr;
};

// ---- behaviour shared by file and in-memory stores ----

enum class StoreKind { File, Memory };

class SettingsStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    SettingsStoreTest() { Reopen(); }

    // Closes and opens the file again (a memory store just flushes and keeps its contents).
    void Reopen() {
        if (GetParam() == StoreKind::Memory) {
            if (!store) store = std::make_unique<SettingsStore>();
            ASSERT_TRUE(store->Flush());
            return;
        }
        store.reset();
        store = std::make_unique<SettingsStore>(file);
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_FALSE(store->MovedAside());
    }

    TempFolder folder;
    fs::path file = folder.Path() / "nested" / "settings.db";
    std::unique_ptr<SettingsStore> store;
};

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsStoreTest, testing::Values(StoreKind::File, StoreKind::Memory),
                         [](const testing::TestParamInfo<StoreKind>& info) {
                             return info.param == StoreKind::File ? "File" : "Memory";
                         });

TEST_P(SettingsStoreTest, AbsentKeysReadTheirDefaults) {
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->TypeOf("missing"), SettingsStore::ValueType::None);
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_EQ(store->PendingChanges(), 0u);
}

TEST_P(SettingsStoreTest, EachKeyHasOneType) {
    store->SetInt("level", 5);
    EXPECT_EQ(store->GetInt("level"), 5);
    EXPECT_EQ(store->GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("level", "none"), "none");
    EXPECT_EQ(store->TypeOf("level"), SettingsStore::ValueType::Int);

    // Another type replaces value and type: the last write wins, also in the file.
    store->SetString("level", "five");
    EXPECT_EQ(store->GetInt("level", -1), -1);
    EXPECT_EQ(store->GetString("level"), "five");
    Reopen();
    EXPECT_EQ(store->TypeOf("level"), SettingsStore::ValueType::String);
    EXPECT_EQ(store->GetString("level"), "five");
    store->SetFloat("level", 5.5f);
    Reopen();
    EXPECT_EQ(store->TypeOf("level"), SettingsStore::ValueType::Float);
    EXPECT_EQ(store->GetFloat("level"), 5.5f);
    EXPECT_EQ(store->GetInt("level", 3), 3);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"level"});
}

TEST_P(SettingsStoreTest, UnchangedWritesScheduleNothing) {
    store->SetInt("coins", 100);
    store->SetFloat("volume", 0.0f);
    store->SetString("name", "digger");
    EXPECT_EQ(store->PendingChanges(), 3u);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingChanges(), 0u);

    store->SetInt("coins", 100);
    store->SetFloat("volume", 0.0f);
    store->SetString("name", "digger");
    store->DeleteKey("never-set");
    EXPECT_EQ(store->PendingChanges(), 0u);

    store->SetFloat("volume", -0.0f);  // a different float, bit for bit
    store->SetInt("coins", 101);
    store->SetInt("coins", 102);  // the same key twice is still one write
    EXPECT_EQ(store->PendingChanges(), 2u);
    ASSERT_TRUE(store->Flush());
    store->SetFloat("volume", -0.0f);
    store->SetFloat("nan", std::nanf(""));
    ASSERT_TRUE(store->Flush());
    store->SetFloat("nan", std::nanf(""));
    EXPECT_EQ(store->PendingChanges(), 0u);
    EXPECT_TRUE(store->Flush());
}

TEST_P(SettingsStoreTest, DeletesAreWrittenInOrder) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    Reopen();

    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->PendingChanges(), 1u);
    Reopen();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"b", "c"}));

    // In one frame: a key set before DeleteAll() goes with it, keys set after it survive.
    store->SetInt("d", 4);
    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("b", 9);
    store->SetString("e", "new");
    EXPECT_EQ(store->PendingChanges(), 3u);  // the clear and two keys
    Reopen();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"b", "e"}));
    EXPECT_EQ(store->GetInt("b"), 9);
    EXPECT_EQ(store->GetString("e"), "new");

    store->DeleteAll();
    Reopen();
    EXPECT_TRUE(store->Keys().empty());
    store->DeleteAll();  // already empty
    EXPECT_EQ(store->PendingChanges(), 0u);
}

TEST_P(SettingsStoreTest, ValuesRoundTripExactly) {
    const float floats[] = {0.1f,
                            1e-30f,
                            -0.0f,
                            1.0f / 3.0f,
                            16777217.0f,
                            std::numeric_limits<float>::denorm_min(),
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const int ints[] = {0, -1, INT_MIN, INT_MAX};
    const std::string strings[] = {"", "naïve ✓ 掘削機", std::string("nul\0inside", 10),
                                   std::string(20000, 'x'), "2024-02-29 23:59:59"};
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        keys.push_back("float " + std::to_string(i));
        store->SetFloat(keys.back(), floats[i]);
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        keys.push_back("int " + std::to_string(i));
        store->SetInt(keys.back(), ints[i]);
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        keys.push_back("string " + std::to_string(i));
        store->SetString(keys.back(), strings[i]);
    }
    store->SetFloat("nan", std::nanf(""));
    store->SetInt("", 42);  // even an empty key is a key
    Reopen();

    for (std::size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("float " + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    }
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->GetInt("int " + std::to_string(i)), ints[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(store->GetString("string " + std::to_string(i)), strings[i]);
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetInt(""), 42);
    keys.push_back("nan");
    keys.push_back("");
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(store->Keys(), keys);
}

// ---- the file ----

TEST(SettingsStoreFileTest, FailedFlushKeepsChangesAndRetries) {
    TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    Log::SetEcho(false);
    {
        SettingsStore store(file);
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Flush());

        RawConnection other(file);
        other.Exec("BEGIN IMMEDIATE");  // holds the write lock, like a second copy of the game
        store.SetInt("a", 2);
        store.SetString("b", "pending");
        Log::ClearCaptured();
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(store.PendingChanges(), 2u);
        EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);  // once, not every frame
        EXPECT_TRUE(Log::Contains(file.string()));
        EXPECT_EQ(store.GetInt("a"), 2);  // memory is unaffected
        EXPECT_EQ(other.Query("SELECT count(*) FROM settings WHERE key = 'b'"), "0");
        other.Exec("ROLLBACK");

        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(store.PendingChanges(), 0u);
        EXPECT_TRUE(Log::Contains("after 2 failed"));
    }
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("a"), 2);
    EXPECT_EQ(reopened.GetString("b"), "pending");
}

TEST(SettingsStoreFileTest, ChangesAreWrittenOnlyByFlushOrClose) {
    TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    {
        SettingsStore store(file);
        store.SetInt("flushed", 1);
        ASSERT_TRUE(store.Flush());
        store.SetInt("unflushed", 2);
        RawConnection other(file);
        EXPECT_EQ(other.Query("SELECT group_concat(key) FROM settings"), "flushed");
        EXPECT_EQ(other.Query("PRAGMA journal_mode"), "wal");
    }
    SettingsStore reopened(file);  // the destructor flushed the rest
    EXPECT_EQ(reopened.GetInt("unflushed"), 2);
    RawConnection other(file);
    EXPECT_EQ(other.Query("PRAGMA user_version"), "1");
}

TEST(SettingsStoreFileTest, UnreadableRowsAreDroppedFromTheFile) {
    TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    {
        SettingsStore store(file);
        store.SetInt("good", 1);
    }
    {
        RawConnection other(file);
        other.Exec(
            "INSERT INTO settings VALUES('int as text', 1, 'x'), ('unknown type', 9, 1),"
            " ('too big', 1, 9999999999)");
    }
    Log::SetEcho(false);
    Log::ClearCaptured();
    {
        SettingsStore store(file);
        EXPECT_FALSE(store.MovedAside());
        EXPECT_EQ(store.Keys(), std::vector<std::string>{"good"});
        EXPECT_TRUE(Log::Contains("dropped 3 unreadable"));
        // Removing them is pending, so that a later DeleteAll() on this "empty" store and
        // everything else keeps memory and file in agreement.
        EXPECT_EQ(store.PendingChanges(), 3u);
    }
    RawConnection other(file);
    EXPECT_EQ(other.Query("SELECT group_concat(key) FROM settings"), "good");
}

struct BrokenFile {
    const char* name;
    std::string (*make)(const fs::path& file);  // writes the file, returns its bytes
};

std::string RandomBytes(const fs::path& file) {
    std::mt19937 random(1234);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    WriteBytes(file, bytes);
    return bytes;
}

std::string NewerVersion(const fs::path& file) {
    {
        RawConnection db(file);
        db.Exec(
            "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER, value, extra);"
            "INSERT INTO settings VALUES('coins', 1, 5, 'x');"
            "PRAGMA user_version = 2;");
    }
    return ReadBytes(file);
}

std::string DamagedPages(const fs::path& file) {
    {
        SettingsStore store(file);
        for (int i = 0; i < 3000; ++i) store.SetString("key " + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadBytes(file);
    constexpr std::size_t kPage = 4096;
    if (bytes.size() < 8 * kPage) ADD_FAILURE() << "expected a file of several pages";
    // Keep the header page, scramble a stretch of b-tree pages.
    for (std::size_t i = 2 * kPage; i < 6 * kPage && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31);
    WriteBytes(file, bytes);
    return bytes;
}

void PrintTo(const BrokenFile& broken, std::ostream* os) {
    *os << broken.name;
}

class BrokenFileTest : public testing::TestWithParam<BrokenFile> {};

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenFileTest,
                         testing::Values(BrokenFile{"RandomBytes", RandomBytes},
                                         BrokenFile{"NewerVersion", NewerVersion},
                                         BrokenFile{"DamagedPages", DamagedPages}),
                         [](const testing::TestParamInfo<BrokenFile>& info) { return info.param.name; });

TEST_P(BrokenFileTest, IsMovedAsideAndReplacedByAFreshStore) {
    TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    Log::SetEcho(false);
    std::vector<fs::path> moved;
    // Twice, so the second broken file of the same second gets a name of its own.
    for (int round = 0; round < 2; ++round) {
        std::error_code ec;
        fs::remove(file, ec);
        const std::string original = GetParam().make(file);
        Log::ClearCaptured();
        {
            SettingsStore store(file);
            ASSERT_TRUE(store.MovedAside());
            const fs::path aside = *store.MovedAside();
            moved.push_back(aside);
            EXPECT_EQ(aside.parent_path(), file.parent_path());
            EXPECT_EQ(aside.filename().string().rfind("settings.db.broken-", 0), 0u) << aside;
            EXPECT_EQ(ReadBytes(aside), original);
            EXPECT_TRUE(Log::Contains(file.string()));
            EXPECT_TRUE(Log::Contains(aside.string()));
            EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);

            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Keys().empty());
            store.SetInt("fresh", round);
        }
        SettingsStore reopened(file);
        EXPECT_FALSE(reopened.MovedAside());
        EXPECT_EQ(reopened.GetInt("fresh", -1), round);
    }
    EXPECT_NE(moved[0], moved[1]);
    EXPECT_TRUE(fs::exists(moved[0]));
}

TEST(SettingsStoreFileTest, LockedFileIsNotMovedAside) {
    TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    RawConnection other(file);
    other.Exec("CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);");  // rollback journal, locked
    Log::SetEcho(false);
    Log::ClearCaptured();
    SettingsStore store(file);
    EXPECT_FALSE(store.MovedAside());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(Log::Contains("another copy"));
    other.Exec("COMMIT");
    EXPECT_EQ(other.Query("SELECT count(*) FROM t"), "1");
}

TEST(SettingsStoreFileTest, FallsBackToMemoryWhenNoFileCanBeMade) {
    TempFolder folder;
    const fs::path blocker = folder.Path() / "not-a-folder";
    WriteBytes(blocker, "just a file");
    Log::SetEcho(false);
    Log::ClearCaptured();
    SettingsStore store(blocker / "settings.db");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_FALSE(store.MovedAside());
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);
    EXPECT_EQ(store.Path(), blocker / "settings.db");

    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.PendingChanges(), 0u);
    EXPECT_EQ(ReadBytes(blocker), "just a file");
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);
}

// ---- crash safety ----

struct Writer {
    pid_t pid = -1;
    int output = -1;  // the child's stdout: one line per committed frame
};

Writer StartWriter(const fs::path& file, int firstFrame, int keys) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const std::string fileArg = file.string(), firstArg = std::to_string(firstFrame),
                      keysArg = std::to_string(keys);
    char* argv[] = {const_cast<char*>(GW_STORE_WRITER), const_cast<char*>(fileArg.c_str()),
                    const_cast<char*>(firstArg.c_str()), const_cast<char*>(keysArg.c_str()), nullptr};
    Writer writer;
    const int rc = posix_spawn(&writer.pid, GW_STORE_WRITER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << GW_STORE_WRITER;
        close(fds[0]);
        return {};
    }
    writer.output = fds[0];
    return writer;
}

// Reads what the child reports until `deadline`, then kills it and reads the rest. Returns the
// last committed frame it reported, or -1.
int KillAt(Writer& writer, std::chrono::steady_clock::time_point deadline) {
    std::string received;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{writer.output, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) > 0) {
            const ssize_t n = read(writer.output, buffer, sizeof buffer);
            if (n <= 0) break;  // the child ended by itself, which the checks below report
            received.append(buffer, static_cast<std::size_t>(n));
        }
    }
    kill(writer.pid, SIGKILL);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped on its own: " << status;
    ssize_t n = 0;
    while ((n = read(writer.output, buffer, sizeof buffer)) > 0)
        received.append(buffer, static_cast<std::size_t>(n));
    close(writer.output);

    // Only complete lines count; a frame is committed before its line is written.
    const std::size_t end = received.rfind('\n');
    if (end == std::string::npos) return -1;
    const std::size_t start = received.rfind('\n', end - 1);
    return std::atoi(received.c_str() + (start == std::string::npos ? 0 : start + 1));
}

TEST(SettingsStoreCrashTest, KillDuringWritesNeverMixesFrames) {
    TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    constexpr int kKeys = 100;
    const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    int committed = -1;  // the frame the file holds, -1 for none yet
    int framesSeen = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int first = committed + 1;
        Writer writer = StartWriter(file, first, kKeys);
        ASSERT_GT(writer.pid, 0);
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random));
        const int reported = KillAt(writer, std::chrono::steady_clock::now() + delay);

        {
            RawConnection raw(file);
            EXPECT_EQ(raw.Query("PRAGMA integrity_check"), "ok");
        }
        SettingsStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        ASSERT_FALSE(store.MovedAside());
        const int frame = store.GetInt("k0", -1);
        if (reported >= 0) {
            // Everything reported is durable; the frame after it may have committed just before the kill.
            EXPECT_TRUE(frame == reported || frame == reported + 1) << frame << " after " << reported;
        } else {
            EXPECT_TRUE(frame == committed || frame == first) << frame;
        }
        if (frame < 0) {
            EXPECT_TRUE(store.Keys().empty());
            continue;
        }
        // One frame, whole: no key from an older or a newer frame.
        for (int i = 0; i < kKeys; ++i) ASSERT_EQ(store.GetInt("k" + std::to_string(i), -1), frame) << i;
        EXPECT_EQ(store.GetFloat("f"), static_cast<float>(frame) + 0.5f);
        EXPECT_EQ(store.GetString("s"), "frame-" + std::to_string(frame));
        EXPECT_EQ(store.HasKey("even"), frame % 2 == 0);
        if (frame % 2 == 0) {
            EXPECT_EQ(store.GetInt("even"), frame);
        }
        EXPECT_EQ(store.Keys().size(), static_cast<std::size_t>(kKeys + 2 + (frame % 2 == 0 ? 1 : 0)));
        framesSeen += frame - committed;
        committed = frame;
    }
    // The rounds must have exercised something: many frames were committed and killed into.
    EXPECT_GT(framesSeen, 12);
}

// ---- the facade ----

TEST(PrefsTest, ForwardsToTheCurrentStoreOrAFallback) {
    SettingsStore::SetCurrent(nullptr);
    Prefs::SetInt("p", 4);
    EXPECT_EQ(Prefs::GetInt("p"), 4);
    {
        SettingsStore store;
        SettingsStore::SetCurrent(&store);
        EXPECT_EQ(&Prefs::Store(), &store);
        EXPECT_FALSE(Prefs::HasKey("p"));
        Prefs::SetString("q", "x");
        Prefs::SetFloat("r", 1.5f);
        EXPECT_EQ(store.GetString("q"), "x");
        EXPECT_EQ(Prefs::GetFloat("r"), 1.5f);
        EXPECT_EQ(Prefs::GetString("missing", "d"), "d");
        Prefs::DeleteKey("q");
        EXPECT_FALSE(store.HasKey("q"));
        Prefs::DeleteAll();
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_TRUE(Prefs::Save());
        EXPECT_EQ(store.PendingChanges(), 0u);
    }
    EXPECT_EQ(SettingsStore::Current(), nullptr);  // the destroyed store unset itself
    EXPECT_EQ(Prefs::GetInt("p"), 4);
}

}  // namespace
}  // namespace gw
