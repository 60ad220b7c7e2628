/*
 * Wraps libsqlite3 in move-only Database and Statement objects that turn every SQLite result code
 * into an Error value kept on the object. A Database opens a file and runs scripts or single
 * statements. A Statement prepares exactly one statement on a Database's raw connection, binds
 * QVariants, steps through rows and converts columns back to QVariants. Failures are read from the
 * connection, so each failing call records its message at once, before another call replaces it.
 * One thread-local BusyWaits record serves every connection of a thread: waitForLock, installed by
 * setBusyTimeout, reads and sets it, and the event loop's aboutToBlock signal clears it.
 */
#include "platform/sqlite.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QPointer>

#include <sqlite3.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

namespace platform::sqlite {

bool Error::locked() const
{
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT (5 | 2 << 8)
    // masks to 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

namespace {

Error errorOf(sqlite3 *handle, int code)
{
    Error error;
    // An Error built from SQLITE_OK is still made to report failure, so failed() holds on every
    // path that calls this.
    error.code = code == SQLITE_OK ? SQLITE_ERROR : code;
    // With a connection, its last message is used; when open returned no handle, the generic text
    // for the code is used instead.
    const char *message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code);
    error.message = QString::fromUtf8(message ? message : "unknown error");
    return error;
}

// Whether SQL text after a prepared statement holds another statement.
bool holdsAnotherStatement(sqlite3 *handle, const char *tail, const char *end, int *code)
{
    // Each remaining stretch is prepared in turn. Stretches of only blanks, ";" or comments yield
    // no statement and just move `tail` forward.
    while (tail < end) {
        sqlite3_stmt *next = nullptr;
        const char *after = nullptr;
        *code = sqlite3_prepare_v2(handle, tail, int(end - tail), &next, &after);
        // Text that fails to prepare counts as another statement, so prepare refuses it; `code`
        // carries the failure.
        if (*code != SQLITE_OK)
            return true;
        if (next) {
            sqlite3_finalize(next);
            return true;
        }
        // Without progress the loop would never end, so a tail that does not move stops the scan.
        if (after == tail)
            break;
        tail = after;
    }
    return false;
}

struct BusyWaits
{
    // A wait ran out since the event loop last went idle: the next ones fail at once.
    bool failAtOnce = false;
    // The operation has said the database is busy (giveUpBusyWaits); ends with failAtOnce.
    bool givenUp = false;
    // Counts every wait on this thread that ran out; nothing resets it, and busyWaitsRunOut reads
    // it.
    int runOut = 0;
    // The event loop whose going idle ends failAtOnce; none, and every wait runs its time.
    QPointer<QAbstractEventDispatcher> watched;
};
// Busy handlers run on the thread that steps the statement, so each thread keeps its own record.
thread_local BusyWaits busyWaits;

// SQLite's own timeout handler, but for the rule of setBusyTimeout. `timeout` carries the
// handle's milliseconds; `tries` counts the calls of this one wait.
int waitForLock(void *timeout, int tries)
{
    BusyWaits &waits = busyWaits;
    // Returning 0 makes SQLite stop waiting and fail the statement as busy.
    if (waits.failAtOnce)
        return 0;
    // The sleeps between tries, growing, as SQLite takes them.
    static constexpr int delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    // Each entry is the sum of the delays before it: totals[3] = 1 + 2 + 5 = 8.
    static constexpr int totals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int count = int(std::size(delays));
    // The handle's milliseconds travel as the handler's pointer argument; see setBusyTimeout.
    const int limit = int(reinterpret_cast<std::intptr_t>(timeout));
    int delay = delays[count - 1];
    // Past the table every try sleeps 100 ms: at tries 13, prior = 228 + 100 * 2 = 428.
    qint64 prior = totals[count - 1] + qint64(delay) * (tries - (count - 1));
    if (tries < count) {
        delay = delays[tries];
        prior = totals[tries];
    }
    // The last sleep is trimmed so the total equals the limit. With limit 10: sleeps of 1, 2 and 5
    // reach 8; try 3 sleeps 2 instead of 10; try 4 finds 10 - 18 < 0 and runs out.
    if (prior + delay > limit) {
        delay = int(limit - prior);
        if (delay <= 0) {
            ++waits.runOut;
            // Only with a watched event loop does one wait that ran out make the later ones fail
            // at once. Without a loop, nothing would ever clear failAtOnce.
            waits.failAtOnce = !waits.watched.isNull();
            return 0;
        }
    }
    sqlite3_sleep(delay);
    // Returning 1 tells SQLite to try the lock again.
    return 1;
}

void watchEventLoop()
{
    BusyWaits &waits = busyWaits;
    // This is the calling thread's dispatcher. It is null when the thread has no event loop, and
    // then nothing is watched.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // Keeps one connection per dispatcher however many handles set a timeout.
    if (!dispatcher || waits.watched == dispatcher)
        return;
    waits.watched = dispatcher;
    // aboutToBlock fires as the loop is about to wait for events, which ends the operation's
    // fail-at-once period. With the dispatcher as context the connection dies with it, and
    // `watched` turns null.
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                     [] { busyWaits.failAtOnce = busyWaits.givenUp = false; });
}

} // namespace

int busyWaitsRunOut()
{
    return busyWaits.runOut;
}

void giveUpBusyWaits()
{
    BusyWaits &waits = busyWaits;
    // With no watched loop nothing would ever clear the flags, so nothing is set.
    if (waits.watched.isNull())
        return;
    waits.failAtOnce = waits.givenUp = true;
}

bool busyWaitsGivenUp()
{
    return busyWaits.givenUp;
}

Database::~Database()
{
    close();
}

// The moved-from object keeps a null handle, so its destructor closes nothing.
Database::Database(Database &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_error(std::move(other.m_error))
{
}

Database &Database::operator=(Database &&other) noexcept
{
    // Without this check, self-move would close the handle it is about to keep.
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_error = std::move(other.m_error);
    }
    return *this;
}

bool Database::open(const QString &path, OpenMode mode)
{
    close();
    m_error = {};
    // NOMUTEX leaves the connection without SQLite's own locking, so it must be used by one thread
    // at a time.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case OpenMode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case OpenMode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    // The library is built to read "file:" names as URIs, whose options (nolock, immutable,
    // vfs ...) a file name must not set. A name that begins with "file:" is made relative
    // ("./file:...") so it stays a plain path; absolute paths never start that way.
    if (path.isEmpty() || path == QLatin1String(":memory:")) {
        // SQLite would open an empty name as a temporary database and ":memory:" as one in memory;
        // neither is a file, so both are refused.
        setError(SQLITE_CANTOPEN, QStringLiteral("no database file named"));
        return false;
    }
    QString plainPath = path;
    // "file:data.db" becomes "./file:data.db". The check ignores case because "FILE:" is also read
    // as a URI.
    if (plainPath.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        plainPath.prepend(QLatin1String("./"));
    sqlite3 *handle = nullptr;
    const int code = sqlite3_open_v2(plainPath.toUtf8().constData(), &handle, flags, nullptr);
    if (code != SQLITE_OK) {
        // A failed open can still return a handle holding the message, so the message is read
        // first and the handle closed after.
        m_error = errorOf(handle, code);
        sqlite3_close_v2(handle);
        return false;
    }
    // Extended codes let Error.code tell busy variants apart; locked() masks them back to the
    // primary code.
    sqlite3_extended_result_codes(handle, 1);
    m_handle = handle;
    return true;
}

void Database::close()
{
    if (m_handle) {
        // close_v2 frees the handle even when a statement was left unfinalized.
        sqlite3_close_v2(m_handle);
        m_handle = nullptr;
    }
}

bool Database::executeScript(const QString &sql)
{
    if (!m_handle) {
        setError(SQLITE_MISUSE, QStringLiteral("the database is not open"));
        return false;
    }
    char *message = nullptr;
    // sqlite3_exec runs the statements in order and stops at the first failure; the ones before it
    // stay done.
    const int code = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        setError(code, QString::fromUtf8(message ? message : sqlite3_errstr(code)));
        // The message is allocated by SQLite and must be released with sqlite3_free.
        sqlite3_free(message);
        return false;
    }
    m_error = {};
    return true;
}

bool Database::execute(const QString &sql, const QVariantList &parameters, qint64 *rowsChanged)
{
    // Zeroed first so every failure path reports no rows changed.
    if (rowsChanged)
        *rowsChanged = 0;
    Statement statement;
    // prepare refuses text holding a second statement, and bindAll refuses a count that differs
    // from the statement's `?` count.
    if (!statement.prepare(*this, sql) || !statement.bindAll(parameters)) {
        m_error = statement.lastError();
        return false;
    }
    Statement::Step step;
    // Rows of a query are stepped past and dropped until the statement is done or fails.
    do {
        step = statement.step();
    } while (step == Statement::Step::Row);
    if (step == Statement::Step::Error) {
        m_error = statement.lastError();
        return false;
    }
    if (rowsChanged)
        *rowsChanged = sqlite3_changes64(m_handle);
    m_error = {};
    return true;
}

qint64 Database::lastInsertRowId() const
{
    return m_handle ? sqlite3_last_insert_rowid(m_handle) : 0;
}

bool Database::setBusyTimeout(int milliseconds)
{
    if (!m_handle)
        return false;
    // The event loop is watched before the handler goes in, so a wait that runs out has a loop to
    // end its fail-at-once period.
    watchEventLoop();
    // Zero or a negative value removes the handler, and a locked database then fails at once as
    // busy.
    const int code =
        milliseconds > 0
            ? sqlite3_busy_handler(m_handle, waitForLock,
                                   reinterpret_cast<void *>(std::intptr_t(milliseconds)))
            : sqlite3_busy_handler(m_handle, nullptr, nullptr);
    if (code != SQLITE_OK) {
        m_error = errorOf(m_handle, code);
        return false;
    }
    return true;
}

void Database::setError(int code, const QString &message)
{
    // Maps SQLITE_OK to SQLITE_ERROR, as errorOf does, so a recorded error always reports failure.
    m_error.code = code == SQLITE_OK ? SQLITE_ERROR : code;
    m_error.message = message;
}

void Database::takeErrorFromHandle()
{
    if (m_handle)
        m_error = errorOf(m_handle, sqlite3_extended_errcode(m_handle));
}

Statement::~Statement()
{
    finalize();
}

Statement::Statement(Statement &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)),
      m_database(std::exchange(other.m_database, nullptr)), m_error(std::move(other.m_error))
{
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        finalize();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_database = std::exchange(other.m_database, nullptr);
        m_error = std::move(other.m_error);
    }
    return *this;
}

bool Statement::prepare(Database &database, const QString &sql)
{
    // Any earlier statement is finalized first, so one object never holds two.
    finalize();
    m_error = {};
    // Only the raw connection is kept, and it is used to read error messages. It is null when the
    // Database is not open.
    m_database = database.handle();
    if (!m_database) {
        m_error = {SQLITE_MISUSE, QStringLiteral("the database is not open")};
        return false;
    }
    const QByteArray text = sql.toUtf8();
    const char *begin = text.constData();
    const char *end = begin + text.size();
    const char *tail = nullptr;
    // Passing the byte size lets SQLite stop at the text's end. `tail` points just past the first
    // statement.
    int code = sqlite3_prepare_v2(m_database, begin, int(text.size()), &m_handle, &tail);
    if (code != SQLITE_OK) {
        takeError();
        finalize();
        return false;
    }
    // Success with no statement means the text held only blanks or comments, as "" or "-- note"
    // does.
    if (!m_handle) {
        m_error = {SQLITE_MISUSE, QStringLiteral("no SQL statement given")};
        return false;
    }
    // "SELECT 1; SELECT 2" is refused, while "SELECT 1; -- end" is accepted.
    if (tail && holdsAnotherStatement(m_database, tail, end, &code)) {
        finalize();
        m_error = {SQLITE_MISUSE, QStringLiteral("only one SQL statement is allowed")};
        return false;
    }
    return true;
}

void Statement::finalize()
{
    if (m_handle) {
        sqlite3_finalize(m_handle);
        m_handle = nullptr;
    }
}

int Statement::parameterCount() const
{
    return m_handle ? sqlite3_bind_parameter_count(m_handle) : 0;
}

bool Statement::bind(int index, const QVariant &value)
{
    if (!m_handle) {
        m_error = {SQLITE_MISUSE, QStringLiteral("the statement is not prepared")};
        return false;
    }
    int code = SQLITE_OK;
    // A default-constructed QVariant and a null one both bind SQL NULL.
    if (!value.isValid() || value.isNull()) {
        code = sqlite3_bind_null(m_handle, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            code = sqlite3_bind_int(m_handle, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            // Each of these types fits in a signed 64-bit integer.
            code = sqlite3_bind_int64(m_handle, index, value.toLongLong());
            break;
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            // Values above qint64's maximum, such as 2^63, are bound as doubles, which hold only
            // 53 bits exactly.
            if (value.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
                code = sqlite3_bind_int64(m_handle, index, value.toLongLong());
            else
                code = sqlite3_bind_double(m_handle, index, value.toDouble());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            code = sqlite3_bind_double(m_handle, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `bytes` is
            // destroyed when this block ends.
            code = sqlite3_bind_blob64(m_handle, index, bytes.constData(), bytes.size(),
                                       SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            // A QDateTime is reduced to its date, so the time of day is not stored. An invalid
            // date binds NULL.
            const QDate date = value.toDate();
            if (!date.isValid()) {
                code = sqlite3_bind_null(m_handle, index);
                break;
            }
            const QByteArray text = date.toString(Qt::ISODate).toUtf8();
            code = sqlite3_bind_text64(m_handle, index, text.constData(), text.size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        default: {
            // Any other type binds its toString() text, which is empty for a type QVariant cannot
            // turn into a string.
            const QByteArray text = value.toString().toUtf8();
            code = sqlite3_bind_text64(m_handle, index, text.constData(), text.size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (code != SQLITE_OK) {
        takeError();
        return false;
    }
    return true;
}

bool Statement::bindAll(const QVariantList &values)
{
    if (!m_handle) {
        m_error = {SQLITE_MISUSE, QStringLiteral("the statement is not prepared")};
        return false;
    }
    // A count mismatch is refused before anything is bound: two `?` and three values give
    // SQLITE_RANGE with "takes 2 values, 3 were given".
    if (values.size() != parameterCount()) {
        m_error = {SQLITE_RANGE, QStringLiteral("the statement takes %1 values, %2 were given")
                                     .arg(parameterCount())
                                     .arg(values.size())};
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        // Parameters are 1-based. The loop stops at the first failure, and the values bound before
        // it stay bound.
        if (!bind(i + 1, values.at(i)))
            return false;
    }
    return true;
}

Statement::Step Statement::step()
{
    if (!m_handle) {
        m_error = {SQLITE_MISUSE, QStringLiteral("the statement is not prepared")};
        return Step::Error;
    }
    const int code = sqlite3_step(m_handle);
    if (code == SQLITE_ROW)
        return Step::Row;
    if (code == SQLITE_DONE)
        return Step::Done;
    // The error is read before the reset, so lastError describes the failed step.
    takeError();
    // Resetting here ends the statement's read or write at once instead of at finalize.
    sqlite3_reset(m_handle);
    return Step::Error;
}

bool Statement::reset()
{
    if (!m_handle)
        return false;
    // The reset rewinds the statement so it can run again; its bound values stay in place. Without
    // a handle, false is returned and no error is recorded.
    if (sqlite3_reset(m_handle) != SQLITE_OK) {
        takeError();
        return false;
    }
    return true;
}

int Statement::columnCount() const
{
    return m_handle ? sqlite3_column_count(m_handle) : 0;
}

namespace {
QString textOrEmpty(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}
} // namespace

QString Statement::columnName(int column) const
{
    return m_handle ? textOrEmpty(sqlite3_column_name(m_handle, column)) : QString();
}

QString Statement::declaredType(int column) const
{
    return m_handle ? textOrEmpty(sqlite3_column_decltype(m_handle, column)) : QString();
}

QString Statement::tableName(int column) const
{
    return m_handle ? textOrEmpty(sqlite3_column_table_name(m_handle, column)) : QString();
}

QString Statement::originName(int column) const
{
    return m_handle ? textOrEmpty(sqlite3_column_origin_name(m_handle, column)) : QString();
}

int Statement::valueType(int column) const
{
    return m_handle ? sqlite3_column_type(m_handle, column) : SQLITE_NULL;
}

QVariant Statement::value(int column) const
{
    if (!m_handle)
        return {};
    // The switch follows the stored value's storage class, not the column's declared type, so one
    // column can give different QVariant types on different rows.
    switch (sqlite3_column_type(m_handle, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_handle, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_handle, column));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_handle, column));
        // The byte count is read after the text, so it measures the UTF-8 text just returned, and
        // embedded zero bytes are kept.
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_handle, column)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_handle, column));
        // An empty blob gives a null pointer with length 0, which becomes an empty QByteArray.
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_handle, column)));
    }
    default:
        return {};
    }
}

void Statement::takeError()
{
    // With no connection there is nothing to ask, so the generic SQLITE_ERROR text is used.
    m_error = errorOf(m_database, m_database ? sqlite3_extended_errcode(m_database) : SQLITE_ERROR);
}

} // namespace platform::sqlite
