/*
 * Tests the setup rules through table-driven Qt tests: which database file names are reserved, how
 * a typed business name is cleaned and then judged, whether a business database already exists in
 * the program folder, which folder entries the database list shows, and when a starting invoice
 * number may be saved or must be refused. Each data slot feeds its rows to the test slot of the
 * same name through QFETCH. The tests that touch files point the program folder at a fresh
 * temporary directory and set it back to empty before they end, so later tests see no such folder.
 */
#include "startup/setuprules.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

class tst_setuprules : public QObject
{
    Q_OBJECT

private slots:
    // The match is exact: a lowercase spelling or a trailing blank is not reserved, while each
    // reserved name counts with or without ".mdb".
    void reservedNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("reserved");
        QTest::newRow("template") << "MasterQuillmere.mdb" << true;
        QTest::newRow("template bare") << "MasterQuillmere" << true;
        QTest::newRow("connection") << "QMConnection.mdb" << true;
        QTest::newRow("connection bare") << "QMConnection" << true;
        QTest::newRow("other case is not refused") << "masterquillmere.mdb" << false;
        QTest::newRow("a business") << "Shop.mdb" << false;
        QTest::newRow("with a blank") << "MasterQuillmere.mdb " << false;
    }
    void reservedNames()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, reserved);
        QCOMPARE(isReservedDatabaseName(fileName), reserved);
    }

    // Cleaning drops the listed punctuation and control characters but keeps blanks, dots, dashes
    // and letters outside ASCII. The problem is judged on the cleaned text, so "*?/" becomes ""
    // (Empty) and "/.." becomes ".." (StartsWithDot). A lone dash counts as Empty, but two dashes
    // pass.
    void cleaning_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cleaned");
        QTest::addColumn<int>("problem");
        const int none = int(BusinessNameProblem::None);
        const int empty = int(BusinessNameProblem::Empty);
        const int dot = int(BusinessNameProblem::StartsWithDot);
        QTest::newRow("plain") << "Acme Services"
                               << "Acme Services" << none;
        QTest::newRow("asterisk") << "Acme*Services"
                                  << "AcmeServices" << none;
        QTest::newRow("every forbidden character") << "a*b/c\\d:e?f'g\"h<i>j|k,l"
                                                   << "abcdefghijkl" << none;
        QTest::newRow("only forbidden") << "*?/"
                                        << "" << empty;
        QTest::newRow("dash alone") << "-"
                                    << "-" << empty;
        QTest::newRow("dashes") << "--"
                                << "--" << none;
        QTest::newRow("empty") << ""
                               << "" << empty;
        QTest::newRow("blanks and dots stay") << " Bob's. Shop. "
                                              << " Bobs. Shop. " << none;
        QTest::newRow("control characters go") << "Ac\tme\r\n"
                                               << "Acme" << none;
        QTest::newRow("leading dot") << ".Acme"
                                     << ".Acme" << dot;
        QTest::newRow("dot after cleaning") << "/.."
                                            << ".." << dot;
        QTest::newRow("letters of other scripts stay")
            << QString::fromUtf8("Caf\xc3\xa9") << QString::fromUtf8("Caf\xc3\xa9") << none;
    }
    void cleaning()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cleaned);
        QFETCH(int, problem);
        QCOMPARE(cleanBusinessName(typed), cleaned);
        // The problem is judged on the expected cleaned text, not on what was typed, so these rows
        // also fix how cleaning and judging work in turn.
        QCOMPARE(int(businessNameProblem(cleaned)), problem);
    }

    // Names match database files in any case, extension included: "Shop" finds "Shop.MDB".
    // "Acme.mdb" is not found, although the backup "Acme.mdb.bak" is in the folder.
    void existingBusiness_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("same case") << "Acme" << true;
        QTest::newRow("other case") << "ACME" << true;
        QTest::newRow("extension case") << "Shop" << true;
        QTest::newRow("free") << "Other" << false;
        QTest::newRow("backup is not the database") << "Acme.mdb" << false;
    }
    void existingBusiness()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QTemporaryDir folder;
        platform::setProgramFolder(folder.path());
        for (const char *file : {"Acme.mdb", "Shop.MDB", "Acme.mdb.bak"}) {
            QFile f(folder.filePath(file));
            // Opening for writing creates an empty file; only the file names matter to these
            // checks.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(businessExists(name), exists);
        platform::setProgramFolder({});
    }

    void databaseList()
    {
        QTemporaryDir folder;
        platform::setProgramFolder(folder.path());
        for (const char *file : {"Shop.mdb", "Shop.mdb.bak", "Shop.mdbx", "notes.txt",
                                 "MasterQuillmere.mdb", "ConnectionString.txt", "acme.mdb"}) {
            QFile f(folder.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A directory named like a database must not show up in the list.
        QDir(folder.path()).mkdir("Folder.mdb");
        const QStringList entries = databaseListEntries();
        platform::setProgramFolder({});
        // The expected order ignores case. The text files and the directory drop out. The reserved
        // template, the backup and ".mdbx" stay in the list.
        QCOMPARE(entries, (QStringList{"acme.mdb", "MasterQuillmere.mdb", "Shop.mdb",
                                       "Shop.mdb.bak", "Shop.mdbx"}));
    }

    // Save is enabled only for plain digit strings whose value lies strictly between 1000 and
    // 999999. Leading zeros are allowed ("001500" reads as 1500), but signs, blanks, decimals and
    // letters disable it.
    void startingNumberSave_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("1000") << "1000" << false;
        QTest::newRow("1001") << "1001" << true;
        QTest::newRow("999998") << "999998" << true;
        QTest::newRow("999999") << "999999" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("digits then letters") << "1500a" << false;
        QTest::newRow("sign") << "+1500" << false;
        QTest::newRow("decimal") << "1500.5" << false;
        QTest::newRow("blank") << " 1500" << false;
        QTest::newRow("leading zero") << "001500" << true;
    }
    void startingNumberSave()
    {
        QFETCH(QString, box);
        QFETCH(bool, enabled);
        QCOMPARE(startingNumberSaveEnabled(box), enabled);
    }

    // An empty refusal means the number is accepted. The number asked for is the larger of highest
    // + 1 and 1001. For example, highest 2000 with starting 2000 asks for 2001. Highest 500 with
    // starting 900 asks for 1001, since 501 < 1001. Highest 1500 with starting 1200 asks for 1501.
    // An empty highest acts like 0.
    void startingNumberCheck_data()
    {
        QTest::addColumn<QString>("highest");
        QTest::addColumn<QString>("starting");
        QTest::addColumn<QString>("refusal");
        const QString ask = "You will need to enter a starting invoice that is %1 or greater.";
        QTest::newRow("no documents") << "0"
                                      << "1500"
                                      << "";
        QTest::newRow("no documents, empty text") << ""
                                                  << "1500"
                                                  << "";
        QTest::newRow("below highest") << "2000"
                                       << "1999" << ask.arg(2001);
        QTest::newRow("equal to highest") << "2000"
                                          << "2000" << ask.arg(2001);
        QTest::newRow("above highest") << "2000"
                                       << "2001"
                                       << "";
        QTest::newRow("highest check comes first") << "1500"
                                                   << "1200" << ask.arg(1501);
        QTest::newRow("too low, no documents") << "0"
                                               << "1000" << ask.arg(1001);
        QTest::newRow("too low above small highest") << "500"
                                                     << "900" << ask.arg(1001);
        QTest::newRow("below next but above highest") << "1005"
                                                      << "1006"
                                                      << "";
    }
    void startingNumberCheck()
    {
        QFETCH(QString, highest);
        QFETCH(QString, starting);
        QFETCH(QString, refusal);
        QCOMPARE(startingNumberRefusal(highest, starting), refusal);
    }
};

QTEST_MAIN(tst_setuprules)
#include "tst_setuprules.moc"
