#pragma once

#include "platform/sqlite.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

// Connections and recordsets over the business database, the way every database operation
// of the program works: open a connection with the connection string, open a recordset on
// SQL text, read it row by row through fields by name, add or change rows through the
// fields, run a DELETE, close both.
//
//     platform::Connection connection;
//     if (!connection.open(connectionString))
//         return false; // the caller decides: message, setup window ...
//     platform::Recordset rs;
//     if (!rs.open(connection,
//                  "Select * from Things where ThingKind = ? order by -VAL(ThingNumber)", {kind}))
//         return false;
//     for (rs.moveFirst(); !rs.eof(); rs.moveNext())
//         list << rs.text("ThingName"); // NULL reads as ""
//
//     rs.open(connection, "Things");      // a bare table name opens the whole table
//     rs.addNew();
//     rs.setValue("ThingNumber", next);   // false for an unknown field or a value the
//     rs.setValue("ThingName", name);     // column cannot hold
//     if (!rs.update())                   // false when the database refuses the row
//         report(rs.errorText());
//
//     qint64 removed = 0;
//     connection.execute("Delete from Things where ThingNumber = ?", {number}, &removed);
//
// Values never go into SQL text: every call takes `?` placeholders and a list of values. A
// search that finds a text anywhere in a column binds containsPattern(text) to
// "Column LIKE ? ESCAPE '\'" (see likeEscapeClause).
//
// The SQL is SQLite's, with what the program's queries use of the old desktop dialect: VAL()
// (the number a text begins with, platform::leadingNumber) on every connection, LIKE with
// "%", "<>", single-quoted literals. Text columns are declared COLLATE NOCASE so that
// comparison and ORDER BY ignore letter case; LIKE ignores it for ASCII letters anyway.
//
// Dates are stored as "yyyy-MM-dd" text in columns declared DATE; read them with date() and
// write them with setDate() (or setValue with a QDate). No date is NULL.
namespace platform {

class Recordset;

// One connection to a database file of the program folder.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the database a connection string names: the text must be exactly
    // "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file name + ";Persist Security Info=False",
    // the file name a plain name of the program folder (no folder, not "." or ".."). A file
    // that is not there is never created, and one that is not an SQLite database fails.
    bool open(const QString &connectionString);
    // Opens a database file by its full path, with the same checks. For tools and tests
    // that work outside the program folder; the program itself opens by connection string.
    bool openFile(const QString &path);
    void close();
    bool isOpen() const;

    // The data source of a connection string of the form above, or "" for any other text.
    static QString dataSourceOf(const QString &connectionString);

    // Runs one statement with `?` placeholders (DELETE, UPDATE, INSERT, CREATE ...);
    // `rowsAffected` gets how many rows it deleted, changed or inserted.
    bool execute(const QString &sql, const QVariantList &parameters = {},
                 qint64 *rowsAffected = nullptr);

    // A few writes must stand or fall together; prefer the Transaction guard below. The
    // transaction is a write transaction from its start (BEGIN IMMEDIATE): what it reads no
    // other connection can change before it commits.
    bool beginTransaction();
    bool commit();
    bool rollback();
    // Whether a transaction is open on this connection.
    bool inTransaction() const;
    // A transaction that only reads (BEGIN DEFERRED), ended by commit() or rollback(): from its
    // first read on, what it reads comes from one state of the file, which no other connection
    // can change before it ends.
    bool beginReadTransaction();

    // What tells one content of the database file from another, to keep what was read from it
    // for as long as it stays: the file's path and times, and its header's change counter and
    // page count, which every committed write moves on, this program's or another's (the
    // rollback journal kept here). Taken inside a transaction, it belongs to what that
    // transaction reads. Empty when there is none or it cannot be read.
    QByteArray contentStamp();

    // Why the last call failed, in SQLite's words or ours.
    QString errorText() const { return m_error; }
    // Whether it failed because another connection kept the database locked for longer than
    // the busy timeout: trying again later may work.
    bool wasBusy() const { return m_busy; }

    // How long a statement waits for another connection's lock before it fails as busy, for
    // the connections opened from now on. A few seconds unless set. A wait that runs out
    // makes the waits after it fail at once until the program next waits for the person
    // (sqlite::Database::setBusyTimeout), so one operation never makes the person wait twice.
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();

private:
    friend class Recordset;
    friend class QueryRows;
    friend class Transaction;
    bool openPath(const QString &path, const QString &shownName);
    void fail(const QString &text, int code = 0);

    std::shared_ptr<sqlite::Database> m_database;
    QString m_error;
    bool m_busy = false;
};

// Begins a transaction on construction and rolls it back on destruction unless commit()
// succeeded:
//
//     platform::Transaction transaction(connection);
//     if (!transaction.isActive() || !connection.execute(...) || !connection.execute(...))
//         return false;           // rolled back here
//     return transaction.commit();
//
// Inside a transaction already open on the connection it is a savepoint of it: its commit
// keeps its writes for the outer transaction to commit, its rollback undoes only them.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    void rollback();

private:
    Connection &m_connection;
    bool m_active = false;
    bool m_nested = false;
};

// The rows of one query, read whole when it is opened: no statement or lock stays open
// between calls. A query on one table whose columns are all table columns (as
// "Select * from T where ... order by ..." is) can also add and change rows of that table;
// others are read-only (canUpdate() false).
class Recordset
{
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;

    // Opens on SQL text with `?` placeholders, or on a bare table name. The first row is
    // current (eof() when there is none). A pending change of what was open is dropped.
    bool open(Connection &connection, const QString &sqlOrTable,
              const QVariantList &parameters = {});
    // Drops a pending change (nothing is written) and all rows.
    void close();
    bool isOpen() const { return m_open; }
    bool canUpdate() const { return !m_table.isEmpty(); }

    // Moving writes a pending change first, as update() does; they return false when that
    // write failed (the move still happens) or, for moveNext, when already past the end.
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    // Moves to a row by its 0-based position (for grids).
    bool moveTo(int row);
    // True when there is no current row: past the last row, or no rows at all.
    bool eof() const;
    int position() const { return m_current; }
    // The exact number of rows, rows added through this recordset included.
    int recordCount() const { return m_rowCount; }

    // Fields by name, letter case ignored.
    int fieldCount() const { return int(m_columns.size()); }
    QString fieldName(int column) const;
    int fieldIndex(const QString &name) const; // -1 when there is no such field
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // The current row's value: a null QVariant for NULL, else qint64, double, QString or
    // QByteArray. `ok` is false when there is no current row or no such field.
    QVariant value(const QString &name, bool *ok = nullptr) const;
    QVariant value(int column, bool *ok = nullptr) const;
    // The value as text: "" for NULL, a whole number without decimals ("4001"), other numbers
    // in plain form with at most 15 significant digits and no exponent ("0.065").
    QString text(const QString &name, bool *ok = nullptr) const;
    QString text(int column, bool *ok = nullptr) const;
    // The same text rule for a value already read (a grid's cells).
    static QString textOf(const QVariant &stored);
    // A stored value of any row, the current row unmoved: sums, printouts and grids read the
    // rows here rather than by moving through them. A change not yet written shows only in
    // value(). `ok` is false when there is no such row or column.
    QVariant valueAt(int row, int column, bool *ok = nullptr) const;
    QString textAt(int row, int column, bool *ok = nullptr) const
    {
        return textOf(valueAt(row, column, ok));
    }
    // The number textAt's text begins with (leadingNumber), read without making the text:
    // a sum over every row reads here. 0 when there is no such row or column.
    double numberAt(int row, int column) const;
    // True for NULL; also true (with `ok` false) when there is no current row or field.
    bool isNull(const QString &name, bool *ok = nullptr) const;
    // A date column's value: an invalid QDate for NULL. `ok` is false when there is no row
    // or field, or the stored text is not a "yyyy-MM-dd" date.
    QDate date(const QString &name, bool *ok = nullptr) const;

    // Starts a new row, which becomes current; update() stores it with the values assigned.
    bool addNew();
    // A row written to the table whose reading another connection's lock stopped: shown at
    // `row` among the rows read, from the values written (by field name, letter case ignored;
    // fields the query does not show are left out, the others empty), and made current. False,
    // with nothing changed, when nothing was read (no fields) or a value does not fit its
    // column.
    bool insertUnreadRow(int row, const QList<std::pair<QString, QVariant>> &values);
    // Assigns a field of the current or new row. Fails (and changes nothing) when there is
    // no current row, no such field, the recordset cannot be changed, or the column cannot
    // hold the value: a number column takes numbers and number text, a date column a QDate,
    // "yyyy-MM-dd" text, or "" / an invalid date / a null QVariant for no date.
    bool setValue(const QString &name, const QVariant &value);
    bool setDate(const QString &name, const QDate &date);
    // Writes the pending change: the assigned fields of the current row (through its rowid),
    // or an INSERT of the new row with the fields assigned (the others take the column
    // defaults). The row is read back as stored and stays current. On failure (a constraint,
    // the row gone) nothing is written and the change is dropped: the row reads as stored
    // and, after addNew, the row current before it is current again. True with no change.
    bool update();
    // True when update() would change the database: a new row, or an assigned field whose
    // value differs from the one the current row holds (same type and same value count as
    // the same; a number against its text, or any other mix of types, as different).
    bool pendingDiffers() const;
    // Drops a pending change.
    void cancelUpdate();
    bool isEditing() const { return m_editMode != EditMode::None; }

    QString errorText() const { return m_error; }
    // Whether the last failure came from another connection's lock, held beyond the busy
    // timeout.
    bool wasBusy() const { return m_busy; }

    enum class ColumnKind { Text, Integer, Real, Number, Date, Any };

private:
    struct Column
    {
        QString name;
        QString origin; // column of m_table it comes from
        ColumnKind kind = ColumnKind::Any;
    };
    // One value to store: its SQLite type, the bytes of a text or blob, or a number's bits.
    struct StoredValue
    {
        int type = 0; // SQLITE_NULL when 0
        const char *data = nullptr;
        qsizetype size = 0;
        qint64 bits = 0;
    };
    // The rows, packed one after another into blocks that never move: per row the end of each
    // value (32 bits) and its type (8 bits), then the values' bytes. A row takes five bytes a
    // value besides its text, and reading more rows never copies those read before, so a list
    // of every document takes about the room of its text.
    class RowStore
    {
    public:
        void reset(int columns);
        int rowCount() const { return int(m_rows.size()); }
        // Stores the values as row `row`: a new last row when row == rowCount(), else in
        // place of the row (its old bytes stay unused until the store is reset), or with
        // `insert` before it.
        void setRow(int row, const std::vector<StoredValue> &values, bool insert = false);
        QVariant value(int row, int column) const;
        double leadingNumber(int row, int column) const;

    private:
        struct Cell
        {
            quint8 type; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
            std::string_view bytes;
        };
        Cell cell(int row, int column) const;
        char *allocate(std::size_t bytes);

        int m_columns = 0;
        std::vector<std::unique_ptr<char[]>> m_blocks;
        std::size_t m_blockSize = 0;
        std::size_t m_used = 0;
        std::vector<const char *> m_rows;
    };
    enum class EditMode { None, Edit, AddNew };

    bool prepareQuery(sqlite::Statement &statement, const QString &sql,
                      const QVariantList &parameters, bool *withRowId);
    void appendRow(sqlite::Statement &statement, int firstColumn, int row);
    bool readBack(qint64 rowId, int row);
    // Puts the values assigned (column -> value as stored) over the row `base` (none: -1) as
    // row `row`, in place of it or inserted before it.
    void storeAssigned(int row, const std::map<int, QVariant> &assigned, int base, bool insert);
    bool writePending();
    bool convertForColumn(const Column &column, const QVariant &value, QVariant *stored,
                          QString *why) const;
    bool hasRow() const;
    bool finishPendingBeforeMove();
    bool failWith(const QString &text);
    bool failWith(const sqlite::Error &error);

    std::shared_ptr<sqlite::Database> m_database;
    bool m_open = false;
    QString m_table; // the table rows are written to; empty when read-only
    std::vector<Column> m_columns;
    QHash<QString, int> m_fieldByName; // folded name -> column
    RowStore m_rows;
    std::vector<StoredValue> m_rowValues; // a row on its way into m_rows
    std::vector<qint64> m_rowIds;
    int m_rowCount = 0;
    int m_current = 0;
    EditMode m_editMode = EditMode::None;
    int m_currentBeforeAdd = 0;
    std::map<int, QVariant> m_pending; // column -> value as it will be stored
    QString m_error;
    bool m_busy = false;
};

// The LIKE clause tail that makes "\" the escape character: "Column LIKE ? " + this.
inline constexpr QLatin1StringView likeEscapeClause{"ESCAPE '\\'"};

// Whether the latest failure of a connection, recordset or query on this thread was another
// connection's lock (trying again later may work): a message about a failed read tells a busy
// database from a connection that cannot be opened by this.
bool lastFailureWasBusy();
// Records a failure of the platform's own readers and writers.
void noteFailure(bool busy);

// Whether any connection, recordset or query on this thread has met another connection's lock
// since the watch was made: for an operation that must know whether any of its reads did.
class BusyWatch
{
public:
    BusyWatch();
    bool metLock() const;

private:
    int before_;
};

// An operation that tells another computer's lock itself, once, at its end (a creator whose row
// was stored the moment another computer took the database). While it runs, the readers and
// writers it calls leave the telling to it (lockToldByOperation), and from its first lock on
// no connection opens: nothing more is read or saved in the operation, even if the lock is
// gone by then.
class LockEndsOperation
{
public:
    LockEndsOperation();
    ~LockEndsOperation();
    LockEndsOperation(const LockEndsOperation &) = delete;
    LockEndsOperation &operator=(const LockEndsOperation &) = delete;

    // Whether any read or write of the operation has met the lock.
    bool metLock() const { return reads_.metLock(); }

private:
    BusyWatch reads_;
    LockEndsOperation *outer_;
};

// Whether the latest failure was a lock met inside a LockEndsOperation: the reader or writer
// that met it stops without a word, the operation says it.
bool lockToldByOperation();

// The text with "\", "%" and "_" escaped by "\", so LIKE matches it literally.
QString escapeLike(const QString &text);

// The LIKE pattern that finds the text anywhere: "%" + escapeLike(text) + "%". Bind it to
// "Column LIKE ? ESCAPE '\'".
QString containsPattern(const QString &text);

// A number as the recordsets show it: a whole number without decimals, other numbers with
// at most 15 significant digits and no exponent.
QString numberText(double value);

} // namespace platform
