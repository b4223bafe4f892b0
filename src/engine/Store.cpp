#include "engine/Store.h"

#include <string>
#include <system_error>

#include "engine/Log.h"
#include "engine/SqliteHandles.h"

namespace engine {

namespace fs = std::filesystem;

struct Store::Db {
    fs::path file;
    SqliteDb db;  // declared first: the statements are finalized before it closes
    SqliteStatement upsert;
    SqliteStatement remove;
};

namespace {

// Unreadable: the file itself is damaged. Refused: the file may be sound, but the disk or the
// folder will not let us use it for writing (full, read-only, an I/O error).
enum class Opened { Ok, Unreadable, ReadOnly, Refused, Unwritable };

enum ValueType { kInt = 0, kFloat = 1 };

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

using Values = std::map<std::string, Store::Value, std::less<>>;

int LoadValues(sqlite3* db, Values& values) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* key = sqlite3_column_text(statement.get(), 0);
        if (!key) {
            continue;
        }
        const std::string name(reinterpret_cast<const char*>(key));
        if (sqlite3_column_int(statement.get(), 1) == kFloat) {
            values[name] = float(sqlite3_column_double(statement.get(), 2));
        } else {
            values[name] = int(sqlite3_column_int64(statement.get(), 2));
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// What a file we may not write to holds, read without touching it or its journals (those may
// not be creatable here); empty when even that fails.
Values ReadUntouched(const fs::path& file) {
    Values values;
    const std::string uri = "file:" + file.string() + "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    SqliteDb db(raw);
    if (rc == SQLITE_OK && LoadValues(db.get(), values) != SQLITE_OK) {
        values.clear();
    }
    return values;
}

Opened OpenDatabase(Store::Db& out, Values& values, std::string& why) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(out.file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    out.db.reset(raw);
    if (rc != SQLITE_OK) {
        why = Message(raw, rc);
        return Classify(rc, out.file);
    }
    sqlite3* db = out.db.get();
    sqlite3_busy_timeout(db, 2000);
    const auto fail = [&](int code) {
        why = Message(db, code);
        return Classify(code, out.file);
    };
    if (sqlite3_db_readonly(db, "main") == 1) {
        if (LoadValues(db, values) != SQLITE_OK) {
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
    if ((rc = Exec(db,
                   "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                   "type INTEGER NOT NULL, value NOT NULL)")) != SQLITE_OK) {
        return fail(rc);
    }
    std::string check;
    if ((rc = Exec(db, "PRAGMA quick_check", &check)) != SQLITE_OK) {
        return fail(rc);
    }
    if (check != "ok") {
        why = "integrity check: " + check;
        return Opened::Unreadable;
    }
    if ((rc = LoadValues(db, values)) != SQLITE_OK) {
        return fail(rc);
    }
    sqlite3_stmt* upsert = nullptr;
    rc = sqlite3_prepare_v3(db,
                            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                            "value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    out.upsert.reset(upsert);
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    sqlite3_stmt* remove = nullptr;
    rc = sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                            &remove, nullptr);
    out.remove.reset(remove);
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    return Opened::Ok;
}

// prefs.sqlite -> prefs.sqlite.corrupt-<n>, with its journal files, so nothing of the old
// file can be replayed into the fresh one.
bool MoveAside(const fs::path& file, fs::path& movedTo) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path target = file;
        target += ".corrupt-" + std::to_string(n);
        if (fs::exists(target, ec)) {
            continue;
        }
        fs::rename(file, target, ec);
        if (ec) {
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path journal = file;
            journal += suffix;
            if (fs::exists(journal, ec)) {
                fs::path journalTarget = target;
                journalTarget += suffix;
                fs::rename(journal, journalTarget, ec);
                if (ec) {
                    fs::remove(journal, ec);
                }
            }
        }
        movedTo = target;
        return true;
    }
    return false;
}

}  // namespace

Store::Store(fs::path dataFolder, Log& log) : log_(log) {
    Open(dataFolder);
}

Store::~Store() = default;

void Store::Open(const fs::path& dataFolder) {
    if (dataFolder.empty()) {
        return;  // asked for: memory only
    }
    std::error_code ec;
    fs::create_directories(dataFolder, ec);
    if (!fs::is_directory(dataFolder, ec)) {
        log_.Error("store: cannot use the data folder " + dataFolder.string() +
                   "; progress is kept in memory only");
        return;
    }
    const fs::path file = dataFolder / "prefs.sqlite";
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto db = std::make_unique<Db>();
        db->file = file;
        Values loaded;
        std::string why;
        switch (OpenDatabase(*db, loaded, why)) {
            case Opened::Ok:
                values_ = std::move(loaded);
                db_ = std::move(db);
                return;
            case Opened::ReadOnly:
                values_ = std::move(loaded);
                log_.Error("store: cannot write " + file.string() + " (" + why +
                           "); progress is kept in memory only");
                return;
            case Opened::Refused:
                db.reset();
                values_ = ReadUntouched(file);
                log_.Error("store: cannot write " + file.string() + " (" + why +
                           "); progress is kept in memory only");
                return;
            case Opened::Unwritable:
                log_.Error("store: cannot create " + file.string() + " (" + why +
                           "); progress is kept in memory only");
                return;
            case Opened::Unreadable: {
                db.reset();
                fs::path movedTo;
                if (attempt > 0 || !MoveAside(file, movedTo)) {
                    log_.Error("store: " + file.string() + " is unreadable (" + why +
                               ") and cannot be replaced; progress is kept in memory only");
                    return;
                }
                log_.Warning("store: " + file.string() + " was unreadable (" + why +
                             "); moved to " + movedTo.filename().string() + ", starting afresh");
                break;
            }
        }
    }
}

bool Store::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int Store::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    if (const int* value = std::get_if<int>(&it->second)) {
        return *value;
    }
    WarnWrongType(key, "an int");
    return defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    if (const float* value = std::get_if<float>(&it->second)) {
        return *value;
    }
    WarnWrongType(key, "a float");
    return defaultValue;
}

void Store::WarnWrongType(std::string_view key, const char* wanted) const {
    if (wrongTypeLogged_.find(key) != wrongTypeLogged_.end()) {
        return;
    }
    wrongTypeLogged_.emplace(key);
    log_.Warning("store: '" + std::string(key) + "' is not " + wanted + "; reading the default");
}

void Store::SetInt(std::string_view key, int value) {
    Write(key, value);
}

void Store::SetFloat(std::string_view key, float value) {
    Write(key, value);
}

void Store::Write(std::string_view key, Value value) {
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    if (!db_) {
        return;
    }
    sqlite3_stmt* statement = db_->upsert.get();
    sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, kInt);
        sqlite3_bind_int64(statement, 3, *i);
    } else {
        sqlite3_bind_int(statement, 2, kFloat);
        sqlite3_bind_double(statement, 3, double(std::get<float>(value)));
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
        WriteFailed("write");
    }
}

void Store::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
    wrongTypeLogged_.erase(std::string(key));
    if (!db_) {
        return;
    }
    sqlite3_stmt* statement = db_->remove.get();
    sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
        WriteFailed("delete from");
    }
}

void Store::WriteFailed(const char* what) {
    // From here on the values live in memory only; one line says so.
    log_.Error(std::string("store: cannot ") + what + " " + db_->file.string() + " (" +
               sqlite3_errmsg(db_->db.get()) + "); progress is kept in memory only");
    db_.reset();
}

void Store::Flush() {
    if (!db_) {
        return;
    }
    // Moves the committed log into the database file and syncs it.
    const int rc = sqlite3_wal_checkpoint_v2(db_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                             nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        log_.Debug("store: checkpoint failed: " + std::string(sqlite3_errmsg(db_->db.get())));
    }
}

bool Store::persistent() const {
    return db_ != nullptr;
}

}  // namespace engine
