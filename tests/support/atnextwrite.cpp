/*
 * Runs a test's callback once, at the first statement that starts a write on any SQLite connection
 * opened while the fixture lives. The constructor keeps the callback in a file-level State and
 * registers watchConnection as an automatic extension, so each new connection gets a statement
 * trace. The trace skips statements inside a transaction, matches the SQL against write openings,
 * disarms, records the text, then calls the callback. The destructor cancels the extension and
 * frees the state.
 */
#include "tests/support/atnextwrite.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace testsupport {

namespace {

// One fixture at a time: SQLite's hooks take plain functions.
struct State
{
    std::function<void()> meanwhile;
    bool armed = true;
    QString statement;
};
State *state = nullptr;

bool startsAWrite(const QString &sql)
{
    // Anchored after leading blanks, case-insensitive, ending on a word boundary: "  insert into
    // t" matches, while "SELECT" and a plain "BEGIN" do not.
    static const QRegularExpression write(
        QStringLiteral("^\\s*(BEGIN\\s+IMMEDIATE|BEGIN\\s+EXCLUSIVE|INSERT|UPDATE|DELETE|REPLACE)"
                       "\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return write.match(sql).hasMatch();
}

int watchConnection(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void *, void *statement, void *x) {
            if (!state || !state->armed)
                return 0;
            // Inside a transaction that has begun, the program's write is under way already.
            sqlite3 *handle = sqlite3_db_handle(static_cast<sqlite3_stmt *>(statement));
            if (sqlite3_txn_state(handle, nullptr) != SQLITE_TXN_NONE ||
                sqlite3_get_autocommit(handle) == 0)
                return 0;
            const QString sql = QString::fromUtf8(static_cast<const char *>(x));
            if (!startsAWrite(sql))
                return 0;
            // Disarmed before the callback runs, so writes made through the callback's own
            // connections cannot start it a second time.
            state->armed = false;
            state->statement = sql;
            state->meanwhile();
            return 0;
        },
        nullptr);
    return SQLITE_OK;
}

using Entry = void (*)();

} // namespace

AtNextWrite::AtNextWrite(std::function<void()> meanwhile)
{
    state = new State;
    state->meanwhile = std::move(meanwhile);
    sqlite3_auto_extension(reinterpret_cast<Entry>(&watchConnection));
}

AtNextWrite::~AtNextWrite()
{
    sqlite3_cancel_auto_extension(reinterpret_cast<Entry>(&watchConnection));
    delete state;
    state = nullptr;
}

bool AtNextWrite::ran() const
{
    return state && !state->statement.isEmpty();
}

QString AtNextWrite::statement() const
{
    return state ? state->statement : QString();
}

} // namespace testsupport
