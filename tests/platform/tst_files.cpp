/*
 * Checks the platform file helpers, which work on bare file names inside one program folder. Most
 * tests create a TemporaryProgramFolder, which points platform::programFolder at a scratch
 * directory while it is in scope. They write fixture files straight to disk through it, call the
 * platform functions with plain names, and then check both the returned value and what is actually
 * on disk afterwards. The program folder setting is global, so every test that changes it must set
 * it back before it ends. The *_data functions supply rows that QFETCH reads in the matching test.
 */
#include "platform/files.h"
#include "tests/support/temporaryprogramfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using testsupport::TemporaryProgramFolder;

class FilesTest : public QObject
{
    Q_OBJECT
private slots:
    // The default folder is the executable's directory; a TemporaryProgramFolder overrides it only
    // until its destructor runs at the closing brace.
    void programFolderIsTheProgramsOwnUnlessSet()
    {
        QCOMPARE(platform::programFolder(), QCoreApplication::applicationDirPath());
        {
            TemporaryProgramFolder folder;
            QCOMPARE(platform::programFolder(), folder.path());
            // programFilePath joins the current folder and the name, so it follows the override.
            QCOMPARE(platform::programFilePath("Acme.mdb"), folder.filePath("Acme.mdb"));
        }
        QCOMPARE(platform::programFolder(), QCoreApplication::applicationDirPath());
    }

    // Names with dots inside or at the start are accepted. Empty names, "." and "..", either kind
    // of separator, absolute paths and control characters such as line feed, tab and DEL are
    // refused.
    void onlyPlainNamesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("name") << "Acme Services.mdb" << true;
        QTest::newRow("dots inside") << "Shop.mdb.bak" << true;
        QTest::newRow("leading dots") << "..notes.txt" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "../secret" << false;
        QTest::newRow("backslash") << "..\\secret" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("line feed") << "a\nb.txt" << false;
        QTest::newRow("tab") << "a\tb.txt" << false;
        QTest::newRow("delete character") << QStringLiteral("a\x7f") << false;
    }
    void onlyPlainNamesStayInTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(platform::isPlainFileName(name), plain);
        TemporaryProgramFolder folder;
        // An empty path is how programFilePath reports a refused name.
        QCOMPARE(platform::programFilePath(name).isEmpty(), !plain);
        // Each helper that takes a name must refuse a rejected one, whether it writes, creates,
        // checks or reads.
        if (!plain) {
            QVERIFY(!platform::writeOneLineFile(name, "x"));
            QVERIFY(!platform::createOneLineFile(name, "x"));
            QVERIFY(!platform::makeFolder(name));
            QVERIFY(!platform::fileExists(name));
            QString line;
            QVERIFY(!platform::readFirstLine(name, &line));
        }
    }

    // A real file sits one level above the program folder. Reaching it through "../secret.txt"
    // must fail for every helper, and its bytes are compared afterwards to prove nothing was
    // changed.
    void outsideNamesReachNothing()
    {
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        QVERIFY(QDir(outside.path()).mkdir("program"));
        QFile secret(outside.filePath("secret.txt"));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("keep\r\n");
        secret.close();
        // setProgramFolder is called directly so that the program folder is a child of the
        // temporary directory, which makes ".." lead to the secret.
        platform::setProgramFolder(outside.filePath("program"));
        QVERIFY(!platform::fileExists("../secret.txt"));
        QVERIFY(!platform::deleteFile("../secret.txt"));
        QVERIFY(!platform::copyFile("../secret.txt", "stolen.txt"));
        QVERIFY(!platform::writeOneLineFile("../secret.txt", "gone"));
        // The override is cleared before anything that could fail, so later tests do not inherit
        // this folder.
        platform::setProgramFolder(QString());
        QVERIFY(secret.open(QIODevice::ReadOnly));
        QCOMPARE(secret.readAll(), QByteArray("keep\r\n"));
    }

    // Matching is exact-case unless Qt::CaseInsensitive is passed, and the whole name must match.
    // Dot-files and directories report false even though they exist on disk.
    void existenceTest()
    {
        TemporaryProgramFolder folder;
        QVERIFY(folder.writeFile("Acme.mdb", "db"));
        QVERIFY(folder.writeFile(".Hidden.mdb", "db"));
        QVERIFY(QDir(folder.path()).mkdir("Folder.mdb"));
        QVERIFY(platform::fileExists("Acme.mdb"));
        QVERIFY(!platform::fileExists("acme.mdb"));
        QVERIFY(platform::fileExists("acme.mdb", Qt::CaseInsensitive));
        QVERIFY(platform::fileExists("ACME.MDB", Qt::CaseInsensitive));
        QVERIFY(!platform::fileExists("Acme"));
        QVERIFY(!platform::fileExists(".Hidden.mdb"));
        QVERIFY(!platform::fileExists(".hidden.mdb", Qt::CaseInsensitive));
        QVERIFY(!platform::fileExists("Folder.mdb"));
        QVERIFY(!platform::fileExists("folder.mdb", Qt::CaseInsensitive));
    }

    // "*" and "?" are wildcards and matching ignores case, so "*.mdb*" picks up acme.MDB but not
    // Shop.md. Expected lists are in case-insensitive order: acme, MasterQuillmere, Shop, where a
    // plain byte order would put the capitals first.
    void listingByPattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("databases") << "*.mdb*"
                                   << QStringList{"acme.MDB", "MasterQuillmere.mdb", "Shop.mdb",
                                                  "Shop.mdb.bak", "Shop.mdbx"};
        QTest::newRow("snippets") << "*.txt*"
                                  << QStringList{"Brakes.txt", "ConnectionString.txt", "oil.TXT"};
        // "?" needs exactly one more character, so Shop.mdb and Shop.mdb.bak are left out.
        QTest::newRow("one character") << "Shop.mdb?" << QStringList{"Shop.mdbx"};
        QTest::newRow("no match") << "*.doc" << QStringList{};
    }
    void listingByPattern()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, names);
        TemporaryProgramFolder folder;
        // The dot-files and the Archive.mdb and Notes.txt directories below must never appear in
        // any listing.
        for (const char *name :
             {"Shop.mdb", "Shop.mdb.bak", "Shop.mdbx", "acme.MDB", "MasterQuillmere.mdb", "Shop.md",
              "Brakes.txt", "oil.TXT", "ConnectionString.txt", ".hidden.txt", ".old.mdb"})
            QVERIFY(folder.writeFile(name, "x"));
        QVERIFY(QDir(folder.path()).mkdir("Archive.mdb"));
        QVERIFY(QDir(folder.path()).mkdir("Notes.txt"));
        // The comparison is of whole lists, so the order is checked too.
        QCOMPARE(platform::listFiles(pattern), names);
    }

    // Copying works only to a new name. An existing target keeps its contents, and a missing
    // source creates nothing.
    void copyNeverOverwrites()
    {
        TemporaryProgramFolder folder;
        QVERIFY(folder.writeFile("MasterQuillmere.mdb", "template"));
        QVERIFY(platform::copyFile("MasterQuillmere.mdb", "Acme.mdb"));
        QCOMPARE(folder.readFile("Acme.mdb"), QByteArray("template"));

        QVERIFY(folder.writeFile("Busy.mdb", "customers"));
        QVERIFY(!platform::copyFile("MasterQuillmere.mdb", "Busy.mdb"));
        QCOMPARE(folder.readFile("Busy.mdb"), QByteArray("customers"));

        QVERIFY(!platform::copyFile("Missing.mdb", "New.mdb"));
        QVERIFY(!QFile::exists(folder.filePath("New.mdb")));
    }

    // deleteFile reports true only when it removed a file. A second delete of the same name fails,
    // and a directory is never removed.
    void deleteReportsFailure()
    {
        TemporaryProgramFolder folder;
        QVERIFY(folder.writeFile("Brakes.txt", "x"));
        QVERIFY(platform::deleteFile("Brakes.txt"));
        QVERIFY(!QFile::exists(folder.filePath("Brakes.txt")));
        QVERIFY(!platform::deleteFile("Brakes.txt"));
        QVERIFY(QDir(folder.path()).mkdir("Folder"));
        QVERIFY(!platform::deleteFile("Folder"));
        QVERIFY(QDir(folder.filePath("Folder")).exists());
    }

    // firstReadable is what readFirstLine should return. CR LF, a lone LF and a lone CR all end a
    // line. A final line end adds no empty line, but blank lines in the middle are kept.
    void readingLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("firstReadable");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("all");
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << true << "one"
                               << QStringList{"one", "two"};
        QTest::newRow("LF") << QByteArray("one\ntwo") << true << "one" << QStringList{"one", "two"};
        QTest::newRow("CR") << QByteArray("one\rtwo\r") << true << "one"
                            << QStringList{"one", "two"};
        QTest::newRow("no line end") << QByteArray("one") << true << "one" << QStringList{"one"};
        QTest::newRow("empty first line")
            << QByteArray("\r\nsecond") << true << "" << QStringList{"", "second"};
        QTest::newRow("blank lines kept")
            << QByteArray("a\r\n\r\n\r\nb\r\n") << true << "a" << QStringList{"a", "", "", "b"};
        // An empty file has no first line, yet readAllLines still succeeds with an empty list.
        QTest::newRow("zero bytes") << QByteArray() << false << "" << QStringList{};
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9\r\n") << true << "caf\u00e9"
                               << QStringList{"caf\u00e9"};
        // The UTF-8 byte-order mark is dropped rather than becoming part of the first line.
        QTest::newRow("byte-order mark")
            << QByteArray("\xef\xbb\xbfone\r\n") << true << "one" << QStringList{"one"};
        // Byte 0xE9 on its own is not valid UTF-8, and it is expected to come out as é, as Latin-1
        // would read it.
        QTest::newRow("Latin-1") << QByteArray("caf\xe9\r\n") << true << "caf\u00e9"
                                 << QStringList{"caf\u00e9"};
    }
    void readingLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, firstReadable);
        QFETCH(QString, first);
        QFETCH(QStringList, all);
        TemporaryProgramFolder folder;
        QVERIFY(folder.writeFile("file.txt", bytes));
        // The preset value shows whether a call wrote to the output.
        QString line = QStringLiteral("untouched");
        QCOMPARE(platform::readFirstLine("file.txt", &line), firstReadable);
        if (firstReadable)
            QCOMPARE(line, first);
        QStringList lines;
        QVERIFY(platform::readAllLines("file.txt", &lines));
        QCOMPARE(lines, all);
    }

    // With a longest line, a first line is read no further than that: a longer one fails.
    void firstLineWithinItsLongest_data()
    {
        // With a limit of 8, eight bytes pass and nine fail even when a line end and a short line
        // follow. The three-byte mark plus eight bytes still passes, and a 1 MiB (1 << 20 =
        // 1048576 bytes) tail after "short" does not stop the read.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("first");
        QTest::newRow("as long as allowed") << QByteArray(8, 'a') << true << QString(8, 'a');
        QTest::newRow("one byte more") << QByteArray(9, 'a') << false << "";
        QTest::newRow("one byte more, then a line end") << QByteArray(9, 'a') + "\r\nshort\r\n"
                                                        << false << "";
        QTest::newRow("byte-order mark not counted")
            << QByteArray("\xef\xbb\xbf") + QByteArray(8, 'a') + "\r\n"
            << true << QString(8, 'a');
        QTest::newRow("short line, huge rest")
            << QByteArray("short\r\n") + QByteArray(1 << 20, 'b') << true << "short";
        QTest::newRow("huge line") << QByteArray(1 << 20, 'a') + "\r\n" << false << "";
    }
    void firstLineWithinItsLongest()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QFETCH(QString, first);
        TemporaryProgramFolder folder;
        QVERIFY(folder.writeFile("file.txt", bytes));
        QString line = QStringLiteral("untouched");
        QCOMPARE(platform::readFirstLine("file.txt", &line, 8), readable);
        // On failure the output string must keep its earlier value.
        QCOMPARE(line, readable ? first : QStringLiteral("untouched"));
    }

    // Both readers must fail on a missing file rather than return empty content.
    void readingAMissingFileFails()
    {
        TemporaryProgramFolder folder;
        QString line;
        QStringList lines;
        QVERIFY(!platform::readFirstLine("ConnectionString.txt", &line));
        QVERIFY(!platform::readAllLines("ConnectionString.txt", &lines));
    }

    // A shorter new line must replace the file whole, leaving no tail of the old text. The content
    // is written as UTF-8 with a CR LF ending.
    void oneLineFileIsReplacedWhole()
    {
        TemporaryProgramFolder folder;
        QVERIFY(folder.writeFile("ConnectionString.txt",
                                 "a much longer old line than the new one\r\nsecond\r\n"));
        QVERIFY(platform::writeOneLineFile("ConnectionString.txt", "new"));
        QCOMPARE(folder.readFile("ConnectionString.txt"), QByteArray("new\r\n"));
        QVERIFY(platform::writeOneLineFile("Fresh.txt", "caf\u00e9"));
        QCOMPARE(folder.readFile("Fresh.txt"), QByteArray("caf\xc3\xa9\r\n"));
        // Nothing but the file itself is left behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"ConnectionString.txt", "Fresh.txt"}));
    }

    // Content with a line break in either form is refused, and the existing file is left
    // unchanged.
    void lineWithALineBreakIsRefused()
    {
        TemporaryProgramFolder folder;
        QVERIFY(folder.writeFile("ConnectionString.txt", "old\r\n"));
        QVERIFY(!platform::writeOneLineFile("ConnectionString.txt", "first\r\nsecond"));
        QVERIFY(!platform::writeOneLineFile("ConnectionString.txt", "first\nsecond"));
        QCOMPARE(folder.readFile("ConnectionString.txt"), QByteArray("old\r\n"));
    }

    // A file size limit makes writing fail half-way, as a full disk does, even for the
    // superuser: no writer may report that as success or leave a cut-off file.
    void shortWriteIsAFailure_data()
    {
        // filesAfter is the same for every writer: no Brakes.txt, no Acme.mdb and no leftover
        // temporary file, hidden ones included.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QStringList>("filesAfter");
        QTest::newRow("replace keeps the old file")
            << "write" << QStringList{"ConnectionString.txt", "MasterQuillmere.mdb"};
        QTest::newRow("create leaves nothing")
            << "create" << QStringList{"ConnectionString.txt", "MasterQuillmere.mdb"};
        QTest::newRow("copy leaves nothing")
            << "copy" << QStringList{"ConnectionString.txt", "MasterQuillmere.mdb"};
    }
    void shortWriteIsAFailure()
    {
        QFETCH(QString, writer);
        QFETCH(QStringList, filesAfter);
        TemporaryProgramFolder folder;
        QVERIFY(folder.writeFile("ConnectionString.txt", "old\r\n"));
        QVERIFY(folder.writeFile("MasterQuillmere.mdb", QByteArray(4096, 'd')));
        const QString longLine(100, 'x');

        // Ignoring SIGXFSZ makes a write past the limit fail with an error, so the process is not
        // killed by the signal.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        rlimit small = limit;
        // Sixteen bytes is less than both the 100-character line plus CR LF (102 bytes) and the
        // 4096-byte database, so each writer runs out part-way.
        small.rlim_cur = 16;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        bool written = true;
        if (writer == "write")
            written = platform::writeOneLineFile("ConnectionString.txt", longLine);
        else if (writer == "create")
            written = platform::createOneLineFile("Brakes.txt", longLine);
        else
            written = platform::copyFile("MasterQuillmere.mdb", "Acme.mdb");
        // The limit and the signal handler are restored before any check, because a failing
        // QVERIFY returns at once and would leave the limit in force for later tests.
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!written);
        // For the replace row this shows that the old content survived the failed write.
        QCOMPARE(folder.readFile("ConnectionString.txt"), QByteArray("old\r\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), filesAfter);
    }

    // A directory with the target name makes the write fail, and the directory is still there
    // afterwards.
    void folderInTheWayFailsTheWrite()
    {
        TemporaryProgramFolder folder;
        QVERIFY(QDir(folder.path()).mkdir("ConnectionString.txt"));
        QVERIFY(!platform::writeOneLineFile("ConnectionString.txt", "new"));
        QVERIFY(QFileInfo(folder.filePath("ConnectionString.txt")).isDir());
    }

    // createOneLineFile writes UTF-8 followed by CR LF only when the name is free; an existing
    // file keeps what it had.
    void createNeverOverwrites()
    {
        TemporaryProgramFolder folder;
        const QString line = QStringLiteral("Type your common re-usable comments.");
        QVERIFY(platform::createOneLineFile("Brakes.txt", line));
        QCOMPARE(folder.readFile("Brakes.txt"), line.toUtf8() + "\r\n");
        QVERIFY(folder.writeFile("Oil.txt", "my snippet\r\n"));
        QVERIFY(!platform::createOneLineFile("Oil.txt", line));
        QCOMPARE(folder.readFile("Oil.txt"), QByteArray("my snippet\r\n"));
    }

    // Making a folder that already exists succeeds, but a file of that name makes it fail.
    void makingAFolder()
    {
        TemporaryProgramFolder folder;
        QVERIFY(platform::makeFolder("BackUps"));
        QVERIFY(QFileInfo(folder.filePath("BackUps")).isDir());
        QVERIFY(platform::makeFolder("BackUps"));
        QVERIFY(folder.writeFile("Taken", "x"));
        QVERIFY(!platform::makeFolder("Taken"));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(FilesTest)
#include "tst_files.moc"
