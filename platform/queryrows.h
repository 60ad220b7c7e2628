#pragma once

#include "platform/recordset.h"
#include "platform/sqlite.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <memory>
#include <string_view>

// The rows of a read-only query straight from SQLite, one at a time, for a window that turns
// thousands of rows into list text and totals: nothing is copied on the way, and a value is
// read as bytes, a number or a date where a text is not needed. Values read as a recordset
// reads them (text(), number() and date() follow Recordset::text, numberAt and date).
//
//     platform::QueryRows rows;
//     if (!rows.open(connection, "Select Name, Amount from Things where Kind = ?", {kind}))
//         return false;
//     while (rows.next())
//         total += rows.number(1);
//     if (rows.failed())
//         return false; // the reading broke off
//
// The connection must stay open while the rows are read.
namespace platform {

class QueryRows
{
public:
    QueryRows();
    ~QueryRows();
    QueryRows(const QueryRows &) = delete;
    QueryRows &operator=(const QueryRows &) = delete;

    // Prepares the query with its values bound; no row is read yet.
    bool open(Connection &connection, const QString &sql, const QVariantList &parameters = {});
    // The next row; false after the last one or when reading failed (failed() tells).
    bool next();
    bool failed() const { return m_failed; }
    QString errorText() const { return m_error; }

    int columnCount() const;
    // True when the value is stored as text (not a number, a blob or NULL).
    bool isText(int column) const;
    // The UTF-8 bytes of a text or blob value; empty for a number or NULL.
    std::string_view bytes(int column) const;
    // The value as Recordset::text makes it ("" for NULL).
    QString text(int column) const;
    // The number the value's text begins with, as Recordset::numberAt reads it.
    double number(int column) const;
    // The value as Recordset::date reads it: an invalid date for NULL or a text that is none.
    QDate date(int column) const;

private:
    std::shared_ptr<sqlite::Database> m_database;
    sqlite::Statement m_statement;
    bool m_failed = false;
    QString m_error;
};

// Appends UTF-8 bytes to a text: ASCII without a decoding step.
void appendUtf8(QString &text, std::string_view utf8);

} // namespace platform
