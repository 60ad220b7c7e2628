#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// A thin layer of our own over libsqlite3: a database handle and a prepared statement that
// own their SQLite objects, take and give Qt values, and report every failure as a value
// (a false result and lastError()), never by throwing. The recordset layer
// (platform/recordset.h) is built on it; tools that make or fill a database file use it
// directly:
//
//     platform::sqlite::Database db;
//     if (!db.open(path, platform::sqlite::Database::OpenMode::ReadWrite))
//         return report(db.lastError().message);
//     platform::sqlite::Statement query;
//     if (!query.prepare(db, "SELECT Name FROM Things WHERE Kind = ?") || !query.bind(1, kind))
//         return report(query.lastError().message);
//     while (query.step() == platform::sqlite::Statement::Step::Row)
//         names << query.value(0).toString();
namespace platform::sqlite {

// What went wrong: the SQLite result code (0 when nothing did) and its message.
struct Error
{
    int code = 0;
    QString message;
    bool failed() const { return code != 0; }
    // Another connection (another program) holds a lock that kept this one out.
    bool locked() const;
};

class Database
{
public:
    // ReadWrite never creates a file: a missing file fails to open, so a mistyped name
    // cannot leave an empty database behind. ReadWriteCreate is for tools that make one.
    enum class OpenMode { ReadOnly, ReadWrite, ReadWriteCreate };

    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;

    // Opens the file at `path` (a plain path, never read as a URI). Closes what was open.
    bool open(const QString &path, OpenMode mode);
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    sqlite3 *handle() const { return m_handle; }

    // Runs SQL text that may hold several statements and no parameters (schema scripts).
    bool executeScript(const QString &sql);
    // Runs one statement with `?` parameters bound in order; `rowsChanged` gets the number
    // of rows it inserted, changed or deleted. Text after the first statement is refused.
    bool execute(const QString &sql, const QVariantList &parameters = {},
                 qint64 *rowsChanged = nullptr);

    qint64 lastInsertRowId() const;
    // How long a statement waits for another connection's lock before it fails as busy (0:
    // it fails at once). All handles of a thread wait by one rule: once a wait has run out,
    // every wait after it fails at once until the thread's event loop next goes idle (the
    // operation has ended, or a message waits for the person). An operation that runs many
    // statements against a database kept locked so makes the person wait once, not once a
    // statement. Without an event loop every wait runs its full time.
    bool setBusyTimeout(int milliseconds);

    const Error &lastError() const { return m_error; }
    // Records a failure found outside SQLite (by a caller of this handle), so that
    // lastError() tells the whole story.
    void setError(int code, const QString &message);
    void takeErrorFromHandle();

private:
    sqlite3 *m_handle = nullptr;
    Error m_error;
};

// How many waits for another connection's lock have run out on this thread, for tests: an
// operation should cost the person at most one.
int busyWaitsRunOut();

// For an operation that has told the person the database is busy (call it once the message is
// closed: while it waits for the person the event loop goes idle). Until the thread's event
// loop next goes idle, every wait fails at once, as after one that ran out, and
// busyWaitsGivenUp() is true: the rest of the operation neither waits nor tells again. Without
// an event loop it does nothing, as the rule of setBusyTimeout.
void giveUpBusyWaits();
bool busyWaitsGivenUp();

class Statement
{
public:
    enum class Step { Row, Done, Error };

    Statement() = default;
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;

    // Prepares the first statement of `sql`. Text after it other than blanks, ";" and
    // comments makes the preparation fail, so one call never runs two statements.
    bool prepare(Database &database, const QString &sql);
    bool isPrepared() const { return m_handle != nullptr; }
    void finalize();

    int parameterCount() const;
    // Binds a value to the 1-based parameter `index`. A null or invalid QVariant binds NULL,
    // a QDate its "yyyy-MM-dd" text, a bool 1 or 0.
    bool bind(int index, const QVariant &value);
    // Binds the values to parameters 1..n; the count must match the statement's.
    bool bindAll(const QVariantList &values);

    Step step();
    bool reset();

    int columnCount() const;
    QString columnName(int column) const;
    // The type the column was declared with in its table ("TEXT", "DATE"); empty for an
    // expression.
    QString declaredType(int column) const;
    // The table and table column a result column comes from; empty for an expression.
    QString tableName(int column) const;
    QString originName(int column) const;

    // The current row's value: null QVariant for NULL, qint64, double, QString or QByteArray.
    QVariant value(int column) const;
    // The SQLite storage class of the current row's value (SQLITE_INTEGER ... SQLITE_NULL).
    int valueType(int column) const;

    sqlite3_stmt *handle() const { return m_handle; }
    const Error &lastError() const { return m_error; }

private:
    void takeError();

    sqlite3_stmt *m_handle = nullptr;
    sqlite3 *m_database = nullptr;
    Error m_error;
};

} // namespace platform::sqlite
