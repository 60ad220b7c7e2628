/*
 * Walks a query's result one row at a time through a single prepared sqlite::Statement: open()
 * prepares and binds, next() steps, and the readers look at the statement's current row. Each
 * failure sets m_failed and m_error and passes through noteFailure, with whether SQLite reported a
 * lock, and the statement is then finalized. After that, columnCount, isText, bytes, number and
 * date give 0, false, empty or invalid.
 */
#include "platform/queryrows.h"

#include "platform/textnumber.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>

namespace platform {

QueryRows::QueryRows() = default;

QueryRows::~QueryRows() = default;

bool QueryRows::open(Connection &connection, const QString &sql, const QVariantList &parameters)
{
    // Finalizing first lets one QueryRows be opened again; a failed open leaves no statement, so
    // next() returns false at once.
    m_statement.finalize();
    m_failed = false;
    m_error.clear();
    if (!connection.isOpen()) {
        m_failed = true;
        m_error = QStringLiteral("The connection is not open.");
        noteFailure(false);
        return false;
    }
    // The shared pointer keeps the sqlite::Database object alive while the statement uses it, but
    // Connection::close still closes that database, which is why the connection must stay open.
    m_database = connection.m_database;
    if (!m_statement.prepare(*m_database, sql) || !m_statement.bindAll(parameters)) {
        m_failed = true;
        m_error = m_statement.lastError().message;
        noteFailure(m_statement.lastError().locked());
        m_statement.finalize();
        return false;
    }
    return true;
}

bool QueryRows::next()
{
    if (!m_statement.isPrepared())
        return false;
    // Done and Error both end the reading: the statement is finalized below, so a later next()
    // stops at the isPrepared check instead of stepping again.
    switch (m_statement.step()) {
    case sqlite::Statement::Step::Row:
        return true;
    case sqlite::Statement::Step::Done:
        break;
    case sqlite::Statement::Step::Error:
        m_failed = true;
        m_error = m_statement.lastError().message;
        noteFailure(m_statement.lastError().locked());
        break;
    }
    m_statement.finalize();
    return false;
}

int QueryRows::columnCount() const
{
    return m_statement.isPrepared() ? m_statement.columnCount() : 0;
}

bool QueryRows::isText(int column) const
{
    return m_statement.isPrepared() &&
           sqlite3_column_type(m_statement.handle(), column) == SQLITE_TEXT;
}

std::string_view QueryRows::bytes(int column) const
{
    if (!m_statement.isPrepared())
        return {};
    sqlite3_stmt *handle = m_statement.handle();
    // The view points into SQLite's buffer for the current row, so it is valid only until the next
    // step or finalize; a NULL, integer or real gives an empty view.
    switch (sqlite3_column_type(handle, column)) {
    case SQLITE_TEXT: {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(handle, column));
        return {data, std::size_t(sqlite3_column_bytes(handle, column))};
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(handle, column));
        return {data, std::size_t(sqlite3_column_bytes(handle, column))};
    }
    default:
        return {};
    }
}

QString QueryRows::text(int column) const
{
    // Text goes from the stored UTF-8 straight into the QString, with no QVariant in between as
    // the other types have.
    if (isText(column)) {
        QString text;
        appendUtf8(text, bytes(column));
        return text;
    }
    return Recordset::textOf(m_statement.value(column));
}

double QueryRows::number(int column) const
{
    if (!m_statement.isPrepared())
        return 0;
    const int type = sqlite3_column_type(m_statement.handle(), column);
    // Text and blob values are scanned from their bytes, so no QString is made for them.
    if (type == SQLITE_TEXT || type == SQLITE_BLOB)
        return leadingNumber(bytes(column));
    if (type == SQLITE_FLOAT) {
        // numberText writes a real between these bounds as its 15 significant digits, with no
        // exponent: the number read back is those digits.
        const double stored = sqlite3_column_double(m_statement.handle(), column);
        const double size = std::fabs(stored);
        // Example: a stored 0.1 + 0.2 is 0.30000000000000004; at 15 significant digits it is
        // written "0.3" and read back as 0.3, the same number numberText's text gives. Sizes
        // outside the range go through the text below.
        if (size >= 1e-3 && size < 1e14) {
            char digits[40];
            const auto written = std::to_chars(digits, digits + sizeof digits, stored,
                                               std::chars_format::general, 15);
            double number = 0;
            std::from_chars(digits, written.ptr, number);
            return number;
        }
    }
    // Numbers read through their text, as Recordset::numberAt does.
    return leadingNumber(text(column));
}

QDate QueryRows::date(int column) const
{
    if (!m_statement.isPrepared() ||
        sqlite3_column_type(m_statement.handle(), column) == SQLITE_NULL)
        return {};
    // The stored form "yyyy-MM-dd" read from its bytes; anything else as Recordset::date
    // reads it.
    const std::string_view stored = bytes(column);
    // digit is only called after the size check below has passed, so each index it reads lies
    // within the ten bytes.
    const auto digit = [&](std::size_t at) { return stored[at] >= '0' && stored[at] <= '9'; };
    if (isText(column) && stored.size() == 10 && stored[4] == '-' && stored[7] == '-' &&
        digit(0) && digit(1) && digit(2) && digit(3) && digit(5) && digit(6) && digit(8) &&
        digit(9)) {
        const auto number = [&](std::size_t at, std::size_t count) {
            int value = 0;
            for (std::size_t i = at; i < at + count; ++i)
                value = value * 10 + (stored[i] - '0');
            return value;
        };
        const int year = number(0, 4);
        // A year of 0000 gives an invalid date; a month or day out of range gives an invalid date
        // through QDate's constructor.
        if (year <= 0)
            return {};
        return QDate(year, number(5, 2), number(8, 2));
    }
    // A blob, a number or text in another form is made into text and parsed as an ISO date.
    return QDate::fromString(text(column), Qt::ISODate);
}

void appendUtf8(QString &text, std::string_view utf8)
{
    for (const char c : utf8) {
        // One byte at 0x80 or above means the text is not pure ASCII, and the whole run is decoded
        // as UTF-8 in one go; pure ASCII is appended as Latin-1, which maps those bytes to the
        // same characters without decoding.
        if (static_cast<unsigned char>(c) >= 0x80) {
            text += QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
            return;
        }
    }
    text += QLatin1StringView(utf8.data(), qsizetype(utf8.size()));
}

} // namespace platform
