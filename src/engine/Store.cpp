/*
 * Keeps saved values in memory in front of an SQLite file. Reads fill known_ as keys are asked
 * for; the value setters meet in Apply, which updates known_ first and then commits at once or
 * parks the write in unwritten_. Update hands parked writes to Commit once nextRetry_ has passed;
 * Flush and the destructor clear that time to force a try. Texts go another way: cached in texts_,
 * tried against the file once and not parked. With db_ null the same maps serve as the whole
 * store.
 */
#include "engine/Store.h"

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/StoreFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A write that found the file locked is tried again this soon; one that failed otherwise
// (a full disk) once a second. Neither holds a frame for more than the open's short wait.
constexpr auto kBusyRetry = std::chrono::milliseconds(100);
constexpr auto kFailedRetry = std::chrono::seconds(1);
// When the store closes, what is still unwritten may wait this long for the file.
constexpr int kClosingBusyMs = 2000;

// Steps a statement that returns no rows and makes it ready for the next use.
int Run(sqlite3_stmt* statement) {
    // The result is taken before the reset, and the bindings are cleared so that the statement
    // holds no pointer into the caller's memory afterwards.
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLITE_STATIC means SQLite keeps the pointer and makes no copy: the key's bytes must live until
// the bindings are cleared, which Run, Read and GetText do before they return.
void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_STATIC);
}

}  // namespace

Store::Store(fs::path dataFolder, Log& log) : log_(log) {
    OpenedStore opened = OpenStoreFile(dataFolder, log_);
    db_ = std::move(opened.db);
    // Values come back here only when the file could be read but not written, with db_ null; they
    // then stand in for it. With a working file the list is empty and keys load on demand.
    for (auto& [key, value] : opened.values) {
        known_.emplace(key, value);
    }
}

Store::~Store() {
    if (db_ && !unwritten_.empty()) {
        sqlite3_busy_timeout(db_->db.get(), kClosingBusyMs);
        // A zero time point has already passed, so Update does not turn back at its retry check.
        nextRetry_ = {};
        Update();
        if (!unwritten_.empty()) {
            log_.Error("store: " + std::to_string(unwritten_.size()) + " values could not be " +
                       "written to " + db_->file.string() + " before closing");
        }
    }
}

std::optional<Store::Value> Store::Read(std::string_view key) const {
    if (const auto it = known_.find(key); it != known_.end()) {
        return it->second;
    }
    if (!db_) {
        return std::nullopt;
    }
    sqlite3_stmt* statement = db_->select.get();
    BindKey(statement, key);
    const int rc = sqlite3_step(statement);
    std::optional<Value> value;
    if (rc == SQLITE_ROW) {
        // Taken before the reset below, which ends the row and makes its columns unreadable.
        value = ColumnValue(statement, 0);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // Not remembered: the next read asks the file again.
        if (!readErrorSaid_) {
            readErrorSaid_ = true;
            log_.Error("store: cannot read " + db_->file.string() + " (" +
                       sqlite3_errmsg(db_->db.get()) + "); reading defaults");
        }
        return std::nullopt;
    }
    // SQLITE_DONE arrives here with no value, so absence is remembered too and a missing key costs
    // one query. From now on known_ answers, even if another process changes the file.
    known_.emplace(std::string(key), value);
    return value;
}

bool Store::HasKey(std::string_view key) const {
    return Read(key).has_value();
}

int Store::GetInt(std::string_view key, int defaultValue) const {
    const std::optional<Value> value = Read(key);
    if (!value) {
        return defaultValue;
    }
    if (const int* i = std::get_if<int>(&*value)) {
        return *i;
    }
    WarnWrongType(key, "an int");
    return defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    const std::optional<Value> value = Read(key);
    if (!value) {
        return defaultValue;
    }
    if (const float* f = std::get_if<float>(&*value)) {
        return *f;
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
    const Write write{key, value};
    Apply({&write, 1});
}

void Store::SetFloat(std::string_view key, float value) {
    const Write write{key, value};
    Apply({&write, 1});
}

void Store::SetInts(std::initializer_list<std::pair<std::string_view, int>> values) {
    std::vector<Write> writes;
    writes.reserve(values.size());
    for (const auto& [key, value] : values) {
        writes.push_back({key, value});
    }
    // One Apply call makes one transaction; a SetInt for each pair would commit them one by one.
    Apply(writes);
}

void Store::RaiseInt(std::string_view key, int value) {
    const Write write{key, value, true};
    Apply({&write, 1});
}

void Store::DeleteKey(std::string_view key) {
    // The key may come back with another type, so its warning is allowed once more.
    wrongTypeLogged_.erase(std::string(key));
    const Write write{key, std::nullopt};
    Apply({&write, 1});
}

std::optional<std::string> Store::GetText(std::string_view key) const {
    if (const auto it = texts_.find(key); it != texts_.end()) {
        return it->second;
    }
    std::optional<std::string> text;
    if (db_) {
        sqlite3_stmt* statement = db_->selectText.get();
        BindKey(statement, key);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // The length is asked for after sqlite3_column_text, which may convert the value
            // first, and it keeps any zero bytes inside the text. A null pointer cannot build a
            // string, hence the "".
            text.emplace(chars ? chars : "", std::size_t(sqlite3_column_bytes(statement, 0)));
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    texts_.emplace(std::string(key), text);
    return text;
}

void Store::SetText(std::string_view key, std::string_view text) {
    WriteText(key, std::string(text));
}

void Store::DeleteText(std::string_view key) {
    WriteText(key, std::nullopt);
}

void Store::WriteText(std::string_view key, const std::optional<std::string>& text) {
    // Cached before the file is tried, so a text the file refuses still reads back. An empty
    // optional records the deletion, and GetText then does not query for it.
    texts_.insert_or_assign(std::string(key), text);
    if (!db_) {
        return;
    }
    sqlite3_stmt* statement = text ? db_->upsertText.get() : db_->removeText.get();
    BindKey(statement, key);
    if (text) {
        sqlite3_bind_text(statement, 2, text->data(), int(text->size()), SQLITE_STATIC);
    }
    if (Run(statement) != SQLITE_OK) {
        if (!textErrorSaid_) {
            textErrorSaid_ = true;
            log_.Error("store: cannot write a text to " + db_->file.string() + " (" +
                       sqlite3_errmsg(db_->db.get()) + "); it is kept for this session");
        }
        return;
    }
    if (written_) {
        written_();
    }
}

// Writes go straight to the file, with nothing kept on the way while it takes them; only what
// it refuses is kept for later.
void Store::Apply(std::span<const Write> writes) {
    for (const Write& write : writes) {
        std::optional<Value> value = write.value;
        // Settles what known_ will hold: with 120 known, RaiseInt(90) leaves 120 there. A known
        // float has no int to compare with, so the new int replaces it.
        if (write.raise) {
            const std::optional<Value> now = Read(write.key);
            const int* saved = now ? std::get_if<int>(&*now) : nullptr;
            if (saved && *saved > std::get<int>(*value)) {
                value = *saved;
            }
        }
        if (auto it = known_.find(write.key); it != known_.end()) {
            it->second = value;
        } else {
            known_.emplace(std::string(write.key), value);
        }
    }
    if (!db_) {
        return;
    }
    // A direct commit is allowed only while nothing is parked. Otherwise a newer value could reach
    // the file first and the later retry would put the older one over it.
    if (unwritten_.empty() && Clock::now() >= nextRetry_) {
        const int rc = Commit(writes);
        if (rc == SQLITE_OK) {
            return;
        }
        Keep(writes);
        CommitFailed(rc);
        return;
    }
    Keep(writes);
    Update();
}

void Store::Keep(std::span<const Write> writes) {
    for (const Write& write : writes) {
        auto it = unwritten_.find(write.key);
        if (it == unwritten_.end()) {
            unwritten_.emplace(std::string(write.key), Unwritten{write.value, write.raise});
        } else {
            // A raise after a plain write of the same key still replaces what the file holds.
            it->second = Unwritten{write.value, write.raise && it->second.raise};
        }
    }
}

void Store::Update() {
    if (!db_ || unwritten_.empty() || Clock::now() < nextRetry_) {
        return;
    }
    std::vector<Write> writes;
    // These entries view the keys inside unwritten_, so the map is cleared only after Commit has
    // finished with them. After a failure it stays whole, since the transaction left nothing in
    // the file.
    writes.reserve(unwritten_.size());
    for (const auto& [key, entry] : unwritten_) {
        writes.push_back({key, entry.value, entry.raise});
    }
    if (const int rc = Commit(writes); rc != SQLITE_OK) {
        CommitFailed(rc);
        return;
    }
    unwritten_.clear();
    nextRetry_ = {};
    // Both flags are lowered once the backlog is through, so the next spell of trouble is logged
    // anew.
    busySaid_ = false;
    if (writeErrorSaid_) {
        writeErrorSaid_ = false;
        log_.Warning("store: " + db_->file.string() + " is written again");
    }
}

// The one place where values reach the file: `writes` in one transaction, all or none.
int Store::Commit(std::span<const Write> writes) {
    // The statement is BEGIN IMMEDIATE, which takes the write lock up front: a file locked by
    // another writer shows here, before a value has been touched.
    int rc = Run(db_->begin.get());
    if (rc != SQLITE_OK) {
        return rc;
    }
    for (const Write& write : writes) {
        sqlite3_stmt* statement = nullptr;
        // Tested before raise, because an empty value means delete and the branches below read the
        // value.
        if (!write.value) {
            statement = db_->remove.get();
            BindKey(statement, write.key);
        } else if (write.raise) {
            // The SQL compares again with the stored int, because another process may have raised
            // it since known_ was filled.
            statement = db_->raise.get();
            BindKey(statement, write.key);
            sqlite3_bind_int64(statement, 2, std::get<int>(*write.value));
        } else {
            statement = db_->upsert.get();
            BindKey(statement, write.key);
            if (const int* i = std::get_if<int>(&*write.value)) {
                sqlite3_bind_int(statement, 2, kIntType);
                sqlite3_bind_int64(statement, 3, *i);
            } else {
                sqlite3_bind_int(statement, 2, kFloatType);
                // A finite float fits a double exactly, so the cast back in ColumnValue gives the
                // same number.
                sqlite3_bind_double(statement, 3, double(std::get<float>(*write.value)));
            }
        }
        if ((rc = Run(statement)) != SQLITE_OK) {
            break;
        }
    }
    if (rc == SQLITE_OK) {
        rc = Run(db_->commit.get());
    }
    // Some errors make SQLite roll back by itself, which turns autocommit on again; a ROLLBACK
    // then would only fail. Its own result is dropped so that rc still tells the first failure.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_->db.get())) {
        Run(db_->rollback.get());
    }
    if (rc == SQLITE_OK && written_) {
        written_();
    }
    return rc;
}

void Store::CommitFailed(int rc) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    const int primary = rc & 0xff;
    const bool busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    nextRetry_ = Clock::now() + (busy ? Clock::duration(kBusyRetry) : kFailedRetry);
    const char* why = sqlite3_errmsg(db_->db.get());
    // Being locked out passes by itself and is a debug line; other failures are errors. Each has
    // its own flag, so a busy spell does not silence a later error.
    if (busy && !busySaid_) {
        busySaid_ = true;
        log_.Debug("store: " + db_->file.string() + " is busy (" + std::string(why) +
                   "); writing later");
    } else if (!busy && !writeErrorSaid_) {
        writeErrorSaid_ = true;
        log_.Error("store: cannot write " + db_->file.string() + " (" + std::string(why) +
                   "); progress is kept in memory and written once it can be");
    }
}

void Store::Flush() {
    if (!db_) {
        return;
    }
    nextRetry_ = {};
    Update();
    // Moves the committed log into the database file and syncs it.
    const int rc = sqlite3_wal_checkpoint_v2(db_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                             nullptr, nullptr);
    // SQLITE_BUSY is not logged: another connection kept the checkpoint from finishing, and the
    // commits stay in the log. The hook runs in that case too.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        log_.Debug("store: checkpoint failed: " + std::string(sqlite3_errmsg(db_->db.get())));
    } else if (written_) {
        written_();
    }
}

Store::Values Store::values() const {
    Values all;
    if (db_ && ReadAllValues(db_->db.get(), all) == SQLITE_OK) {
        for (const auto& [key, entry] : unwritten_) {
            // The file is behind on parked keys. With 1 in the file and a parked 2, the 1 goes
            // here and known_ supplies the 2 below; a parked delete has no known value and stays
            // gone.
            all.erase(key);
        }
    } else {
        // A read that failed midway may have left part of the rows, so known_ alone fills the
        // result.
        all.clear();
    }
    for (const auto& [key, value] : known_) {
        // Where the file has a key with nothing parked for it, the file's value wins over the
        // cached one, which may be older.
        if (value && (!db_ || unwritten_.count(key) || !all.count(key))) {
            all[key] = *value;
        }
    }
    return all;
}

bool Store::persistent() const {
    return db_ != nullptr;
}

}  // namespace engine
