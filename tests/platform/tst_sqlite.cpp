/*
 * Exercises the SQLite wrapper's Database and Statement: which open modes may create files, how
 * each value type is stored and read back, that execute takes one statement per call, and that
 * failures return false with details in lastError. All slots share one temporary folder.
 * makeDatabase creates a file there holding table t, and each test then reopens it with ReadWrite.
 */
#include "platform/sqlite.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::sqlite::Database;
using platform::sqlite::Statement;

class SqliteTest : public QObject
{
    Q_OBJECT
private:
    // Holds every database file of the run; each slot picks its own file names so tests do not
    // share a file.
    QTemporaryDir m_dir;

    // Creates the file with ReadWriteCreate and a table with one text, integer, real and blob
    // column; returns an empty string if opening or the script fails.
    QString makeDatabase(const QString &name)
    {
        Database db;
        const QString path = m_dir.filePath(name);
        if (!db.open(path, Database::OpenMode::ReadWriteCreate) ||
            !db.executeScript("CREATE TABLE t (a TEXT, b INTEGER, c REAL, d BLOB);"))
            return {};
        return path;
    }

private slots:
    void readWriteNeverCreatesAFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain name") << "missing.db";
        // The library reads "file:" names as URIs; ours stay plain file names.
        QTest::newRow("uri-like name") << "file:missing.db?mode=rwc";
    }
    void readWriteNeverCreatesAFile()
    {
        QFETCH(QString, name);
        // Files present before, so the final compare shows that neither failed open left a file
        // behind.
        const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
        Database db;
        QVERIFY(!db.open(m_dir.filePath(name), Database::OpenMode::ReadWrite));
        QVERIFY(db.lastError().failed());
        QVERIFY(!db.isOpen());
        const QString previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path()); // a relative "file:" name must not be read as a URI
        QVERIFY(!db.open(name, Database::OpenMode::ReadWrite));
        QDir::setCurrent(previous);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
    }

    // Each row pairs the bound value with the value expected back: integers return as qint64, a
    // QDate as ISO text, an invalid QDate as null, and empty text stays distinct from null.
    void valuesRoundTripByType_data()
    {
        QTest::addColumn<QVariant>("bound");
        QTest::addColumn<QVariant>("read");
        QTest::newRow("null") << QVariant() << QVariant();
        QTest::newRow("text") << QVariant(QString("O'Brien \u00e9"))
                              << QVariant(QString("O'Brien \u00e9"));
        QTest::newRow("empty text is not null") << QVariant(QString("")) << QVariant(QString(""));
        QTest::newRow("int") << QVariant(4001) << QVariant(qint64(4001));
        QTest::newRow("double") << QVariant(0.065) << QVariant(0.065);
        QTest::newRow("date as iso text")
            << QVariant(QDate(2024, 3, 9)) << QVariant(QString("2024-03-09"));
        QTest::newRow("invalid date is null") << QVariant(QDate()) << QVariant();
        QTest::newRow("bytes") << QVariant(QByteArray("\x01\x02", 2))
                               << QVariant(QByteArray("\x01\x02", 2));
    }
    void valuesRoundTripByType()
    {
        QFETCH(QVariant, bound);
        QFETCH(QVariant, read);
        Database db;
        // Named after the row's tag, e.g. "int.db", so table t holds only this row's single
        // insert.
        QVERIFY(db.open(makeDatabase(QTest::currentDataTag() + QString(".db")),
                        Database::OpenMode::ReadWrite));
        QVERIFY(db.execute("INSERT INTO t (d) VALUES (?)", {bound}));
        Statement query;
        QVERIFY(query.prepare(db, "SELECT d FROM t"));
        QCOMPARE(query.step(), Statement::Step::Row);
        const QVariant value = query.value(0);
        // Nullness is compared on its own, so the "empty text is not null" row fails if the empty
        // string comes back as null.
        QCOMPARE(value.isNull(), read.isNull());
        QCOMPARE(value, read);
        // Only one row was inserted, so the next step reports Done.
        QCOMPARE(query.step(), Statement::Step::Done);
    }

    void oneStatementPerCall()
    {
        Database db;
        QVERIFY(db.open(makeDatabase("stacked.db"), Database::OpenMode::ReadWrite));
        // Two statements joined by a semicolon are refused.
        QVERIFY(!db.execute("DELETE FROM t; DROP TABLE t"));
        QVERIFY(db.lastError().failed());
        // A comment after the only statement is accepted.
        QVERIFY(db.execute("SELECT count(*) FROM t;  -- a comment after is fine"));
        Statement query;
        // Whitespace-only SQL holds no statement, so prepare fails and the Statement stays
        // unprepared.
        QVERIFY(!query.prepare(db, "   "));
        QVERIFY(!query.isPrepared());
    }

    void failuresAreValues()
    {
        Database db;
        QVERIFY(db.open(makeDatabase("errors.db"), Database::OpenMode::ReadWrite));
        // Each failed call returns false and leaves its reason in lastError: a syntax error, a
        // missing bound value, an unknown table.
        QVERIFY(!db.execute("SELEC nonsense"));
        QVERIFY(db.lastError().message.contains("syntax error"));
        QVERIFY(!db.execute("SELECT * FROM t WHERE a = ?", {}));
        QVERIFY(db.lastError().failed());
        QVERIFY(!db.execute("INSERT INTO nowhere VALUES (1)"));
        QVERIFY(db.lastError().message.contains("nowhere"));
        // Starts at -1 so the compare proves execute wrote the number of changed rows.
        qint64 changed = -1;
        QVERIFY(db.execute("INSERT INTO t (a) VALUES (?)", {"x"}, &changed));
        QCOMPARE(changed, 1);
        // A successful call clears the error left by the earlier failures.
        QVERIFY(!db.lastError().failed());

        // A default-constructed Statement fails step, bind and value without being prepared.
        Statement unprepared;
        QCOMPARE(unprepared.step(), Statement::Step::Error);
        QVERIFY(!unprepared.bind(1, 1));
        QVERIFY(unprepared.value(0).isNull());

        Database closed;
        QVERIFY(!closed.execute("SELECT 1"));
        QVERIFY(!closed.executeScript("SELECT 1"));
    }

    void notADatabaseFailsWhenRead()
    {
        const QString path = m_dir.filePath("text.db");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just some text, certainly not a database\n");
        file.close();
        Database db;
        // SQLite opens lazily; the first read tells.
        if (db.open(path, Database::OpenMode::ReadWrite))
            QVERIFY(!db.execute("SELECT count(*) FROM sqlite_schema"));
        // Whichever of the open or the first query failed has left its error.
        QVERIFY(db.lastError().failed());
    }
};

QTEST_MAIN(SqliteTest)
#include "tst_sqlite.moc"
