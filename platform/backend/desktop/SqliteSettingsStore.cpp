#include "platform/backend/desktop/SqliteSettingsStore.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <system_error>
#include <type_traits>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/services/SettingsRanges.h"

namespace fs = std::filesystem;

namespace {
// Bumped when the table layout changes; a file with another version is not ours to read.
constexpr int kSchemaVersion = 1;
// Another copy of the program may hold the file briefly; wait for it rather than fail at once.
constexpr int kBusyTimeoutMs = 2000;

// The stored kind of a value is its alternative's index in SettingsValue.
enum class Kind { Int = 0, Float = 1, Text = 2 };
static_assert(std::is_same_v<std::variant_alternative_t<0, SettingsValue>, int32_t> &&
              std::is_same_v<std::variant_alternative_t<1, SettingsValue>, float> &&
              std::is_same_v<std::variant_alternative_t<2, SettingsValue>, std::string>);

// How opening the file went.
enum class OpenResult {
    Opened,      // ready
    Unreadable,  // the file exists but is not a settings database: move it aside
    Failed,      // could not be opened for another reason (permissions, locked, I/O): keep it untouched
    ReadOnly,    // readable but not writable: keep what it holds, in memory
};

// A prepared statement, finalized with its owner.
class Statement {
  public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(Statement&& other) noexcept : stmt_(other.stmt_), rc_(other.rc_) { other.stmt_ = nullptr; }
    Statement& operator=(Statement&& other) noexcept {
        std::swap(stmt_, other.stmt_);
        std::swap(rc_, other.rc_);
        return *this;
    }
    bool Ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int PrepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

    void BindText(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    std::string ColumnText(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        if (text == nullptr) return {};
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
    }
    // Runs a statement that returns no rows and makes it ready for the next use.
    int Run() {
        int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc;
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

bool IsUnreadableCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Timestamp(const CalendarTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// A name next to path that is not taken yet, stamped with the local time.
std::string AsideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + Timestamp(DeviceClock::Current().Now());
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Whether the file is missing, empty (SQLite makes both a new database) or starts like a database.
bool HasDatabaseHeader(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return true;
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating NUL: 16 bytes
    char header[sizeof kMagic] = {};
    file.read(header, sizeof header);
    if (file.gcount() == 0) return true;
    return file.gcount() == sizeof header && std::equal(header, header + sizeof header, kMagic);
}

// A file path as the path part of an SQLite URI.
std::string UriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%')
            out += "%25";
        else if (c == '?')
            out += "%3f";
        else if (c == '#')
            out += "%23";
        else
            out += c;
    }
    return out;
}

// The stored form of one row, or nothing when the row does not hold a value of its kind.
std::optional<SettingsValue> DecodeRow(sqlite3_stmt* row) {
    const int kind = sqlite3_column_int(row, 1);
    const int type = sqlite3_column_type(row, 2);
    switch (static_cast<Kind>(kind)) {
        case Kind::Int: {
            if (type != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return std::nullopt;
            return SettingsValue{static_cast<int32_t>(v)};
        }
        case Kind::Float:
            // SQLite stores a NaN as NULL.
            if (type == SQLITE_NULL) return SettingsValue{std::numeric_limits<float>::quiet_NaN()};
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
            return SettingsValue{static_cast<float>(sqlite3_column_double(row, 2))};
        case Kind::Text: {
            if (type != SQLITE_TEXT) return std::nullopt;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            return SettingsValue{std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2)))};
        }
    }
    return std::nullopt;
}
}  // namespace

struct SqliteSettingsStore::Impl {
    std::string path;
    sqlite3* db = nullptr;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    // Every value, read once at open; reads are served from here and writes go through to the file.
    std::map<std::string, SettingsValue> values;

    ~Impl() { Close(); }

    void Close() {
        upsert = Statement();
        remove = Statement();
        removeAll = Statement();
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
    }

    std::string DbError() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

    // Opens the file and loads its values; on anything but Opened the connection is closed again.
    OpenResult Open(std::string& reason) {
        OpenResult result = TryOpen(reason);
        if (result != OpenResult::Opened) Close();
        if (result != OpenResult::Opened && result != OpenResult::ReadOnly) values.clear();
        return result;
    }

    OpenResult Fail(int rc, std::string& reason) {
        reason = DbError();
        return IsUnreadableCode(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }

    OpenResult TryOpen(std::string& reason) {
        if (path.empty()) {
            // SQLite would open a private temporary file, which looks persistent but is not.
            reason = "no file name";
            return OpenResult::Failed;
        }
        std::error_code ec;
        if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
            reason = "not a regular file";
            return OpenResult::Failed;
        }
        // Judge the header before SQLite opens the file: closing a connection on a foreign file would
        // delete a write-ahead log lying next to it, which must go aside with the file instead.
        if (!HasDatabaseHeader(path)) {
            reason = "file is not a database";
            return OpenResult::Unreadable;
        }
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, reason);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        // The first statement reads the header: a file of garbage fails here.
        std::string journal;
        {
            Statement wal(db, "PRAGMA journal_mode=WAL");
            if (!wal.Ok()) return Fail(wal.PrepareResult(), reason);
            rc = sqlite3_step(wal.get());
            if (rc != SQLITE_ROW) return Fail(rc, reason);
            journal = wal.ColumnText(0);
        }
        // FULL syncs the log on every commit, so a write has reached the disk when it returns.
        rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, reason);

        {
            Statement check(db, "PRAGMA quick_check(1)");
            if (!check.Ok()) return Fail(check.PrepareResult(), reason);
            rc = sqlite3_step(check.get());
            if (rc != SQLITE_ROW) return Fail(rc, reason);
            const std::string verdict = check.ColumnText(0);
            if (verdict != "ok") {
                // The check's report spans lines; the log gets one.
                reason = "damaged: " + verdict;
                std::replace(reason.begin(), reason.end(), '\n', ' ');
                return OpenResult::Unreadable;
            }
        }

        OpenResult schema = CheckOrCreateSchema(reason);
        if (schema != OpenResult::Opened) return schema;
        if (OpenResult loaded = LoadValues(reason); loaded != OpenResult::Opened) return loaded;

        if (sqlite3_db_readonly(db, "main") == 1) return OpenResult::ReadOnly;
        upsert = Statement(db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
        remove = Statement(db, "DELETE FROM settings WHERE key = ?1");
        removeAll = Statement(db, "DELETE FROM settings");
        for (const Statement* s : {&upsert, &remove, &removeAll})
            if (!s->Ok()) return Fail(s->PrepareResult(), reason);

        if (journal != "wal")
            Debug::LogWarning("Settings file '" + path +
                              "' cannot use a write-ahead log; using journal mode " + journal);
        return OpenResult::Opened;
    }

    OpenResult CheckOrCreateSchema(std::string& reason) {
        int version = 0;
        int tables = 0;
        {
            Statement v(db, "PRAGMA user_version");
            if (!v.Ok()) return Fail(v.PrepareResult(), reason);
            int rc = sqlite3_step(v.get());
            if (rc != SQLITE_ROW) return Fail(rc, reason);
            version = sqlite3_column_int(v.get(), 0);
        }
        {
            Statement t(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
            if (!t.Ok()) return Fail(t.PrepareResult(), reason);
            int rc = sqlite3_step(t.get());
            if (rc != SQLITE_ROW) return Fail(rc, reason);
            tables = sqlite3_column_int(t.get(), 0);
        }
        if (version == 0 && tables == 0) {
            int rc = sqlite3_exec(db,
                                  "BEGIN;"
                                  "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,"
                                  " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value);"
                                  "PRAGMA user_version = 1;"
                                  "COMMIT;",
                                  nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                Fail(rc, reason);
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return OpenResult::Failed;
            }
            return OpenResult::Opened;
        }
        if (version != kSchemaVersion) {
            reason = "unknown layout version " + std::to_string(version);
            return OpenResult::Unreadable;
        }
        Statement info(db, "PRAGMA table_info(settings)");
        if (!info.Ok()) return Fail(info.PrepareResult(), reason);
        std::vector<std::string> columns;
        int rc;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) columns.push_back(info.ColumnText(1));
        if (rc != SQLITE_DONE) return Fail(rc, reason);
        if (columns != std::vector<std::string>{"key", "kind", "value"}) {
            reason = "no settings table of the expected layout";
            return OpenResult::Unreadable;
        }
        return OpenResult::Opened;
    }

    OpenResult LoadValues(std::string& reason) {
        Statement all(db, "SELECT key, kind, value FROM settings");
        if (!all.Ok()) return Fail(all.PrepareResult(), reason);
        int skipped = 0;
        std::string refused;
        int rc;
        while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
            std::optional<SettingsValue> value = DecodeRow(all.get());
            if (!value) {
                ++skipped;
                continue;
            }
            std::string key = all.ColumnText(0);
            if (std::string why = SettingsRanges::Refusal(key, *value); !why.empty())
                refused += (refused.empty() ? "" : ", ") + key + " (" + why + ")";
            else
                values.insert_or_assign(std::move(key), std::move(*value));
        }
        if (rc != SQLITE_DONE) return Fail(rc, reason);
        std::string ignored;
        if (skipped > 0)
            ignored =
                "ignored " + std::to_string(skipped) + " entries that do not hold a value of their type";
        if (!refused.empty())
            ignored += (ignored.empty() ? "" : "; ") + ("refused values outside their range: " + refused);
        if (!ignored.empty()) Debug::LogWarning("Settings file '" + path + "': " + ignored);
        return OpenResult::Opened;
    }

    // Reads the values of a file that cannot be opened for writing (a read-only folder, a full disk), so
    // the saved progress is kept; the connection is closed again and changes stay in memory.
    bool ReadWithoutWriting() {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return false;
        const auto logBytes = fs::file_size(path + "-wal", ec);
        const bool hotLog = !ec && logBytes > 0;
        // A plain read-only open replays a write-ahead log, but needs its shared-memory index, which a
        // read-only folder cannot create when it is missing. Then a log holding changes is read from a
        // copy in a folder where the index can be made; without such a log an immutable open needs
        // nothing and misses nothing.
        if (ReadAt(path, "mode=ro")) return true;
        if (hotLog) return ReadCopy();
        return ReadAt(path, "immutable=1");
    }

    // Opens the file at file read-only with the URI parameters given and loads its values.
    bool ReadAt(const std::string& file, const char* parameters) {
        values.clear();
        std::string reason;
        const std::string uri = "file:" + UriPath(file) + "?" + parameters;
        const bool read =
            sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            CheckOrCreateSchema(reason) == OpenResult::Opened && LoadValues(reason) == OpenResult::Opened;
        Close();
        if (!read) values.clear();
        return read;
    }

    // Reads the file and its log from copies in a private temporary folder, removed afterwards.
    bool ReadCopy() {
        std::error_code ec;
        std::string folder = (fs::temp_directory_path(ec) / "pinband-settings-XXXXXX").string();
        if (ec || mkdtemp(folder.data()) == nullptr) return false;
        const std::string copy = (fs::path(folder) / "settings.db").string();
        const bool read = fs::copy_file(path, copy, ec) && fs::copy_file(path + "-wal", copy + "-wal", ec) &&
                          ReadAt(copy, "mode=ro");
        fs::remove_all(folder, ec);
        return read;
    }

    // Renames the unreadable file (and its write-ahead log) out of the way; false when that fails.
    bool MoveAside(std::string& aside, std::string& reason) {
        aside = AsideName(path);
        std::error_code ec;
        fs::rename(path, aside, ec);
        if (ec) {
            reason = ec.message();
            return false;
        }
        // A leftover log would be replayed into the fresh file; keep it with the file it belongs to.
        if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", aside + "-wal", ec);
        fs::remove(path + "-shm", ec);
        return true;
    }

    // Logs a write that did not reach the file; action is "store" or "delete".
    void Report(int rc, const char* action, const std::string& key) {
        if (rc == SQLITE_DONE) return;
        Debug::LogError("Settings file '" + path + "': could not " + action + " key '" + key + "' (" +
                        DbError() + "); the change is kept for this run only");
    }
};

SqliteSettingsStore::SqliteSettingsStore(const std::string& path) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    std::string reason;
    OpenResult result = impl_->Open(reason);
    if (result == OpenResult::Unreadable) {
        std::string aside;
        std::string moveError;
        if (impl_->MoveAside(aside, moveError)) {
            Debug::LogError("Settings file '" + path + "' is not a readable settings database (" + reason +
                            "); moved it to '" + aside + "' and started with empty settings");
            result = impl_->Open(reason);
        } else {
            reason += "; could not move it aside: " + moveError;
            result = OpenResult::Failed;
        }
    }
    if (result == OpenResult::Failed && impl_->ReadWithoutWriting()) {
        Debug::LogError("Settings file '" + path + "' cannot be written (" + reason +
                        "); its settings are read but changes are kept for this run only");
        return;
    }
    if (result == OpenResult::ReadOnly) {
        Debug::LogError("Settings file '" + path +
                        "' is read-only; its settings are read but changes are kept for this run only");
    }
    if (result == OpenResult::Failed) {
        Debug::LogError("Settings file '" + path + "' could not be opened (" + reason +
                        "); settings are kept in memory only");
    }
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

const std::string& SqliteSettingsStore::Path() const {
    return impl_->path;
}

bool SqliteSettingsStore::IsPersistent() const {
    return impl_->db != nullptr;
}

std::optional<SettingsValue> SqliteSettingsStore::Read(const std::string& key) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> SqliteSettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(impl_->values.size());
    for (const auto& [key, value] : impl_->values) keys.push_back(key);
    return keys;
}

void SqliteSettingsStore::Write(const std::string& key, SettingsValue value) {
    if (impl_->db != nullptr) {
        Statement& s = impl_->upsert;
        s.BindText(1, key);
        sqlite3_bind_int(s.get(), 2, static_cast<int>(value.index()));
        if (const int32_t* i = std::get_if<int32_t>(&value))
            sqlite3_bind_int(s.get(), 3, *i);
        else if (const float* f = std::get_if<float>(&value))
            sqlite3_bind_double(s.get(), 3, static_cast<double>(*f));
        else
            s.BindText(3, std::get<std::string>(value));
        impl_->Report(s.Run(), "store", key);
    }
    impl_->values.insert_or_assign(key, std::move(value));
}

void SqliteSettingsStore::Erase(const std::string& key) {
    if (impl_->db != nullptr) {
        impl_->remove.BindText(1, key);
        impl_->Report(impl_->remove.Run(), "delete", key);
    }
    impl_->values.erase(key);
}

void SqliteSettingsStore::EraseAll() {
    if (impl_->db != nullptr) {
        const int rc = impl_->removeAll.Run();
        if (rc != SQLITE_DONE)
            Debug::LogError("Settings file '" + impl_->path + "': could not delete all keys (" +
                            impl_->DbError() + "); they are deleted for this run only");
    }
    impl_->values.clear();
}
