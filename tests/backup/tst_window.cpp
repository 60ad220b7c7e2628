/*
 * Tests the backup window over a temporary program folder. Each Fixture pins the window's clock to
 * one day, routes every message box into a list instead of showing it, seeds a Snippets subfolder
 * and some files, and only then runs Form_Load. The tests drive the drive combo, the folder list
 * and the copy button. They then check what File1 lists, the help label, the dated folder made
 * under BackUps and the recorded messages. Copy failures come from deleting a listed file after
 * load or from an injected copier; one data-driven test lets the real message box open and reads
 * it through a zero-delay timer.
 */
#include "backup/frmsatchelry.h"

#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

namespace {

// True only when the file opens and the write returns the full byte count, so a short write counts
// as a failure too.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives a marker instead of an empty array when the file cannot be opened, so a missing copy never
// compares equal to an empty source.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// One call of the window's message-box hook, kept in the order the calls came.
struct Shown
{
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// The window over a temporary program folder, on a fixed day, with its messages recorded.
struct Fixture
{
    // Declared before window because members are built in declaration order: the folder exists
    // when the window is given its path, and the window is destroyed before the folder is removed.
    QTemporaryDir dir;
    QList<Shown> shown;
    frmSatchelry window{dir.path()};

    QString file(const QString &name) const { return dir.filePath(name); }

    // With withFiles false only the Snippets subfolder and its file exist, so the program folder
    // itself lists no files. The clock and the hook are set before Form_Load so the help text it
    // builds uses the fixed day and any box it raises is recorded.
    explicit Fixture(bool withFiles = true)
    {
        window.setClock([] { return QDate(2026, 12, 12); });
        window.setMessageBox(
            [this](QMessageBox::Icon icon, const QString &title, const QString &text) {
                shown.append({icon, title, text});
            });
        QDir(dir.path()).mkpath("Snippets");
        writeFile(file("Snippets/Tires.txt"), "Rotate every 5000 miles.");
        if (withFiles) {
            // The explicit length of 18 keeps the bytes after the embedded zero byte; the
            // one-argument constructor would stop at it.
            writeFile(file("Acme Garage.mdb"), QByteArray("SQLite format 3\0\x01\x02", 18));
            writeFile(file("ConnectionString.txt"), "Data Source=Acme Garage.mdb\r\n");
            writeFile(file("Brakes.txt"), "Front pads.");
        }
        window.Form_Load();
    }

    // Matches on the path kept in Qt::UserRole, not on the shown text; gives nullptr when no row
    // holds that path.
    QListWidgetItem *folderEntry(const QString &path) const
    {
        for (int row = 0; row < window.Dir1->count(); ++row) {
            if (window.Dir1->item(row)->data(Qt::UserRole).toString() == path)
                return window.Dir1->item(row);
        }
        return nullptr;
    }
};

// Recorded texts keep CRLF breaks; only the box actually shown turns them into plain newlines, as
// shownMessageBox checks.
const QString completed = "BackUp Completed.\r\n\r\n";

} // namespace

class WindowTest : public QObject
{
    Q_OBJECT
private slots:
    // File1 lists only the three files, sorted, and not the Snippets folder. The help label must
    // be exactly what backup::helpText gives for the folder and the fixed day, and loading raises
    // no message.
    void loadPointsAtProgramFolder()
    {
        Fixture fixture;
        frmSatchelry &window = fixture.window;
        QCOMPARE(window.windowTitle(), QString("Satchelry"));
        QCOMPARE(window.Dir1->path(), fixture.dir.path());
        QCOMPARE(window.File1->names(),
                 (QStringList{"Acme Garage.mdb", "Brakes.txt", "ConnectionString.txt"}));
        QCOMPARE(window.lblhelp->text(), backup::helpText(fixture.dir.path(), QDate(2026, 12, 12)));
        QVERIFY(window.lblhelp->text().contains("''BackUp 12-12-2026''"));
        // Drive1 is set to the drive holding the folder, and an entry whose data is the root path
        // is present.
        QVERIFY(fixture.dir.path().startsWith(window.Drive1->drive()));
        QVERIFY(window.Drive1->findData(QDir::rootPath()) >= 0);
        QVERIFY(fixture.shown.isEmpty());
    }

    // Space or Enter must not start a backup by accident: the window opens on its drive list.
    void opensWithTheFocusOnTheDriveList()
    {
        Fixture fixture;
        fixture.window.show();
        QApplication::setActiveWindow(&fixture.window);
        QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
        // The focus check needs a shown, active window; the drive list holds the focus from the
        // start.
        QCOMPARE(QApplication::focusWidget(), fixture.window.Drive1);
    }

    // The window's own way out is its close, which ends the program: the close that the window
    // manager asks for (its close button, Alt+F4) closes it, and with it the program, which
    // ends when its last window closes.
    void closedByTheWindowManagerTheProgramEnds()
    {
        Fixture fixture;
        fixture.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
        // These two checks confirm the program really would end: the application quits on its last
        // close, and this window counts toward it.
        QVERIFY(QApplication::quitOnLastWindowClosed());
        QVERIFY(fixture.window.testAttribute(Qt::WA_QuitOnClose));

        // As the window system's close comes: spontaneous, through the window. The test itself
        // goes on after the last window closed.
        QApplication::setQuitOnLastWindowClosed(false);
        // Built by hand and marked spontaneous, then sent to the QWindow rather than the widget,
        // the way the window system delivers it, so the close path under test is the window
        // manager's.
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QApplication::instance()->notify(fixture.window.windowHandle(), &close);
        // Restored at once so later tests run with the default again.
        QApplication::setQuitOnLastWindowClosed(true);

        // Accepted means the window did not veto the close, and it is hidden afterwards.
        QVERIFY(close.isAccepted());
        QVERIFY(!fixture.window.isVisible());
    }

    void copyBacksUpListedFiles()
    {
        Fixture fixture;
        fixture.window.cmdCopy->click();
        QCOMPARE(fixture.shown.size(), 1);
        QCOMPARE(fixture.shown[0].icon, QMessageBox::Information);
        QVERIFY(fixture.shown[0].text.startsWith(completed));
        const QString dated = fixture.file("BackUps/BackUp 12-12-2026");
        // Listing hidden entries too proves the dated folder holds exactly the listed files and
        // nothing more; each copy is then compared byte for byte with its source.
        QCOMPARE(QDir(dated).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 fixture.window.File1->names());
        for (const QString &name : fixture.window.File1->names())
            QCOMPARE(readFile(dated + "/" + name), readFile(fixture.file(name)));

        // A second copy on the same day, into the folder that already holds these files, must
        // still report completion.
        fixture.window.cmdCopy->click();
        QCOMPARE(fixture.shown.size(), 2);
        QVERIFY(fixture.shown[1].text.startsWith(completed));
    }

    void copyNamesFilesThatFailed()
    {
        Fixture fixture;
        // Removed after Form_Load, so File1 still lists the file and the copy meets a missing
        // source.
        QVERIFY(QFile::remove(fixture.file("Brakes.txt")));
        fixture.window.cmdCopy_Click();
        QCOMPARE(fixture.shown.size(), 1);
        QCOMPARE(fixture.shown[0].icon, QMessageBox::Critical);
        QVERIFY(!fixture.shown[0].text.contains("BackUp Completed."));
        // The failed name starts its own line after a CRLF, and the other listed files are still
        // copied despite the failure.
        QVERIFY(fixture.shown[0].text.contains("\r\nBrakes.txt"));
        QVERIFY(QFile::exists(fixture.file("BackUps/BackUp 12-12-2026/ConnectionString.txt")));
    }

    void copyThroughInjectedCopierSelectsEachFile()
    {
        Fixture fixture;
        QStringList selected;
        // Records File1's current item at every call, so the comparison shows the window selects
        // each file in list order before copying it. It fails only for Brakes.txt; its error text
        // follows the name in parentheses, and files that copied are not named.
        fixture.window.setCopier([&](const QString &source, const QString &, QString *error) {
            selected.append(fixture.window.File1->currentItem()->text());
            *error = "Input/output error";
            return QFileInfo(source).fileName() != "Brakes.txt";
        });
        fixture.window.cmdCopy_Click();
        QCOMPARE(selected, fixture.window.File1->names());
        QCOMPARE(fixture.shown.size(), 1);
        QVERIFY(fixture.shown[0].text.contains("\r\nBrakes.txt (Input/output error)"));
        QVERIFY(!fixture.shown[0].text.contains("Acme Garage.mdb"));
    }

    // The box the user sees, not the recorded one: an empty title must stay empty rather
    // than show the program's name, CRLF must break lines, and a file name is never markup.
    void shownMessageBox_data()
    {
        QTest::addColumn<bool>("copies");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstLines");
        QTest::newRow("completed") << true << " "
                                   << "BackUp Completed.\n\nTo ensure";
        // The failing row checks that a file name beginning with a markup tag comes out as literal
        // text.
        QTest::newRow("failed file named as it is")
            << false << "BackUp Failed"
            << "The BackUp is NOT complete.\n\nThese files could not be copied";
    }
    void shownMessageBox()
    {
        QFETCH(bool, copies);
        QFETCH(QString, title);
        QFETCH(QString, firstLines);
        // No Fixture here: without a message-box hook the window opens a real modal QMessageBox,
        // and the file name starting with a tag tests plain-text display.
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("<b>Brakes.txt"), "Front pads."));
        frmSatchelry window(dir.path());
        window.setCopier([copies](const QString &, const QString &, QString *error) {
            *error = "Input/output error";
            return copies;
        });
        window.Form_Load();

        QString shownTitle, shownText;
        Qt::TextFormat format = Qt::AutoText;
        QWidget *parent = nullptr;
        // The zero-delay timer fires inside the modal box's own event loop, reads the box and
        // accepts it so cmdCopy_Click can return; if no modal box is active nothing is recorded
        // and the comparisons below fail.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shownTitle = box->windowTitle();
            shownText = box->text();
            format = box->textFormat();
            parent = box->parentWidget();
            box->accept();
        });
        window.cmdCopy_Click();

        QCOMPARE(shownTitle, title);
        QVERIFY2(shownText.startsWith(firstLines), qPrintable(shownText));
        QVERIFY(!shownText.contains('\r'));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(parent, &window);
        // The failed file's line, with a plain newline before it and its error after, appears only
        // in the failing row.
        QCOMPARE(shownText.contains("\n<b>Brakes.txt (Input/output error)"), !copies);
    }

    void folderWithoutFilesGivesNotice()
    {
        Fixture fixture(false);
        QVERIFY(fixture.window.File1->names().isEmpty());
        fixture.window.cmdCopy_Click();
        QCOMPARE(fixture.shown.size(), 1);
        QCOMPARE(fixture.shown[0].icon, QMessageBox::Warning);
        QCOMPARE(fixture.shown[0].title, QString("No Files to Copy"));
        QCOMPARE(fixture.shown[0].text, QString("There are no files in the list to copy."));
        // No BackUps folder appears when there was nothing to copy.
        QVERIFY(!QFileInfo::exists(fixture.file("BackUps")));
    }

    void choosingAFolderIsKept()
    {
        Fixture fixture;
        frmSatchelry &window = fixture.window;
        const QString snippets = fixture.file("Snippets");
        QListWidgetItem *entry = fixture.folderEntry(snippets);
        QVERIFY(entry);
        // Emitting itemActivated stands in for a double-click or Enter on the entry.
        emit window.Dir1->itemActivated(entry);
        QCOMPARE(window.Dir1->path(), snippets);
        QCOMPARE(window.File1->names(), QStringList{"Tires.txt"});
        // The help label then names BackUps under the chosen folder, and the copy below lands
        // there rather than under the program folder.
        QVERIFY(window.lblhelp->text().contains("''" + snippets + "/BackUps/''"));

        window.cmdCopy_Click();
        QVERIFY(fixture.shown.value(0).text.startsWith(completed));
        QCOMPARE(readFile(snippets + "/BackUps/BackUp 12-12-2026/Tires.txt"),
                 QByteArray("Rotate every 5000 miles."));
        QVERIFY(!QFileInfo::exists(fixture.file("BackUps")));

        // Back up to the parent through its entry in the list.
        emit window.Dir1->itemActivated(fixture.folderEntry(fixture.dir.path()));
        QCOMPARE(window.Dir1->path(), fixture.dir.path());
        // Back in the program folder, its three files are listed again.
        QCOMPARE(window.File1->names().size(), 3);
    }

    void choosingADriveGoesToItsFolder()
    {
        Fixture fixture;
        frmSatchelry &window = fixture.window;
        // Sets the index and then emits activated, as a user's pick does both; setCurrentIndex
        // alone does not emit activated.
        const auto choose = [&window](int row) {
            window.Drive1->setCurrentIndex(row);
            emit window.Drive1->activated(row);
        };

        // Picking the drive already chosen is no change: the folder stays.
        choose(window.Drive1->currentIndex());
        QCOMPARE(window.Dir1->path(), fixture.dir.path());

        QTemporaryDir other;
        QVERIFY(writeFile(other.filePath("Tires.txt"), "Rotate."));
        // The entry's item data, not its shown text, is the folder the window moves to.
        window.Drive1->addItem("/media/other", other.path());
        choose(window.Drive1->count() - 1);
        QCOMPARE(window.Dir1->path(), other.path());
        QCOMPARE(window.File1->names(), QStringList{"Tires.txt"});

        // For the root entry both the folder and the file list move to the root, and the help
        // names a BackUps path directly under it.
        choose(window.Drive1->findData(QDir::rootPath()));
        QCOMPARE(window.Dir1->path(), QDir::rootPath());
        QCOMPARE(window.File1->path(), QDir::rootPath());
        QVERIFY(window.lblhelp->text().contains("path: ''/BackUps/''"));
        QVERIFY(fixture.shown.isEmpty());
    }

    void unreadableDriveKeepsFolder()
    {
        Fixture fixture;
        frmSatchelry &window = fixture.window;
        const QString help = window.lblhelp->text();
        const QStringList files = window.File1->names();
        // A drive entry whose data path does not exist.
        window.Drive1->addItem("/media/empty", fixture.file("not mounted"));
        const int empty = window.Drive1->count() - 1;
        window.Drive1->setCurrentIndex(empty);
        emit window.Drive1->activated(empty);

        QCOMPARE(fixture.shown.size(), 1);
        QCOMPARE(fixture.shown[0].icon, QMessageBox::Warning);
        QCOMPARE(fixture.shown[0].title, QString("Drive not ready"));
        QCOMPARE(fixture.shown[0].text, QString("Cannot read the selected drive."));
        // The combo stays on the unreadable entry; only the folder, the files and the help are
        // left as they were.
        QCOMPARE(window.Drive1->currentIndex(), empty);
        QCOMPARE(window.Dir1->path(), fixture.dir.path());
        QCOMPARE(window.File1->names(), files);
        QCOMPARE(window.lblhelp->text(), help);

        // A copy made afterwards still goes into the old folder's dated backup.
        window.cmdCopy_Click();
        QVERIFY(QFile::exists(fixture.file("BackUps/BackUp 12-12-2026/Brakes.txt")));
    }
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
