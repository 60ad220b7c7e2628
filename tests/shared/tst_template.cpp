/*
 * Opens a writable copy of the built template database directly through SQLite and checks it
 * against the table records in qm::AllTables. It checks table and column names in order with their
 * declared types, NOCASE collation on text columns, the single setup row and its counters, unique
 * record keys, text kept exactly as stored, numeric affinity where declared, indexed lookups and
 * the journal mode. init copies the template into the temporary folder and opens db_ before each
 * test, and cleanup closes it after, so every test starts from the template as built and writes
 * only to its copy. The last test goes through platform::Connection and platform::Recordset in a
 * temporary program folder instead, adding, reading, changing and deleting a row of each table.
 */
#include "shared/tables.h"

#include "platform/recordset.h"
#include "tests/support/buildpaths.h"
#include "tests/support/temporaryprogramfolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

// The built template database, read straight through SQLite: its tables and columns are those
// of the table records, and it keeps every text exactly as stored.
class TestTemplate : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so rows inserted by one test never reach
    // the next.
    void init();
    void cleanup();

    // Each slot below checks one rule of the template and reads it back through query or execute
    // on db_.
    void tablesHoldTheRecordsColumnsInOrder();
    void textColumnsIgnoreCase();
    void setupRowStartsTheCounters();
    void setupRowHasAnEmptyCompanyBlock();
    void recordNumbersAreUnique_data();
    void recordNumbersAreUnique();
    void textKeepsItsDigits_data();
    void textKeepsItsDigits();
    void numberColumnsHoldNumbers();
    void quantityIsANumber();
    void emptyDateStaysEmpty();
    void comparesAndSortsWithoutCase();
    void lookupsUseAnIndex_data();
    void lookupsUseAnIndex();
    void usesRollbackJournal();
    void everyTableWorksThroughTheRecordsets_data();
    void everyTableWorksThroughTheRecordsets();

private:
    // Runs one statement and returns the chosen column of every result row as text. A prepare
    // failure yields the single entry "<error>" and a SQL NULL yields "<null>", so a comparison
    // against an expected list fails and shows why.
    QStringList query(const QString &sql, int column = 0);
    // True only when every statement in sql ran without error; the reason for a failure stays
    // readable through sqlite3_extended_errcode on db_, as recordNumbersAreUnique uses it.
    bool execute(const QString &sql);

    // Created once for the test object; init replaces the copy inside it before each test.
    QTemporaryDir folder_;
    // Connection to the copy, opened in init and closed in cleanup; null between tests.
    sqlite3 *db_ = nullptr;
};

static const char *declaredTypeOf(qm::ColumnKind kind)
{
    switch (kind) {
    case qm::ColumnKind::Text:
        return "TEXT";
    case qm::ColumnKind::Date:
        return "DATE";
    case qm::ColumnKind::Integer:
        return "INTEGER";
    case qm::ColumnKind::Real:
        return "REAL";
    }
    // Reached only for a value outside the four kinds, which then matches no declared type and
    // fails the comparison.
    return "";
}

void TestTemplate::init()
{
    // Work on a copy: the tests write rows, and the built template must stay as made.
    QVERIFY(folder_.isValid());
    // A fixed name inside the temporary folder; the earlier copy is removed first because
    // QFile::copy does not overwrite an existing file.
    const QString copy = folder_.filePath("MasterQuillmere.mdb");
    QFile::remove(copy);
    QVERIFY2(QFile::copy(testsupport::templateDatabasePath(), copy),
             qPrintable(testsupport::templateDatabasePath()));
    // QFile::copy carries the source's permissions over, so owner read and write are set to let
    // SQLITE_OPEN_READWRITE open the copy and the tests insert into it.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    // Opened without SQLITE_OPEN_CREATE, so a missing copy fails here instead of silently
    // producing an empty database.
    QCOMPARE(
        sqlite3_open_v2(QFile::encodeName(copy).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
}

void TestTemplate::cleanup()
{
    // sqlite3_close is a no-op on a null handle, so cleanup also runs after an init that failed
    // before opening.
    sqlite3_close(db_);
    db_ = nullptr;
}

QStringList TestTemplate::query(const QString &sql, int column)
{
    QStringList values;
    sqlite3_stmt *statement = nullptr;
    // The temporary from sql.toUtf8() lives until the end of the full expression, which covers the
    // prepare call that reads it.
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        qWarning("%s: %s", qPrintable(sql), sqlite3_errmsg(db_));
        return {QStringLiteral("<error>")};
    }
    // Stops at SQLITE_DONE or at any error; rows stepped before an error are still returned.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // column is zero-based; lookupsUseAnIndex passes 3 to read the plan's detail text.
        const auto *text = sqlite3_column_text(statement, column);
        values << (text ? QString::fromUtf8(reinterpret_cast<const char *>(text))
                        : QStringLiteral("<null>"));
    }
    sqlite3_finalize(statement);
    return values;
}

bool TestTemplate::execute(const QString &sql)
{
    return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void TestTemplate::tablesHoldTheRecordsColumnsInOrder()
{
    QStringList expectedTables;
    for (const auto &table : qm::AllTables)
        expectedTables << table.name;
    // Restricted to type 'table' because sqlite_master also lists indexes; both lists are sorted
    // so creation order does not matter.
    QStringList actualTables = query("select name from sqlite_master where type = 'table'");
    expectedTables.sort();
    actualTables.sort();
    QCOMPARE(actualTables, expectedTables);

    // Column order counts here: ordering by cid compares each table's columns position by position
    // with the record, so a Real column named X must appear as "X REAL" in exactly its place.
    for (const auto &table : qm::AllTables) {
        QStringList expected;
        for (const auto &column : table.columns)
            expected << QString("%1 %2").arg(column.name, declaredTypeOf(column.kind));
        const QStringList actual =
            query(QString("select name || ' ' || type from pragma_table_info('%1') order by cid")
                      .arg(table.name));
        QCOMPARE(actual, expected);
    }
}

// sqlite3_table_column_metadata reports each column's declared collation sequence: text columns
// must be NOCASE, and all other kinds the default BINARY.
void TestTemplate::textColumnsIgnoreCase()
{
    for (const auto &table : qm::AllTables) {
        for (const auto &column : table.columns) {
            const char *type = nullptr;
            const char *collation = nullptr;
            QCOMPARE(sqlite3_table_column_metadata(db_, "main", table.name, column.name, &type,
                                                   &collation, nullptr, nullptr, nullptr),
                     SQLITE_OK);
            const QString where = QString("%1.%2").arg(table.name, column.name);
            if (column.kind == qm::ColumnKind::Text)
                QVERIFY2(qstrcmp(collation, "NOCASE") == 0, qPrintable(where));
            else
                QVERIFY2(qstrcmp(collation, "BINARY") == 0, qPrintable(where));
        }
    }
}

void TestTemplate::setupRowStartsTheCounters()
{
    // Exactly one row: the setup table holds a single record, and the counters live in it.
    QCOMPARE(query("select count(*) from CustomSetupTable"), QStringList{"1"});
    // typeof is read alongside each value because a text '4000' would print the same as the
    // integer 4000; both members of each last/next pair must be integers holding their first
    // values.
    for (const auto &counter : qm::CustomSetupTable::Counters) {
        const QString pair = QString("select typeof(%1) || ' ' || %1 || ' ' || typeof(%2) || ' ' "
                                     "|| %2 from CustomSetupTable")
                                 .arg(counter.last, counter.next);
        QCOMPARE(
            query(pair),
            QStringList{
                QString("integer %1 integer %2").arg(counter.firstLast).arg(counter.firstNext)});
    }
}

void TestTemplate::setupRowHasAnEmptyCompanyBlock()
{
    using namespace qm::CustomSetupTable;
    // Empty text rather than no value: the setup window's load copies each column into its
    // box, and a column without a value would leave a box holding another business's text.
    for (const auto &column : Columns) {
        // Only text columns must hold empty text; counters and other kinds are checked elsewhere.
        if (column.kind != qm::ColumnKind::Text)
            continue;
        // "text:" means typeof text followed by nothing. A NULL would turn the whole concatenation
        // into NULL, which query returns as "<null>", so the two cases are told apart.
        QCOMPARE(
            query(QString("select typeof(%1) || ':' || %1 from CustomSetupTable").arg(column.name)),
            QStringList{"text:"});
    }
}

void TestTemplate::recordNumbersAreUnique_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    // Only tables with a key column get a data row; the setup table, which has none, is left out.
    for (const auto &table : qm::AllTables) {
        if (table.key)
            QTest::newRow(table.name) << QString(table.name) << QString(table.key);
    }
}

void TestTemplate::recordNumbersAreUnique()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    // Two distinct keys go in and a third insert repeats the first; the repeat must fail with a
    // unique constraint and leave the count at 2, so the failed insert added nothing.
    QVERIFY(execute(QString("insert into %1 (%2) values ('4001')").arg(table, key)));
    QVERIFY(execute(QString("insert into %1 (%2) values ('4002')").arg(table, key)));
    QVERIFY(!execute(QString("insert into %1 (%2) values ('4001')").arg(table, key)));
    QCOMPARE(sqlite3_extended_errcode(db_), SQLITE_CONSTRAINT_UNIQUE);
    QCOMPARE(query(QString("select count(*) from %1").arg(table)), QStringList{"2"});
}

void TestTemplate::textKeepsItsDigits_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columnName");
    QTest::addColumn<QString>("text");

    using namespace qm;
    // Each value has a form a numeric affinity would rewrite: "0100" would become 100, "1250.50"
    // 1250.5 and ".065" 0.065, so reading back the same text proves the column kept it.
    QTest::newRow("document number with a leading zero")
        << InvoiceTable::Table << InvoiceTable::InvoiceNumber << "0100";
    QTest::newRow("zero balance") << InvoiceTable::Table << InvoiceTable::InvoiceBalance << "0.00";
    QTest::newRow("total with trailing zero")
        << InvoiceTable::Table << InvoiceTable::InvoiceTotal << "1250.50";
    QTest::newRow("negative balance")
        << InvoiceTable::Table << InvoiceTable::InvoiceBalance << "-25.00";
    QTest::newRow("document rate") << InvoiceTable::Table << InvoiceTable::InvoiceTaxRate << ".065";
    QTest::newRow("line total") << PartsOnInvoiceTable::Table
                                << PartsOnInvoiceTable::PartsOnInvoiceTotalSellPrice << "0.00";
    QTest::newRow("item number of digits")
        << PartsTable::Table << PartsTable::PartsPartNumber << "000123";
    QTest::newRow("item mark-up") << PartsTable::Table << PartsTable::PartsPartMarkUp << "1.50";
    QTest::newRow("tax rate total")
        << TaxRateTable::Table << TaxRateTable::TaxRateTotalTaxRate << ".000";
    QTest::newRow("tax location code")
        << TaxRateTable::Table << TaxRateTable::TaxRateCodeNumber << "0000";
    QTest::newRow("customer zip") << CustomerTable::Table << CustomerTable::CustomerZip << "01234";
    QTest::newRow("customer balance")
        << CustomerTable::Table << CustomerTable::CustomerBalanceDue << "0.00";
    QTest::newRow("vehicle meter")
        << EquipmentTable::Table << EquipmentTable::EquipmentCurrentHourMeter << "012.50";
    QTest::newRow("payment amount") << CustomerInvoicePaymentTable::Table
                                    << CustomerInvoicePaymentTable::PaymentAmount << "100.00";
    QTest::newRow("setup default rate")
        << CustomSetupTable::Table << CustomSetupTable::LocalTaxRate << ".010";
    QTest::newRow("ISO date") << InvoiceTable::Table << InvoiceTable::InvoiceOpenDate
                              << "2024-03-05";
}

void TestTemplate::textKeepsItsDigits()
{
    QFETCH(QString, table);
    QFETCH(QString, columnName);
    QFETCH(QString, text);

    sqlite3_stmt *statement = nullptr;
    const QByteArray insert =
        QString("insert into %1 (%2) values (?)").arg(table, columnName).toUtf8();
    // A placeholder binds the value as text, so the column's affinity, not the SQL parser, decides
    // how it is stored.
    QCOMPARE(sqlite3_prepare_v2(db_, insert.constData(), -1, &statement, nullptr), SQLITE_OK);
    const QByteArray bound = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the statement does not depend on
    // bound after the call.
    sqlite3_bind_text(statement, 1, bound.constData(), bound.size(), SQLITE_TRANSIENT);
    QCOMPARE(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);

    // The row is found by the rowid of the insert just made; it must read back as typeof text
    // followed by the same characters.
    const QString read = QString("select typeof(%1) || ':' || %1 from %2 where rowid = %3")
                             .arg(columnName, table)
                             .arg(sqlite3_last_insert_rowid(db_));
    QCOMPARE(query(read), QStringList{"text:" + text});
}

void TestTemplate::numberColumnsHoldNumbers()
{
    using namespace qm::TaxRateTable;
    // A rate typed as ".065" is stored as the number, and the sum stays a number.
    QVERIFY(
        execute(QString("insert into %1 (%2, %3, %4) values ('5001', '.065', '.015')")
                    .arg(Table, TaxRateRecordNumber, TaxRateLocalTaxRate, TaxRateStateTaxRate)));
    // Both rates go in as quoted text; typeof must report real for each after the REAL affinity
    // converts it, and their sum is compared with 0.08 as a number, not as text.
    QCOMPARE(query(QString("select typeof(%1) || ' ' || typeof(%2) || ' ' || (%1 + %2 = 0.08) "
                           "from %3")
                       .arg(TaxRateLocalTaxRate, TaxRateStateTaxRate, Table)),
             QStringList{"real real 1"});
}

void TestTemplate::quantityIsANumber()
{
    using namespace qm::PartsOnInvoiceTable;
    // The quantity goes in as the text '1.5' and must come back as the real 1.5, not as text.
    QVERIFY(execute(QString("insert into %1 (%2, %3) values ('8001', '1.5')")
                        .arg(Table, PartsOnInvoiceRecordNumber, PartsOnInvoiceQty)));
    QCOMPARE(query(QString("select typeof(%1) || ' ' || %1 from %2").arg(PartsOnInvoiceQty, Table)),
             QStringList{"real 1.5"});
}

void TestTemplate::emptyDateStaysEmpty()
{
    using namespace qm::InvoiceTable;
    // A document created with no close date and no date paid holds no value there.
    QVERIFY(execute(QString("insert into %1 (%2, %3) values ('2001', '2024-01-31')")
                        .arg(Table, InvoiceRecordNumber, InvoiceOpenDate)));
    // The two date columns left out of the insert must read back as SQL NULL, not as empty text.
    QCOMPARE(query(QString("select typeof(%1) || ' ' || typeof(%2) || ' ' || typeof(%3) from %4")
                       .arg(InvoiceOpenDate, InvoiceCloseDate, InvoiceDatePaid, Table)),
             QStringList{"text null null"});
    // Dates sort and compare as dates do, so a range test works on the stored text.
    QVERIFY(execute(QString("insert into %1 (%2, %3) values ('2002', '2023-12-31')")
                        .arg(Table, InvoiceRecordNumber, InvoiceOpenDate)));
    // Compared as text: '2024-01-31' lies between the bounds, while '2023-12-31' equals the lower
    // bound and fails the strict >, so only 2001 is returned.
    QCOMPARE(query(QString("select %1 from %2 where %3 > '2023-12-31' and %3 < '2024-02-01'")
                       .arg(InvoiceRecordNumber, Table, InvoiceOpenDate)),
             QStringList{"2001"});
}

void TestTemplate::comparesAndSortsWithoutCase()
{
    using namespace qm::CustomerTable;
    QVERIFY(execute(QString("insert into %1 (%2, %3) values ('4001', 'banana Farms'), "
                            "('4002', 'Apple Orchard'), ('4003', 'cherry LANE')")
                        .arg(Table, CustomerRecordNumber, CustomerName)));
    // NOCASE order: "Apple Orchard", "banana Farms", "cherry LANE", giving 4002, 4001, 4003; a
    // binary order would put the capital A first and then b, c as well, but "BANANA" and "banana"
    // differ under it.
    QCOMPARE(query(QString("select %1 from %2 order by %3")
                       .arg(CustomerRecordNumber, Table, CustomerName)),
             (QStringList{"4002", "4001", "4003"}));
    // Equality under NOCASE finds "banana Farms" from "BANANA farms".
    QCOMPARE(query(QString("select %1 from %2 where %3 = 'BANANA farms'")
                       .arg(CustomerRecordNumber, Table, CustomerName)),
             QStringList{"4001"});
    // LIKE ignores ASCII case in SQLite by default, so '%LANE%' matches only "cherry LANE".
    QCOMPARE(query(QString("select %1 from %2 where %3 like '%LANE%'")
                       .arg(CustomerRecordNumber, Table, CustomerName)),
             QStringList{"4003"});
    // Unique keys, too, are compared without case: "a1" and "A1" are one key.
    QVERIFY(execute(QString("insert into %1 (%2) values ('a1')").arg(Table, CustomerRecordNumber)));
    // The second key differs from "a1" only in case and must be refused by the unique index.
    QVERIFY(
        !execute(QString("insert into %1 (%2) values ('A1')").arg(Table, CustomerRecordNumber)));
}

void TestTemplate::lookupsUseAnIndex_data()
{
    QTest::addColumn<QString>("sql");
    // Each row is a lookup the program makes; its plan must reach the table through an index.
    QTest::newRow("document by record number")
        << "select * from InvoiceTable where InvoiceRecordNumber = '2001'";
    QTest::newRow("document by number")
        << "select * from InvoiceTable where InvoiceNumber = '1001'";
    QTest::newRow("documents of a customer")
        << "select * from InvoiceTable where InvoiceBillToCustomerNumber = '4001'";
    QTest::newRow("documents of a vehicle")
        << "select * from InvoiceTable where InvoiceStatus = 'CLOSED' and "
           "InvoiceEquipmentRecordNumber = '3001'";
    QTest::newRow("open work orders")
        << "select * from InvoiceTable where InvoiceStatus = 'OPEN' and InvoiceType = 'ORDER'";
    QTest::newRow("estimates") << "select * from InvoiceTable where InvoiceType = 'ESTIMATE'";
    QTest::newRow("closed in a range")
        << "select * from InvoiceTable where InvoiceCloseDate > '2024-01-01' and "
           "InvoiceCloseDate < '2024-02-01'";
    QTest::newRow("lines of a document")
        << "select * from PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = '2001'";
    QTest::newRow("lines of an item")
        << "select * from PartsOnInvoiceTable where PartsOnInvoicePartNumber = 'OF-1001'";
    QTest::newRow("payments of a document")
        << "select * from CustomerInvoicePaymentTable where InvoiceNumberToPay = '1001'";
    QTest::newRow("payments of a customer")
        << "select * from CustomerInvoicePaymentTable where CustomerRecordNumber = '4001'";
    QTest::newRow("purged payments")
        << "delete from CustomerInvoicePaymentTable where InvoiceRecordToPay = '2001'";
    QTest::newRow("customer by name") << "select * from CustomerTable where CustomerName = 'A'";
    QTest::newRow("customer by record number")
        << "select * from CustomerTable where CustomerRecordNumber = '4001'";
    QTest::newRow("vehicles of an owner")
        << "select * from EquipmentTable where EquipmentOwnerCustomerRecordNumber = '4001'";
    QTest::newRow("vehicle by record number")
        << "select * from EquipmentTable where EquipmentRecordNumber = '3001'";
    QTest::newRow("items of a vehicle") << "select * from PartsOnEquipmentTable where "
                                           "PartsOnEquipmentEquipmentRecordNumber = '3001'";
    QTest::newRow("item by number") << "select * from PartsTable where PartsPartNumber = 'OF-1'";
    QTest::newRow("item by record number")
        << "select * from PartsTable where PartsPartRecordNumber = '7001'";
    QTest::newRow("tax rate by record number")
        << "select * from TaxRateTable where TaxRateRecordNumber = '5001'";
}

void TestTemplate::lookupsUseAnIndex()
{
    QFETCH(QString, sql);
    // The plan's fourth column tells how each table is reached.
    const QString plan = query("explain query plan " + sql, 3).join('\n');
    // A full scan shows no index in any line and fails, printing the plan as the message.
    QVERIFY2(plan.contains("USING INDEX") || plan.contains("USING COVERING INDEX"),
             qPrintable(plan));
}

void TestTemplate::usesRollbackJournal()
{
    // The copy opened in init must report the rollback journal in delete mode.
    QCOMPARE(query("pragma journal_mode"), QStringList{"delete"});
    QCOMPARE(query("pragma user_version"), QStringList{"1"});
    // integrity_check returns the single row "ok" only when it finds no problems.
    QCOMPARE(query("pragma integrity_check"), QStringList{"ok"});
    // A template without a journal file beside it: nothing half-written was shipped.
    QVERIFY(!QFile::exists(testsupport::templateDatabasePath() + "-journal"));
    // No write-ahead log file beside the template either.
    QVERIFY(!QFile::exists(testsupport::templateDatabasePath() + "-wal"));
}

namespace {

// A value for each column that the wrong declared type would change: digit text with a
// leading zero, money text with a trailing zero, an apostrophe, a date, whole and real numbers.
QVariant sampleValue(const qm::Column &column, int index, const char *key)
{
    // The key column gets "4001" so the row can be found again by its key. Other text columns
    // alternate by position: odd indexes give "O'Brien n", even ones "0n.50", so index 2 gives
    // "02.50".
    if (key && qstrcmp(column.name, key) == 0)
        return QStringLiteral("4001");
    switch (column.kind) {
    case qm::ColumnKind::Text:
        return index % 2 ? QStringLiteral("O'Brien %1").arg(index)
                         : QStringLiteral("0%1.50").arg(index);
    case qm::ColumnKind::Date:
        // Day 1 to 28 exists in every month; index 30 gives 2024-03-03.
        return QDate(2024, 3, 1 + index % 28);
    case qm::ColumnKind::Integer:
        // Index 3 gives the whole number 1003.
        return qint64(1000 + index);
    case qm::ColumnKind::Real:
        // Index 3 gives 4.25, a value with a fraction that an integer column would lose.
        return 1.25 + index;
    }
    return {};
}

QString expectedText(const QVariant &value)
{
    // Dates are expected as ISO text such as "2024-03-05", and doubles in the form
    // platform::numberText gives them, not QVariant::toString's.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    if (value.typeId() == QMetaType::Double)
        return platform::numberText(value.toDouble());
    return value.toString();
}

// Every column of the current row as the recordset reads it, against the values written.
QString differences(const platform::Recordset &rs, const qm::TableRecord &table,
                    const std::map<QString, QVariant> &values)
{
    // Collects every mismatch into one message, empty when all columns match, so a failing row
    // names each wrong column at once.
    QStringList wrong;
    for (const auto &[name, value] : values) {
        const QString read = rs.text(name);
        if (read != expectedText(value))
            wrong << QStringLiteral("%1: %2 instead of %3").arg(name, read, expectedText(value));
    }
    for (const qm::Column &column : table.columns) {
        // Date columns are read a second time through rs.date, so text that prints right but does
        // not parse as a date is also reported.
        if (column.kind == qm::ColumnKind::Date && values.count(column.name) &&
            rs.date(column.name) != values.at(column.name).toDate())
            wrong << QStringLiteral("%1 does not read back as a date").arg(column.name);
    }
    return wrong.join(QStringLiteral("; "));
}

} // namespace

void TestTemplate::everyTableWorksThroughTheRecordsets_data()
{
    QTest::addColumn<int>("table");
    // One data row per table, tagged by its name and carrying its position in AllTables.
    for (int i = 0; i < int(std::size(qm::AllTables)); ++i)
        QTest::newRow(qm::AllTables[i].name) << i;
}

// A business made from the template, opened the way the program opens it: by the connection
// string, through the recordsets. Each table takes a new row with a value in every column,
// gives it back exactly, takes a change and lets the row be deleted.
void TestTemplate::everyTableWorksThroughTheRecordsets()
{
    QFETCH(int, table);
    const qm::TableRecord &record = qm::AllTables[table];
    testsupport::TemporaryProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.copyTemplateDatabase("Acme Services.mdb"));
    QFile::setPermissions(folder.filePath("Acme Services.mdb"),
                          QFile::ReadOwner | QFile::WriteOwner);
    const QString connectionString =
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=Acme Services.mdb;Persist "
                       "Security Info=False");
    // The row is found again by its key; the setup record, which has none, by its first column.
    const QString findBy = QString::fromLatin1(record.key ? record.key : record.columns[0].name);
    // Trailing underscore keeps this name apart from the fetched index named table.
    const QString table_ = QString::fromLatin1(record.name);
    // The key value is bound as a parameter rather than spliced into the text, so "O'Brien" style
    // values need no quoting.
    const QString selectOne = QStringLiteral("Select * from %1 where %2 = ?").arg(table_, findBy);

    platform::Connection connection;
    QVERIFY2(connection.open(connectionString), qPrintable(connection.errorText()));
    platform::Recordset rs;
    QVERIFY2(rs.open(connection, table_), qPrintable(rs.errorText()));
    const int rowsBefore = rs.recordCount();
    // A fresh template holds no rows in keyed tables, and exactly its setup row in the table
    // without a key.
    QCOMPARE(rowsBefore, record.key ? 0 : 1);
    if (!record.key) {
        // The setup row's counters must come back through the recordset as the texts stored in the
        // template.
        QCOMPARE(rs.text(qm::CustomSetupTable::LastCustomerRec), QString("4000"));
        QCOMPARE(rs.text(qm::CustomSetupTable::NextCustomerRec), QString("4001"));
        // The company name holds empty text, not NULL, as setupRowHasAnEmptyCompanyBlock also
        // checks.
        QVERIFY(!rs.isNull(qm::CustomSetupTable::MyCompanyName));
    }

    // Add.
    std::map<QString, QVariant> values;
    // A new row gets a sample value in every column before a single update writes it; the count
    // must rise by one.
    QVERIFY(rs.addNew());
    for (int i = 0; i < int(record.columns.size()); ++i) {
        const qm::Column &column = record.columns[i];
        values[column.name] = sampleValue(column, i, record.key);
        QVERIFY2(rs.setValue(column.name, values[column.name]), qPrintable(rs.errorText()));
    }
    QVERIFY2(rs.update(), qPrintable(rs.errorText()));
    QCOMPARE(rs.recordCount(), rowsBefore + 1);
    // Both are closed so the read below goes through a new connection and sees only what was
    // written to the file.
    rs.close();
    connection.close();

    // Read, on a fresh connection, as the next operation would.
    const QVariant found = values[findBy];
    QVERIFY(connection.open(connectionString));
    QVERIFY2(rs.open(connection, selectOne, {found}), qPrintable(rs.errorText()));
    QCOMPARE(rs.recordCount(), 1);
    // select * must return exactly the record's columns, no more.
    QCOMPARE(rs.fieldCount(), int(record.columns.size()));
    QString wrong = differences(rs, record, values);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // Update: a text, and a date or a number where the table has one.
    const char *textColumn = nullptr;
    const char *otherColumn = nullptr;
    for (const qm::Column &column : record.columns) {
        if (column.name == findBy)
            continue;
        if (column.kind == qm::ColumnKind::Text && !textColumn)
            textColumn = column.name;
        else if (column.kind != qm::ColumnKind::Text && !otherColumn)
            otherColumn = column.name;
    }
    // Every table must have a text column besides the one it is found by.
    QVERIFY(textColumn);
    // "0.00" is text a numeric reading would turn into 0, so the update must keep it verbatim.
    values[textColumn] = QStringLiteral("0.00");
    QVERIFY(rs.setValue(textColumn, values[textColumn]));
    if (otherColumn) {
        const qm::Column *column = nullptr;
        for (const qm::Column &each : record.columns)
            if (qstrcmp(each.name, otherColumn) == 0)
                column = &each;
        // Index 17 gives a new value of the column's kind, such as 1017 for an Integer column,
        // 18.25 for a Real one or 2024-03-18 for a date.
        values[otherColumn] = sampleValue(*column, 17, nullptr);
        QVERIFY(rs.setValue(otherColumn, values[otherColumn]));
    }
    QVERIFY2(rs.update(), qPrintable(rs.errorText()));
    rs.close();
    // Reopened on the same connection; the row is found again by its unchanged key.
    QVERIFY(rs.open(connection, selectOne, {found}));
    QCOMPARE(rs.recordCount(), 1);
    wrong = differences(rs, record, values);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    rs.close();

    // Delete.
    qint64 deleted = 0;
    // execute reports the rows affected through deleted, which must be exactly 1.
    QVERIFY2(connection.execute(QStringLiteral("Delete from %1 where %2 = ?").arg(table_, findBy),
                                {found}, &deleted),
             qPrintable(connection.errorText()));
    QCOMPARE(deleted, qint64(1));
    QVERIFY(rs.open(connection, selectOne, {found}));
    // Querying the deleted key must now return no row at all.
    QVERIFY(rs.eof());
    QVERIFY(rs.open(connection, table_));
    QCOMPARE(rs.recordCount(), rowsBefore);
    if (!record.key)
        QCOMPARE(rs.text(qm::CustomSetupTable::NextInvoiceNumber), QString("1001"));
    rs.close();
    connection.close();
    // The rollback journal is gone with the writes; nothing else was made beside the file.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Acme Services.mdb"});
}

QTEST_MAIN(TestTemplate)
#include "tst_template.moc"
