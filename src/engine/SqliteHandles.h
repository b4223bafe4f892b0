/*
 * Ties each handle's release to a unique_ptr; sqlite3_close_v2 puts off the real close until the
 * last statement is finalized, so either may go first.
 */
#pragma once
// Owning wrappers for SQLite's C handles.

#include <memory>

#include <sqlite3.h>

namespace engine {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

}  // namespace engine
