/*
 * Checks typed key-value settings from the stores themselves up to the static front and the folder
 * that holds the file. One table of typed cases runs against the memory store, the SQLite store
 * and a SQLite store that is closed and reopened, so all must agree. The SQLite tests then damage
 * files, kill a writer or take away write access, and reopen the path to see what survived. Log
 * lines are often part of the expected result. The clock, value ranges, environment and installed
 * store are process-wide, so tests that change them undo it.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>

#include "platform/backend/desktop/DataFolder.h"
#include "platform/backend/desktop/SqliteSettingsStore.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsRanges.h"

namespace fs = std::filesystem;

namespace {
// A fresh folder under the system temp folder, removed with its contents.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "pinband-settings-XXXXXX").string();
        // mkdtemp replaces the X's in place and creates the folder in the same step, so the
        // pattern must be a writable buffer and holds the real name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which matters inside a destructor.
        fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Captures the log for the life of the object.
class LogCapture {
  public:
    // The sink is handed over to Debug, and `log` is only a borrowed pointer, used to read the
    // entries and to name the sink on removal.
    LogCapture() : log(static_cast<CapturedLog*>(Debug::AddSink(std::make_unique<CapturedLog>()))) {}
    ~LogCapture() { Debug::RemoveSink(log); }
    int Errors() const { return log->CountLevel(LogLevel::Error); }
    CapturedLog* log;
};

std::string ReadBytes(const std::string& path) {
    // A missing file reads as an empty string, because the iterators of a stream that failed to
    // open are already at their end.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Overwrites bytes inside an existing file.
void PatchBytes(const std::string& path, std::streamoff at, const std::string& bytes) {
    // Opening for both reading and writing keeps the existing content; opening for output alone
    // would truncate the file before the patch.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(at);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A store file holding a few values, closed cleanly.
void MakeValidStore(const std::string& path) {
    SqliteSettingsStore store(path);
    // The level 12 and the id "player-1" are expected again by OpenUnwritable, so change them
    // together.
    store.SetInt("_CurrentLevel", 12);
    store.SetString("PLAYER_ID", "player-1");
    store.SetFloat("Level_Forest", 0.5f);
}

// One step of a typed-behaviour case.
struct Op {
    enum class Kind { Set, Delete, DeleteAll };
    Kind kind;
    // Delete and DeleteAll steps leave this at the integer 0, and Apply does not look at it for
    // them.
    SettingsValue value{0};
};
Op Set(SettingsValue value) {
    return {Op::Kind::Set, std::move(value)};
}
Op Delete() {
    return {Op::Kind::Delete};
}
Op DeleteAllKeys() {
    return {Op::Kind::DeleteAll};
}

struct TypedCase {
    const char* what;
    std::string key;
    std::vector<Op> ops;
    std::optional<SettingsValue> expected;  // what the key holds afterwards
};

std::vector<TypedCase> TypedCases() {
    using std::string;
    const float inf = std::numeric_limits<float>::infinity();
    // Each row uses a single key, so the expected value follows from its own steps alone. An empty
    // string counts as a stored value, unlike nullopt, which means the key is absent. The text
    // with a NUL byte gives its length explicitly, since the literal would otherwise end at the
    // NUL.
    return {
        {"missing key", "never_written", {}, std::nullopt},
        {"int", "_CurrentLevel", {Set(7)}, 7},
        {"smallest int",
         "low",
         {Set(std::numeric_limits<int32_t>::min())},
         std::numeric_limits<int32_t>::min()},
        {"largest int",
         "high",
         {Set(std::numeric_limits<int32_t>::max())},
         std::numeric_limits<int32_t>::max()},
        {"float", "Level_Forest 3", {Set(0.75f)}, 0.75f},
        {"float without a short decimal form", "third", {Set(1.0f / 3.0f)}, 1.0f / 3.0f},
        {"smallest float",
         "denormal",
         {Set(std::numeric_limits<float>::denorm_min())},
         std::numeric_limits<float>::denorm_min()},
        {"infinite float", "inf", {Set(-inf)}, -inf},
        {"text", "PLAYER_ID", {Set(string("3f2c-91"))}, string("3f2c-91")},
        {"empty text is a value", "_", {Set(string())}, string()},
        {"unicode key and text",
         "Level_Ünïcode 🎯",
         {Set(string("22 December 2026 ✓"))},
         string("22 December 2026 ✓")},
        {"text with a NUL byte", "nul", {Set(string("a\0b", 3))}, string("a\0b", 3)},
        {"key that reads like SQL", "x'); DROP TABLE settings; --", {Set(1)}, 1},
        {"empty key", "", {Set(5)}, 5},
        {"overwrite with the same type", "again", {Set(1), Set(2)}, 2},
        {"int replaced by float", "i2f", {Set(3), Set(2.5f)}, 2.5f},
        {"float replaced by text", "f2t", {Set(2.5f), Set(string("x"))}, string("x")},
        {"text replaced by int", "t2i", {Set(string("x")), Set(-4)}, -4},
        {"deleted", "gone", {Set(1), Delete()}, std::nullopt},
        {"deleted then set with another type", "back", {Set(1), Delete(), Set(string("b"))}, string("b")},
        {"delete of a missing key", "none", {Delete()}, std::nullopt},
        {"delete all", "wiped", {Set(1), DeleteAllKeys()}, std::nullopt},
        {"set after delete all", "fresh", {Set(1), DeleteAllKeys(), Set(9.0f)}, 9.0f},
    };
}

void Apply(SettingsStore& store, const std::string& key, const Op& op) {
    switch (op.kind) {
        case Op::Kind::Set:
            // A variant holds one alternative at a time, so no more than one of these three
            // setters runs, and it is the one for the value's own type.
            if (auto* i = std::get_if<int32_t>(&op.value)) store.SetInt(key, *i);
            if (auto* f = std::get_if<float>(&op.value)) store.SetFloat(key, *f);
            if (auto* s = std::get_if<std::string>(&op.value)) store.SetString(key, *s);
            break;
        case Op::Kind::Delete:
            store.DeleteKey(key);
            break;
        case Op::Kind::DeleteAll:
            store.DeleteAll();
            break;
    }
}

// Every typed read of key agrees with what it should hold.
void ExpectHolds(const SettingsStore& store, const TypedCase& c) {
    // The defaults are values that no row stores, so getting one back proves the read treated the
    // key as missing.
    const int32_t intDefault = -12345;
    const float floatDefault = -1.5f;
    const std::string textDefault = "NONE";
    const auto* i = c.expected ? std::get_if<int32_t>(&*c.expected) : nullptr;
    const auto* f = c.expected ? std::get_if<float>(&*c.expected) : nullptr;
    const auto* s = c.expected ? std::get_if<std::string>(&*c.expected) : nullptr;
    // Reads do not convert between types. With the int 7 stored, GetInt gives 7, while GetFloat
    // and GetString return their defaults, though HasKey is still true.
    EXPECT_EQ(store.GetInt(c.key, intDefault), i ? *i : intDefault);
    EXPECT_EQ(store.GetFloat(c.key, floatDefault), f ? *f : floatDefault);
    EXPECT_EQ(store.GetFloat(c.key), f ? *f : 0.0f);
    EXPECT_EQ(store.GetString(c.key, textDefault), s ? *s : textDefault);
    EXPECT_EQ(store.HasKey(c.key), c.expected.has_value());
    EXPECT_EQ(store.Read(c.key), c.expected);
}

enum class StoreForm { Memory, Sqlite, SqliteReopened };

// The test framework puts this into the test's name, so each form needs a distinct name made of
// plain letters and digits.
std::string FormName(const testing::TestParamInfo<StoreForm>& info) {
    switch (info.param) {
        case StoreForm::Memory:
            return "Memory";
        case StoreForm::Sqlite:
            return "Sqlite";
        case StoreForm::SqliteReopened:
            return "SqliteReopened";
    }
    return "?";
}

// The same behaviour from every form of the store; the reopened form closes the file before it checks.
class TypedStoreTest : public testing::TestWithParam<StoreForm> {
  protected:
    std::unique_ptr<SettingsStore> Open(const std::string& name) {
        if (GetParam() == StoreForm::Memory) return std::make_unique<MemorySettingsStore>();
        auto store = std::make_unique<SqliteSettingsStore>(folder.File(name));
        // A SQLite store that cannot use its file still works from memory and would pass most
        // checks, so persistence is asserted before anything else.
        EXPECT_TRUE(store->IsPersistent());
        return store;
    }
    void Reopen(std::unique_ptr<SettingsStore>& store, const std::string& name) {
        if (GetParam() != StoreForm::SqliteReopened) return;
        // The old store is destroyed first so that its file is closed before the new one opens.
        // Assigning the new store directly would have both open at once.
        store.reset();
        store = Open(name);
    }
    void TearDown() override { EXPECT_EQ(logs.Errors(), 0); }

    TempFolder folder;
    LogCapture logs;
};

TEST_P(TypedStoreTest, TypedReadsWritesAndDeletes) {
    const std::vector<TypedCase> cases = TypedCases();
    for (size_t n = 0; n < cases.size(); ++n) {
        const TypedCase& c = cases[n];
        SCOPED_TRACE(c.what);
        // Every row gets its own file, so nothing written by an earlier row can be found by a
        // later one.
        const std::string name = "case" + std::to_string(n) + ".db";
        std::unique_ptr<SettingsStore> store = Open(name);
        for (const Op& op : c.ops) Apply(*store, c.key, op);
        Reopen(store, name);
        ExpectHolds(*store, c);
    }
}

TEST_P(TypedStoreTest, DeletesTouchOnlyWhatTheyName) {
    std::unique_ptr<SettingsStore> store = Open("settings.db");
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "three");
    store->SetInt("B", 4);  // keys are case-sensitive
    store->DeleteKey("b");
    Reopen(store, "settings.db");
    // Keys come back sorted by byte value, which puts the capital "B" before "a".
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"B", "a", "c"}));
    EXPECT_EQ(store->GetString("c", ""), "three");

    store->DeleteAll();
    Reopen(store, "settings.db");
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_EQ(store->GetInt("a", 9), 9);
    // Writing after DeleteAll shows that the store was emptied, not closed or left unusable.
    store->SetInt("a", 10);
    Reopen(store, "settings.db");
    EXPECT_EQ(store->GetInt("a", 9), 10);
}

TEST_P(TypedStoreTest, NotANumberIsKeptAsAFloat) {
    std::unique_ptr<SettingsStore> store = Open("settings.db");
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Reopen(store, "settings.db");
    // NaN is unequal to itself, so it cannot go through the equality checks of the typed table.
    // The default of 1.0 shows that a stored NaN is not taken for a missing key.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
    EXPECT_EQ(store->GetInt("nan", 3), 3);
    EXPECT_TRUE(store->HasKey("nan"));
}

INSTANTIATE_TEST_SUITE_P(Forms, TypedStoreTest,
                         testing::Values(StoreForm::Memory, StoreForm::Sqlite, StoreForm::SqliteReopened),
                         FormName);

TEST(MemorySettingsStore, RecordsChangesWhenAsked) {
    MemorySettingsStore recording(true);
    recording.SetInt("a", 1);
    recording.SetString("b", "x");
    recording.DeleteKey("a");
    recording.DeleteAll();
    using K = SettingsWrite::Kind;
    // Writes are listed in call order. A delete carries its key but no value, and DeleteAll is a
    // single entry with an empty key, not one entry for each key it removed.
    const std::vector<SettingsWrite> expected = {
        {K::Set, "a", SettingsValue{1}},
        {K::Set, "b", SettingsValue{std::string("x")}},
        {K::Delete, "a", std::nullopt},
        {K::DeleteAll, "", std::nullopt},
    };
    EXPECT_EQ(recording.Writes(), expected);
    recording.ClearWrites();
    EXPECT_TRUE(recording.Writes().empty());

    MemorySettingsStore quiet;
    quiet.SetInt("a", 1);
    EXPECT_TRUE(quiet.Writes().empty());
    EXPECT_EQ(quiet.GetInt("a"), 1);
}

TEST(PlayerPrefs, ForwardsToTheInstalledStoreAndDefaultsToMemory) {
    auto first = std::make_unique<MemorySettingsStore>(true);
    MemorySettingsStore* raw = first.get();
    // Install takes ownership of the new store and hands back the old one, which is kept so that
    // the last line can restore it. `raw` remains usable because the installed store is still
    // alive.
    std::unique_ptr<SettingsStore> previous = PlayerPrefs::Install(std::move(first));

    PlayerPrefs::SetInt("_CurrentLevel", 3);
    PlayerPrefs::SetFloat("Level_A", 1.0f);
    PlayerPrefs::SetString("PLAYER_ID", "p");
    EXPECT_EQ(&PlayerPrefs::Store(), raw);
    EXPECT_EQ(raw->Writes().size(), 3u);
    EXPECT_EQ(PlayerPrefs::GetInt("_CurrentLevel", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("Level_A"), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_ID", "NONE"), "p");
    PlayerPrefs::DeleteKey("Level_A");
    EXPECT_FALSE(PlayerPrefs::HasKey("Level_A"));
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(raw->Keys().empty());

    // With nothing installed, the first use makes an empty in-memory store.
    std::unique_ptr<SettingsStore> mine = PlayerPrefs::Install(nullptr);
    // Passing null removes the store and returns its ownership to the caller, so `mine` is the
    // same object that `raw` points to.
    EXPECT_EQ(mine.get(), raw);
    EXPECT_EQ(PlayerPrefs::GetInt("_CurrentLevel", -1), -1);
    EXPECT_NE(dynamic_cast<MemorySettingsStore*>(&PlayerPrefs::Store()), nullptr);
    PlayerPrefs::SetInt("x", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);

    PlayerPrefs::Install(std::move(previous));
}

// The SQLite file on its own: durability, damaged files and files that cannot be opened.
class SqliteStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        // The clock is fixed at 20:45:01 on 22 December 2026, because the name given to a damaged
        // file contains the time and the tests spell that name out.
        previousClock = DeviceClock::Install(std::make_unique<ManualClock>(At(2026, 12, 22, 20, 45, 1)));
    }
    void TearDown() override { DeviceClock::Install(std::move(previousClock)); }

    static int64_t At(int y, int mo, int d, int h, int mi, int s) {
        CalendarTime t;
        t.year = y;
        t.month = mo;
        t.day = d;
        t.hour = h;
        t.minute = mi;
        t.second = s;
        return t.ToUnixMilliseconds();
    }

    TempFolder folder;
    LogCapture logs;
    // Initialised from `folder`, so it must stay declared after it: members are built in
    // declaration order.
    std::string path = folder.File("settings.db");
    std::unique_ptr<Clock> previousClock;
};

TEST_F(SqliteStoreTest, WriteSurvivesSigkillRightAfterItReturns) {
    // The pipe tells the parent that all the writes have returned; killing the child before that
    // would prove nothing about durability.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        try {
            SqliteSettingsStore store(path);
            store.SetString("PLAYER_ID", "p-77");
            store.SetFloat("Level_Forest", 0.25f);
            store.SetInt("_CurrentLevel", 41);
            // Two writes to one key check that recovery gives the latest value, 42, and not just
            // some earlier state.
            store.SetInt("_CurrentLevel", 42);
            const char done = store.IsPersistent() ? 'y' : 'n';
            if (write(ready[1], &done, 1) != 1) _exit(2);
            for (;;) pause();  // killed here, never closing the file
        } catch (...) {
            _exit(3);  // never fall back into the test runner
        }
    }
    // The parent closes its copy of the write end. If the child then dies without reporting, read
    // returns 0 instead of blocking forever.
    close(ready[1]);
    char done = 0;
    const ssize_t got = read(ready[0], &done, 1);
    close(ready[0]);
    kill(child, SIGKILL);  // at once, whatever the child said, so it can never outlive the test
    int status = 0;
    // The child is reaped before the other results are checked, so a failed assertion does not
    // leave a zombie behind.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1);
    // Rules out a child that ended through one of its _exit calls, which would mean the writes or
    // the report had failed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(done, 'y');
    // The values are still in the write-ahead log, which no clean close folded back.
    EXPECT_TRUE(fs::exists(path + "-wal"));

    SqliteSettingsStore reopened(path);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("_CurrentLevel", 0), 42);
    EXPECT_EQ(reopened.GetFloat("Level_Forest"), 0.25f);
    EXPECT_EQ(reopened.GetString("PLAYER_ID", "NONE"), "p-77");
    EXPECT_EQ(logs.Errors(), 0);
}

TEST_F(SqliteStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& path);
        bool leftoverLog;
    };
    const Case cases[] = {
        {"garbage bytes", [](const std::string& p) { WriteBytes(p, std::string(5000, '\x5a')); }, false},
        {"a text file", [](const std::string& p) { WriteBytes(p, "level=3\nplayer=me\n"); }, false},
        {"garbage with a leftover log",
         [](const std::string& p) {
             WriteBytes(p, std::string(4096, '\x01'));
             WriteBytes(p + "-wal", std::string(8192, '\x02'));
         },
         true},
        {"another layout version",
         [](const std::string& p) {
             MakeValidStore(p);
             // The number is stored with its highest byte first, so these bytes read as 7. The
             // length 4 is given because the literal starts with NUL bytes.
             PatchBytes(p, 60, std::string("\0\0\0\7", 4));  // the header's user version
         },
         false},
        {"damaged table page",
         [](const std::string& p) {
             MakeValidStore(p);
             // The first 4096 bytes, header included, stay intact, so this damage lies past
             // anything a look at the file's start could show.
             PatchBytes(p, 4096, std::string(4096, '\xff'));
         },
         false},
    };
    // The suffix is the fixture's fixed clock time written as date and time.
    const std::string aside = path + ".corrupt-20261222-204501";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from an empty folder keeps the plain name free for the moved file; a leftover
        // from the previous case would force a numbered one.
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        c.damage(path);
        // Taken after the damage, since the file must be moved aside byte for byte as the store
        // found it.
        const std::string original = ReadBytes(path);
        // The capture lives for the whole test, so it is emptied to make the error count apply to
        // this case alone.
        logs.log->entries.clear();

        {
            SqliteSettingsStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Keys().empty());
            ASSERT_EQ(logs.Errors(), 1);
            const std::string& line = logs.log->entries.back().message;
            // The name of the moved file begins with the original path, so searching for the path
            // alone would match that too. The closing quote pins the original name.
            EXPECT_NE(line.find(path + "'"), std::string::npos) << line;
            EXPECT_NE(line.find(aside), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            EXPECT_EQ(ReadBytes(aside), original);
            // A leftover write-ahead log has to move together with its database; left behind, it
            // would sit beside the new file under the name that file's own log uses.
            EXPECT_EQ(fs::exists(aside + "-wal"), c.leftoverLog);
            store.SetInt("_CurrentLevel", 5);
        }
        SqliteSettingsStore reopened(path);
        EXPECT_EQ(reopened.GetInt("_CurrentLevel", 0), 5);
        EXPECT_EQ(reopened.Keys().size(), 1u);
        // Still the one error from the first opening: the replacement file opens without
        // complaint.
        EXPECT_EQ(logs.Errors(), 1);
    }
}

TEST_F(SqliteStoreTest, NumbersOutsideTheirKeysRangeAreRefusedAndTheRestIsRead) {
    SettingsRanges::Set("level", 0, 99);
    // With the largest finite float as the upper end, every finite amount from zero up is
    // accepted, while infinity is still out of range.
    SettingsRanges::Set("coins", 0, std::numeric_limits<float>::max());
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::string key;
        SettingsValue stored;
        bool kept;
    };
    const Case cases[] = {
        {"level", 0, true},
        {"level", 99, true},
        {"level", -7, false},
        {"level", 100, false},
        {"level", std::numeric_limits<int32_t>::max(), false},
        {"level", 5.0f, true},  // the range holds whatever the number's type
        {"level", std::string("-7"), true},
        {"coins", 500.0f, true},
        {"coins", -1e30f, false},
        {"coins", inf, false},
        {"coins", std::numeric_limits<float>::quiet_NaN(), false},
        {"other", -7, true},  // no range: every number is read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " " +
                     std::visit([](const auto& v) { return ::testing::PrintToString(v); }, c.stored));
        std::filesystem::remove(path);
        logs.log->entries.clear();
        {
            // One store writes the value and another opens the file afterwards, so the checks
            // below concern what a new run would see.
            SqliteSettingsStore store(path);
            store.SetString("PLAYER_ID", "player-1");
            if (const auto* i = std::get_if<int32_t>(&c.stored)) store.SetInt(c.key, *i);
            if (const auto* f = std::get_if<float>(&c.stored)) store.SetFloat(c.key, *f);
            if (const auto* t = std::get_if<std::string>(&c.stored)) store.SetString(c.key, *t);
        }
        SqliteSettingsStore reopened(path);
        EXPECT_EQ(reopened.HasKey(c.key), c.kept);
        // A neighbouring key must still be read: one refused number does not cost the player the
        // rest of the file.
        EXPECT_EQ(reopened.GetString("PLAYER_ID"), "player-1");
        // A refusal is logged as a single warning that names the key. It does not count as an
        // error, and the file is not treated as damaged.
        EXPECT_EQ(
            logs.log->CountContaining(LogLevel::Warning, "refused values outside their range: " + c.key),
            c.kept ? 0 : 1);
        EXPECT_EQ(logs.Errors(), 0);
        // The refused value is gone for good once the game writes the key again.
        reopened.SetInt(c.key, 3);
        // Read through a further store on the same path while `reopened` is still open, so the
        // value must have reached the file and not only its memory.
        EXPECT_EQ(SqliteSettingsStore(path).GetInt(c.key), 3);
    }
    // The ranges are shared by the whole process and would otherwise apply to stores opened by
    // later tests.
    SettingsRanges::Clear();
}

TEST_F(SqliteStoreTest, SecondDamagedFileInTheSameSecondGetsItsOwnName) {
    // The fixture's clock does not move, so both damaged files get the same time stamp. The second
    // must be numbered, or it would replace the first.
    WriteBytes(path, "first");
    { SqliteSettingsStore store(path); }
    WriteBytes(path, "second");
    { SqliteSettingsStore store(path); }
    EXPECT_EQ(ReadBytes(path + ".corrupt-20261222-204501"), "first");
    EXPECT_EQ(ReadBytes(path + ".corrupt-20261222-204501-2"), "second");
    EXPECT_EQ(logs.Errors(), 2);
}

TEST_F(SqliteStoreTest, EmptyFileIsANewStore) {
    WriteBytes(path, "");
    {
        SqliteSettingsStore store(path);
        EXPECT_TRUE(store.IsPersistent());
        store.SetString("INSTALL_DATE", "2026-12-22");
    }
    EXPECT_EQ(SqliteSettingsStore(path).GetString("INSTALL_DATE", "NONE"), "2026-12-22");
    EXPECT_EQ(logs.Errors(), 0);
    // Only the database itself remains: an empty file is not moved aside, and the closed stores
    // leave no log or index files.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST_F(SqliteStoreTest, FileThatCannotBeOpenedLeavesAWorkingMemoryStore) {
    const std::string folderAsFile = folder.File("a-folder");
    // The folder is given content so that the final check can tell that it was left in place and
    // not swapped for a new file.
    fs::create_directories(folderAsFile + "/inside");
    const std::string inMissingFolder = folder.File("missing/settings.db");
    for (const std::string& target : {folderAsFile, inMissingFolder}) {
        SCOPED_TRACE(target);
        logs.log->entries.clear();
        SqliteSettingsStore store(target);
        EXPECT_FALSE(store.IsPersistent());
        ASSERT_EQ(logs.Errors(), 1);
        EXPECT_NE(logs.log->entries.back().message.find(target), std::string::npos);
        store.SetInt("_ShownLevel", 4);
        store.SetString("PLAYER_ID", "p");
        EXPECT_EQ(store.GetInt("_ShownLevel", 1), 4);
        store.DeleteKey("PLAYER_ID");
        EXPECT_EQ(store.Keys(), std::vector<std::string>{"_ShownLevel"});
        // The failure is reported once, on opening; later writes and deletes in memory add no
        // further errors.
        EXPECT_EQ(logs.Errors(), 1);
    }
    EXPECT_TRUE(fs::is_directory(folderAsFile + "/inside"));  // nothing was moved or replaced
    EXPECT_FALSE(fs::exists(folder.File("missing")));
}

// Sets or clears environment variables and puts the old values back.
class ScopedEnv {
  public:
    void Set(const char* name, const std::optional<std::string>& value) {
        // Only the first call for a name saves the old value. A second call would otherwise record
        // the test's own value as the one to restore.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // Being unset is remembered separately from being empty, so the destructor can remove
            // the variable again instead of leaving it as an empty string.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolder, PicksTheFirstSetLocationAndCreatesIt) {
    TempFolder root;
    const std::string r = root.path().string();
    using V = std::optional<std::string>;
    struct Case {
        const char* what;
        V dataDir, xdg, home;
        std::string expected;  // below root
    };
    // The rows run from highest to lowest priority. The program's own variable is used exactly as
    // given, while the other two locations get a "pinband" folder below them.
    const Case cases[] = {
        {"own variable first", r + "/own/deep", r + "/xdg", r + "/home", "/own/deep"},
        {"empty own variable is unset", "", r + "/xdg", r + "/home", "/xdg/pinband"},
        {"XDG data home", std::nullopt, r + "/xdg", r + "/home", "/xdg/pinband"},
        {"relative XDG data home is ignored", std::nullopt, "rel/xdg", r + "/home",
         "/home/.local/share/pinband"},
        {"home", std::nullopt, std::nullopt, r + "/home", "/home/.local/share/pinband"},
    };
    LogCapture logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created inside the loop so that each row's variables are put back before the next row
        // sets its own.
        ScopedEnv env;
        env.Set("PINBAND_DATA_DIR", c.dataDir);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(DataFolder::Path(), r + c.expected);
        // Asking for the path creates it, missing parents included: only the root exists
        // beforehand, yet "/own/deep" is there afterwards.
        EXPECT_TRUE(fs::is_directory(r + c.expected));
        EXPECT_EQ(DataFolder::File("settings.db"), r + c.expected + "/settings.db");
    }
    EXPECT_EQ(logs.Errors(), 0);
}

TEST(DataFolder, DefaultStoreIsTheSettingsFileInTheFolder) {
    TempFolder root;
    ScopedEnv env;
    env.Set("PINBAND_DATA_DIR", root.File("data"));
    {
        std::unique_ptr<SettingsStore> store = SettingsStores::OpenDefault();
        auto* sqlite = dynamic_cast<SqliteSettingsStore*>(store.get());
        ASSERT_NE(sqlite, nullptr);
        EXPECT_TRUE(sqlite->IsPersistent());
        EXPECT_EQ(sqlite->Path(), root.File("data/settings.db"));
        store->SetInt("haptic", 1);
    }
    // The first store was closed at the end of the block above, so this value can only come from
    // the file found through the same variable.
    EXPECT_EQ(SettingsStores::OpenDefault()->GetInt("haptic", 0), 1);
}

TEST(DataFolder, FolderBlockedByAFileIsReported) {
    TempFolder root;
    WriteBytes(root.File("blocked"), "x");
    ScopedEnv env;
    env.Set("PINBAND_DATA_DIR", root.File("blocked"));
    LogCapture logs;
    // The chosen path is returned even though it cannot serve as a folder; the problem shows up
    // only as one logged error naming it.
    EXPECT_EQ(DataFolder::Path(), root.File("blocked"));
    EXPECT_EQ(logs.log->CountContaining(LogLevel::Error, root.File("blocked")), 1);
}
}  // namespace

namespace {
// What a child process found when it opened a store it could not write.
enum Verdict : int {
    // These values travel as the child's exit status, so they must stay between 0 and 255. The
    // failures count up from CannotSetUp at 10 to FileChanged at 15.
    Kept = 0,
    CannotSetUp = 10,
    Persistent,
    ProgressLost,
    NotOneLine,
    ChangeLost,
    FileChanged,
    Unavailable = 77,
};

// Opens the store at path in a child process after `prepare` (run in the child) made the folder
// unwritable, and says what it found: the saved level kept, writes in memory, one clear log line.
int OpenUnwritable(const std::string& path, const std::function<bool()>& prepare) {
    // Giving up root and entering a private mount namespace affect the whole process and cannot
    // simply be undone, so they happen in a child that is thrown away.
    const pid_t child = fork();
    if (child < 0) return CannotSetUp;
    if (child == 0) {
        try {
            if (!prepare()) _exit(Unavailable);
            // Read after prepare, because some cases write the store there.
            const std::string before = ReadBytes(path);
            LogCapture logs;
            SqliteSettingsStore store(path);
            if (store.IsPersistent()) _exit(Persistent);
            if (store.GetInt("_CurrentLevel", 0) != 12 || store.GetString("PLAYER_ID") != "player-1")
                _exit(ProgressLost);
            // The conditional yields a string by value, and the const reference keeps it alive, so
            // an empty log simply fails the check below.
            const std::string& line =
                logs.log->entries.empty() ? std::string() : logs.log->entries.back().message;
            if (logs.Errors() != 1 || line.find(path) == std::string::npos ||
                line.find("changes are kept for this run only") == std::string::npos)
                _exit(NotOneLine);
            store.SetInt("_CurrentLevel", 13);
            // The change must be readable within this run, and it must not be reported as a second
            // error.
            if (store.GetInt("_CurrentLevel", 0) != 13 || logs.Errors() != 1) _exit(ChangeLost);
            // Reading the saved values and accepting changes in memory must leave the database
            // file exactly as it was.
            if (ReadBytes(path) != before) _exit(FileChanged);
            _exit(Kept);
        } catch (...) {
            _exit(CannotSetUp);
        }
    }
    int status = 0;
    // A child that was killed or crashed has no exit code of its own to report, so it counts as a
    // case that could not be set up.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return CannotSetUp;
    return WEXITSTATUS(status);
}

// Leaves the folder readable but not writable for this process: as root, by becoming nobody.
bool DropWriteAccess(const fs::path& folder) {
    std::error_code ec;
    // Permission bits do not hold back root, so there the process has to change user; an ordinary
    // user can simply take away its own write permission.
    if (geteuid() == 0) {
        fs::permissions(folder,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                        ec);
        // The group is changed first, since after setuid the process no longer has the right to do
        // so.
        return !ec && setgid(65534) == 0 && setuid(65534) == 0;
    }
    for (const auto& entry : fs::directory_iterator(folder))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                        ec);
    // The execute bit stays because without it the files inside could not be reached by name, not
    // even for reading.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, ec);
    return !ec;
}
}  // namespace

TEST_F(SqliteStoreTest, ProgressIsReadWhenTheStoreCannotBeWritten) {
    MakeValidStore(path);
    const fs::path where = folder.path();
    const std::string file = path;
    struct Case {
        const char* what;
        std::function<bool()> prepare;
    };
    const Case cases[] = {
        {"a read-only folder", [&] { return DropWriteAccess(where); }},
        {"a read-only folder with changes still in the write-ahead log",
         [&] {
             // A run killed before its clean close leaves its last changes in the log.
             const pid_t writer = fork();
             // Leaving through _exit skips the store's destructor, so the log is not folded back.
             // The level 12 comes from the database file and the id from this log.
             if (writer == 0) {
                 SqliteSettingsStore store(file);
                 store.SetString("PLAYER_ID", "player-1");
                 _exit(0);  // no clean close
             }
             int status = 0;
             waitpid(writer, &status, 0);
             // If the log is not there, the case is reported as unavailable instead of quietly
             // testing an ordinary read-only folder.
             return fs::exists(file + "-wal") && DropWriteAccess(where);
         }},
        {"a read-only folder whose write-ahead log lost its shared index",
         [&] {
             // Everything saved is still in the log, and the index a reader needs cannot be made again.
             for (const char* part : {"", "-wal", "-shm"}) fs::remove(file + part);
             // With the old files gone, the values written here are the only ones, so finding them
             // proves that the log itself was read.
             const pid_t writer = fork();
             if (writer == 0) {
                 SqliteSettingsStore store(file);
                 store.SetInt("_CurrentLevel", 12);
                 store.SetString("PLAYER_ID", "player-1");
                 _exit(0);  // no clean close
             }
             int status = 0;
             waitpid(writer, &status, 0);
             // The order matters: the index must be removed while the folder can still be written,
             // and only then is access dropped.
             return fs::file_size(file + "-wal") > 0 && fs::remove(file + "-shm") && DropWriteAccess(where);
         }},
        {"a full disk",
         [&] {
             // A private mount of a tiny memory disk, filled up after the store was written.
             if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                 return false;
             if (mount("tmpfs", where.c_str(), "tmpfs", 0, "size=512k") != 0) return false;
             // The new mount hides the files made earlier at this path, so the store is written
             // again on the small disk.
             MakeValidStore(file);
             std::ofstream filler(where / "filler", std::ios::binary);
             // Each block is flushed at once so that a full disk shows up in the stream's state
             // and ends the loop.
             const std::string block(4096, 'x');
             while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
             return true;
         }},
    };
    // Kept and Unavailable are missing here because they are not failures; a code without an entry
    // is printed as its number.
    const std::map<int, std::string> verdicts = {
        {CannotSetUp, "the case could not be set up"},    {Persistent, "the store claims to write the file"},
        {ProgressLost, "the saved values were not read"}, {NotOneLine, "not one clear log line"},
        {ChangeLost, "a change was not kept in memory"},  {FileChanged, "the file was changed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int verdict = OpenUnwritable(path, c.prepare);
        // Some cases need rights that the machine may not grant, such as mounting, so they are
        // announced and passed over without failing the test.
        if (verdict == Unavailable) {
            std::cout << "[  SKIPPED ] " << c.what << ": this machine cannot make it\n";
            continue;
        }
        EXPECT_EQ(verdict, Kept) << (verdicts.count(verdict) ? verdicts.at(verdict)
                                                             : std::to_string(verdict));
    }
}
