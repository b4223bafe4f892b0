#include "engine/StoreFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <system_error>

#include "engine/Log.h"
#include "engine/SetAside.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Unreadable: the file itself is damaged or not ours to use as a store. Refused: the file may
// be sound, but the disk or the folder will not let us use it for writing (full, read-only, an
// I/O error).
enum class Opened { Ok, Unreadable, ReadOnly, Refused, Unwritable };

// While opening, a lock held by someone else is waited for this long; in play a write waits
// far less and is retried later instead (see Store).
constexpr int kOpenBusyMs = 2000;
constexpr int kPlayBusyMs = 5;

// The integrity check reads the whole file in one step that cannot be cut short; a file
// larger than this (far more than the handful of keys the game writes) is left unchecked, and
// a damaged page in it fails only the read or write that reaches it.
constexpr std::uintmax_t kCheckedBytes = 1 << 20;

// The layout this store writes: name, declared type and primary-key place of each column.
constexpr const char* kLayout = "key:TEXT:1,type:INTEGER:0,value::0";

std::string Message(sqlite3* db, int rc) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

// Runs every row of `sql`; the first row's first column goes to `first` when asked for.
int Exec(sqlite3* db, const char* sql, std::string* first = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) {
        return rc;
    }
    bool firstRow = true;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (first && firstRow) {
            const auto* text = sqlite3_column_text(statement.get(), 0);
            *first = text ? reinterpret_cast<const char*>(text) : "";
        }
        firstRow = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Prepare(sqlite3* db, const char* sql, SqliteStatement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc;
}

Opened Classify(int rc, const fs::path& file) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Opened::Unreadable;
        case SQLITE_READONLY:
            return Opened::ReadOnly;
        default: {
            // Only a damaged file is moved aside: a full or failing disk says nothing against
            // the saved progress in it. No file at all means the folder itself refuses us.
            std::error_code ec;
            return fs::exists(file, ec) ? Opened::Refused : Opened::Unwritable;
        }
    }
}

// SQLite would block on a FIFO for ever and cannot use a folder or a device: only regular
// files (or none yet) are opened, for the database and its journals alike.
bool OnlyRegularFiles(const fs::path& file, std::string& why) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path path = file;
        path += suffix;
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            why = path.filename().string() + " is not a regular file";
            return false;
        }
    }
    return true;
}

// The whole check on a file of a size the game makes (a larger one passes unchecked): the
// quick one misses an index that no longer matches its table, and through such an index the
// store would read stale values and write duplicates.
int BoundedCheck(sqlite3* db, const fs::path& file, std::string& result) {
    std::uintmax_t bytes = 0;
    for (const char* suffix : {"", "-wal"}) {
        fs::path path = file;
        path += suffix;
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(path, ec);
        bytes += ec ? 0 : size;
    }
    if (bytes > kCheckedBytes) {
        result = "ok";
        return SQLITE_OK;
    }
    return Exec(db, "PRAGMA integrity_check", &result);
}

// The prefs table is made when missing; one of another layout (or a view) is not ours.
int EnsureLayout(sqlite3* db, std::string& why, bool& foreign) {
    std::string kind;
    int rc = Exec(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", &kind);
    if (rc != SQLITE_OK) {
        return rc;
    }
    if (kind.empty()) {
        return Exec(db,
                    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                    "value NOT NULL)");
    }
    std::string layout;
    rc = Exec(db,
              "SELECT group_concat(name || ':' || type || ':' || pk, ',') FROM "
              "(SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid)",
              &layout);
    if (rc != SQLITE_OK) {
        return rc;
    }
    if (kind != "table" || layout != kLayout) {
        foreign = true;
        why = "its prefs " + kind + " has another layout";
    }
    return SQLITE_OK;
}

int PrepareStatements(StoreDb& out) {
    sqlite3* db = out.db.get();
    const std::pair<const char*, SqliteStatement*> statements[] = {
        {"SELECT type, value FROM prefs WHERE key = ?1", &out.select},
        {"INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT(key) DO UPDATE "
         "SET type = excluded.type, value = excluded.value",
         &out.upsert},
        // Never lower: a stored int above the new value stays.
        {"INSERT INTO prefs (key, type, value) VALUES (?1, 0, ?2) ON CONFLICT(key) DO UPDATE "
         "SET type = 0, value = CASE WHEN prefs.type = 0 AND prefs.value > excluded.value "
         "THEN prefs.value ELSE excluded.value END",
         &out.raise},
        {"DELETE FROM prefs WHERE key = ?1", &out.remove},
        {"SELECT value FROM texts WHERE key = ?1", &out.selectText},
        {"INSERT INTO texts (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value",
         &out.upsertText},
        {"DELETE FROM texts WHERE key = ?1", &out.removeText},
        {"BEGIN IMMEDIATE", &out.begin},
        {"COMMIT", &out.commit},
        {"ROLLBACK", &out.rollback},
    };
    for (const auto& [sql, statement] : statements) {
        if (const int rc = Prepare(db, sql, *statement); rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

// What a file we may not write to holds, read without touching it or its journals (those may
// not be creatable here); empty when even that fails.
Store::Values ReadUntouched(const fs::path& file) {
    Store::Values values;
    const std::string uri = FileUri(file) + "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    SqliteDb db(raw);
    if (rc == SQLITE_OK && ReadAllValues(db.get(), values) != SQLITE_OK) {
        values.clear();
    }
    return values;
}

Opened OpenDatabase(StoreDb& out, Store::Values& values, std::string& why) {
    if (!OnlyRegularFiles(out.file, why)) {
        return Opened::Unreadable;
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(out.file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    out.db.reset(raw);
    if (rc != SQLITE_OK) {
        why = Message(raw, rc);
        return Classify(rc, out.file);
    }
    sqlite3* db = out.db.get();
    sqlite3_busy_timeout(db, kOpenBusyMs);
    const auto fail = [&](int code) {
        why = Message(db, code);
        return Classify(code, out.file);
    };
    if (sqlite3_db_readonly(db, "main") == 1) {
        if (ReadAllValues(db, values) != SQLITE_OK) {
            values = ReadUntouched(out.file);
        }
        why = "the file is read-only";
        return Opened::ReadOnly;
    }
    std::string mode;
    if ((rc = Exec(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) {
        return fail(rc);
    }
    // In WAL mode NORMAL keeps every commit through a crash or a kill; Flush makes it durable.
    if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
        return fail(rc);
    }
    bool foreign = false;
    if ((rc = EnsureLayout(db, why, foreign)) != SQLITE_OK) {
        return fail(rc);
    }
    if (foreign) {
        return Opened::Unreadable;
    }
    // Files from before texts were kept have no such table yet.
    if ((rc = Exec(db,
                   "CREATE TABLE IF NOT EXISTS texts (key TEXT PRIMARY KEY NOT NULL, "
                   "value TEXT NOT NULL)")) != SQLITE_OK) {
        return fail(rc);
    }
    std::string check;
    if ((rc = BoundedCheck(db, out.file, check)) != SQLITE_OK) {
        return fail(rc);
    }
    if (check != "ok") {
        why = "integrity check: " + check;
        return Opened::Unreadable;
    }
    if ((rc = PrepareStatements(out)) != SQLITE_OK) {
        return fail(rc);
    }
    sqlite3_busy_timeout(db, kPlayBusyMs);
    return Opened::Ok;
}

}  // namespace

int ReadAllValues(sqlite3* db, Store::Values& values) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (const auto* key = sqlite3_column_text(statement.get(), 0)) {
            values[reinterpret_cast<const char*>(key)] = ColumnValue(statement.get(), 1);
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Store::Value ColumnValue(sqlite3_stmt* statement, int typeColumn) {
    if (sqlite3_column_int(statement, typeColumn) == kFloatType) {
        return float(sqlite3_column_double(statement, typeColumn + 1));
    }
    const std::int64_t wide = sqlite3_column_int64(statement, typeColumn + 1);
    return int(std::clamp<std::int64_t>(wide, INT_MIN, INT_MAX));
}

std::string FileUri(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '.' ||
                           c == '_' || c == '~';
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    return uri;
}

OpenedStore OpenStoreFile(const fs::path& dataFolder, Log& log) {
    OpenedStore opened;
    if (dataFolder.empty()) {
        return opened;
    }
    std::error_code ec;
    fs::create_directories(dataFolder, ec);
    if (!fs::is_directory(dataFolder, ec)) {
        log.Error("store: cannot use the data folder " + dataFolder.string() +
                  "; progress is kept in memory only");
        return opened;
    }
    const fs::path file = dataFolder / "prefs.sqlite";
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto db = std::make_unique<StoreDb>();
        db->file = file;
        std::string why;
        switch (OpenDatabase(*db, opened.values, why)) {
            case Opened::Ok:
                opened.db = std::move(db);
                return opened;
            case Opened::ReadOnly:
                log.Error("store: cannot write " + file.string() + " (" + why +
                          "); progress is kept in memory only");
                return opened;
            case Opened::Refused:
                db.reset();
                opened.values = ReadUntouched(file);
                log.Error("store: cannot write " + file.string() + " (" + why +
                          "); progress is kept in memory only");
                return opened;
            case Opened::Unwritable:
                log.Error("store: cannot create " + file.string() + " (" + why +
                          "); progress is kept in memory only");
                return opened;
            case Opened::Unreadable: {
                db.reset();
                opened.values.clear();
                fs::path movedTo;
                // With its journals: nothing of the old file is replayed into the fresh one.
                if (attempt > 0 || !SetAside(file, {"-wal", "-shm"}, movedTo)) {
                    log.Error("store: " + file.string() + " is unreadable (" + why +
                              ") and cannot be replaced; progress is kept in memory only");
                    return opened;
                }
                log.Warning("store: " + file.string() + " was unreadable (" + why + "); moved to " +
                            movedTo.filename().string() + ", starting afresh");
                break;
            }
        }
    }
    return opened;
}

}  // namespace engine
