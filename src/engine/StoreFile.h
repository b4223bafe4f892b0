#pragma once
// Opening prefs.sqlite for the store: what is refused, what is set aside, how it is checked.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/SqliteHandles.h"
#include "engine/Store.h"

namespace engine {

class Log;

// The open database and the statements the store reads and writes with.
struct StoreDb {
    std::filesystem::path file;
    SqliteDb db;  // declared first: the statements are finalized before it closes
    SqliteStatement select;
    SqliteStatement upsert;
    SqliteStatement raise;
    SqliteStatement remove;
    SqliteStatement selectText;
    SqliteStatement upsertText;
    SqliteStatement removeText;
    SqliteStatement begin;
    SqliteStatement commit;
    SqliteStatement rollback;
};

struct OpenedStore {
    std::unique_ptr<StoreDb> db;  // null: the values live in memory only
    Store::Values values;         // what a file we may not write to holds (db null)
};

// prefs.sqlite in `dataFolder`, set aside and made afresh when damaged; every failure is said
// once in `log`. An empty folder is memory only, said by whoever chose it.
OpenedStore OpenStoreFile(const std::filesystem::path& dataFolder, Log& log);

// Every row of the prefs table into `values`; an SQLite result code.
int ReadAllValues(sqlite3* db, Store::Values& values);

// A stored value as the store hands it out: ints out of range are held at its ends.
Store::Value ColumnValue(sqlite3_stmt* statement, int typeColumn);

// `file` as an SQLite URI, every byte that is not plainly part of a path escaped.
std::string FileUri(const std::filesystem::path& file);

inline constexpr int kIntType = 0;
inline constexpr int kFloatType = 1;

}  // namespace engine
