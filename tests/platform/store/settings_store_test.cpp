/*
 * Tests SettingsStore, which answers reads from memory and writes pending changes to an SQLite
 * file when flushed or destroyed, and the Prefs facade in front of it. The first group runs
 * against both a file and a memory store, with Reopen() hiding the difference. The file tests look
 * at the same database through a separate RawConnection, and the fault tests break the file,
 * expect flushes to fail, clear the fault and expect the changes to arrive. The last groups start
 * child processes, either a writer that is killed while committing or a second copy of the game.
 */
#include "platform/store/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/notices.h"
#include "support/temp_folder.h"

// POSIX leaves this declaration to the program. Spawn() passes it on so that children get the
// environment of the test process.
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
    // Creates a file that does not exist yet, which NewerVersion() relies on. A failed open is
    // recorded as a test failure and the object lives on, so the destructor still closes whatever
    // handle was returned.
    explicit RawConnection(const fs::path& file) {
        if (sqlite3_open_v2(file.string().c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file;
        }
    }
    ~RawConnection() { sqlite3_close(m_db); }
    void Exec(const char* sql) {
        char* error = nullptr;
        // Accepts several statements separated by semicolons and stops at the first that fails.
        // The test is marked as failed but goes on.
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
        }
        sqlite3_free(error);
    }
    // The first column of the first row, as text.
    std::string Query(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        // Stays in place when the statement does not compile or yields no row, so a failed query
        // cannot pass for a stored value. An SQL NULL comes back as an empty text instead.
        std::string result = "<error>";
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement and is gone after sqlite3_finalize(), so it is
            // copied into `result` first.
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
    // The members below are initialised before this body runs, so `file` is already set. The
    // assertions sit in Reopen() because the fatal ASSERT macros return from a void function and
    // cannot be used in a constructor.
    SettingsStoreTest() { Reopen(); }

    // Closes and opens the file again (a memory store just flushes and keeps its contents).
    void Reopen() {
        if (GetParam() == StoreKind::Memory) {
            if (!store) store = std::make_unique<SettingsStore>();
            ASSERT_TRUE(store->Flush());
            return;
        }
        // The old store has to be destroyed first, as that is what writes its pending changes.
        // With the assignment below alone, the new store would be built and would read the file
        // while the old one was still open.
        store.reset();
        store = std::make_unique<SettingsStore>(file);
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_FALSE(store->MovedAside());
    }

    // Declared before `file`, whose initialiser uses it, and before `store`, so that it is
    // destroyed last, after the store has closed its database.
    TempFolder folder;
    // Nothing here makes the "nested" folder, so each file test also depends on the store creating
    // missing parent folders.
    fs::path file = folder.Path() / "nested" / "settings.db";
    std::unique_ptr<SettingsStore> store;
};

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsStoreTest, testing::Values(StoreKind::File, StoreKind::Memory),
                         [](const testing::TestParamInfo<StoreKind>& info) {
                             return info.param == StoreKind::File ? "File" : "Memory";
                         });

// Reading is free of side effects: after all these lookups the key still does not exist and
// nothing is waiting to be written.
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
    // A read with the wrong type gets the caller's default and no conversion takes place, so the
    // stored 5 comes back as -1.0f and not as 5.0f.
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
    // The stored 5.5 is not truncated to 5; the default 3 is returned.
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

    // The same values again are compared with what the store already holds, so they add nothing to
    // write. That lets callers set values on every frame without causing file traffic.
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
    // NaN is unequal to itself, so a plain float comparison would see a change on each call and
    // schedule the write again. The second call below must find the bits unchanged.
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
    // The clear also swallows the pending write of `d`. What remains is the clear itself, `b` and
    // `e`, which makes three; with `d` still queued it would be four. The clear has to reach the
    // file before the two keys, or it would wipe them too.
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
    // Values that a detour through short decimal text or a careless conversion would change:
    // fractions without an exact binary form, the smallest denormal, both ends of the range and
    // the infinities. The literal 16777217 is 2^24 + 1, which a float cannot hold, so the array
    // itself contains 16777216.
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
    // The length 10 is given for the third string because construction from a plain literal would
    // stop at the zero byte: 3 characters, the zero and 6 more.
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
        // Compared as bits because 0.0f == -0.0f is true and would hide a lost sign.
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
    // Keys() is expected in the order of std::string comparison, not in order of insertion or
    // number: "float 10" comes before "float 2".
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(store->Keys(), keys);
}

// ---- the file ----

TEST(SettingsStoreFileTest, ChangesAreWrittenOnlyByFlushOrClose) {
    TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    {
        SettingsStore store(file);
        store.SetInt("flushed", 1);
        ASSERT_TRUE(store.Flush());
        store.SetInt("unflushed", 2);
        // Opened while the store is still alive, so it sees only what has been committed to the
        // database and not what the store holds in memory.
        RawConnection other(file);
        // group_concat joins the keys of all rows with commas, so an exact match shows that
        // "unflushed" is not there either.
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
        // Each row is wrong in one way: text under type 1 where a number belongs, a type 9 the
        // store does not know, and 9999999999 under type 1, which is beyond INT_MAX (2147483647).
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
    // The three pending removals were written when the store above was destroyed, so a fresh
    // connection finds only the good row.
    RawConnection other(file);
    EXPECT_EQ(other.Query("SELECT group_concat(key) FROM settings"), "good");
}

struct BrokenFile {
    // The name doubles as the test name suffix, so it has to be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    std::string (*make)(const fs::path& file);  // writes the file, returns its bytes
};

std::string RandomBytes(const fs::path& file) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. Both rounds
    // of the test therefore break the file in the same way.
    std::mt19937 random(1234);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    WriteBytes(file, bytes);
    return bytes;
}

std::string NewerVersion(const fs::path& file) {
    {
        RawConnection db(file);
        // A perfectly valid database that has one column more than expected and user_version 2,
        // where the store writes 1. It checks that a file from a later schema is set aside like a
        // damaged one. The enclosing block closes the connection before the bytes are read.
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
        // 3000 values of 100 bytes come to at least 300000 bytes, or about 73 pages of 4096, well
        // over the eight pages asked for below. The store is destroyed at the end of the block,
        // before the file is read.
        for (int i = 0; i < 3000; ++i) store.SetString("key " + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadBytes(file);
    // The loop below overwrites offsets 8192 to 24575, that is pages 2 to 5 counted from 0. The
    // file header survives, so the file still starts like a database and the damage lies in its
    // content.
    constexpr std::size_t kPage = 4096;
    if (bytes.size() < 8 * kPage) ADD_FAILURE() << "expected a file of several pages";
    // Keep the header page, scramble a stretch of b-tree pages.
    for (std::size_t i = 2 * kPage; i < 6 * kPage && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31);
    WriteBytes(file, bytes);
    return bytes;
}

// GoogleTest finds this overload through the argument's namespace. Without it the parameter would
// be printed as raw bytes, including pointers that can differ between runs.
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
        // Round 1 starts with the healthy store left by round 0, and the CREATE TABLE in
        // NewerVersion() would fail on it. In round 0 there is nothing to remove, and `ec` keeps
        // that from throwing.
        fs::remove(file, ec);
        const std::string original = GetParam().make(file);
        Log::ClearCaptured();
        {
            SettingsStore store(file);
            ASSERT_TRUE(store.MovedAside());
            const fs::path aside = *store.MovedAside();
            moved.push_back(aside);
            EXPECT_EQ(aside.parent_path(), file.parent_path());
            // rfind with position 0 can only match at the start, so this is a prefix test; what
            // follows the prefix is left open.
            EXPECT_EQ(aside.filename().string().rfind("settings.db.broken-", 0), 0u) << aside;
            EXPECT_EQ(ReadBytes(aside), original);
            EXPECT_TRUE(Log::Contains(file.string()));
            EXPECT_TRUE(Log::Contains(aside.string()));
            EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);

            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Keys().empty());
            // Storing the round number means that the value left by round 0 cannot satisfy the
            // check in round 1.
            store.SetInt("fresh", round);
        }
        SettingsStore reopened(file);
        EXPECT_FALSE(reopened.MovedAside());
        EXPECT_EQ(reopened.GetInt("fresh", -1), round);
    }
    EXPECT_NE(moved[0], moved[1]);
    EXPECT_TRUE(fs::exists(moved[0]));
}

// ---- files that cannot be used ----

// Mounts made here stay inside this test process (every test runs in a process of its own).
bool PrivateMounts() {
    // Evaluated once per process, and a refusal is remembered too. A new mount namespace still
    // shares its mount events with the old one where "/" is marked shared, so the whole tree is
    // made private before anything is mounted. This needs privileges; without them Mount() returns
    // false and the test is skipped.
    static const bool ok =
        unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return ok;
}

// A store file holding progress, and the fault done to it.
struct FaultBench {
    // Declared first so that it is destroyed last, after the destructor body has closed the lock
    // holder and undone the mounts. Deleting the folder earlier would run into the mounted
    // volumes.
    TempFolder folder;
    fs::path dir = folder.Path() / "data";
    fs::path file = dir / "settings.db";
    std::unique_ptr<RawConnection> holder;  // another connection holding a lock
    std::vector<fs::path> mounts;           // undone last first

    // Also runs when a test stops halfway through an assertion or a skip. Later mounts may lie on
    // top of earlier ones, hence the reverse order.
    ~FaultBench() {
        holder.reset();
        for (auto it = mounts.rbegin(); it != mounts.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
    }
    bool Mount(const char* source, const fs::path& target, const char* type, unsigned long flags,
               const char* data) {
        // Only a mount that succeeded is recorded, so the destructor and Unmount() undo nothing
        // that was not done here.
        if (!PrivateMounts() || mount(source, target.c_str(), type, flags, data) != 0) return false;
        mounts.push_back(target);
        return true;
    }
    void Unmount() {
        ASSERT_FALSE(mounts.empty());
        // Detached, as the store keeps the lock file open.
        EXPECT_EQ(umount2(mounts.back().c_str(), MNT_DETACH), 0) << std::strerror(errno);
        mounts.pop_back();
    }
    // Makes `path` read-only: a read-only bind mount for root, who ignores file modes.
    std::string MakeReadOnly(const fs::path& path) {
        if (geteuid() != 0) {
            fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
            return {};
        }
        // Binding the path onto itself turns it into a mount point of its own, whose flags can
        // change without affecting the rest of the file system. Linux ignores the read-only flag
        // in the first bind call, which is why a second call remounts it. If that one fails, the
        // bind is already recorded and goes with the bench.
        if (!Mount(path.c_str(), path, nullptr, MS_BIND, nullptr)) return "cannot bind-mount here";
        if (mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return "cannot remount read-only here";
        return {};
    }
    void MakeWritable(const fs::path& path) {
        if (geteuid() != 0) {
            fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
            return;
        }
        // Takes away the newest mount whatever `path` says, so as root the path must be the one
        // most recently made read-only.
        Unmount();
    }
};

std::string FillDisk(FaultBench& b) {
    // A small volume of its own with the progress copied onto it, then filled up.
    const fs::path volume = b.folder.Path() / "small";
    fs::create_directories(volume);
    if (!b.Mount("tmpfs", volume, "tmpfs", 0, "size=512k")) return "cannot mount a small tmpfs here";
    // The lock file sits beside the database and is copied with it. From here on `dir` and `file`
    // point into the volume, so a test must read them again after the fault has been made.
    for (const char* name : {"settings.db", "groundwork.lock"}) fs::copy_file(b.dir / name, volume / name);
    b.dir = volume;
    b.file = volume / "settings.db";
    std::ofstream filler(volume / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    // Each block is flushed so that a full disk shows at once and is not hidden by the stream's
    // buffer. The volume has room for at most 128 blocks of 4096 bytes, less what the copied files
    // take, so the loop ends soon.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
    return {};
}
void FreeDisk(FaultBench& b) {
    fs::remove(b.dir / "filler");
}
std::string ReadOnlyFile(FaultBench& b) {
    return b.MakeReadOnly(b.file);
}
void WritableFile(FaultBench& b) {
    b.MakeWritable(b.file);
}
std::string ReadOnlyFolder(FaultBench& b) {
    return b.MakeReadOnly(b.dir);
}
void WritableFolder(FaultBench& b) {
    b.MakeWritable(b.dir);
}
std::string LockedByAnother(FaultBench& b) {
    b.holder = std::make_unique<RawConnection>(b.file);
    // In rollback-journal mode an exclusive transaction keeps readers out as well, which is why
    // this case is listed with rollbackJournal set and as not readable. In WAL mode others could
    // still read. The inserted row is never committed and must not turn up later.
    b.holder->Exec("BEGIN EXCLUSIVE; INSERT INTO settings VALUES('intruder', 1, 1);");
    return {};
}
void Unlocked(FaultBench& b) {
    // Rolling back drops the intruder row and the lock together; the connection is closed only
    // after that.
    b.holder->Exec("ROLLBACK");
    b.holder.reset();
}
std::string Garbage(FaultBench& b) {
    RandomBytes(b.file);
    return {};
}
std::string FromNewerGame(FaultBench& b) {
    // NewerVersion() creates the `settings` table itself, which would fail on the progress file
    // that already has one.
    fs::remove(b.file);
    NewerVersion(b.file);
    return {};
}
// Stands in for cases where the file is moved aside: the test calls `clear` only when the file was
// left in place.
void Nothing(FaultBench&) {}

struct OpenFault {
    const char* name;
    bool movedAside;                   // damaged: moved aside; otherwise left exactly as it is
    bool readable;                     // the progress can be read while the fault lasts
    bool rollbackJournal;              // the file is in rollback-journal mode (as written by older builds)
    std::string (*make)(FaultBench&);  // returns why it cannot be done here, or ""
    void (*clear)(FaultBench&);
};

void PrintTo(const OpenFault& fault, std::ostream* os) {
    *os << fault.name;
}

class OpenFaultTest : public testing::TestWithParam<OpenFault> {};

INSTANTIATE_TEST_SUITE_P(
    Faults, OpenFaultTest,
    testing::Values(OpenFault{"FullDisk", false, true, false, FillDisk, FreeDisk},
                    OpenFault{"ReadOnlyFile", false, true, true, ReadOnlyFile, WritableFile},
                    OpenFault{"ReadOnlyFolder", false, true, false, ReadOnlyFolder, WritableFolder},
                    OpenFault{"LockedByAnother", false, false, true, LockedByAnother, Unlocked},
                    OpenFault{"NotADatabase", true, false, false, Garbage, Nothing},
                    OpenFault{"NewerSchema", true, false, false, FromNewerGame, Nothing}),
    [](const testing::TestParamInfo<OpenFault>& info) { return info.param.name; });

TEST_P(OpenFaultTest, HealthyFilesAreKeptAndSavedOnceTheFaultClears) {
    const OpenFault& fault = GetParam();
    FaultBench bench;
    constexpr std::size_t kProgressKeys = 28;
    {
        SettingsStore store(bench.file);
        store.SetInt("TotalDiamonds", 100);
        // Level1 to Level27, which with TotalDiamonds makes the 28 progress keys.
        for (std::size_t i = 1; i < kProgressKeys; ++i) store.SetInt("Level" + std::to_string(i), 1);
    }
    // The connection is a temporary that closes at the end of the statement, so it holds nothing
    // when the fault is made. The journal mode is kept in the database file and outlives it.
    if (fault.rollbackJournal) RawConnection(bench.file).Exec("PRAGMA journal_mode=DELETE");
    const std::string skip = fault.make(bench);
    if (!skip.empty()) GTEST_SKIP() << skip;
    // Read after the fault is in place, because `make` may have replaced the contents or pointed
    // bench.file at another volume.
    const std::string original = ReadBytes(bench.file);
    Log::SetEcho(false);
    Log::ClearCaptured();
    {
        SettingsStore store(bench.file);
        if (fault.movedAside) {
            ASSERT_TRUE(store.MovedAside());
            EXPECT_EQ(ReadBytes(*store.MovedAside()), original);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Keys().empty());
        } else {
            EXPECT_FALSE(store.MovedAside());
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_FALSE(store.SaveProblem().empty());
            EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);
            EXPECT_TRUE(Log::Contains("progress cannot be saved to " + bench.file.string()));
            EXPECT_TRUE(Notices::Contains("Progress cannot be saved"));
            if (fault.readable) {
                EXPECT_EQ(store.GetInt("TotalDiamonds"), 100);
                EXPECT_EQ(store.Keys().size(), kProgressKeys);
            } else {
                // Added to the default this run saw: the file's value must win once it is read.
                store.SetInt("TotalDiamonds", store.GetInt("TotalDiamonds") + 5);
            }
            store.SetInt("during", 1);
            EXPECT_FALSE(store.Flush());
            EXPECT_FALSE(store.FlushAtQuit());
            // Pending changes are counted by key: "during" alone when the file could be read,
            // otherwise also TotalDiamonds, which was set to 0 + 5. The failed flushes must not
            // have dropped either.
            EXPECT_EQ(store.PendingChanges(), fault.readable ? 1u : 2u);
            EXPECT_EQ(ReadBytes(bench.file), original);
            EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);  // retried quietly
            fault.clear(bench);
            // Has to succeed on the first call after the fault is gone, unlike Flush(), which may
            // still be waiting out a pause between retries.
            EXPECT_TRUE(store.FlushAtQuit());
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(Notices::Contains("Progress cannot be saved"));
            EXPECT_TRUE(Log::Contains("works again"));
            // Where the file was unreadable, the pending 5 was based on a default and not on the
            // real value. Once the file can be read its 100 takes precedence; writing the 5 would
            // have destroyed progress.
            EXPECT_EQ(store.GetInt("TotalDiamonds"), 100);
        }
        store.SetInt("after", 2);
    }
    SettingsStore reopened(bench.file);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("after"), 2);
    if (!fault.movedAside) {
        EXPECT_EQ(reopened.GetInt("TotalDiamonds"), 100);
        EXPECT_EQ(reopened.GetInt("during"), 1);
        EXPECT_FALSE(reopened.HasKey("intruder"));
        // The 28 progress keys plus "during" and "after" make 30. TotalDiamonds is one of the 28,
        // and the rolled back row adds nothing.
        EXPECT_EQ(reopened.Keys().size(), kProgressKeys + 2);
    }
}

TEST(SettingsStoreFileTest, WaitsInMemoryWhileNoFileCanBeMade) {
    TempFolder folder;
    const fs::path blocker = folder.Path() / "not-a-folder";
    // A regular file where a folder is needed defeats root as well, so this case needs neither
    // mounts nor file modes.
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
    EXPECT_FALSE(store.FlushAtQuit());
    EXPECT_EQ(store.PendingChanges(), 1u);
    EXPECT_EQ(ReadBytes(blocker), "just a file");
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);

    // Once the folder can be made the change is saved.
    fs::remove(blocker);
    EXPECT_TRUE(store.FlushAtQuit());
    // Read through a second connection while the store is still open, so the row must have come
    // from FlushAtQuit() and not from the destructor.
    EXPECT_EQ(RawConnection(blocker / "settings.db").Query("SELECT value FROM settings WHERE key = 'a'"),
              "1");
}

TEST(SettingsStoreFileTest, HeldWriteLockNeverStallsAFrame) {
    TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    Log::SetEcho(false);
    SettingsStore store(file);
    store.SetInt("coins", 0);
    // Written before the lock is taken, so the table exists and the frames below fail only because
    // of the lock.
    ASSERT_TRUE(store.Flush());

    RawConnection other(file);
    other.Exec("BEGIN EXCLUSIVE");  // holds the write lock, like another program writing
    Log::ClearCaptured();
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::duration> flushes;
    for (int frame = 1; frame <= 300; ++frame) {
        store.SetInt("coins", frame);
        store.SetString("slot " + std::to_string(frame % 10), "frame " + std::to_string(frame));
        const auto start = Clock::now();
        EXPECT_FALSE(store.Flush());
        flushes.push_back(Clock::now() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the rest of the frame
    }
    // The old flush waited 20 ms for the lock on every frame. A busy test machine may preempt a
    // frame or two, so the bound is on the 99th percentile (three frames may be slow), not the worst.
    std::sort(flushes.begin(), flushes.end());
    // The times are sorted, so index 150 of 300 is the median: a typical flush must give up on the
    // lock almost at once.
    EXPECT_LT(flushes[flushes.size() / 2], std::chrono::milliseconds(1));
    EXPECT_LT(flushes[flushes.size() * 99 / 100], std::chrono::milliseconds(5));
    // Changes pile up by key and not by call: 300 frames touched "coins" and the ten keys "slot 0"
    // to "slot 9", which is 11.
    EXPECT_EQ(store.PendingChanges(), 11u);
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 0u);  // a short wait for a lock is no error
    other.Exec("ROLLBACK");

    // Retried within the longest backoff once the lock is free, with nothing lost.
    bool saved = false;
    // At 2 ms or more per turn the loop allows at least 400 ms for the store to try again. Flush()
    // may return false for several turns after the lock is gone.
    for (int frame = 0; frame < 200 && !saved; ++frame) {
        saved = store.Flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(store.PendingChanges(), 0u);
    // Only the newest value of each key is written, so the file goes from 0 straight to the value
    // of frame 300.
    EXPECT_EQ(other.Query("SELECT value FROM settings WHERE key = 'coins'"), "300");
    EXPECT_EQ(other.Query("SELECT count(*) FROM settings"), "11");
}

TEST(SettingsStoreFileTest, RefusedWritesAreReportedEachTimeSavingStopsAndResumes) {
    TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    Log::SetEcho(false);
    SettingsStore store(file);
    RawConnection other(file);
    // The second pass checks that recovery rearms the report: a new failure has to be logged and
    // shown again, though repeated failures within one episode count once.
    for (int episode = 0; episode < 2; ++episode) {
        SCOPED_TRACE("episode " + std::to_string(episode));
        // The trigger aborts each insert while opening and reading still work, so the failure
        // first shows when a flush writes. That is a different path from the faults above, which
        // are there before the store opens.
        other.Exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END");
        Log::ClearCaptured();
        store.SetInt("coins", episode);
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);
        EXPECT_TRUE(Log::Contains("progress cannot be saved"));
        EXPECT_TRUE(Notices::Contains("Progress cannot be saved"));
        EXPECT_FALSE(store.IsPersistent());
        other.Exec("DROP TRIGGER refuse");
        EXPECT_TRUE(store.FlushAtQuit());
        EXPECT_TRUE(Log::Contains("works again"));
        EXPECT_FALSE(Notices::Contains("Progress cannot be saved"));
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(other.Query("SELECT value FROM settings WHERE key = 'coins'"), std::to_string(episode));
    }
}

TEST(SettingsStoreFileTest, WriteAheadLogStaysSmall) {
    TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    // SQLite keeps the write-ahead log beside the database under the same name with "-wal" added.
    const fs::path wal = file.string() + "-wal";
    std::uintmax_t largest = 0;
    {
        SettingsStore store(file);
        for (int frame = 0; frame < 4000; ++frame) {
            store.SetInt("frame", frame);
            // Each key is rewritten every 300 frames with another letter, since 300 % 26 is 14:
            // "level 0" holds 'a' in frame 0 and 'o' in frame 300. With equal text the store would
            // skip the write and the log would see less traffic.
            store.SetString("level " + std::to_string(frame % 300),
                            std::string(200, static_cast<char>('a' + frame % 26)));
            ASSERT_TRUE(store.Flush());
            std::error_code ec;
            // On an error, such as a missing log, file_size() returns the largest possible value,
            // which would stick in `largest`; it counts as 0 instead.
            largest = std::max(largest, fs::file_size(wal, ec) == static_cast<std::uintmax_t>(-1)
                                            ? 0
                                            : fs::file_size(wal, ec));
        }
    }
    // About 50 MB went through the log; the default settings let it grow to 4 MB.
    EXPECT_LT(largest, 1024u * 1024u);
    // Shows that a log was really measured; a wrong path would otherwise pass the upper bound with
    // 0.
    EXPECT_GT(largest, 0u);
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("frame"), 3999);
    // 300 level keys and "frame".
    EXPECT_EQ(reopened.Keys().size(), 301u);
}

// ---- crash safety ----

struct Writer {
    // Still -1 when the child could not be started, since Spawn() then returns a fresh Writer.
    // Callers check it before they read or wait.
    pid_t pid = -1;
    int output = -1;  // the child's stdout (a writer's: one line per committed frame)
};

// Starts `args[0]` with `args`; its stdout (and stderr when `withErrors`) comes out of `output`.
Writer Spawn(const std::vector<std::string>& args, bool withErrors) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order added: the pipe's write end is first copied onto
    // stdout, and only then are both pipe descriptors closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (withErrors) posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> argv;
    // The pointers refer to the strings in `args`, which outlive the call. The cast only satisfies
    // the signature; posix_spawn() does not change the arguments. A null pointer has to end the
    // list.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    Writer writer;
    const int rc = posix_spawn(&writer.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copy of the write end. As long as any copy is open, read() never
    // reports the end of the output and the loops that drain it would hang.
    close(fds[1]);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << args[0];
        close(fds[0]);
        return {};
    }
    writer.output = fds[0];
    return writer;
}

Writer StartWriter(const fs::path& file, int firstFrame, int keys) {
    // The child's stderr stays out of the pipe, so that only the lines reporting frames are
    // parsed.
    return Spawn({GW_STORE_WRITER, file.string(), std::to_string(firstFrame), std::to_string(keys)}, false);
}

// Reads what the child reports until `delay` after its first committed frame (so a slow start on a
// busy machine does not leave a round with nothing written), then kills it and reads the rest.
// Returns the last committed frame it reported, or -1.
int KillAfterFirstFrame(Writer& writer, std::chrono::microseconds delay) {
    std::string received;
    char buffer[4096];
    // Two limits share one variable: up to 20 seconds for the first complete line, then `delay`
    // counted from the moment that line was seen.
    const auto startedBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto deadline = startedBy;
    bool started = false;
    for (;;) {
        if (!started && received.find('\n') != std::string::npos) {
            started = true;
            deadline = std::chrono::steady_clock::now() + delay;
        }
        // Rounded down to whole milliseconds for poll(), so a delay under 1 ms ends the loop right
        // after the first frame was noticed. A timed-out poll() simply comes back here and finds
        // no time left.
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
    // Reaps the child before the rest is read. That cannot deadlock, since a killed writer no
    // longer waits for room in the pipe, and what it had written stays readable.
    waitpid(writer.pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped on its own: " << status;
    ssize_t n = 0;
    while ((n = read(writer.output, buffer, sizeof buffer)) > 0)
        received.append(buffer, static_cast<std::size_t>(n));
    close(writer.output);

    // Only complete lines count; a frame is committed before its line is written.
    const std::size_t end = received.rfind('\n');
    // For "7\n8\n9" the last line break is at index 3 and the one before it at 1, so the number is
    // parsed from index 2 and gives 8; the unfinished 9 is ignored.
    if (end == std::string::npos) return -1;
    const std::size_t start = received.rfind('\n', end - 1);
    return std::atoi(received.c_str() + (start == std::string::npos ? 0 : start + 1));
}

TEST(SettingsStoreCrashTest, KillDuringWritesNeverMixesFrames) {
    TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    constexpr int kKeys = 100;
    // A new seed on each run varies the moments of the kills. It goes into the trace so that the
    // delays of a failing run can be repeated.
    const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    int committed = -1;  // the frame the file holds, -1 for none yet
    int framesSeen = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The frame numbers continue over the rounds, so each key's value tells which frame wrote
        // it, even after several kills.
        const int first = committed + 1;
        Writer writer = StartWriter(file, first, kKeys);
        ASSERT_GT(writer.pid, 0);
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random));
        const int reported = KillAfterFirstFrame(writer, delay);

        {
            // Checked before SettingsStore opens the file, since the store might move a damaged
            // one aside. The block closes the connection again first.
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
            // Nothing was reported, so the file still holds the frame from before this round, or
            // the first new one was committed and the kill came before its line was written.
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
        // This key is expected only after even frames, so it also covers deletion: if it is still
        // there after an odd frame, the removal was not committed together with the other changes.
        EXPECT_EQ(store.HasKey("even"), frame % 2 == 0);
        if (frame % 2 == 0) {
            EXPECT_EQ(store.GetInt("even"), frame);
        }
        // The 100 numbered keys plus "f" and "s" make 102, and 103 after an even frame.
        EXPECT_EQ(store.Keys().size(), static_cast<std::size_t>(kKeys + 2 + (frame % 2 == 0 ? 1 : 0)));
        framesSeen += frame - committed;
        committed = frame;
    }
    // The rounds must have exercised something: many frames were committed and killed into.
    EXPECT_GT(framesSeen, 12);
}

// ---- two copies of the game on one data folder ----

// Runs the game headless on `dataDir` with `script`; returns its exit status and what it printed.
int RunGame(const fs::path& dataDir, const fs::path& script, std::string& output) {
    Writer game = Spawn(
        {GW_GAME_BINARY, "--headless", "--data-dir", dataDir.string(), "--script", script.string()}, true);
    // Without a child there is no pipe to read. The same -1 is returned when the game dies from a
    // signal, and it cannot be confused with a real exit status.
    if (game.pid <= 0) return -1;
    char buffer[4096];
    ssize_t n = 0;
    // Reads to the end before waiting. The other way round, a child that fills the pipe would
    // block while this process waited for it to exit.
    while ((n = read(game.output, buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(n));
    close(game.output);
    int status = 0;
    waitpid(game.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SettingsStoreCopiesTest, ASecondCopyReadsTheStoreButNeverWritesIt) {
    TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    SettingsStore first(file);
    first.SetInt("TotalCoins", 800);
    // `first` stays open for the whole test, which makes the game started below the second copy.
    // The flush is needed because that copy can only see what is in the file.
    ASSERT_TRUE(first.Flush());

    // The second window sees the progress and the notice, and claims 100 coins of its own.
    const fs::path script = folder.Path() / "second.script";
    // The last line expects 900 although the file keeps 800: the second copy works on with its own
    // values in memory and only saving is withheld.
    WriteBytes(script,
               "expect notice contains \"Another copy of Groundwork is running\"\n"
               "expect store TotalCoins == 800\n"
               "store-set TotalCoins int 900\n"
               "wait 0.1\n"
               "expect store TotalCoins == 900\n");
    std::string output;
    EXPECT_EQ(RunGame(folder.Path(), script, output), 0) << output;
    EXPECT_NE(output.find("another copy of Groundwork is running"), std::string::npos) << output;
    RawConnection raw(file);
    EXPECT_EQ(raw.Query("SELECT value FROM settings WHERE key = 'TotalCoins'"), "800");

    // The first copy saves as before; nothing of the second one's ever reaches the file.
    first.SetInt("TotalCoins", 850);
    EXPECT_TRUE(first.Flush());
    EXPECT_TRUE(first.IsPersistent());
    EXPECT_EQ(raw.Query("SELECT value FROM settings WHERE key = 'TotalCoins'"), "850");
}

// ---- the facade ----

TEST(PrefsTest, ForwardsToTheCurrentStoreOrAFallback) {
    // With no current store, Prefs uses a fallback of its own. The 4 written there must stay out
    // of the store made current below and be found again once that store is gone.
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
        // Saving succeeds although this store has no file: a memory store only clears its list of
        // pending changes.
        EXPECT_TRUE(Prefs::Save());
        EXPECT_EQ(store.PendingChanges(), 0u);
    }
    EXPECT_EQ(SettingsStore::Current(), nullptr);  // the destroyed store unset itself
    EXPECT_EQ(Prefs::GetInt("p"), 4);
}

}  // namespace
}  // namespace gw
