#include "startup/businessdatabase.h"

#include "platform/files.h"
#include "platform/recordset.h"
#include "platform/sqlite.h"
#include "shared/tables.h"

#include <QFileInfo>
#include <QSet>

namespace qm {

namespace {

DatabaseCheck failed(const platform::sqlite::Error &error)
{
    // A lock error becomes Locked; every other failure becomes Unreadable, with no table or column
    // named.
    return {error.locked() ? DatabaseCheck::Locked : DatabaseCheck::Unreadable, {}, {}};
}

} // namespace

DatabaseCheck checkBusinessDatabase(const QString &connectionString, int waitMilliseconds)
{
    namespace sqlite = platform::sqlite;
    const QString path =
        platform::programFilePath(platform::Connection::dataSourceOf(connectionString));
    // SQLite takes an empty file for an empty database; it is no business database.
    if (path.isEmpty() || QFileInfo(path).size() == 0)
        return {};
    sqlite::Database database;
    if (!database.open(path, sqlite::Database::OpenMode::ReadWrite))
        return failed(database.lastError());
    // A write held elsewhere is waited out this long before a step fails as locked.
    database.setBusyTimeout(waitMilliseconds);
    sqlite::Statement columns;
    if (!columns.prepare(database, QStringLiteral("SELECT name FROM pragma_table_info(?)")))
        return failed(columns.lastError());
    for (const TableRecord &table : AllTables) {
        const QString tableName = QString::fromLatin1(table.name);
        // The one prepared statement is reused, so it is reset before each new table name is
        // bound.
        if (!columns.reset() || !columns.bind(1, tableName))
            return failed(columns.lastError());
        QSet<QString> present; // names compare without regard to case, as SQLite's do
        sqlite::Statement::Step step;
        while ((step = columns.step()) == sqlite::Statement::Step::Row)
            present.insert(columns.value(0).toString().toLower());
        if (step == sqlite::Statement::Step::Error)
            return failed(columns.lastError());
        if (present.isEmpty())
            return {DatabaseCheck::Incomplete, tableName, {}};
        for (const Column &column : table.columns) {
            const QString columnName = QString::fromLatin1(column.name);
            if (!present.contains(columnName.toLower()))
                return {DatabaseCheck::Incomplete, tableName, columnName};
        }
    }
    return {DatabaseCheck::Usable, {}, {}};
}

} // namespace qm
