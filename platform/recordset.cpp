/*
 * Wraps SQLite in Connection, Transaction and Recordset. A Connection opens a non-empty database
 * file, forces a rollback journal and registers VAL; a Transaction becomes a savepoint inside one
 * already running. A Recordset runs its query once in open(), packs every row into its RowStore
 * and then moves over that copy; when the rows are plain columns of one table it keeps their
 * rowids, so setValue collects pending values and update() writes them with UPDATE or INSERT and
 * reads the row back. Each failure passes through noteFailure, whose per-thread record BusyWatch
 * and LockEndsOperation read.
 */
#include "platform/recordset.h"

#include "platform/files.h"
#include "platform/textnumber.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr QLatin1StringView kPrefix{"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="};
constexpr QLatin1StringView kSuffix{";Persist Security Info=False"};
// Read by openPath for each database it opens; setBusyTimeout changes only this value, so a
// database already open keeps the timeout it got when it was opened.
int busyTimeoutMs = 5000;

bool isBusyCode(int code)
{
    // The low byte of an extended SQLite result code is its primary code, so extended forms of
    // BUSY and LOCKED also count as busy.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// lastWasBusy is overwritten by each failure, while busy only grows, so a BusyWatch can tell from
// two counts whether a lock failure came between them.
struct Failures
{
    bool lastWasBusy = false;
    int busy = 0;
};
// thread_local: failures on one thread are never seen by a watch on another.
thread_local Failures failures;

} // namespace

// Every failure of a connection, recordset or query passes here.
void noteFailure(bool busy)
{
    failures.lastWasBusy = busy;
    if (busy)
        ++failures.busy;
}

bool lastFailureWasBusy()
{
    return failures.lastWasBusy;
}

// Takes the count at construction; metLock stays true once any lock failure on this thread
// follows, whatever failures come after it.
BusyWatch::BusyWatch() : before_(failures.busy) {}

bool BusyWatch::metLock() const
{
    return failures.busy != before_;
}

namespace {
// The innermost live LockEndsOperation of this thread; each constructor pushes itself and each
// destructor restores outer_, so they must end in reverse order of creation, as stack objects do.
thread_local LockEndsOperation *runningOperation = nullptr;
}

LockEndsOperation::LockEndsOperation() : outer_(runningOperation)
{
    runningOperation = this;
}

LockEndsOperation::~LockEndsOperation()
{
    runningOperation = outer_;
}

bool lockToldByOperation()
{
    // A lock met before the operation began is no part of it, however recent the failure.
    return runningOperation && runningOperation->metLock() && failures.lastWasBusy;
}

namespace {

// VAL(x): the number a text begins with. Numbers pass through; NULL stays NULL.
void valFunction(sqlite3_context *context, int, sqlite3_value **arguments)
{
    // Registered with exactly one argument, so arguments[0] is the only value.
    sqlite3_value *argument = arguments[0];
    switch (sqlite3_value_type(argument)) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(context, sqlite3_value_int64(argument));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(context, sqlite3_value_double(argument));
        return;
    default:
        break;
    }
    // The stored UTF-8 as it is: the rule reads ASCII only, so no UTF-16 copy of each text.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argument));
    const int bytes = sqlite3_value_bytes(argument);
    // A null text pointer reads as 0.
    const double number = text ? leadingNumber(std::string_view(text, std::size_t(bytes))) : 0.0;
    // Whole numbers come back as integers so that "SELECT VAL(x)" reads as "4001".
    if (number == std::floor(number) && std::fabs(number) < 9007199254740992.0)
        sqlite3_result_int64(context, qint64(number));
    else
        sqlite3_result_double(context, number);
}

QString quoted(const QString &identifier)
{
    QString text = identifier;
    // Each double quote is doubled so that the name stays one identifier: a"b becomes "a""b".
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

Recordset::ColumnKind kindOfDeclaredType(const QString &declared)
{
    // SQLite's affinity rules, with DATE (and DATETIME) told apart as dates.
    const QString type = declared.toUpper();
    if (type.isEmpty())
        return Recordset::ColumnKind::Any;
    if (type.contains(QLatin1String("INT")))
        return Recordset::ColumnKind::Integer;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
        type.contains(QLatin1String("TEXT")))
        return Recordset::ColumnKind::Text;
    // A BLOB column keeps whatever type a value is given, so it is treated as untyped.
    if (type.contains(QLatin1String("BLOB")))
        return Recordset::ColumnKind::Any;
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return Recordset::ColumnKind::Date;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
        type.contains(QLatin1String("DOUB")))
        return Recordset::ColumnKind::Real;
    return Recordset::ColumnKind::Number;
}

bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isIdentifierPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The words of SQL text outside strings, quoted names, comments and parentheses, upper
// case, with the position just after each.
struct Word
{
    QString text;
    qsizetype end;
};

std::vector<Word> topLevelWords(const QString &sql)
{
    std::vector<Word> words;
    int depth = 0;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    // One pass over the text; only identifiers at depth 0 are kept, with their end positions for
    // withRowId.
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            // Brackets close on ], other quotes on themselves; inside a quote a doubled closing
            // quote is an escaped quote and the scan goes on, which brackets do not allow.
            const QChar close = c == u'[' ? QChar(u']') : c;
            ++i;
            while (i < n) {
                if (sql[i] == close) {
                    if (close != u']' && i + 1 < n && sql[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Steps past the closing character; an unclosed quote runs to the end of the text and
            // leaves i at n + 1, which still ends the outer loop.
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment swallows the rest of the text.
            i = close < 0 ? n : close + 2;
        } else if (c == u'(') {
            ++depth;
            ++i;
        } else if (c == u')') {
            // An unmatched ) makes depth negative, so no later word counts as top level.
            --depth;
            ++i;
        } else if (isIdentifierStart(c)) {
            const qsizetype start = i;
            while (i < n && isIdentifierPart(sql[i]))
                ++i;
            // Example: "SELECT a FROM t WHERE b IN (SELECT b FROM u GROUP BY b)" gives SELECT, A,
            // FROM, T, WHERE, B and IN; the GROUP inside the parentheses is not seen.
            if (depth == 0)
                words.push_back({sql.mid(start, i - start).toUpper(), i});
        } else {
            ++i;
        }
    }
    return words;
}

// The query with the rowid put first in its select list, when it is one plain SELECT whose
// rows are rows of one table; empty otherwise.
QString withRowId(const QString &sql)
{
    const std::vector<Word> words = topLevelWords(sql);
    if (words.empty() || words.front().text != QLatin1String("SELECT"))
        return {};
    if (words.size() > 1 && words[1].text == QLatin1String("DISTINCT"))
        return {};
    for (const Word &word : words) {
        // Each of these words makes the query's rows something other than single rows of one
        // table, so no rowid column is added.
        if (word.text == QLatin1String("GROUP") || word.text == QLatin1String("UNION") ||
            word.text == QLatin1String("INTERSECT") || word.text == QLatin1String("EXCEPT") ||
            word.text == QLatin1String("WINDOW") || word.text == QLatin1String("HAVING"))
            return {};
    }
    const qsizetype afterSelect = words.front().end;
    // Example: "SELECT Name FROM Things" becomes "SELECT rowid,  Name FROM Things"; the rowid goes
    // in as column 0.
    return sql.left(afterSelect) + QLatin1String(" rowid, ") + sql.mid(afterSelect);
}

bool isBareTableName(const QString &text)
{
    // Only ASCII letters, digits and underscores with optional spaces around them: "Things"
    // matches, "Things where x" does not.
    static const QRegularExpression name(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*\\s*$"));
    return name.match(text).hasMatch();
}

QString foldedName(const QString &name)
{
    // Case folding makes field lookups ignore case: fieldIndex("NAME") finds a column named
    // "Name".
    return name.toCaseFolded();
}

} // namespace

QString numberText(double value)
{
    // Infinity and NaN have no digits to trim and go out as QString::number writes them.
    if (!std::isfinite(value))
        return QString::number(value);
    // Whole values below 1e15 are written as integers: 3.0 gives "3".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'g', 15);
    // When the 15-digit form uses an exponent, the number is written out in fixed notation with as
    // many decimals as 15 significant digits need, then trailing zeros are trimmed: 1e-5 has
    // exponent -5, gets 19 decimals and ends as "0.00001".
    if (text.contains(QLatin1Char('e'))) {
        const int exponent = int(std::floor(std::log10(std::fabs(value))));
        text = QString::number(value, 'f', std::max(0, 14 - exponent));
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    return text;
}

QString escapeLike(const QString &text)
{
    QString escaped;
    // A backslash goes before each backslash, % and _: "50%_a" becomes "50\%\_a", and
    // containsPattern makes it "%50\%\_a%".
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString containsPattern(const QString &text)
{
    return QLatin1Char('%') + escapeLike(text) + QLatin1Char('%');
}

// ---- Connection

Connection::Connection() = default;

Connection::~Connection()
{
    // Destroying the connection closes its database, which recordsets still sharing it then find
    // closed.
    close();
}

QString Connection::dataSourceOf(const QString &connectionString)
{
    // The name is exactly the text between the fixed prefix and suffix; any other form gives an
    // empty name, which open() refuses. The size check keeps prefix and suffix from overlapping.
    if (!connectionString.startsWith(kPrefix) || !connectionString.endsWith(kSuffix) ||
        connectionString.size() < kPrefix.size() + kSuffix.size())
        return {};
    return connectionString.mid(kPrefix.size(),
                                connectionString.size() - kPrefix.size() - kSuffix.size());
}

bool Connection::open(const QString &connectionString)
{
    close();
    const QString source = dataSourceOf(connectionString);
    if (source.isEmpty()) {
        fail(QStringLiteral("The connection string does not name a database file."));
        return false;
    }
    const QString path = programFilePath(source);
    // An empty path means the name does not resolve to a file of the program folder, so nothing
    // outside it is opened.
    if (path.isEmpty()) {
        fail(QStringLiteral("\"%1\" is not a file name of the program folder.").arg(source));
        return false;
    }
    return openPath(path, source);
}

bool Connection::openFile(const QString &path)
{
    close();
    return openPath(path, path);
}

bool Connection::openPath(const QString &path, const QString &shownName)
{
    // Once the running operation has met a lock, opening a database is refused at once as busy,
    // without waiting out the busy timeout again.
    if (runningOperation && runningOperation->metLock()) {
        fail(QStringLiteral("The database \"%1\" is busy: this operation met another "
                            "computer's lock already.")
                 .arg(shownName),
             SQLITE_BUSY);
        return false;
    }
    const QFileInfo file(path);
    if (!file.isFile()) {
        fail(QStringLiteral("The database file \"%1\" does not exist.").arg(shownName));
        return false;
    }
    // SQLite takes an empty file for an empty database; for us it is not one.
    if (file.size() == 0) {
        fail(QStringLiteral("\"%1\" is not a database.").arg(shownName));
        return false;
    }
    // Built in a local and moved into m_database only at the end, so a failure at any step leaves
    // the connection closed, as close() left it above.
    auto database = std::make_shared<sqlite::Database>();
    if (!database->open(path, sqlite::Database::OpenMode::ReadWrite)) {
        fail(QStringLiteral("The database \"%1\" cannot be opened: %2")
                 .arg(shownName, database->lastError().message));
        return false;
    }
    database->setBusyTimeout(busyTimeoutMs);
    // Reading the schema is what tells a database from any other file.
    if (!database->execute(QStringLiteral("SELECT count(*) FROM sqlite_schema"))) {
        const sqlite::Error &error = database->lastError();
        // A lock here is reported with its code, so m_busy, lastFailureWasBusy and BusyWatch see
        // it; any other error means the file is no database.
        if (isBusyCode(error.code))
            fail(QStringLiteral("The database \"%1\" is busy: %2").arg(shownName, error.message),
                 error.code);
        else
            fail(QStringLiteral("\"%1\" is not a database: %2").arg(shownName, error.message));
        return false;
    }
    // A rollback journal, so the folder never holds -wal or -shm files beside the database
    // (the backup copies the folder file by file).
    sqlite::Statement journal;
    if (!journal.prepare(*database, QStringLiteral("PRAGMA journal_mode=DELETE")) ||
        journal.step() != sqlite::Statement::Step::Row ||
        journal.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
        // When the statement reported no error, the mode only came back different, and the message
        // names the journal mode instead.
        fail(QStringLiteral("The database \"%1\" cannot be opened: %2")
                 .arg(shownName, journal.lastError().failed() ? journal.lastError().message
                                                              : QStringLiteral("journal mode")),
             journal.lastError().code);
        return false;
    }
    journal.finalize();
    // SQL functions belong to a database handle, so VAL is registered on each one opened; the
    // flags let SQLite use it in index expressions and in schema code such as views.
    const int code = sqlite3_create_function_v2(
        database->handle(), "VAL", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
        nullptr, valFunction, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        fail(QStringLiteral("The database \"%1\" cannot be opened: %2")
                 .arg(shownName, QString::fromUtf8(sqlite3_errstr(code))));
        return false;
    }
    m_database = std::move(database);
    m_error.clear();
    m_busy = false;
    return true;
}

void Connection::fail(const QString &text, int code)
{
    m_error = text;
    // Only a busy or locked code sets m_busy; each failure, busy or not, goes into the thread's
    // failure record.
    m_busy = isBusyCode(code);
    noteFailure(m_busy);
}

void Connection::setBusyTimeout(int milliseconds)
{
    busyTimeoutMs = milliseconds;
}

int Connection::busyTimeout()
{
    return busyTimeoutMs;
}

bool Connection::inTransaction() const
{
    // With autocommit off on this handle, a BEGIN has opened a transaction that is not yet ended.
    return isOpen() && sqlite3_get_autocommit(m_database->handle()) == 0;
}

void Connection::close()
{
    if (m_database) {
        // Recordsets still holding the handle find it closed and refuse to write.
        m_database->close();
        m_database.reset();
    }
}

bool Connection::isOpen() const
{
    return m_database && m_database->isOpen();
}

bool Connection::execute(const QString &sql, const QVariantList &parameters, qint64 *rowsAffected)
{
    // Set to 0 first, so a caller reads 0 on every failure.
    if (rowsAffected)
        *rowsAffected = 0;
    if (!isOpen()) {
        fail(QStringLiteral("The connection is not open."));
        return false;
    }
    if (!m_database->execute(sql, parameters, rowsAffected)) {
        fail(m_database->lastError().message, m_database->lastError().code);
        return false;
    }
    m_error.clear();
    m_busy = false;
    return true;
}

bool Connection::beginTransaction()
{
    // IMMEDIATE takes the write lock at once, so a lock is met here and not at the first write;
    // DEFERRED takes no lock until the first read.
    return execute(QStringLiteral("BEGIN IMMEDIATE"));
}

bool Connection::beginReadTransaction()
{
    return execute(QStringLiteral("BEGIN DEFERRED"));
}

QByteArray Connection::contentStamp()
{
    if (!inTransaction())
        return {};
    sqlite3 *handle = m_database->handle();
    // Reading the schema cookie takes the shared lock, which the transaction keeps: no writer
    // can commit while the header is read and after.
    if (!m_database->execute(QStringLiteral("PRAGMA schema_version")))
        return {};
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return {};
    char header[100];
    // The 100 header bytes are read straight from the open file through the file's methods.
    if (file->pMethods->xRead(file, header, sizeof header, 0) != SQLITE_OK)
        return {};
    const char *path = sqlite3_db_filename(handle, "main");
    if (!path || !*path)
        return {};
    // The change counter and page count (offsets 24 and 28), the counter they were written at
    // (92); the file times tell a file put in the place of another, whatever its header says.
    QByteArray stamp(header + 24, 8);
    stamp.append(header + 92, 4);
    const QFileInfo info(QString::fromUtf8(path));
    // A missing time counts as 0, so the stamp keeps its shape; any change in the header bytes,
    // the times, the size or the path gives a different stamp.
    for (const QDateTime &time : {info.lastModified(), info.metadataChangeTime(), info.birthTime()})
        stamp += QByteArray::number(time.isValid() ? time.toMSecsSinceEpoch() : 0) + ' ';
    stamp += QByteArray::number(info.size()) + ' ' + path;
    return stamp;
}

bool Connection::commit()
{
    return execute(QStringLiteral("COMMIT"));
}

bool Connection::rollback()
{
    return execute(QStringLiteral("ROLLBACK"));
}

// ---- Transaction

namespace {
// One fixed name serves every depth: SQLite allows a savepoint inside another of the same name,
// and RELEASE and ROLLBACK TO act on the innermost one.
const QString kSavepoint = QStringLiteral("SAVEPOINT nested");
const QString kRelease = QStringLiteral("RELEASE nested");
const QString kRollbackTo = QStringLiteral("ROLLBACK TO nested");
} // namespace

Transaction::Transaction(Connection &connection)
    : m_connection(connection), m_nested(connection.inTransaction())
{
    // Inside an open transaction this one becomes a savepoint, otherwise it begins a write
    // transaction; m_active records whether that start worked, and commit and rollback do nothing
    // without it.
    m_active = m_nested ? connection.execute(kSavepoint) : connection.beginTransaction();
}

Transaction::~Transaction()
{
    // A transaction neither committed nor rolled back is undone when it goes out of scope.
    rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    if (!(m_nested ? m_connection.execute(kRelease) : m_connection.commit())) {
        // The caller is told why the commit failed, not how the rollback went.
        const QString why = m_connection.m_error;
        const bool busy = m_connection.m_busy;
        // Whatever the failed COMMIT or RELEASE left open is rolled back, so a failed commit never
        // leaves the work pending.
        rollback();
        m_connection.m_error = why;
        m_connection.m_busy = busy;
        return false;
    }
    m_active = false;
    return true;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    // Cleared first, so the destructor after a rollback or a commit does nothing more.
    m_active = false;
    if (!m_nested) {
        m_connection.rollback();
        return;
    }
    // Rolling back to a savepoint keeps it open; releasing it then closes it.
    m_connection.execute(kRollbackTo);
    m_connection.execute(kRelease);
}

// ---- Recordset

Recordset::Recordset() = default;

Recordset::~Recordset() = default;

Recordset::Recordset(Recordset &&) noexcept = default;

Recordset &Recordset::operator=(Recordset &&) noexcept = default;

bool Recordset::failWith(const QString &text)
{
    m_error = text;
    m_busy = false;
    noteFailure(false);
    return false;
}

bool Recordset::failWith(const sqlite::Error &error)
{
    m_error = error.message;
    m_busy = error.locked();
    noteFailure(m_busy);
    return false;
}

void Recordset::close()
{
    // Drops this recordset's share of the database and frees the rows' memory, so a closed
    // recordset holds no copies.
    m_database.reset();
    m_open = false;
    m_table.clear();
    m_columns.clear();
    m_fieldByName.clear();
    m_rows.reset(0);
    m_rowIds.clear();
    m_rowIds.shrink_to_fit();
    m_rowCount = 0;
    m_current = 0;
    m_editMode = EditMode::None;
    m_pending.clear();
}

bool Recordset::prepareQuery(sqlite::Statement &statement, const QString &sql,
                             const QVariantList &parameters, bool *withRow)
{
    *withRow = false;
    sqlite::Database &database = *m_database;
    const QString rowIdQuery = withRowId(sql);
    // The rowid form is tried first; more than one column means at least one column beside the
    // rowid. If it does not prepare, for example when a join makes rowid ambiguous, the query is
    // prepared as given below.
    if (!rowIdQuery.isEmpty() && statement.prepare(database, rowIdQuery) &&
        statement.columnCount() > 1) {
        // Rows can be written back when every column is a column of one and the same table.
        const QString table = statement.tableName(1);
        bool oneTable = !table.isEmpty();
        for (int column = 1; oneTable && column < statement.columnCount(); ++column)
            oneTable =
                statement.tableName(column) == table && !statement.originName(column).isEmpty();
        if (oneTable) {
            // The name must also be a table in sqlite_schema, not a view.
            sqlite::Statement kind;
            QVariantList isTable{table};
            oneTable =
                kind.prepare(database, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = "
                                                      "'table' AND name = ?")) &&
                kind.bindAll(isTable) && kind.step() == sqlite::Statement::Step::Row;
        }
        if (oneTable) {
            // Parameters are bound only once it is settled which statement runs.
            if (!statement.bindAll(parameters))
                return failWith(statement.lastError());
            m_table = table;
            *withRow = true;
            return true;
        }
    }
    // As given: m_table stays empty, so no rowids are kept and the rows are read-only.
    if (!statement.prepare(database, sql) || !statement.bindAll(parameters))
        return failWith(statement.lastError());
    return true;
}

bool Recordset::open(Connection &connection, const QString &sqlOrTable,
                     const QVariantList &parameters)
{
    close();
    if (!connection.isOpen())
        return failWith(QStringLiteral("The connection is not open."));
    m_database = connection.m_database;

    QString sql = sqlOrTable;
    // A lone name without parameters reads the whole table: "Things" becomes SELECT * FROM
    // "Things".
    if (isBareTableName(sqlOrTable) && parameters.isEmpty())
        sql = QLatin1String("SELECT * FROM ") + quoted(sqlOrTable.trimmed());

    sqlite::Statement statement;
    bool withRow = false;
    if (!prepareQuery(statement, sql, parameters, &withRow)) {
        close();
        return false;
    }
    // With the rowid in column 0, column 1 of the statement is field 0 of the recordset.
    const int first = withRow ? 1 : 0;
    const int columnCount = statement.columnCount() - first;
    m_columns.reserve(columnCount);
    for (int column = 0; column < columnCount; ++column) {
        Column info;
        info.name = statement.columnName(column + first);
        info.origin = statement.originName(column + first);
        info.kind = kindOfDeclaredType(statement.declaredType(column + first));
        // A field name means the first column of that name (a join may repeat one).
        const QString key = foldedName(info.name);
        if (!m_fieldByName.contains(key))
            m_fieldByName.insert(key, column);
        m_columns.push_back(std::move(info));
    }
    // Sized to the columns the caller sees, rowid excluded.
    m_rows.reset(columnCount);

    // Each row is read now; the statement ends with open(), so later moves and reads only index
    // into the stored copy.
    for (;;) {
        const sqlite::Statement::Step step = statement.step();
        if (step == sqlite::Statement::Step::Done)
            break;
        if (step == sqlite::Statement::Step::Error) {
            const sqlite::Error why = statement.lastError();
            close();
            return failWith(why);
        }
        if (withRow) {
            if (statement.valueType(0) != SQLITE_INTEGER) {
                // Not rows of a table after all (a view); read them, but write nothing back.
                m_table.clear();
            }
            // One rowid per row, pushed in step with the rows, so m_rowIds[i] belongs to row i.
            m_rowIds.push_back(sqlite3_column_int64(statement.handle(), 0));
        }
        appendRow(statement, first, m_rowCount);
        ++m_rowCount;
    }
    // When any row lacked an integer rowid, m_table was cleared above and the rowids are dropped,
    // so a read-only recordset keeps none.
    if (m_table.isEmpty())
        m_rowIds.clear();
    m_open = true;
    m_current = 0;
    m_error.clear();
    m_busy = false;
    return true;
}

// ---- RowStore

namespace {
// The first block is 4 KB; each new block doubles the last, up to 1 MB.
constexpr std::size_t kFirstBlock = 4096;
constexpr std::size_t kLargestBlock = std::size_t(1) << 20;
} // namespace

void Recordset::RowStore::reset(int columns)
{
    m_columns = columns;
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_blockSize = 0;
    m_used = 0;
    m_rows.clear();
    m_rows.shrink_to_fit();
}

char *Recordset::RowStore::allocate(std::size_t bytes)
{
    // Rows start on four bytes, for their value ends.
    m_used = (m_used + 3) & ~std::size_t(3);
    if (m_blocks.empty() || m_used + bytes > m_blockSize) {
        // Blocks grow from small (a one-row query) to a megabyte (a list of every document).
        const std::size_t next =
            m_blocks.empty() ? kFirstBlock : std::min(m_blockSize * 2, kLargestBlock);
        // A record larger than the next block size gets a block of its own size; the unused tail
        // of the previous block is left as it is.
        m_blockSize = std::max(next, bytes);
        m_blocks.push_back(std::make_unique<char[]>(m_blockSize));
        m_used = 0;
    }
    // Records never move once placed: new blocks are added and old ones are kept until reset(), so
    // m_rows can hold raw pointers into them.
    char *place = m_blocks.back().get() + m_used;
    m_used += bytes;
    return place;
}

void Recordset::RowStore::setRow(int row, const std::vector<StoredValue> &values, bool insert)
{
    const std::size_t columns = std::size_t(m_columns);
    std::size_t dataSize = 0;
    for (std::size_t column = 0; column < columns; ++column) {
        const StoredValue &value = values[column];
        if (value.type == SQLITE_INTEGER || value.type == SQLITE_FLOAT)
            dataSize += sizeof(qint64);
        else if (value.type == SQLITE_TEXT || value.type == SQLITE_BLOB)
            dataSize += std::size_t(value.size);
    }
    // Example with three columns holding 7, NULL and "ab": ends 8, 8, 10, types INTEGER, NULL,
    // TEXT, then 8 bytes of the integer and 2 text bytes, 3*4 + 3 + 10 = 25 bytes.
    char *record = allocate(columns * (sizeof(quint32) + 1) + dataSize);
    char *types = record + columns * sizeof(quint32);
    char *data = types + columns;
    quint32 end = 0;
    for (std::size_t column = 0; column < columns; ++column) {
        const StoredValue &value = values[column];
        quint8 type = SQLITE_NULL;
        switch (value.type) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            std::memcpy(data + end, &value.bits, sizeof value.bits);
            end += sizeof value.bits;
            type = quint8(value.type);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            if (value.size > 0)
                std::memcpy(data + end, value.data, std::size_t(value.size));
            end += quint32(value.size);
            type = quint8(value.type);
            break;
        default:
            break;
        }
        std::memcpy(record + column * sizeof(quint32), &end, sizeof end);
        types[column] = char(type);
    }
    // Inserting shifts the later rows down; replacing points the row at the new record, and the
    // old bytes stay in their block until reset(). A row equal to rowCount() appends.
    if (insert)
        m_rows.insert(m_rows.begin() + row, record);
    else if (row == rowCount())
        m_rows.push_back(record);
    else
        m_rows[std::size_t(row)] = record;
}

Recordset::RowStore::Cell Recordset::RowStore::cell(int row, int column) const
{
    // A row: one end offset per column, one type byte per column, then the values' bytes.
    const char *record = m_rows[std::size_t(row)];
    const std::size_t columns = std::size_t(m_columns);
    quint32 start = 0;
    quint32 end = 0;
    // A column's start is the previous column's end, 0 for the first; a NULL adds no bytes, so its
    // start and end are equal.
    if (column > 0)
        std::memcpy(&start, record + std::size_t(column - 1) * sizeof(quint32), sizeof start);
    std::memcpy(&end, record + std::size_t(column) * sizeof(quint32), sizeof end);
    return {quint8(record[columns * sizeof(quint32) + std::size_t(column)]),
            std::string_view(record + columns * (sizeof(quint32) + 1) + start, end - start)};
}

QVariant Recordset::RowStore::value(int row, int column) const
{
    const Cell stored = cell(row, column);
    switch (stored.type) {
    case SQLITE_INTEGER: {
        // memcpy reads the eight bytes whatever their alignment: a record starts on four bytes,
        // but a value may sit at any offset after its types.
        qint64 number;
        std::memcpy(&number, stored.bytes.data(), sizeof number);
        return QVariant(number);
    }
    case SQLITE_FLOAT: {
        double number;
        std::memcpy(&number, stored.bytes.data(), sizeof number);
        return QVariant(number);
    }
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(stored.bytes.data(), qsizetype(stored.bytes.size())));
    case SQLITE_BLOB:
        return QVariant(QByteArray(stored.bytes.data(), qsizetype(stored.bytes.size())));
    default:
        return {};
    }
}

double Recordset::RowStore::leadingNumber(int row, int column) const
{
    const Cell stored = cell(row, column);
    if (stored.type == SQLITE_TEXT || stored.type == SQLITE_BLOB)
        return platform::leadingNumber(stored.bytes);
    // Numbers read through their text, as textAt writes it (a real to 15 digits).
    return platform::leadingNumber(textOf(value(row, column)));
}

void Recordset::appendRow(sqlite::Statement &statement, int firstColumn, int row)
{
    // The text and blob pointers taken here point into SQLite's row buffer and are valid only
    // until the next step; setRow copies their bytes before that.
    sqlite3_stmt *handle = statement.handle();
    const size_t columns = m_columns.size();
    // One scratch vector reused for every row, so reading thousands of rows does not allocate a
    // vector each time.
    m_rowValues.resize(columns);
    for (size_t column = 0; column < columns; ++column) {
        const int source = int(column) + firstColumn;
        StoredValue &value = m_rowValues[column];
        value = StoredValue{};
        value.type = sqlite3_column_type(handle, source);
        switch (value.type) {
        case SQLITE_INTEGER:
            value.bits = sqlite3_column_int64(handle, source);
            break;
        case SQLITE_FLOAT: {
            const double number = sqlite3_column_double(handle, source);
            std::memcpy(&value.bits, &number, sizeof number);
            break;
        }
        case SQLITE_TEXT:
            value.data = reinterpret_cast<const char *>(sqlite3_column_text(handle, source));
            value.size = sqlite3_column_bytes(handle, source);
            break;
        case SQLITE_BLOB:
            value.data = static_cast<const char *>(sqlite3_column_blob(handle, source));
            value.size = sqlite3_column_bytes(handle, source);
            break;
        default:
            // Any other type is stored as NULL.
            value.type = SQLITE_NULL;
            break;
        }
    }
    m_rows.setRow(row, m_rowValues);
}

bool Recordset::hasRow() const
{
    // During AddNew the new row counts as current, even though m_current may be past the end.
    return m_open && (m_editMode == EditMode::AddNew || (m_current >= 0 && m_current < m_rowCount));
}

bool Recordset::eof() const
{
    if (!m_open)
        return true;
    if (m_editMode == EditMode::AddNew)
        return false;
    return m_current >= m_rowCount;
}

bool Recordset::finishPendingBeforeMove()
{
    // Each move first writes a pending edit through update(); the move still happens when that
    // write fails, and the false result tells the caller.
    if (m_editMode == EditMode::None)
        return true;
    return update();
}

bool Recordset::moveFirst()
{
    const bool written = finishPendingBeforeMove();
    m_current = 0;
    return written;
}

bool Recordset::moveLast()
{
    const bool written = finishPendingBeforeMove();
    m_current = m_rowCount > 0 ? m_rowCount - 1 : 0;
    return written;
}

bool Recordset::moveNext()
{
    const bool written = finishPendingBeforeMove();
    // At the end there is no row to leave, so the cursor stays put and the move fails.
    if (m_current >= m_rowCount) {
        m_error = QStringLiteral("There is no current row.");
        return false;
    }
    ++m_current;
    return written;
}

bool Recordset::moveTo(int row)
{
    const bool written = finishPendingBeforeMove();
    if (row < 0 || row >= m_rowCount) {
        m_error = QStringLiteral("There is no row %1.").arg(row);
        return false;
    }
    m_current = row;
    return written;
}

QString Recordset::fieldName(int column) const
{
    // Out of range gives an empty name.
    return column >= 0 && column < fieldCount() ? m_columns[column].name : QString();
}

int Recordset::fieldIndex(const QString &name) const
{
    // -1 for a name the query does not have, which value() and setValue() then refuse.
    return m_fieldByName.value(foldedName(name), -1);
}

QVariant Recordset::value(int column, bool *ok) const
{
    if (ok)
        *ok = false;
    if (!hasRow() || column < 0 || column >= fieldCount())
        return {};
    if (ok)
        *ok = true;
    // A value assigned since the last update() is read in place of the stored one.
    if (m_editMode != EditMode::None) {
        const auto pending = m_pending.find(column);
        if (pending != m_pending.end())
            return pending->second;
        // A column not yet assigned on a new row reads as NULL, not as the row the cursor was on.
        if (m_editMode == EditMode::AddNew)
            return {};
    }
    return m_rows.value(m_current, column);
}

QVariant Recordset::valueAt(int row, int column, bool *ok) const
{
    const bool there =
        m_open && row >= 0 && row < m_rows.rowCount() && column >= 0 && column < fieldCount();
    if (ok)
        *ok = there;
    return there ? m_rows.value(row, column) : QVariant();
}

double Recordset::numberAt(int row, int column) const
{
    if (!m_open || row < 0 || row >= m_rows.rowCount() || column < 0 || column >= fieldCount())
        return 0;
    return m_rows.leadingNumber(row, column);
}

QVariant Recordset::value(const QString &name, bool *ok) const
{
    return value(fieldIndex(name), ok);
}

QString Recordset::text(int column, bool *ok) const
{
    return textOf(value(column, ok));
}

QString Recordset::textOf(const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::LongLong:
        // Integers go out as plain digits and reals through numberText, so a stored 2.50 reads as
        // "2.5".
        return QString::number(stored.toLongLong());
    case QMetaType::Double:
        return numberText(stored.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(stored.toByteArray());
    default:
        return stored.toString(); // "" for NULL
    }
}

QString Recordset::text(const QString &name, bool *ok) const
{
    return text(fieldIndex(name), ok);
}

bool Recordset::isNull(const QString &name, bool *ok) const
{
    bool found = false;
    const QVariant stored = value(name, &found);
    if (ok)
        *ok = found;
    // An unknown field counts as NULL, with ok false.
    return !found || stored.isNull();
}

QDate Recordset::date(const QString &name, bool *ok) const
{
    bool found = false;
    const QVariant stored = value(name, &found);
    if (ok)
        *ok = found;
    if (!found || stored.isNull())
        return {};
    // A value not in ISO form gives an invalid date and sets ok to false, though the field was
    // found.
    const QDate date = QDate::fromString(stored.toString(), Qt::ISODate);
    if (!date.isValid() && ok)
        *ok = false;
    return date;
}

bool Recordset::addNew()
{
    if (!m_open)
        return failWith(QStringLiteral("The recordset is not open."));
    if (!canUpdate())
        return failWith(QStringLiteral("Rows cannot be added to this recordset."));
    // A pending edit of the current row is written first; if that write fails, no new row is
    // started.
    if (m_editMode != EditMode::None && !update())
        return false;
    // Kept so that cancelUpdate can return the cursor to where it was.
    m_currentBeforeAdd = m_current;
    m_editMode = EditMode::AddNew;
    m_pending.clear();
    return true;
}

bool Recordset::convertForColumn(const Column &column, const QVariant &value, QVariant *stored,
                                 QString *why) const
{
    // Returns false with why set when the value cannot go into the column; NULL and invalid values
    // always pass as NULL.
    const bool isNull = !value.isValid() || value.isNull();
    const int type = value.typeId();
    const bool isNumber = type == QMetaType::Int || type == QMetaType::UInt ||
                          type == QMetaType::LongLong || type == QMetaType::ULongLong ||
                          type == QMetaType::Long || type == QMetaType::ULong ||
                          type == QMetaType::Short || type == QMetaType::UShort ||
                          type == QMetaType::Double || type == QMetaType::Float;
    const bool isWhole = isNumber && type != QMetaType::Double && type != QMetaType::Float;
    if (isNull) {
        *stored = QVariant();
        return true;
    }
    switch (column.kind) {
    case ColumnKind::Text:
        // A text column takes numbers as their text (7 gives "7", 2.5 gives "2.5") and dates in
        // "yyyy-MM-dd" form.
        if (isWhole)
            *stored = QString::number(value.toLongLong());
        else if (isNumber)
            *stored = numberText(value.toDouble());
        else if (type == QMetaType::QDate || type == QMetaType::QDateTime)
            *stored = value.toDate().isValid() ? QVariant(value.toDate().toString(Qt::ISODate))
                                               : QVariant();
        else
            *stored = value.toString();
        return true;
    case ColumnKind::Integer:
    case ColumnKind::Real:
    case ColumnKind::Number: {
        if (isWhole) {
            *stored = QVariant(value.toLongLong());
            return true;
        }
        double number = 0;
        if (isNumber) {
            number = value.toDouble();
        } else if (type == QMetaType::QString && strictNumber(value.toString(), &number)) {
        } else {
            *why = QStringLiteral("\"%1\" is not a number.").arg(value.toString());
            return false;
        }
        // A whole double is stored as an integer: 3.0 becomes 3, 3.5 stays 3.5; at 2^53 and above
        // it stays a double.
        if (number == std::floor(number) && std::fabs(number) < 9007199254740992.0)
            *stored = QVariant(qint64(number));
        else
            *stored = QVariant(number);
        return true;
    }
    case ColumnKind::Date: {
        QDate date;
        if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
            date = value.toDate();
        } else if (type == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            // Empty or blank text clears the date to NULL; text in any other form than the
            // ten-character ISO one, or one that names no real day, is refused.
            if (!text.isEmpty()) {
                static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
                date = iso.match(text).hasMatch() ? QDate::fromString(text, Qt::ISODate) : QDate();
                if (!date.isValid()) {
                    *why = QStringLiteral("\"%1\" is not a date.").arg(value.toString());
                    return false;
                }
            }
        } else {
            *why = QStringLiteral("\"%1\" is not a date.").arg(value.toString());
            return false;
        }
        *stored = date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
        return true;
    }
    case ColumnKind::Any:
        // An untyped column takes numbers, blobs and dates without conversion to text, so their
        // types are kept.
        if (isWhole)
            *stored = QVariant(value.toLongLong());
        else if (isNumber)
            *stored = QVariant(value.toDouble());
        else if (type == QMetaType::QByteArray)
            *stored = value;
        else if (type == QMetaType::QDate || type == QMetaType::QDateTime)
            *stored = value.toDate().isValid() ? QVariant(value.toDate().toString(Qt::ISODate))
                                               : QVariant();
        else
            *stored = value.toString();
        return true;
    }
    return false;
}

bool Recordset::setValue(const QString &name, const QVariant &value)
{
    if (!m_open)
        return failWith(QStringLiteral("The recordset is not open."));
    const int column = fieldIndex(name);
    // The checks run in this order, so an unknown field is reported before a recordset that cannot
    // be changed.
    if (column < 0)
        return failWith(QStringLiteral("There is no field %1.").arg(name));
    if (!canUpdate())
        return failWith(QStringLiteral("This recordset cannot be changed."));
    if (!hasRow())
        return failWith(QStringLiteral("There is no current row."));
    QVariant stored;
    QString why;
    if (!convertForColumn(m_columns[column], value, &stored, &why))
        return failWith(QStringLiteral("%1: %2").arg(m_columns[column].name, why));
    // The first assignment on a stored row starts an edit; on a new row the mode stays AddNew.
    if (m_editMode == EditMode::None)
        m_editMode = EditMode::Edit;
    // A later assignment to the same column replaces the earlier one.
    m_pending[column] = stored;
    return true;
}

bool Recordset::setDate(const QString &name, const QDate &date)
{
    // An invalid date clears the field to NULL.
    return setValue(name, date.isValid() ? QVariant(date) : QVariant());
}

void Recordset::cancelUpdate()
{
    // Leaving a new row returns the cursor to where addNew found it; an edit leaves the cursor
    // where it is.
    if (m_editMode == EditMode::AddNew)
        m_current = m_currentBeforeAdd;
    m_editMode = EditMode::None;
    m_pending.clear();
}

namespace {

bool isStoredNumber(const QVariant &value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double;
}

// Whether storing `assigned` over `held` leaves the column as it is. In a number column the
// database keeps a whole number as an integer (or, declared REAL, as a real) whichever of the
// two it is handed, so 0 and 0.0 are the same there; anywhere else the types must match.
bool sameStored(Recordset::ColumnKind kind, const QVariant &assigned, const QVariant &held)
{
    // NULL matches only NULL.
    if (assigned.isNull() || held.isNull())
        return assigned.isNull() && held.isNull();
    const bool numberColumn = kind == Recordset::ColumnKind::Integer ||
                              kind == Recordset::ColumnKind::Real ||
                              kind == Recordset::ColumnKind::Number;
    // Example: a Number column holding the real 0.0 and assigned the integer 0 is unchanged; 2^53
    // + 1 is never equal to a double.
    if (numberColumn && isStoredNumber(assigned) && isStoredNumber(held) &&
        assigned.typeId() != held.typeId()) {
        const QVariant &whole = assigned.typeId() == QMetaType::LongLong ? assigned : held;
        const QVariant &real = assigned.typeId() == QMetaType::LongLong ? held : assigned;
        const qint64 integer = whole.toLongLong();
        return std::llabs(integer) < (qint64(1) << 53) && double(integer) == real.toDouble();
    }
    return assigned.typeId() == held.typeId() && assigned == held;
}

} // namespace

bool Recordset::pendingDiffers() const
{
    if (m_editMode == EditMode::AddNew)
        return true;
    if (m_editMode == EditMode::None || !hasRow())
        return false;
    // Only an assignment that would change a stored value counts, so setting a field to what it
    // holds is no change; a new row always is.
    for (const auto &[column, assigned] : m_pending)
        if (!sameStored(m_columns[column].kind, assigned, m_rows.value(m_current, column)))
            return true;
    return false;
}

bool Recordset::update()
{
    if (!m_open)
        return failWith(QStringLiteral("The recordset is not open."));
    // Nothing pending: a success that also clears the last error.
    if (m_editMode == EditMode::None) {
        m_error.clear();
        m_busy = false;
        return true;
    }
    // A failed write drops the pending values and ends AddNew, but keeps the write's error text,
    // which cancelUpdate does not touch.
    const bool written = writePending();
    if (!written) {
        const QString why = m_error;
        cancelUpdate();
        m_error = why;
        return false;
    }
    m_editMode = EditMode::None;
    m_pending.clear();
    m_error.clear();
    m_busy = false;
    return true;
}

bool Recordset::writePending()
{
    // Writes go through the database the recordset shares; once its connection has closed it,
    // nothing is written.
    if (!m_database || !m_database->isOpen())
        return failWith(QStringLiteral("The connection is closed."));
    sqlite::Database &database = *m_database;
    QVariantList values;
    QStringList names;
    // m_pending is a std::map, so names and values come out in column order and stay paired.
    for (const auto &[column, stored] : m_pending) {
        names << quoted(m_columns[column].origin);
        values << stored;
    }
    if (m_editMode == EditMode::Edit) {
        if (m_pending.empty())
            return true;
        QStringList assignments;
        for (const QString &name : names)
            assignments << name + QLatin1String(" = ?");
        const QString sql = QLatin1String("UPDATE ") + quoted(m_table) + QLatin1String(" SET ") +
                            assignments.join(QLatin1String(", ")) +
                            QLatin1String(" WHERE rowid = ?");
        // A row added by insertUnreadRow has rowid 0, which matches no row, so changed is 0 and
        // the write is refused below.
        const qint64 rowId = m_rowIds[m_current];
        values << rowId;
        qint64 changed = 0;
        if (!database.execute(sql, values, &changed))
            return failWith(database.lastError());
        if (changed != 1)
            return failWith(QStringLiteral("The row is no longer in the table."));
        // Stored, yet not readable now (another connection took the database at once): the
        // row as assigned. The failed read is noted, the write is not undone.
        if (!readBack(rowId, m_current))
            storeAssigned(m_current, m_pending, m_current, false);
        return true;
    }
    QString sql;
    // With nothing assigned, each column takes its default value.
    if (names.isEmpty()) {
        sql = QLatin1String("INSERT INTO ") + quoted(m_table) + QLatin1String(" DEFAULT VALUES");
    } else {
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        sql = QLatin1String("INSERT INTO ") + quoted(m_table) + QLatin1String(" (") +
              names.join(QLatin1String(", ")) + QLatin1String(") VALUES (") +
              marks.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    if (!database.execute(sql, values))
        return failWith(database.lastError());
    const qint64 rowId = database.lastInsertRowId();
    // The new row goes at the end of the stored rows, whatever row the cursor was on.
    const int row = m_rowCount;
    m_rowIds.push_back(rowId);
    ++m_rowCount;
    // Stored, yet not readable now: show the row as assigned.
    if (!readBack(rowId, row))
        storeAssigned(row, m_pending, -1, false);
    m_current = row;
    m_editMode = EditMode::None;
    return true;
}

void Recordset::storeAssigned(int row, const std::map<int, QVariant> &assigned, int base,
                              bool insert)
{
    // bytes keeps each value's UTF-8 alive until setRow has copied it.
    std::vector<QByteArray> bytes(m_columns.size());
    std::vector<StoredValue> values(m_columns.size());
    for (size_t column = 0; column < m_columns.size(); ++column) {
        const auto pending = assigned.find(int(column));
        // Each column's value is the assigned one, else the base row's, else NULL when base is -1.
        const QVariant stored = pending != assigned.end() ? pending->second
                                : base >= 0               ? m_rows.value(base, int(column))
                                                          : QVariant();
        StoredValue &value = values[column];
        switch (stored.typeId()) {
        case QMetaType::LongLong:
            value.type = SQLITE_INTEGER;
            value.bits = stored.toLongLong();
            break;
        case QMetaType::Double: {
            value.type = SQLITE_FLOAT;
            const double number = stored.toDouble();
            std::memcpy(&value.bits, &number, sizeof number);
            break;
        }
        case QMetaType::QString:
        case QMetaType::QByteArray:
            value.type = stored.typeId() == QMetaType::QString ? SQLITE_TEXT : SQLITE_BLOB;
            bytes[column] = stored.typeId() == QMetaType::QString ? stored.toString().toUtf8()
                                                                  : stored.toByteArray();
            value.data = bytes[column].constData();
            value.size = bytes[column].size();
            break;
        default:
            break;
        }
    }
    m_rows.setRow(row, values, insert);
}

bool Recordset::insertUnreadRow(int row, const QList<std::pair<QString, QVariant>> &values)
{
    // Refused while an edit is pending, and for a row position beyond one past the end.
    if (!m_open || m_columns.empty() || row < 0 || row > m_rowCount || m_editMode != EditMode::None)
        return false;
    std::map<int, QVariant> assigned;
    for (const auto &[name, value] : values) {
        const int column = fieldIndex(name);
        if (column < 0)
            continue; // a column the query does not show
        QVariant stored;
        QString why;
        // One value that does not fit its column refuses the whole row; nothing has been stored by
        // then.
        if (!convertForColumn(m_columns[std::size_t(column)], value, &stored, &why))
            return false;
        assigned[column] = stored;
    }
    // Its rowid is not known: a write to it finds no row and says so.
    if (!m_table.isEmpty())
        m_rowIds.insert(m_rowIds.begin() + row, 0);
    storeAssigned(row, assigned, -1, true);
    ++m_rowCount;
    m_current = row;
    return true;
}

// Reads the row as the database now holds it, so the copy shows column defaults and what the table
// made of the values.
bool Recordset::readBack(qint64 rowId, int row)
{
    sqlite::Database &database = *m_database;
    QStringList names;
    for (const Column &column : m_columns)
        names << quoted(column.origin);
    const QString sql = QLatin1String("SELECT ") + names.join(QLatin1String(", ")) +
                        QLatin1String(" FROM ") + quoted(m_table) +
                        QLatin1String(" WHERE rowid = ?");
    sqlite::Statement statement;
    if (!statement.prepare(database, sql) || !statement.bindAll({rowId}))
        return failWith(statement.lastError());
    const sqlite::Statement::Step step = statement.step();
    if (step == sqlite::Statement::Step::Error)
        return failWith(statement.lastError());
    if (step != sqlite::Statement::Step::Row)
        return failWith(QStringLiteral("The row is no longer in the table."));
    // With no rowid column in this statement, its columns map straight onto the fields and replace
    // or append the row at that position.
    appendRow(statement, 0, row);
    return true;
}

} // namespace platform
