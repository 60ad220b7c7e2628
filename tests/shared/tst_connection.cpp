/*
 * Tests the connection-file helpers against a scratch program folder: taking a database name out
 * of a connection line, checking whether a named database file exists, reading the first line of
 * ConnectionString.txt, and writing a new line over it. The temporary directory lives as long as
 * the test object. Before each test, init recreates an empty "program" folder inside it and points
 * platform::setProgramFolder at that folder, so the code under test finds its files there.
 * Data-driven tests pair each _data table with QFETCH.
 */
#include "shared/connection.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

class tst_connection : public QObject
{
    Q_OBJECT

    QTemporaryDir top;
    // Path of the per-test program folder, set again by init before every test function.
    QString folder;

    // A failed open is recorded as a test failure, and QVERIFY returns from this helper before
    // anything is written.
    void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void init()
    {
        folder = top.filePath("program");
        // Clears what the previous test left, such as a ConnectionString.txt that would stop
        // readMissingFile from seeing a missing file; mkdir then succeeds because the folder is
        // gone.
        QDir(folder).removeRecursively();
        QVERIFY(QDir(top.path()).mkdir("program"));
        platform::setProgramFolder(folder);
    }
    // Unsets the folder before the temporary directory is deleted along with the test object.
    void cleanupTestCase() { platform::setProgramFolder({}); }

    void databaseName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        const QString prefix = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=";
        const QString suffix = ";Persist Security Info=False";
        // Trace: the prefix is removed and so is the ".mdb" plus suffix tail, so "Acme
        // Services.mdb;Persist Security Info=False" becomes "Acme Services".
        QTest::newRow("written by us") << prefix + "Acme Services.mdb" + suffix << "Acme Services";
        QTest::newRow("empty line") << QString() << QString();
        // ".mdb.bak" followed by the suffix is not the ".mdb" plus suffix tail, so only the prefix
        // goes.
        QTest::newRow("backup copy keeps its tail")
            << prefix + "Acme.mdb.bak" + suffix << "Acme.mdb.bak" + suffix;
        // The prefix match is case-sensitive: the lower-case prefix stays while the ".mdb" plus
        // suffix tail is still removed.
        QTest::newRow("lower-case prefix stays")
            << "provider=microsoft.jet.oledb.4.0;data source=Shop.mdb" + suffix
            << "provider=microsoft.jet.oledb.4.0;data source=Shop";
        QTest::newRow("blanks stay") << prefix + " Shop.mdb" + suffix << " Shop";
        // A doubled prefix loses both copies, not only the first.
        QTest::newRow("every occurrence removed")
            << prefix + prefix + "Shop.mdb" + suffix << "Shop";
    }
    void databaseName()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QCOMPARE(databaseNameOf(line), name);
    }

    void existence_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("present") << "Shop" << true;
        QTest::newRow("absent") << "Other" << false;
        QTest::newRow("letter case counts") << "shop" << false;
        QTest::newRow("leading blank is another file") << " Shop" << false;
        QTest::newRow("hidden file is skipped") << ".Hidden" << false;
        QTest::newRow("folder is no database") << "Folder" << false;
        QTest::newRow("outside the folder") << "../Outside" << false;
        QTest::newRow("sub folder path") << "Folder/Inner" << false;
        QTest::newRow("backslash") << "Folder\\Inner" << false;
        QTest::newRow("empty name") << "" << false;
        QTest::newRow("name of a backup line")
            << "Shop.mdb.bak;Persist Security Info=False" << false;
    }
    void existence()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        // Each fixture is a decoy for one row: a hidden file, a backup copy, a file one level
        // above the folder, a directory named like a database, and a database inside a subfolder.
        writeBytes(folder + "/Shop.mdb", "x");
        writeBytes(folder + "/.Hidden.mdb", "x");
        writeBytes(folder + "/Shop.mdb.bak", "x");
        writeBytes(top.filePath("Outside.mdb"), "x");
        QDir(folder).mkdir("Folder.mdb");
        QDir(folder).mkdir("Folder");
        writeBytes(folder + "/Folder/Inner.mdb", "x");
        QCOMPARE(databaseExists(name), exists);
    }

    void readFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("line");
        // Outcomes travel as int so the data column uses a built-in type; the enum is cast back
        // only when compared.
        const auto read = int(ConnectionFileRead::Read);
        QTest::newRow("one line CR LF") << QByteArray("abc\r\n") << read << "abc";
        QTest::newRow("LF only") << QByteArray("abc\n") << read << "abc";
        QTest::newRow("no line end") << QByteArray("abc") << read << "abc";
        QTest::newRow("second line ignored")
            << QByteArray("first\r\nsecond\r\n") << read << "first";
        QTest::newRow("empty first line") << QByteArray("\r\nsecond") << read << "";
        // An empty file counts as Failed, which readMissingFile shows is a different result from
        // Missing.
        QTest::newRow("zero bytes") << QByteArray() << int(ConnectionFileRead::Failed) << "";
        // The bytes are decoded as UTF-8, so the two-byte sequence becomes one character in the
        // returned line.
        QTest::newRow("utf-8") << QByteArray("Caf\xc3\xa9.mdb\r\n") << read
                               << QString::fromUtf8("Caf\xc3\xa9.mdb");
    }
    void readFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, outcome);
        QFETCH(QString, line);
        writeBytes(folder + "/ConnectionString.txt", bytes);
        QString read;
        QCOMPARE(int(readConnectionFile(&read)), outcome);
        QCOMPARE(read, line);
    }

    void readMissingFile()
    {
        // The sentinel proves that a Missing result leaves the output string as it was.
        QString line = "untouched";
        QCOMPARE(readConnectionFile(&line), ConnectionFileRead::Missing);
        QCOMPARE(line, "untouched");
    }

    void writeThenRead()
    {
        // The old content is longer than the new line and has a second line, so an in-place
        // overwrite without truncation would leave old bytes behind.
        writeBytes(folder + "/ConnectionString.txt", "an old line that is much longer\r\nmore");
        QVERIFY(writeConnectionFile("Acme Services.mdb"));
        QFile file(folder + "/ConnectionString.txt");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=Acme "
                                 "Services.mdb;Persist Security Info=False\r\n");
        QString line;
        QCOMPARE(readConnectionFile(&line), ConnectionFileRead::Read);
        QCOMPARE(line, connectionStringFor("Acme Services.mdb"));
        QCOMPARE(databaseNameOf(line), "Acme Services");
        // Hidden files are listed too, so any leftover temporary or backup file next to the
        // connection file makes this comparison fail.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"ConnectionString.txt"});
    }

    void failedWriteKeepsTheOldFile()
    {
        writeBytes(folder + "/ConnectionString.txt", "the old line\r\n");
        // A name with a line end cannot become one line: refused, old file untouched.
        QVERIFY(!writeConnectionFile("Two\r\nLines.mdb"));
        // A program folder that has gone: nothing can be written.
        platform::setProgramFolder(top.filePath("gone"));
        QVERIFY(!writeConnectionFile("New.mdb"));
        // The real folder is restored before reading, so the check sees the file written before
        // both refused writes.
        platform::setProgramFolder(folder);
        QString line;
        QCOMPARE(readConnectionFile(&line), ConnectionFileRead::Read);
        QCOMPARE(line, "the old line");
    }
};

QTEST_MAIN(tst_connection)
#include "tst_connection.moc"
