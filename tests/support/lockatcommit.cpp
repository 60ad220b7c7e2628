#include "tests/support/lockatcommit.h"

#include "platform/sqlite.h"

#include <QStringList>

#include <sqlite3.h>

namespace testsupport {

namespace {

// One fixture at a time: SQLite's hooks take plain functions.
struct State
{
    std::unique_ptr<platform::sqlite::Database> other;
    QByteArray table;
    bool updatesArm = false; // an update of the table's rows arms it too
    bool inserted = false;   // an insert into the table in the transaction under way
    bool armed = false;      // such a transaction was committed
    int letPass = 0;         // statements still to run before the lock is taken
    QStringList afterCommit; // statements started since the commit, up to the one that took it
    bool taken = false;
    bool released = false;
};
State *state = nullptr;

void take(sqlite3 *db, const char *sql = nullptr)
{
    if (!state || !state->armed || state->taken || state->released)
        return;
    // Inside a transaction that has read or written, the program holds a lock of the file that
    // another computer's write waits for: its statements there are no moment to take it at.
    if (db && sqlite3_txn_state(db, nullptr) != SQLITE_TXN_NONE)
        return;
    state->afterCommit << (sql ? QString::fromUtf8(sql) : QStringLiteral("(connection opened)"));
    if (state->letPass > 0) {
        --state->letPass;
        return;
    }
    state->armed = false;
    state->taken = state->other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
}

int watchConnection(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    take(nullptr);
    sqlite3_update_hook(
        db,
        [](void *, int operation, const char *, const char *table, sqlite3_int64) {
            if (state && state->table == table && (operation == SQLITE_INSERT || state->updatesArm))
                state->inserted = true;
        },
        nullptr);
    sqlite3_commit_hook(
        db,
        [](void *) {
            if (state && state->inserted) {
                state->inserted = false;
                state->armed = true;
            }
            return 0;
        },
        nullptr);
    sqlite3_rollback_hook(
        db,
        [](void *) {
            if (state)
                state->inserted = false;
        },
        nullptr);
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void *, void *statement, void *x) {
            take(sqlite3_db_handle(static_cast<sqlite3_stmt *>(statement)),
                 static_cast<const char *>(x));
            return 0;
        },
        nullptr);
    return SQLITE_OK;
}

using Entry = void (*)();

} // namespace

LockAtCommit::LockAtCommit(const QString &databasePath, const QString &table, int letPass,
                           Changes changes)
{
    state = new State;
    state->table = table.toUtf8();
    state->updatesArm = changes == Changes::RowsChanged;
    state->letPass = letPass;
    // Opened before the watch begins: the other computer's connection is not watched.
    state->other = std::make_unique<platform::sqlite::Database>();
    if (!state->other->open(databasePath, platform::sqlite::Database::OpenMode::ReadWrite))
        state->other.reset();
    sqlite3_auto_extension(reinterpret_cast<Entry>(&watchConnection));
}

LockAtCommit::~LockAtCommit()
{
    sqlite3_cancel_auto_extension(reinterpret_cast<Entry>(&watchConnection));
    release();
    delete state;
    state = nullptr;
}

bool LockAtCommit::isValid() const
{
    return state && state->other;
}

QStringList LockAtCommit::statementsAfterCommit() const
{
    return state ? state->afterCommit : QStringList();
}

bool LockAtCommit::taken() const
{
    return state && state->taken && !state->released;
}

void LockAtCommit::release()
{
    if (!state || state->released)
        return;
    state->released = true;
    if (state->taken)
        state->other->execute(QStringLiteral("ROLLBACK"));
    state->other.reset();
}

} // namespace testsupport
