/*
 * Tests the backup copy. It checks the date and folder texts, which files of a program folder are
 * listed, and byte-exact copies into a dated folder under BackUps. It also checks replacement on a
 * second run the same day, a new folder on another day, and kept permission bits and modification
 * times. Failure reports are checked for a folder that cannot be written and a file that cannot be
 * read. Most tests build a fresh ShopFolder, run backUpFolder or backUpFiles on the fixed day, and
 * compare the resulting names and contents with what the folder holds.
 */
#include "backup/backupcopy.h"

#include <QRandomGenerator>
#include <QTest>

#include <sys/stat.h>

namespace {

// Every expected folder name and help text below is derived from this one day, so changing it
// means changing those strings.
const QDate day(2026, 12, 12);

QByteArray pseudoRandomBytes(int size, quint32 seed)
{
    // A fixed seed gives each file the same contents on every run, while different seeds keep the
    // files distinct from one another.
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Fails on a short write as well as on a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives a marker instead of empty bytes, so it never compares equal to a
    // real empty file such as the empty snippet.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Everything in a folder, hidden and odd entries included, to catch strays such as
// temporary files.
QStringList everythingIn(const QString &folder)
{
    // Sorted by name with letter case ignored, the same order plainFiles is kept in, so the lists
    // compare directly.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot,
                                  QDir::Name | QDir::IgnoreCase);
}

// A program folder as the shop has it: a business database larger than one read, its
// rollback journal, the connection file and comment snippets; beside them things a backup
// must leave alone.
struct ShopFolder
{
    QTemporaryDir dir;
    QString path() const { return dir.path(); }
    QString file(const QString &name) const { return dir.filePath(name); }

    // Kept in case-insensitive name order, the order everythingIn and the backup results use;
    // tests that add a file sort the list again.
    QStringList plainFiles{"Acme Garage.mdb", "Acme Garage.mdb-journal", "Brakes.txt",
                           "ConnectionString.txt", "oil change.txt"};

    bool make()
    {
        // The 16 includes the string's terminating NUL byte, and the random part makes the file
        // larger than one read.
        QByteArray database = QByteArray("SQLite format 3", 16) + pseudoRandomBytes(300000, 1);
        // The line-end, control and NUL bytes at the end catch a copy that translates text or
        // stops at a NUL.
        database.append("\r\n\x1a\0 end", 8);
        // Besides the plain files, the folder gets a subfolder with a file of its own, a hidden
        // file, a named pipe and a symbolic link to nothing; none of them may be listed or copied.
        // The empty snippet checks a zero-byte copy.
        return dir.isValid() && writeFile(file("Acme Garage.mdb"), database) &&
               writeFile(file("Acme Garage.mdb-journal"), pseudoRandomBytes(4608, 2)) &&
               writeFile(file("ConnectionString.txt"),
                         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=Acme Garage.mdb;"
                         "Persist Security Info=False\r\n") &&
               writeFile(file("Brakes.txt"), "Front pads and rotors.\r\n") &&
               writeFile(file("oil change.txt"), "") && QDir(path()).mkdir("Old") &&
               writeFile(file("Old/kept.txt"), "not a file of this folder") &&
               writeFile(file(".hidden"), "hidden") &&
               mkfifo(QFile::encodeName(file("pipe")).constData(), 0600) == 0 &&
               QFile::link(file("nowhere"), file("dangling.txt"));
    }

    void expectBackedUp(const QString &datedFolder) const
    {
        // Comparing exact names catches both a missing copy and anything extra, such as a leftover
        // temporary file.
        QCOMPARE(everythingIn(datedFolder), plainFiles);
        for (const QString &name : plainFiles)
            QVERIFY2(readFile(QDir(datedFolder).filePath(name)) == readFile(file(name)),
                     qPrintable(name));
    }
};

// Keeps the order of result.failed, so the names can be compared with a listing.
QStringList failedNames(const backup::BackupResult &result)
{
    QStringList names;
    for (const backup::FailedFile &file : result.failed)
        names.append(file.name);
    return names;
}

} // namespace

class CopyTest : public QObject
{
    Q_OBJECT
private slots:
    void dateText_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("dateText");
        // shortDate drops leading zeros and uses slashes; dateText is the same with dashes, the
        // form used in folder names.
        QTest::newRow("two-digit month and day") << day << "12/12/2026"
                                                 << "12-12-2026";
        QTest::newRow("no leading zeros") << QDate(2026, 3, 4) << "3/4/2026"
                                          << "3-4-2026";
        QTest::newRow("four-digit year") << QDate(1999, 10, 31) << "10/31/1999"
                                         << "10-31-1999";
    }
    void dateText()
    {
        QFETCH(QDate, date);
        QFETCH(QString, shortDate);
        QFETCH(QString, dateText);
        QCOMPARE(backup::shortDate(date), shortDate);
        QCOMPARE(backup::dateText(date), dateText);
    }

    void folderNames_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("datedFolder");
        QTest::addColumn<QString>("help");
        const QString help = "This procedure will create a back-up copy of all the files in the "
                             "file list and copy them to a new folder named: ''BackUp "
                             "12-12-2026'' and will be located inside the ''BackUps'' folder in "
                             "this path: ''%1''";
        QTest::newRow("folder") << "/opt/shop"
                                << "/opt/shop/BackUps/BackUp 12-12-2026"
                                << help.arg("/opt/shop/BackUps/");
        // At the root, the backups folder follows the single slash directly, with no doubled
        // separator.
        QTest::newRow("root of a drive") << "/"
                                         << "/BackUps/BackUp 12-12-2026" << help.arg("/BackUps/");
    }
    void folderNames()
    {
        QFETCH(QString, folder);
        QFETCH(QString, datedFolder);
        QFETCH(QString, help);
        QCOMPARE(backup::datedFolderPath(folder, day), datedFolder);
        QCOMPARE(backup::helpText(folder, day), help);
    }

    void listsOnlyTheFolderOwnPlainFiles()
    {
        ShopFolder shop;
        QVERIFY(shop.make());
        // Only the five plain files are listed: the subfolder, hidden file, pipe and dangling link
        // are left out.
        QCOMPARE(backup::listedFiles(shop.path()), shop.plainFiles);
    }

    void copiesEveryFileByteForByte()
    {
        ShopFolder shop;
        QVERIFY(shop.make());
        const backup::BackupResult result = backup::backUpFolder(shop.path(), day);
        QVERIFY(result.complete());
        QCOMPARE(result.datedFolder, shop.file("BackUps/BackUp 12-12-2026"));
        QCOMPARE(result.copied, shop.plainFiles);
        // BackUps holds only the dated folder, so no stray temporary entry is left beside it.
        QCOMPARE(everythingIn(shop.file("BackUps")), QStringList{"BackUp 12-12-2026"});
        shop.expectBackedUp(result.datedFolder);
    }

    void secondRunSameDayReplacesFiles()
    {
        ShopFolder shop;
        QVERIFY(shop.make());
        QVERIFY(backup::backUpFolder(shop.path(), day).complete());

        // Shorter and longer than before: the earlier copies must be replaced, not patched.
        QVERIFY(writeFile(shop.file("Acme Garage.mdb"), pseudoRandomBytes(1000, 3)));
        QVERIFY(writeFile(shop.file("Brakes.txt"), pseudoRandomBytes(70000, 4)));
        QVERIFY(writeFile(shop.file("Tires.txt"), "Rotate every 5000 miles."));
        // The new file must be backed up too, and it is sorted into place so that the names still
        // compare.
        shop.plainFiles.append("Tires.txt");
        shop.plainFiles.sort(Qt::CaseInsensitive);

        const backup::BackupResult result = backup::backUpFolder(shop.path(), day);
        QVERIFY(result.complete());
        QCOMPARE(result.copied, shop.plainFiles);
        shop.expectBackedUp(result.datedFolder);
    }

    // A restored program folder starts as it was: each copy keeps its file's permission bits
    // (the programs stay runnable, a private file private) and modification time, also when
    // a second run the same day replaces a copy the first one made read-only.
    void keepsPermissionsAndModificationTime_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("program rwxr-xr-x") << 0755;
        QTest::newRow("private rw-------") << 0600;
        QTest::newRow("read-only r--r--r--") << 0444;
        QTest::newRow("shared rw-rw-r--") << 0664;
        QTest::newRow("script rwx------") << 0700;
    }
    void keepsPermissionsAndModificationTime()
    {
        QFETCH(int, mode);
        ShopFolder shop;
        QVERIFY(shop.make());
        const QString program = shop.file("Quillmere");
        QVERIFY(writeFile(program, pseudoRandomBytes(100000, 5)));
        shop.plainFiles.append("Quillmere");
        shop.plainFiles.sort(Qt::CaseInsensitive);
        // The time carries milliseconds, so the comparison below also requires the sub-second part
        // to be kept.
        const QDateTime changed(QDate(2025, 11, 3), QTime(14, 25, 7, 250), Qt::UTC);
        const auto setTime = [&](const QString &path, const QDateTime &when) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) &&
                   file.setFileTime(when, QFileDevice::FileModificationTime);
        };
        QVERIFY(setTime(program, changed));
        QCOMPARE(chmod(QFile::encodeName(program).constData(), mode_t(mode)), 0);

        // Two passes into the same dated folder: the first copies the program as it is, the second
        // copies it after it has been rewritten and stamped a day later.
        for (const QDateTime &when : {changed, changed.addDays(1)}) {
            if (when != changed) { // the program changed during the day
                // The file is made writable first because the mode under test may be read-only;
                // the mode is set again after the write and the time stamp.
                QCOMPARE(chmod(QFile::encodeName(program).constData(), 0644), 0);
                QVERIFY(writeFile(program, pseudoRandomBytes(5000, 6)));
                QVERIFY(setTime(program, when));
                QCOMPARE(chmod(QFile::encodeName(program).constData(), mode_t(mode)), 0);
            }
            const backup::BackupResult result = backup::backUpFolder(shop.path(), day);
            QVERIFY2(result.complete(), qPrintable(backup::completionMessage(result).text));
            shop.expectBackedUp(result.datedFolder);
            const QString copy = QDir(result.datedFolder).filePath("Quillmere");
            struct stat copied;
            QCOMPARE(stat(QFile::encodeName(copy).constData(), &copied), 0);
            // Only the permission bits are compared, not the file-type bits.
            QCOMPARE(int(copied.st_mode & 07777), mode);
            QCOMPARE(QFileInfo(copy).lastModified().toUTC(), when);
            // A file with an ordinary mode keeps its modification time as well.
            QCOMPARE(QFileInfo(QDir(result.datedFolder).filePath("Brakes.txt")).lastModified(),
                     QFileInfo(shop.file("Brakes.txt")).lastModified());
        }
    }

    void anotherDayMakesNewFolderBeside()
    {
        ShopFolder shop;
        QVERIFY(shop.make());
        QVERIFY(backup::backUpFolder(shop.path(), day).complete());
        const backup::BackupResult result = backup::backUpFolder(shop.path(), day.addDays(1));
        QVERIFY(result.complete());
        // The earlier day's folder stays whole beside the new one.
        QCOMPARE(everythingIn(shop.file("BackUps")),
                 (QStringList{"BackUp 12-12-2026", "BackUp 12-13-2026"}));
        shop.expectBackedUp(shop.file("BackUps/BackUp 12-12-2026"));
        shop.expectBackedUp(result.datedFolder);
    }

    void folderThatCannotBeWrittenFailsEveryFile_data()
    {
        QTest::addColumn<QString>("blockingFile");
        QTest::newRow("backups folder is a file") << "BackUps";
        QTest::newRow("dated folder is a file") << "BackUps/BackUp 12-12-2026";
    }
    void folderThatCannotBeWrittenFailsEveryFile()
    {
        QFETCH(QString, blockingFile);
        ShopFolder shop;
        QVERIFY(shop.make());
        // Creates the parent folders, so in the second case BackUps exists and only the dated
        // folder is blocked.
        QDir().mkpath(QFileInfo(shop.file(blockingFile)).path());
        QVERIFY(writeFile(shop.file(blockingFile), "in the way"));
        // Taken before the run because, in the first case, the blocking BackUps file is itself a
        // plain file of the folder, so it is listed and counted as failed too.
        const QStringList listed = backup::listedFiles(shop.path());

        const backup::BackupResult result = backup::backUpFolder(shop.path(), day);
        QVERIFY(!result.complete());
        QVERIFY(!result.folderError.isEmpty());
        QVERIFY(result.copied.isEmpty());
        QCOMPARE(failedNames(result), listed);
        // The file in the way is left as it was.
        QCOMPARE(readFile(shop.file(blockingFile)), QByteArray("in the way"));

        const backup::Message message = backup::completionMessage(result);
        QCOMPARE(message.icon, QMessageBox::Critical);
        QVERIFY(!message.text.contains("BackUp Completed."));
        QVERIFY(message.text.contains(result.datedFolder));
    }

    // The list is taken when "Copy" is pressed; a file gone since then cannot be read.
    void fileThatCannotBeReadIsNamedAndOthersCopied()
    {
        ShopFolder shop;
        QVERIFY(shop.make());
        const QStringList listed = backup::listedFiles(shop.path());
        QVERIFY(QFile::remove(shop.file("Brakes.txt")));

        // The stale list is passed in, so the removed file is still attempted.
        const backup::BackupResult result = backup::backUpFiles(shop.path(), listed, day);
        QVERIFY(!result.complete());
        // A missing source is a failure of that one file, not a folder error, and the other files
        // are still copied.
        QVERIFY(result.folderError.isEmpty());
        QCOMPARE(failedNames(result), QStringList{"Brakes.txt"});
        shop.plainFiles.removeOne("Brakes.txt");
        QCOMPARE(result.copied, shop.plainFiles);
        shop.expectBackedUp(result.datedFolder);

        const backup::Message message = backup::completionMessage(result);
        QCOMPARE(message.icon, QMessageBox::Critical);
        QVERIFY(!message.text.contains("BackUp Completed."));
        // The failed file is named at the start of its own line, followed by a parenthesis; copied
        // files are not named.
        QVERIFY(message.text.contains("\r\nBrakes.txt ("));
        QVERIFY(!message.text.contains("ConnectionString.txt"));
    }

    // A read that fails part-way must leave the copy made earlier that day whole.
    void failedReadKeepsEarlierCopy()
    {
        // The probe needs a file that opens but whose first read fails; where /proc/self/mem does
        // not behave so, the test is skipped.
        QFile failing("/proc/self/mem");
        char probe;
        if (!failing.open(QIODevice::ReadOnly) || failing.read(&probe, 1) >= 0)
            QSKIP("needs a file that opens but fails to read");
        failing.close();

        ShopFolder shop;
        QVERIFY(shop.make());
        QVERIFY(backup::backUpFolder(shop.path(), day).complete());
        const QByteArray earlier = readFile(shop.file("Brakes.txt"));
        QVERIFY(QFile::remove(shop.file("Brakes.txt")));
        // The second run reads Brakes.txt through a link to that file, so its read fails after the
        // open succeeds.
        QVERIFY(QFile::link("/proc/self/mem", shop.file("Brakes.txt")));

        const backup::BackupResult result = backup::backUpFolder(shop.path(), day);
        QCOMPARE(failedNames(result), QStringList{"Brakes.txt"});
        QVERIFY(!result.failed.first().reason.isEmpty());
        // No partial or temporary file is left, and the earlier copy of Brakes.txt is unchanged.
        QCOMPARE(everythingIn(result.datedFolder), shop.plainFiles);
        QCOMPARE(readFile(QDir(result.datedFolder).filePath("Brakes.txt")), earlier);
    }

    void completionMessageOnlyWhenEveryFileCopied()
    {
        // Built by hand with no failed file and no folder error, so the result counts as complete.
        backup::BackupResult result;
        result.datedFolder = "/opt/shop/BackUps/BackUp 12-12-2026";
        result.copied = {"Brakes.txt"};
        const backup::Message done = backup::completionMessage(result);
        QCOMPARE(done.icon, QMessageBox::Information);
        // A complete run's message carries no title.
        QCOMPARE(done.title, QString());
        QCOMPARE(done.text, QString("BackUp Completed.\r\n\r\nTo ensure you have a hard copy of "
                                    "your backup, you should copy the Backup folder(s) to a CD "
                                    "or other removable media and store in a safe place."));
    }
};

QTEST_MAIN(CopyTest)
#include "tst_copy.moc"
