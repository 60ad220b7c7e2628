/*
 * Tests the platform database layer on SQLite files named by a connection string. Before each test
 * function and each of its data rows, init() builds a fresh program folder holding Shop.mdb from
 * kSchema, and cleanup() deletes it, so no test sees another's writes. Connection opens only a
 * bare file name in that folder and runs parameterised statements, transactions and savepoints
 * under a busy timeout shared by all connections. Recordset reads every row of a query when it
 * opens, then moves over those rows and writes changes or new rows back through setValue, addNew
 * and update. QueryRows must convert values just as Recordset does. The later tests cover what
 * happens when another connection holds a lock: busy failures, waits that run out,
 * LockEndsOperation and content stamps.
 */
#include "platform/queryrows.h"
#include "platform/recordset.h"
#include "platform/textnumber.h"

#include "tests/support/lockatcommit.h"
#include "tests/support/temporaryprogramfolder.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

using platform::Connection;
using platform::Recordset;

namespace {

// A connection string is accepted only in exactly the form kPrefix + name + kSuffix. The
// openByConnectionString rows that lower the case, drop the suffix or add text after it all expect
// open to fail.
const QString kPrefix = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
const QString kSuffix = QStringLiteral(";Persist Security Info=False");

// The data source is inserted as given, without checks. This lets the tests build strings with
// empty, relative or special names that Connection::open must refuse itself.
QString connectionTo(const QString &dataSource)
{
    return kPrefix + dataSource + kSuffix;
}

// A small table in the shape the program's tables have: text keys compared and sorted
// without regard to case, a number column, a real, a date.
const char *const kSchema = R"(
CREATE TABLE Things (
    ThingRecordNumber TEXT COLLATE NOCASE UNIQUE,
    ThingName TEXT COLLATE NOCASE,
    ThingCount INTEGER,
    ThingRate REAL,
    ThingDate DATE,
    ThingNote TEXT COLLATE NOCASE DEFAULT 'none'
);
INSERT INTO Things VALUES ('4001', 'Brake pads', 4, 0.065, '2024-03-09', '');
INSERT INTO Things VALUES ('4002', 'wiper blade', 12, 12.5, NULL, NULL);
INSERT INTO Things VALUES ('4003', 'Air filter', NULL, 3.0, '2023-12-31', 'O''Brien');
CREATE TABLE Owners (OwnerRecordNumber TEXT COLLATE NOCASE, OwnerName TEXT COLLATE NOCASE);
INSERT INTO Owners VALUES ('4001', 'Acme');
)";

} // namespace

class RecordsetTest : public QObject
{
    Q_OBJECT
private:
    // This is replaced in init() and reset in cleanup(), which removes the folder and every file a
    // test left in it.
    std::unique_ptr<testsupport::TemporaryProgramFolder> m_folder;

    // Opens with ReadWriteCreate, so unlike Connection::open this may create the file. Because of
    // &&, the schema script only runs once the open has succeeded.
    bool makeShop(const QString &name = QStringLiteral("Shop.mdb"))
    {
        platform::sqlite::Database db;
        return db.open(m_folder->filePath(name),
                       platform::sqlite::Database::OpenMode::ReadWriteCreate) &&
               db.executeScript(QString::fromUtf8(kSchema));
    }

    // Returns one field's values in row order. A failed open instead returns a single entry
    // "failed: " plus the error, so a QCOMPARE shows the error text rather than a bare mismatch.
    QStringList column(Connection &connection, const QString &sql,
                       const QVariantList &parameters = {},
                       const QString &field = QStringLiteral("ThingName"))
    {
        Recordset rs;
        if (!rs.open(connection, sql, parameters))
            return {QStringLiteral("failed: ") + rs.errorText()};
        QStringList values;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            values << rs.text(field);
        return values;
    }

    // The event loop run until it would wait, as between the person's actions.
    static void runIdle()
    {
        QEventLoop loop;
        // A zero-delay timer queues the quit behind the events already waiting, so exec() handles
        // those events and then returns.
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QStringList folderFiles() const
    {
        // Lists every entry except . and .., so a created database, a journal or a -wal/-shm file
        // left behind would show up in a comparison.
        return QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::TemporaryProgramFolder>();
        QVERIFY(m_folder->isValid());
        QVERIFY(makeShop());
    }
    void cleanup() { m_folder.reset(); }

    // Rows read straight from the statement read as the recordset reads them: text, the
    // number a value begins with, and dates, whatever the value is stored as.
    void queryRowsReadAsTheRecordsetReads()
    {
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        // Each entry is an SQL literal put into the statement unchanged. The list covers number
        // text with words or blanks, empty text, NULL, integers, reals whose digits round badly in
        // binary, a large exponent, a blob, date text in valid and invalid forms, and non-ASCII
        // text.
        const QStringList values{"'12.50'",
                                 "' 7 pcs'",
                                 "'x'",
                                 "''",
                                 "NULL",
                                 "42",
                                 "-0.005",
                                 "0.065",
                                 "2.675",
                                 "1e20",
                                 "123456789012.345",
                                 "0.00001",
                                 "x'3132'",
                                 "'2024-03-09'",
                                 "'2024/03/09'",
                                 "'2024-03-09T10:00'",
                                 "'0000-01-01'",
                                 "'2024-13-01'",
                                 "'2024-3-9'",
                                 "'B\u00e9la'"};
        // Value has no declared type, so it keeps each literal's storage class. Real and Day
        // convert by their declared types. The same literal therefore reaches the comparison in
        // three stored forms.
        QVERIFY(connection.execute("CREATE TABLE Mixed (Id INTEGER, Value, Real REAL, Day DATE)"));
        for (int i = 0; i < values.size(); ++i)
            QVERIFY(connection.execute(
                QStringLiteral("INSERT INTO Mixed VALUES (%1, %2, %2, %2)").arg(i).arg(values[i])));
        const QString sql = "Select Value, Real, Day from Mixed order by Id";
        Recordset rs;
        QVERIFY(rs.open(connection, sql));
        platform::QueryRows rows;
        QVERIFY(rows.open(connection, sql));
        int row = 0;
        while (rows.next()) {
            QVERIFY(row < rs.recordCount());
            // The row index is not enough here: date() takes only a field name and reads the
            // current row, so the recordset has to be moved to the row first.
            QVERIFY(rs.moveTo(row));
            for (int column = 0; column < 3; ++column) {
                const QByteArray where =
                    QStringLiteral("row %1 column %2").arg(row).arg(column).toUtf8();
                QVERIFY2(rows.text(column) == rs.textAt(row, column), where.constData());
                QVERIFY2(rows.number(column) == rs.numberAt(row, column), where.constData());
                QVERIFY2(rows.date(column) == rs.date(rs.fieldName(column)), where.constData());
            }
            ++row;
        }
        QVERIFY(!rows.failed());
        QCOMPARE(row, values.size());
        // A query naming a missing column fails at open, and failed() must then report it.
        QVERIFY(!rows.open(connection, "Select Nothing from Mixed"));
        QVERIFY(rows.failed());
    }

    void openByConnectionString_data()
    {
        // The "@" in a data source is replaced by the folder path in the test function. The
        // absolute-path row therefore names the real Shop.mdb and must still fail, because only a
        // bare file name inside the folder opens. The URI-like and ":memory:" names are forms
        // SQLite would read specially, and they are refused as well.
        QTest::addColumn<QString>("connectionString");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the business database") << connectionTo("Shop.mdb") << true;
        QTest::newRow("the template copy") << connectionTo("Master.mdb") << true;
        QTest::newRow("missing file") << connectionTo("Missing.mdb") << false;
        QTest::newRow("parent folder") << connectionTo("../Shop.mdb") << false;
        QTest::newRow("absolute path") << connectionTo("@/Shop.mdb") << false;
        QTest::newRow("backslash path") << connectionTo("sub\\Shop.mdb") << false;
        QTest::newRow("dot") << connectionTo(".") << false;
        QTest::newRow("dot dot") << connectionTo("..") << false;
        QTest::newRow("empty data source") << connectionTo("") << false;
        QTest::newRow("control character") << connectionTo("Sh\nop.mdb") << false;
        QTest::newRow("uri-like name") << connectionTo("file:Shop.mdb?mode=rwc") << false;
        QTest::newRow("memory database") << connectionTo(":memory:") << false;
        QTest::newRow("lower-case prefix") << connectionTo("Shop.mdb").toLower() << false;
        QTest::newRow("no suffix") << kPrefix + "Shop.mdb" << false;
        QTest::newRow("text after suffix") << connectionTo("Shop.mdb") + " " << false;
        QTest::newRow("blank before name") << connectionTo(" Shop.mdb") << false;
        QTest::newRow("not a database") << connectionTo("Notes.mdb") << false;
        QTest::newRow("empty file") << connectionTo("Empty.mdb") << false;
        QTest::newRow("a folder") << connectionTo("Folder.mdb") << false;
    }
    void openByConnectionString()
    {
        QFETCH(QString, connectionString);
        QFETCH(bool, opens);
        // These files are made for every row because init() rebuilt the folder. They give the
        // template, not-a-database, empty-file and folder rows something real to point at.
        QVERIFY(m_folder->copyTemplateDatabase("Master.mdb"));
        QVERIFY(m_folder->writeFile("Notes.mdb", "Dear customer,\r\nthis is no database.\r\n"));
        QVERIFY(m_folder->writeFile("Empty.mdb", QByteArray()));
        QVERIFY(QDir(m_folder->path()).mkdir("Folder.mdb"));
        connectionString.replace("@", m_folder->path());
        // The snapshot is taken before the open, so the later comparison proves a failed open
        // created no file and a successful one left no file behind.
        const QStringList before = folderFiles();

        Connection connection;
        QCOMPARE(connection.open(connectionString), opens);
        QCOMPARE(connection.isOpen(), opens);
        // The error text is empty exactly when the open succeeds.
        QCOMPARE(connection.errorText().isEmpty(), opens);
        if (opens) {
            Recordset rs;
            // VAL takes the number a text begins with: '12 pcs' gives 12. This also shows that an
            // opened connection has VAL registered.
            QVERIFY(rs.open(connection, "SELECT VAL('12 pcs') AS n"));
            QCOMPARE(rs.text("n"), QString("12"));
        }
        connection.close();
        // Nothing created in place of a missing file, and nothing written over a bad one.
        QCOMPARE(folderFiles(), before);
        QCOMPARE(m_folder->readFile("Empty.mdb"), QByteArray());
        QCOMPARE(m_folder->readFile("Notes.mdb"),
                 QByteArray("Dear customer,\r\nthis is no database.\r\n"));
    }

    void dataSourceOfTheConnectionString_data()
    {
        // dataSourceOf returns the text between the prefix and the suffix untouched, with blanks
        // and extensions kept. It returns "" when nothing follows the prefix or when the provider
        // part differs.
        QTest::addColumn<QString>("connectionString");
        QTest::addColumn<QString>("dataSource");
        QTest::newRow("written form") << connectionTo("Acme Services.mdb") << "Acme Services.mdb";
        QTest::newRow("other extension kept") << connectionTo("Acme.mdb.bak") << "Acme.mdb.bak";
        QTest::newRow("blanks kept") << connectionTo(" Acme.mdb") << " Acme.mdb";
        QTest::newRow("prefix only") << kPrefix << "";
        QTest::newRow("other provider") << "Provider=X;Data Source=Acme.mdb" + kSuffix << "";
    }
    void dataSourceOfTheConnectionString()
    {
        QFETCH(QString, connectionString);
        QFETCH(QString, dataSource);
        QCOMPARE(Connection::dataSourceOf(connectionString), dataSource);
    }

    void readsFieldsByNameWithNullApart()
    {
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        Recordset rs;
        // The key is passed as a bound parameter, not spliced into the SQL.
        QVERIFY(rs.open(connection, "Select * from Things where ThingRecordNumber = ?", {"4002"}));
        QCOMPARE(rs.recordCount(), 1);
        QVERIFY(!rs.eof());
        // Field names are looked up without regard to case.
        QCOMPARE(rs.text("thingname"), QString("wiper blade"));
        // An INTEGER 12 reads as "12" and a REAL 12.5 as "12.5", with no trailing zeros.
        QCOMPARE(rs.text("THINGCOUNT"), QString("12"));
        QCOMPARE(rs.text("ThingRate"), QString("12.5"));
        QCOMPARE(rs.value("ThingCount").toLongLong(), 12);

        bool ok = false;
        QVERIFY(rs.isNull("ThingNote", &ok));
        QVERIFY(ok);
        // A NULL reads as "" with ok set to true. Only isNull() or value() tells a NULL apart from
        // stored empty text.
        QCOMPARE(rs.text("ThingNote", &ok), QString(""));
        QVERIFY(ok);
        QVERIFY(rs.value("ThingNote").isNull());

        QVERIFY(rs.open(connection, "Select * from Things where ThingRecordNumber = '4001'"));
        QVERIFY(!rs.isNull("ThingNote"));
        // Stored '' is not NULL: value() gives an empty QString.
        QCOMPARE(rs.value("ThingNote"), QVariant(QString("")));
        QCOMPARE(rs.text("ThingCount"), QString("4"));
        // The REAL 0.065 reads back with its written digits, not with binary rounding noise.
        QCOMPARE(rs.text("ThingRate"), QString("0.065"));

        QVERIFY(rs.open(connection, "Select * from Things where ThingRecordNumber = '4003'"));
        QCOMPARE(rs.text("ThingRate"), QString("3")); // a whole REAL shows without ".0"
        QCOMPARE(rs.text("ThingNote"), QString("O'Brien"));

        // An unknown field and a missing row are failures, not empty values.
        rs.text("NoSuchField", &ok);
        QVERIFY(!ok);
        // hasField is the way to check for a field without attempting a read.
        QVERIFY(!rs.hasField("NoSuchField"));
        QVERIFY(rs.open(connection, "Select * from Things where ThingRecordNumber = 'none'"));
        QVERIFY(rs.eof());
        QCOMPARE(rs.recordCount(), 0);
        // With no current row, text() gives a null QString and sets ok to false.
        QCOMPARE(rs.text("ThingName", &ok), QString());
        QVERIFY(!ok);
        // moveNext at eof returns false.
        QVERIFY(!rs.moveNext());
    }

    void movesAndCounts()
    {
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        Recordset rs;
        // A bare table name opens the whole table, as a SELECT * would.
        QVERIFY(rs.open(connection, "Things"));
        QCOMPARE(rs.recordCount(), 3);
        // kSchema gives Things six columns.
        QCOMPARE(rs.fieldCount(), 6);
        QCOMPARE(rs.fieldName(0), QString("ThingRecordNumber"));
        QVERIFY(rs.moveLast());
        QCOMPARE(rs.text("ThingRecordNumber"), QString("4003"));
        // A move from the last row succeeds and lands on eof. Only a move from eof itself fails.
        QVERIFY(rs.moveNext());
        QVERIFY(rs.eof());
        QVERIFY(rs.moveFirst());
        QCOMPARE(rs.text("ThingRecordNumber"), QString("4001"));
        // A failed open leaves the recordset at eof with an error text set.
        QVERIFY(!rs.open(connection, "NoSuchTable"));
        QVERIFY(!rs.errorText().isEmpty());
        QVERIFY(rs.eof());
    }

    void addsNewRowsThroughFields()
    {
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        Recordset rs;
        QVERIFY(rs.open(connection, "Select * from Things"));
        // A SELECT * over a single table can be written back.
        QVERIFY(rs.canUpdate());
        // addNew makes the new row current, so eof is false before anything is assigned.
        QVERIFY(rs.addNew());
        QVERIFY(!rs.eof());
        QVERIFY(rs.setValue("ThingRecordNumber", "4004"));
        QVERIFY(rs.setValue("thingname", "Spark plug, 'iridium'"));
        // Number text is accepted for an INTEGER column. It is stored as an integer, as the
        // qint64(7) read further down shows.
        QVERIFY(rs.setValue("ThingCount", "7"));
        QVERIFY(rs.setValue("ThingRate", 1.25));
        QVERIFY(rs.update());
        // After update() the recordset holds the written row as the database stored it. That is
        // why the column default and the NULL date read back just after.
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(rs.text("ThingName"), QString("Spark plug, 'iridium'"));
        QCOMPARE(rs.text("ThingNote"), QString("none")); // the column default
        QVERIFY(rs.isNull("ThingDate"));
        // Closing with nothing pending writes nothing.
        rs.close();

        QVERIFY(rs.open(connection, "Select * from Things where ThingRecordNumber = ?", {"4004"}));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text("ThingName"), QString("Spark plug, 'iridium'"));
        QCOMPARE(rs.value("ThingCount"), QVariant(qint64(7)));
        QCOMPARE(rs.text("ThingRate"), QString("1.25"));

        // A recordset that matched nothing still adds to its table.
        QVERIFY(rs.open(connection, "select * from Things where ThingRecordNumber = 'QWERMNBV'"));
        QVERIFY(rs.eof());
        QVERIFY(rs.addNew());
        // An integer assigned to a TEXT key is stored and read back as the text "4005".
        QVERIFY(rs.setValue("ThingRecordNumber", 4005));
        QVERIFY(rs.update());
        QCOMPARE(column(connection, "Select * from Things where ThingRecordNumber = '4005'", {},
                        "ThingRecordNumber"),
                 QStringList{"4005"});
    }

    void changesRowsThroughFields()
    {
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        Recordset rs;
        QVERIFY(rs.open(connection, "Select * from Things order by ThingRecordNumber"));
        // Ordered by key, one move from the first row lands on the second, key 4002.
        QVERIFY(rs.moveNext());
        QVERIFY(rs.setValue("ThingName", "Wiper blade, rear"));
        // ThingNote of that row is NULL. Assigning "" stores empty text, and a later check
        // confirms it is no longer NULL.
        QVERIFY(rs.setValue("ThingNote", ""));
        QCOMPARE(rs.text("ThingName"), QString("Wiper blade, rear")); // pending shows
        QVERIFY(rs.update());
        // A successful update() leaves no edit pending.
        QVERIFY(!rs.isEditing());
        QCOMPARE(rs.text("ThingName"), QString("Wiper blade, rear"));

        // Moving on writes a pending change, as the old recordsets did.
        QVERIFY(rs.setValue("ThingCount", 13));
        // The move succeeds because it first writes the pending ThingCount of 13, and then lands
        // on the third row.
        QVERIFY(rs.moveNext());
        QCOMPARE(rs.text("ThingRecordNumber"), QString("4003"));

        QVERIFY(rs.open(connection, "Things"));
        QVERIFY(rs.moveTo(1));
        QCOMPARE(rs.text("ThingName"), QString("Wiper blade, rear"));
        QCOMPARE(rs.text("ThingCount"), QString("13"));
        QVERIFY(!rs.isNull("ThingNote"));
        // Only the assigned columns change: the key and the rate keep their stored values.
        QCOMPARE(rs.text("ThingRecordNumber"), QString("4002")); // untouched columns kept
        QCOMPARE(rs.text("ThingRate"), QString("12.5"));

        // Closing drops an unwritten change.
        QVERIFY(rs.setValue("ThingName", "never stored"));
        // The change pending at close is dropped, so the row keeps the name written earlier.
        rs.close();
        QCOMPARE(column(connection, "Select * from Things where ThingRecordNumber = '4002'"),
                 QStringList{"Wiper blade, rear"});
    }

    // Whether a pending change would change the row: by the value the column would hold,
    // so a whole number given as a real or as number text is no change, and a NULL is not "".
    void pendingDiffersByTheStoredValue_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("differs");
        QTest::newRow("same text") << 4001 << "ThingName" << QVariant("Brake pads") << false;
        // The NOCASE collation makes the two texts compare equal, yet the stored text would
        // change, so this counts as a difference.
        QTest::newRow("text in other case")
            << 4001 << "ThingName" << QVariant("brake pads") << true;
        // Stored '' and NULL are different values, in both directions.
        QTest::newRow("empty text to null") << 4001 << "ThingNote" << QVariant() << true;
        QTest::newRow("null to empty text") << 4002 << "ThingNote" << QVariant("") << true;
        QTest::newRow("null kept") << 4002 << "ThingNote" << QVariant() << false;
        // In an INTEGER column, 4.0 and "4" would both be stored as 4, the value already there.
        QTest::newRow("count as real") << 4001 << "ThingCount" << QVariant(4.0) << false;
        QTest::newRow("count as text") << 4001 << "ThingCount" << QVariant("4") << false;
        QTest::newRow("another count") << 4001 << "ThingCount" << QVariant(5) << true;
        // In a REAL column, ".065" would be stored as 0.065, which equals the stored rate.
        QTest::newRow("real rate as text") << 4001 << "ThingRate" << QVariant(".065") << false;
        // Row 4003 holds a REAL 3.0, and the integer 3 would be stored as that same value.
        QTest::newRow("whole real as integer") << 4003 << "ThingRate" << QVariant(3) << false;
        QTest::newRow("rate a cent off") << 4003 << "ThingRate" << QVariant(3.01) << true;
        QTest::newRow("same date") << 4001 << "ThingDate" << QVariant(QDate(2024, 3, 9)) << false;
        QTest::newRow("next day") << 4001 << "ThingDate" << QVariant(QDate(2024, 3, 10)) << true;
    }
    void pendingDiffersByTheStoredValue()
    {
        QFETCH(int, record);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(bool, differs);
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        Recordset rs;
        const QString key = QString::number(record);
        QVERIFY(rs.open(connection, "Select * from Things where ThingRecordNumber = ?", {key}));
        QVERIFY(!rs.pendingDiffers()); // nothing assigned
        // Assigning the key its own stored value is no change. An assignment alone does not make
        // pendingDiffers true.
        QVERIFY(rs.setValue("ThingRecordNumber", key));
        QVERIFY(!rs.pendingDiffers());
        QVERIFY(rs.setValue(field, value));
        QCOMPARE(rs.pendingDiffers(), differs);
        // cancelUpdate drops the pending values, so addNew below starts from an empty new row.
        rs.cancelUpdate();
        QVERIFY(rs.addNew());
        QVERIFY(rs.pendingDiffers()); // a new row is always a change
    }

    // Rows are packed into blocks as they are read; a row may be bigger than a block, and a
    // change or a new row is stored again. Any row reads as it does when moved to.
    void anyRowReadsAsMovingToItDoes()
    {
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        // Over three mebibytes of text with a non-ASCII ending: one row larger than a block, whose
        // last characters must survive.
        const QString longText = QString(3 * 1024 * 1024, u'x') + QStringLiteral("é end");
        QVERIFY(connection.execute("Insert into Things values ('4100', ?, NULL, -2.5, NULL, ?)",
                                   {longText, QString()}));
        // OwnerName holds a blob, so a binary value must come back as bytes.
        QVERIFY(connection.execute("Insert into Owners values ('4101', x'00ff10')"));
        // One transaction around the 3000 inserts, so they are all written in a single commit.
        platform::Transaction rows(connection);
        // Row i gets key 5000 + i, i % 37 copies of the letter 'a' + i % 26, count i - 1500 and
        // rate i / 7.0. For example, i = 40 gives key 5040, three 'o' letters, count -1460 and
        // rate 40/7.
        for (int i = 0; i < 3000; ++i)
            QVERIFY(connection.execute("Insert into Things values (?, ?, ?, ?, '2024-01-02', NULL)",
                                       {QString::number(5000 + i),
                                        QString(i % 37, QChar(u'a' + i % 26)), i - 1500, i / 7.0}));
        QVERIFY(rows.commit());

        // For every row, compares reading a cell by index with reading it after moveTo. Null-ness
        // is compared separately, so a NULL and an empty value cannot pass as alike. numberAt must
        // equal leadingNumber of the moved-to text.
        const auto readsAlike = [](const Recordset &rs, Recordset &mover) {
            for (int row = 0; row < rs.recordCount(); ++row) {
                if (!mover.moveTo(row))
                    return false;
                for (int column = 0; column < rs.fieldCount(); ++column) {
                    bool ok = false;
                    const QVariant value = rs.valueAt(row, column, &ok);
                    if (!ok || value != mover.value(column) ||
                        value.isNull() != mover.value(column).isNull() ||
                        rs.textAt(row, column) != mover.text(column) ||
                        rs.numberAt(row, column) != platform::leadingNumber(mover.text(column)))
                        return false;
                }
            }
            return true;
        };
        Recordset rs;
        QVERIFY(rs.open(connection, "Select * from Things order by ThingRecordNumber"));
        // The table holds 3 schema rows, row 4100 and 3000 new rows, which makes 3004. In text
        // order the keys run 4001, 4002, 4003, 4100, then 5000 to 7999, so row 3 is the long row
        // and row 4 + i is loop row i.
        QCOMPARE(rs.recordCount(), 3004);
        // Passing the same recordset twice checks that moving it between reads by index changes
        // nothing they return.
        QVERIFY(readsAlike(rs, rs));
        for (int i = 0; i < 3000; ++i) {
            QCOMPARE(rs.textAt(4 + i, 1), QString(i % 37, QChar(u'a' + i % 26)));
            QCOMPARE(rs.valueAt(4 + i, 2), QVariant(qint64(i - 1500)));
            QCOMPARE(rs.valueAt(4 + i, 3), QVariant(i / 7.0));
            QCOMPARE(rs.textAt(4 + i, 4), QString("2024-01-02"));
        }
        QCOMPARE(rs.textAt(3, 1), longText);
        QCOMPARE(rs.textAt(3, 5), QString());
        QVERIFY(!rs.valueAt(3, 5).isNull()); // an empty text is no NULL
        // Row 2 is key 4003, whose count was inserted as NULL.
        QVERIFY(rs.valueAt(2, 2).isNull());
        QCOMPARE(rs.valueAt(3, 3), QVariant(-2.5));
        // Row 4 is loop row 0, with count 0 - 1500.
        QCOMPARE(rs.valueAt(4, 2), QVariant(qint64(-1500)));
        QVERIFY(rs.moveTo(0)); // reading any row leaves the current one where it was
        QCOMPARE(rs.position(), 0);

        bool ok = true;
        // 3004 is one past the last row, 6 is one past the last field, and -1 is before the first
        // row. All three must fail with ok set to false.
        rs.valueAt(3004, 0, &ok);
        QVERIFY(!ok);
        rs.valueAt(0, 6, &ok);
        QVERIFY(!ok);
        rs.valueAt(-1, 0, &ok);
        QVERIFY(!ok);

        // A change is stored again in place; a new row comes last.
        QVERIFY(rs.moveTo(3));
        QVERIFY(rs.setValue("ThingName", "short now"));
        QCOMPARE(rs.textAt(3, 1), longText); // not written yet
        QVERIFY(rs.update());
        // After update() the short value replaces the long row in place, at the same index.
        QCOMPARE(rs.textAt(3, 1), QString("short now"));
        QVERIFY(rs.addNew());
        QVERIFY(rs.setValue("ThingRecordNumber", "9999"));
        QVERIFY(rs.update());
        QCOMPARE(rs.recordCount(), 3005);
        // The new row is added at the end, index 3004. Key 9999 also sorts last, so a fresh read
        // in key order lines up with it.
        QCOMPARE(rs.textAt(3004, 0), QString("9999"));
        QCOMPARE(rs.textAt(3004, 5), QString("none"));
        Recordset again;
        QVERIFY(again.open(connection, "Select * from Things order by ThingRecordNumber"));
        // A freshly opened recordset must read exactly as the one changed in memory.
        QVERIFY(readsAlike(rs, again));

        QVERIFY(rs.open(connection, "Select * from Owners where OwnerRecordNumber = '4101'"));
        // The blob comes back as a QByteArray of the stored bytes, not as text.
        QCOMPARE(rs.valueAt(0, 1), QVariant(QByteArray("\x00\xff\x10", 3)));
    }

    // A change the database took is stored, also when another connection takes the database
    // before it is read back: update() says so, the row reads as it was assigned (as the column
    // holds it), and the read that failed is noted as busy.
    void changeStoredAsTheDatabaseIsTakenIsStored_data()
    {
        QTest::addColumn<bool>("added");
        QTest::newRow("a new row") << true;
        QTest::newRow("a changed row") << false;
    }
    void changeStoredAsTheDatabaseIsTakenIsStored()
    {
        QFETCH(bool, added);
        // A short busy timeout makes the blocked read-back give up quickly. It is static and
        // shared by all connections, so it is set back to 5000 below for the tests that follow.
        Connection::setBusyTimeout(20);
        // The helper is to lock the database as a change to Things commits, so the read-back that
        // update() does after its write meets that lock.
        testsupport::LockAtCommit lock(m_folder->filePath("Shop.mdb"), "Things", 0,
                                       testsupport::LockAtCommit::Changes::RowsChanged);
        QVERIFY(lock.isValid());
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        Recordset rs;
        QVERIFY(rs.open(connection, "Select * from Things where ThingRecordNumber = '4002'"));
        if (added) {
            QVERIFY(rs.addNew());
            QVERIFY(rs.setValue("ThingRecordNumber", "4004"));
        }
        QVERIFY(rs.setValue("ThingName", "Wiper blade, rear"));
        QVERIFY(rs.setValue("ThingCount", "13"));
        QVERIFY(rs.update());
        QVERIFY(lock.taken());
        // The failed read-back is recorded as a busy failure even though update() reports success.
        QVERIFY(platform::lastFailureWasBusy());
        QVERIFY(!rs.isEditing());
        // A new row is added after the one row read, so the count becomes 2 and it is current at
        // position 1.
        QCOMPARE(rs.recordCount(), added ? 2 : 1);
        QCOMPARE(rs.position(), added ? 1 : 0);
        QCOMPARE(rs.text("ThingName"), QString("Wiper blade, rear"));
        // The text "13" shows as the INTEGER the column holds, rebuilt from the values written
        // since the row could not be read back.
        QCOMPARE(rs.value("ThingCount"), QVariant(qint64(13)));
        QCOMPARE(rs.text("ThingRecordNumber"), QString(added ? "4004" : "4002"));
        lock.release();
        Connection::setBusyTimeout(5000);
        // A wait that ran out makes later waits fail at once until the event loop goes idle. Going
        // idle first gives the checking query a full wait.
        runIdle();
        QCOMPARE(column(connection, "Select * from Things where ThingCount = 13", {},
                        "ThingRecordNumber"),
                 QStringList{added ? "4004" : "4002"});
    }

    // A row written whose reading another connection's lock stopped is shown among the rows
    // read, from the values written: converted as its columns hold them, fields the query does
    // not show left out, the others empty (not the column defaults: nothing was read), and it
    // is current. A place outside the rows, a value its column cannot hold, or a recordset that
    // read nothing changes nothing. Its rowid is unknown, so a change of it is refused.
    void unreadRowIsShownAmongTheRowsRead()
    {
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        Recordset rs;
        QVERIFY(rs.open(connection, "Select * from Things order by ThingRecordNumber"));
        // OwnerName is not a field of this query, so it must be left out. ThingDate and ThingNote
        // are not given, so they must read as NULL and not as their defaults.
        const QList<std::pair<QString, QVariant>> written{{"ThingRecordNumber", "4009"},
                                                          {"thingname", "Fan belt"},
                                                          {"ThingCount", "7"},
                                                          {"ThingRate", 1.5},
                                                          {"OwnerName", "Acme"}};
        // Valid places run from 0 to recordCount inclusive. -1 is below that range, and with 3
        // rows, 4 is past its end.
        QVERIFY(!rs.insertUnreadRow(-1, written));
        QVERIFY(!rs.insertUnreadRow(4, written));
        // "lots" cannot be held by the INTEGER column, so the whole insert is refused.
        QVERIFY(!rs.insertUnreadRow(1, {{"ThingRecordNumber", "4009"}, {"ThingCount", "lots"}}));
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.position(), 0);

        // Place 1 puts the row between 4001 and 4002 and makes it current.
        QVERIFY(rs.insertUnreadRow(1, written));
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(rs.position(), 1);
        QCOMPARE(rs.text("ThingName"), QString("Fan belt"));
        QCOMPARE(rs.value("ThingCount"), QVariant(qint64(7)));
        QCOMPARE(rs.text("ThingRate"), QString("1.5"));
        QVERIFY(rs.isNull("ThingDate"));
        QVERIFY(rs.isNull("ThingNote"));
        QCOMPARE(rs.textAt(0, rs.fieldIndex("ThingRecordNumber")), QString("4001"));
        // The rows from the place onward shift up by one: 4002, once at index 1, is now at 2.
        QCOMPARE(rs.textAt(2, rs.fieldIndex("ThingRecordNumber")), QString("4002"));
        // With 4 rows, place 4 is the end, so the row is added after the last one.
        QVERIFY(rs.insertUnreadRow(4, {{"ThingRecordNumber", "4010"}}));
        QCOMPARE(rs.position(), 4);
        QCOMPARE(rs.recordCount(), 5);

        QVERIFY(rs.moveTo(1));
        QVERIFY(rs.setValue("ThingName", "Fan belt, ribbed"));
        // The shown row has no rowid it could be found by, so update() refuses. The table still
        // holds only the three original rows.
        QVERIFY(!rs.update());
        QVERIFY(rs.errorText().contains("no longer in the table"));
        QCOMPARE(column(connection, "Things", {}, "ThingRecordNumber"),
                 (QStringList{"4001", "4002", "4003"}));

        Recordset unread;
        // A recordset that has read nothing, whether never opened or opened without success,
        // refuses the insert.
        QVERIFY(!unread.insertUnreadRow(0, written));
        QVERIFY(!unread.open(connection, "Select * from Nowhere"));
        QVERIFY(!unread.insertUnreadRow(0, written));
    }

    void refusedUpdateIsReportedAndLeavesRowsAsStored()
    {
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        Recordset rs;
        QVERIFY(rs.open(connection, "Select * from Things where ThingRecordNumber = '4002'"));
        QVERIFY(rs.setValue("ThingRecordNumber", "4001")); // the key is UNIQUE
        QVERIFY(rs.setValue("ThingName", "clash"));
        // ThingRecordNumber is UNIQUE, and 4001 already exists.
        QVERIFY(!rs.update());
        QVERIFY(rs.errorText().contains("UNIQUE"));
        QVERIFY(!rs.isEditing());
        QCOMPARE(rs.text("ThingRecordNumber"), QString("4002")); // reads as stored
        QCOMPARE(rs.text("ThingName"), QString("wiper blade"));

        QVERIFY(rs.addNew());
        QVERIFY(rs.setValue("ThingRecordNumber", "4003"));
        // A refused new row is not kept: the count stays 1 and the current row goes back to the
        // one before addNew.
        QVERIFY(!rs.update());
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text("ThingRecordNumber"), QString("4002")); // back on the row before

        // Keys compare without regard to case, as everywhere else.
        QVERIFY(connection.execute("UPDATE Things SET ThingRecordNumber = 'abc' WHERE "
                                   "ThingRecordNumber = '4003'"));
        QVERIFY(rs.addNew());
        QVERIFY(rs.setValue("ThingRecordNumber", "ABC"));
        QVERIFY(!rs.update());
        QCOMPARE(column(connection, "Things", {}, "ThingRecordNumber"),
                 (QStringList{"4001", "4002", "abc"}));

        // A move that writes a refused change says so.
        QVERIFY(rs.open(connection, "Things"));
        QVERIFY(rs.setValue("ThingRecordNumber", "4002"));
        // The move returns false because writing the pending key clashes with the existing row
        // 4002.
        QVERIFY(!rs.moveNext());
        QCOMPARE(rs.text("ThingRecordNumber"), QString("4002"));
    }

    void refusedAssignmentsChangeNothing_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        const QString row = "Select * from Things where ThingRecordNumber = '4001'";
        QTest::newRow("unknown field") << row << "NoSuchField" << QVariant("x");
        // Each row is either a value its column cannot hold, or a query whose fields cannot be
        // traced back to one row of one table: a join, an expression, a GROUP BY or a DISTINCT.
        // Empty text is refused for a number column, while for a date column it stores NULL.
        QTest::newRow("letters into a number") << row << "ThingCount" << QVariant("abc");
        QTest::newRow("empty text into a number") << row << "ThingCount" << QVariant("");
        QTest::newRow("number with text after") << row << "ThingRate" << QVariant("12.5 each");
        QTest::newRow("not a date") << row << "ThingDate" << QVariant("yesterday");
        // Only ISO date text is taken, and "impossible date" names a day its month does not have.
        QTest::newRow("short date text") << row << "ThingDate" << QVariant("3/9/2024");
        QTest::newRow("impossible date") << row << "ThingDate" << QVariant("2024-02-30");
        QTest::newRow("no current row") << "Select * from Things where ThingRecordNumber = 'none'"
                                        << "ThingName" << QVariant("x");
        QTest::newRow("join") << "Select * from Things, Owners where OwnerRecordNumber = "
                                 "ThingRecordNumber"
                              << "ThingName" << QVariant("x");
        QTest::newRow("expression") << "Select ThingName || '!' AS ThingName from Things"
                                    << "ThingName" << QVariant("x");
        QTest::newRow("grouped") << "Select ThingName from Things group by ThingName"
                                 << "ThingName" << QVariant("x");
        QTest::newRow("distinct") << "Select distinct ThingName from Things"
                                  << "ThingName" << QVariant("x");
    }
    void refusedAssignmentsChangeNothing()
    {
        QFETCH(QString, sql);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        Recordset rs;
        // On failure, the message shows why the query did not open.
        QVERIFY2(rs.open(connection, sql), qPrintable(rs.errorText()));
        // The current value is kept, so the check below can prove that the refused assignment left
        // no pending change showing.
        const QString before = rs.text(field);
        QVERIFY(!rs.setValue(field, value));
        QVERIFY(!rs.errorText().isEmpty());
        QVERIFY(!rs.isEditing());
        QCOMPARE(rs.text(field), before);
        // With nothing pending, update() has nothing to write and succeeds.
        QVERIFY(rs.update());
        QCOMPARE(column(connection, "Things", {}, "ThingName"),
                 (QStringList{"Brake pads", "wiper blade", "Air filter"}));
    }

    void executesStatementsWithParameters()
    {
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        qint64 removed = -1;
        // The quote and the OR are part of one bound value, which matches no key, so no row is
        // removed.
        QVERIFY(connection.execute("Delete from Things where ThingRecordNumber = ?",
                                   {"4002' OR '1'='1"}, &removed));
        QCOMPARE(removed, 0);
        QVERIFY(connection.execute("Delete from Things where ThingRecordNumber = ?", {"4002"},
                                   &removed));
        QCOMPARE(removed, 1);
        // Two statements in one string are refused as a whole. The checks at the end find 4001 and
        // Owners still there, so neither part ran.
        QVERIFY(!connection.execute("Delete from Things where ThingRecordNumber = '4001'; "
                                    "DROP TABLE Owners"));
        QVERIFY(!connection.execute("Delete from Nowhere"));
        QVERIFY(!connection.errorText().isEmpty());
        // A placeholder with no value given fails instead of binding NULL.
        QVERIFY(!connection.execute("Delete from Things where ThingRecordNumber = ?", {}));
        QCOMPARE(column(connection, "Things", {}, "ThingRecordNumber"),
                 (QStringList{"4001", "4003"}));
        QCOMPARE(column(connection, "Owners", {}, "OwnerName"), QStringList{"Acme"});
    }

    void containsSearchFindsTheLiteralText()
    {
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        // The names hold the LIKE wildcards % and _, a quote and a backslash, to check that a
        // search pattern treats each of them as a plain character.
        const QStringList names{"50%_off'", "Save 50%_OFF' now", "50 off",    "500 offset",
                                "50%Xoff'", "50% off'",          "50\\%_off'"};
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(connection.execute("Insert into Things (ThingRecordNumber, ThingName) "
                                       "values (?, ?)",
                                       {QString::number(5000 + i), names[i]}));
        // likeEscapeClause follows the pattern, so the escapes added by containsPattern take
        // effect. Ordering by VAL of the key keeps the rows in insert order.
        const QString sql = QStringLiteral("Select * from Things where ThingName LIKE ? ") +
                            platform::likeEscapeClause + " order by VAL(ThingRecordNumber)";
        // The pattern matches the literal text anywhere and regardless of case. "50%Xoff'" does
        // not match because the _ no longer stands for any character.
        QCOMPARE(column(connection, sql, {platform::containsPattern("50%_off'")}),
                 (QStringList{"50%_off'", "Save 50%_OFF' now"}));
        QCOMPARE(column(connection, sql, {platform::containsPattern("\\")}),
                 QStringList{"50\\%_off'"});
        QCOMPARE(column(connection, sql, {platform::containsPattern("BRAKE")}),
                 QStringList{"Brake pads"});
        // An empty pattern matches every row: the 7 inserted here plus the 3 from kSchema.
        QCOMPARE(column(connection, sql, {platform::containsPattern("")}).size(), names.size() + 3);
    }

    void valOrdersByTheLeadingNumber()
    {
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        QVERIFY(connection.execute("Delete from Things"));
        // VAL gives 10, 9, 100, 2, 0, 0, -3 and 9.5. In ascending order that is -3, then the two
        // zeros ("" before "abc" by name), then 2, 9, 9.5, 10 and 100.
        for (const char *number : {"10", "9", "100", "2 pcs", "", "abc", "-3", "9.5"})
            QVERIFY(connection.execute("Insert into Things (ThingRecordNumber, ThingName) "
                                       "values (?, ?)",
                                       {number, number}));
        // A row whose key is NULL, so its VAL is NULL too.
        QVERIFY(connection.execute("Insert into Things (ThingName) values ('null key')"));
        QCOMPARE(column(connection, "Select * from Things where ThingName <> 'null key' "
                                    "ORDER BY VAL(ThingRecordNumber), ThingName"),
                 (QStringList{"-3", "", "abc", "2 pcs", "9", "9.5", "10", "100"}));
        // Negating VAL reverses only the number order. The two zeros still tie, and the name keeps
        // them in the order "" then "abc".
        QCOMPARE(column(connection, "Select * from Things where ThingName <> 'null key' "
                                    "order by -val(ThingRecordNumber), ThingName"),
                 (QStringList{"100", "10", "9.5", "9", "2 pcs", "", "abc", "-3"}));
        Recordset rs;
        // Here the NULL-key row is included. SQLite sorts NULL before any number in ascending
        // order, so the last row is still "100".
        QVERIFY(rs.open(connection, "Select * from Things ORDER BY Val(ThingRecordNumber)"));
        QVERIFY(rs.moveLast());
        QCOMPARE(rs.text("ThingRecordNumber"), QString("100"));
        QVERIFY(rs.open(connection, "Select VAL(ThingRecordNumber) AS n from Things where "
                                    "ThingName = 'null key'"));
        QVERIFY(rs.isNull("n"));
    }

    void textComparesAndSortsWithoutCase()
    {
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        QVERIFY(connection.execute("Insert into Things (ThingRecordNumber, ThingName) values "
                                   "('4010', 'BRAKE PADS'), ('4011', 'banana')"));
        // NOCASE makes = match both spellings, and the key order puts 4001 before 4010.
        QCOMPARE(column(connection,
                        "Select * from Things where ThingName = ? order by "
                        "ThingRecordNumber",
                        {"brake pads"}),
                 (QStringList{"Brake pads", "BRAKE PADS"}));
        // Sorting ignores case, so "banana" comes between "Air filter" and "Brake pads". The equal
        // names are ordered by key.
        QCOMPARE(column(connection, "Select * from Things order by ThingName, ThingRecordNumber"),
                 (QStringList{"Air filter", "banana", "Brake pads", "BRAKE PADS", "wiper blade"}));
        // LIKE with an upper-case W still matches the lower-case name.
        QCOMPARE(column(connection, "Select * from Things where ThingName like 'W%'"),
                 QStringList{"wiper blade"});
    }

    void transactionsAreAllOrNothing()
    {
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        {
            platform::Transaction transaction(connection);
            QVERIFY(transaction.isActive());
            QVERIFY(connection.execute("Delete from Things where ThingRecordNumber = '4001'"));
            Recordset rs;
            QVERIFY(rs.open(connection, "Things"));
            QVERIFY(rs.addNew());
            QVERIFY(rs.setValue("ThingRecordNumber", "4009"));
            // The recordset's write joins the open transaction, so it is undone along with the
            // delete.
            QVERIFY(rs.update());
            // Not committed: rolled back here.
        }
        QCOMPARE(column(connection, "Things", {}, "ThingRecordNumber"),
                 (QStringList{"4001", "4002", "4003"}));
        {
            platform::Transaction transaction(connection);
            QVERIFY(connection.execute("Delete from Things where ThingRecordNumber = '4001'"));
            // Only a commit keeps the transaction's writes.
            QVERIFY(transaction.commit());
        }
        QCOMPARE(column(connection, "Things", {}, "ThingRecordNumber"),
                 (QStringList{"4002", "4003"}));
        // The same behaviour through the connection's own calls, without a Transaction object.
        QVERIFY(connection.beginTransaction());
        QVERIFY(connection.execute("Delete from Things"));
        QVERIFY(connection.rollback());
        QCOMPARE(column(connection, "Things", {}, "ThingRecordNumber").size(), 2);
    }

    // A Transaction inside one already open is a savepoint: its rollback undoes its own
    // writes only, and nothing is stored unless the outer one commits.
    void innerTransactionIsASavepointOfTheOuter_data()
    {
        QTest::addColumn<bool>("innerCommits");
        QTest::addColumn<bool>("outerCommits");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("both commit") << true << true << QStringList{"4002", "4003", "4008", "4009"};
        QTest::newRow("inner rolled back") << false << true << QStringList{"4002", "4003", "4008"};
        // A committed inner savepoint is still undone when the outer transaction rolls back.
        QTest::newRow("outer rolled back") << true << false << QStringList{"4001", "4002", "4003"};
    }
    void innerTransactionIsASavepointOfTheOuter()
    {
        QFETCH(bool, innerCommits);
        QFETCH(bool, outerCommits);
        QFETCH(QStringList, stored);
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        {
            platform::Transaction outer(connection);
            QVERIFY(outer.isActive());
            QVERIFY(connection.execute("Delete from Things where ThingRecordNumber = '4001'"));
            QVERIFY(connection.execute("Insert into Things (ThingRecordNumber) values ('4008')"));
            {
                platform::Transaction inner(connection);
                QVERIFY(inner.isActive());
                QVERIFY(
                    connection.execute("Insert into Things (ThingRecordNumber) values ('4009')"));
                if (innerCommits)
                    QVERIFY(inner.commit());
            }
            // Ending the inner savepoint, committed or not, leaves the outer transaction open.
            QVERIFY(connection.inTransaction());
            if (outerCommits)
                QVERIFY(outer.commit());
        }
        QVERIFY(!connection.inTransaction());
        QCOMPARE(column(connection, "Select * from Things order by ThingRecordNumber", {},
                        "ThingRecordNumber"),
                 stored);
    }

    // A second connection that cannot get the write lock within the busy timeout fails as
    // busy, writes nothing, and works once the lock is gone.
    void writeLockHeldElsewhereFailsAsBusy()
    {
        Connection::setBusyTimeout(50);
        Connection first;
        QVERIFY(first.open(connectionTo("Shop.mdb")));
        // The uncommitted delete makes first hold the write lock until it commits.
        QVERIFY(first.beginTransaction());
        QVERIFY(first.execute("Delete from Things where ThingRecordNumber = '4001'"));

        Connection second;
        QVERIFY(second.open(connectionTo("Shop.mdb")));
        {
            platform::Transaction transaction(second);
            // second cannot begin within the 50 ms timeout, so the Transaction is inactive and the
            // connection reports busy.
            QVERIFY(!transaction.isActive());
            QVERIFY(second.wasBusy());
            QVERIFY(!second.errorText().isEmpty());
        }
        QVERIFY(first.commit());
        {
            platform::Transaction transaction(second);
            QVERIFY(transaction.isActive());
            // A successful begin clears the busy flag.
            QVERIFY(!second.wasBusy());
            QVERIFY(second.execute("Delete from Things where ThingRecordNumber = '4002'"));
            QVERIFY(transaction.commit());
        }
        Connection::setBusyTimeout(5000);
        // Of the three rows, each connection removed one, leaving 4003.
        QCOMPARE(column(second, "Things", {}, "ThingRecordNumber"), QStringList{"4003"});
    }

    // A wait for another connection's lock that runs out makes every wait after it fail at
    // once, until the event loop next goes idle (the operation is over, or a message waits
    // for the person): an operation of many statements on a database kept locked costs one
    // wait, not one a statement. Counted, not timed.
    void waitsAfterOneRanOutFailAtOnceUntilIdle_data()
    {
        QTest::addColumn<QString>("lock"); // what the other connection holds
        QTest::addColumn<QString>("step"); // what this one tries
        QTest::newRow("opening, while another commits") << "BEGIN EXCLUSIVE"
                                                        << "open";
        QTest::newRow("reading, while another commits") << "BEGIN EXCLUSIVE"
                                                        << "read";
        QTest::newRow("writing, while another writes") << "BEGIN IMMEDIATE"
                                                       << "write";
        QTest::newRow("a handle of its own, while another commits") << "BEGIN EXCLUSIVE"
                                                                    << "handle";
    }
    void waitsAfterOneRanOutFailAtOnceUntilIdle()
    {
        QFETCH(QString, lock);
        QFETCH(QString, step);
        // Works like runIdle: pending events are handled, and then the event loop is idle.
        const auto goIdle = [] {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
        };
        const QString path = m_folder->filePath("Shop.mdb");
        Connection::setBusyTimeout(20);
        Connection mine;
        QVERIFY(mine.open(connectionTo("Shop.mdb")));
        // Fails as busy, and says so.
        const auto attempt = [&]() -> bool {
            if (step == "open") {
                Connection connection;
                return !connection.open(connectionTo("Shop.mdb")) && connection.wasBusy();
            }
            if (step == "read") {
                Recordset rs;
                return !rs.open(mine, "Select * from Things") && rs.wasBusy();
            }
            if (step == "write")
                return !mine.execute("Update Things set ThingCount = ThingCount") && mine.wasBusy();
            // The handle step opens the file through its own Database with its own timeout, and
            // must still fail as locked.
            platform::sqlite::Database database;
            return database.open(path, platform::sqlite::Database::OpenMode::ReadWrite) &&
                   database.setBusyTimeout(20) &&
                   !database.execute("Select count(*) from Things") &&
                   database.lastError().locked();
        };
        // Going idle before the lock is taken clears any wait that ran out in earlier work.
        goIdle();

        platform::sqlite::Database other;
        QVERIFY(other.open(path, platform::sqlite::Database::OpenMode::ReadWrite));
        QVERIFY(other.execute(lock));
        // The counter is global to sqlite, so only the difference from this value matters.
        const int before = platform::sqlite::busyWaitsRunOut();
        QVERIFY(attempt());
        // The first attempt waits, runs out and is counted once.
        QCOMPARE(platform::sqlite::busyWaitsRunOut() - before, 1);
        QVERIFY(attempt());
        QVERIFY(attempt());
        // The next two fail without waiting, so the count does not grow.
        QCOMPARE(platform::sqlite::busyWaitsRunOut() - before, 1);
        goIdle();
        QVERIFY(attempt());
        // After going idle, the next attempt waits in full again and is counted.
        QCOMPARE(platform::sqlite::busyWaitsRunOut() - before, 2);
        QVERIFY(other.execute("ROLLBACK"));
        // With the lock gone, the step succeeds even before going idle: failing at once only
        // applies while the lock is still met.
        QVERIFY(!attempt());
        // Updating ThingCount to itself changed nothing, so the row with count 4 is still the one
        // from kSchema.
        QCOMPARE(column(mine, "Select * from Things where ThingCount = 4"),
                 QStringList{"Brake pads"});
        Connection::setBusyTimeout(5000);
    }

    // Once a read of an operation that a lock ends has met the lock, no connection opens in it,
    // also when the other connection has let go since: nothing more is read or saved in it, and
    // its readers and writers leave the telling to it. Outside it, all is as before.
    void lockEndsTheOperation()
    {
        Connection::setBusyTimeout(20);
        Connection mine;
        QVERIFY(mine.open(connectionTo("Shop.mdb")));
        platform::sqlite::Database other;
        QVERIFY(other.open(m_folder->filePath("Shop.mdb"),
                           platform::sqlite::Database::OpenMode::ReadWrite));
        {
            // The operation lasts as long as this scope does.
            const platform::LockEndsOperation operation;
            Recordset before;
            QVERIFY(before.open(mine, "Select * from Things"));
            // A read that met no lock does not mark the operation.
            QVERIFY(!operation.metLock());
            // The other connection now holds an exclusive lock, which stops any read.
            QVERIFY(other.execute("BEGIN EXCLUSIVE"));
            Recordset locked;
            QVERIFY(!locked.open(mine, "Select * from Things"));
            QVERIFY(locked.wasBusy());
            QVERIFY(operation.metLock());
            QVERIFY(platform::lockToldByOperation());
            QVERIFY(other.execute("ROLLBACK"));
            Connection later;
            // The lock has been released, but the operation has already met it, so a new
            // connection fails as busy.
            QVERIFY(!later.open(connectionTo("Shop.mdb")));
            QVERIFY(later.wasBusy());
        }
        // Once the operation ends, its mark goes, and connections open normally.
        QVERIFY(!platform::lockToldByOperation());
        Connection after;
        QVERIFY(after.open(connectionTo("Shop.mdb")));

        // A lock met before an operation began is not the operation's to tell: the failure it
        // left is still the latest when the operation starts.
        QVERIFY(other.execute("BEGIN EXCLUSIVE"));
        Recordset earlier;
        // This failure happens before the operation begins below.
        QVERIFY(!earlier.open(after, "Select * from Things"));
        QVERIFY(other.execute("ROLLBACK"));
        {
            const platform::LockEndsOperation operation;
            QVERIFY(platform::lastFailureWasBusy());
            QVERIFY(!platform::lockToldByOperation());
        }
        Connection::setBusyTimeout(5000);
    }

    void datesRoundTripAndNoDateIsNull_data()
    {
        QTest::addColumn<QVariant>("assigned");
        QTest::addColumn<QString>("stored");
        QTest::newRow("date") << QVariant(QDate(2025, 1, 31)) << "2025-01-31";
        QTest::newRow("iso text") << QVariant("2024-02-29") << "2024-02-29";
        // Empty text, blank text, an invalid QDate and a null value all store NULL.
        QTest::newRow("empty text") << QVariant("") << "NULL";
        QTest::newRow("blank text") << QVariant("  ") << "NULL";
        QTest::newRow("invalid date") << QVariant(QDate()) << "NULL";
        QTest::newRow("null") << QVariant() << "NULL";
    }
    void datesRoundTripAndNoDateIsNull()
    {
        QFETCH(QVariant, assigned);
        QFETCH(QString, stored);
        Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        Recordset rs;
        QVERIFY(rs.open(connection, "Select * from Things where ThingRecordNumber = '4001'"));
        bool ok = false;
        QCOMPARE(rs.date("ThingDate", &ok), QDate(2024, 3, 9));
        QVERIFY(ok);
        QVERIFY(rs.setValue("ThingDate", assigned));
        QVERIFY(rs.update());
        // ifnull shows a NULL as the word NULL, so a single text comparison covers both outcomes.
        QVERIFY(rs.open(connection, "Select ifnull(ThingDate, 'NULL') AS d from Things where "
                                    "ThingRecordNumber = '4001'"));
        QCOMPARE(rs.text("d"), stored);

        QVERIFY(rs.open(connection, "Select * from Things where ThingRecordNumber = '4001'"));
        // A NULL date reads as an invalid QDate with ok still true.
        const QDate date = rs.date("ThingDate", &ok);
        QVERIFY(ok);
        QCOMPARE(date.isValid(), stored != "NULL");
        // Writing the date read straight back, whether valid or invalid, must leave the stored
        // value as it was.
        QVERIFY(rs.setDate("ThingDate", date)); // and back unchanged
        QVERIFY(rs.update());
        QCOMPARE(rs.date("ThingDate"), date);
    }

    // The content stamp stays while the file does and moves with every committed write, of
    // this connection or another; a file of the same history elsewhere has its own.
    void contentStampFollowsTheFile()
    {
        // A stamp exists only inside a read transaction. If begin fails, marker text is returned
        // so that the comparisons fail visibly.
        const auto stampOf = [](Connection &connection) {
            if (!connection.beginReadTransaction())
                return QByteArray("no transaction");
            const QByteArray stamp = connection.contentStamp();
            connection.commit();
            return stamp;
        };
        Connection reader;
        QVERIFY(reader.open(connectionTo("Shop.mdb")));
        QVERIFY(reader.contentStamp().isEmpty()); // outside a transaction: none
        const QByteArray first = stampOf(reader);
        QVERIFY(!first.isEmpty());
        QCOMPARE(stampOf(reader), first);
        Connection again;
        QVERIFY(again.open(connectionTo("Shop.mdb")));
        // Another connection to the same file sees the same stamp: the stamp belongs to the file,
        // not to the connection.
        QCOMPARE(stampOf(again), first);

        Connection writer;
        QVERIFY(writer.open(connectionTo("Shop.mdb")));
        // Runs outside a transaction, so the change is committed at once.
        QVERIFY(writer.execute("Update Things set ThingName = 'Oil' where ThingCount = 4"));
        const QByteArray written = stampOf(reader);
        QVERIFY(!written.isEmpty());
        QVERIFY(written != first);
        // The reader's own committed write also moves the stamp.
        QVERIFY(reader.execute("Update Things set ThingName = 'Oil filter' where ThingCount = 4"));
        QVERIFY(stampOf(reader) != written);

        // While the read lasts no other connection commits: the stamp holds for what it reads.
        Connection::setBusyTimeout(50);
        QVERIFY(reader.beginReadTransaction());
        const QByteArray during = reader.contentStamp();
        // The reader's open read transaction stops the writer from committing within the 50 ms
        // timeout.
        QVERIFY(!writer.execute("Update Things set ThingName = 'Fan belt' where ThingCount = 4"));
        QVERIFY(writer.wasBusy());
        QCOMPARE(column(reader, "Select * from Things where ThingCount = 4"),
                 QStringList{"Oil filter"});
        QVERIFY(reader.commit());
        Connection::setBusyTimeout(5000);
        // The write failed, so the stamp after the read ends equals the one taken during it.
        QCOMPARE(stampOf(reader), during);

        // A byte copy of the file has the same history, yet its stamp must differ.
        QVERIFY(QFile::copy(m_folder->filePath("Shop.mdb"), m_folder->filePath("Copy.mdb")));
        Connection copy;
        QVERIFY(copy.open(connectionTo("Copy.mdb")));
        QVERIFY(stampOf(copy) != during);
    }

    void noLockOutlivesTheCall()
    {
        Connection reader;
        QVERIFY(reader.open(connectionTo("Shop.mdb")));
        Recordset rs;
        // The recordset reads all its rows at open and keeps no lock afterwards, so the writer
        // below can delete one.
        QVERIFY(rs.open(reader, "Select * from Things"));
        QVERIFY(rs.moveNext());

        Connection writer;
        QVERIFY(writer.open(connectionTo("Shop.mdb")));
        qint64 removed = 0;
        QVERIFY(
            writer.execute("Delete from Things where ThingRecordNumber = '4003'", {}, &removed));
        QCOMPARE(removed, 1);
        QCOMPARE(rs.recordCount(), 3); // rows read when opened
        QVERIFY(rs.moveLast());
        // The row is gone: changing it fails instead of claiming success.
        QVERIFY(rs.setValue("ThingName", "gone"));
        // The update reaches no row, and update() reports that as a failure.
        QVERIFY(!rs.update());
        // A rollback journal only: no -wal or -shm files beside the database.
        QCOMPARE(folderFiles(), QStringList{"Shop.mdb"});
    }

    void closedConnectionRefusesWrites()
    {
        Recordset rs;
        {
            Connection connection;
            QVERIFY(connection.open(connectionTo("Shop.mdb")));
            // The connection is destroyed at the end of this scope, while the recordset outlives
            // it.
            QVERIFY(rs.open(connection, "Things"));
        }
        QCOMPARE(rs.text("ThingName"), QString("Brake pads")); // rows stay readable
        QVERIFY(rs.setValue("ThingName", "x"));
        // With its connection gone, the recordset cannot write.
        QVERIFY(!rs.update());
        // Either addNew is refused or the update that follows fails, so no row is written.
        QVERIFY(!rs.addNew() || !rs.update());
        Connection closed;
        // A connection that was never opened refuses statements and cannot open a recordset.
        QVERIFY(!closed.execute("Delete from Things"));
        QVERIFY(!rs.open(closed, "Things"));
    }
};

QTEST_MAIN(RecordsetTest)
#include "tst_recordset.moc"
