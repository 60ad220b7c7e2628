/*
 * Drives the business-database windows through their real form objects inside a throwaway program
 * folder, then checks three things: the message boxes raised, the bytes of ConnectionString.txt,
 * and whether the program ended. Each test function and data row gets a new folder from init. It
 * holds the template, Shop.mdb and Acme.mdb, plus a backup copy, a file under the reserved
 * connection name and a non-database file, with the connection file pointed at Shop.mdb. A test
 * scripts its expected boxes with ScriptedMessageBox before acting and catches program end with
 * EndProgramTrap. cleanup destroys all forms before the folder is removed, so every test loads its
 * windows afresh.
 */
#include "documents/DiaInvoiceSearch.h"
#include "shared/connection.h"
#include "startup/frmCustomSetup.h"
#include "startup/frmMain.h"
#include "startup/frmNewBusiness.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/temporaryprogramfolder.h"
#include "window/frmInvoiceHeader.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using platform::Answer;
using platform::form;
using platform::isLoaded;

// Choosing, switching and creating business databases, and the first run of a fresh
// program folder.
class tst_businesses : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TemporaryProgramFolder> folder;
    // The exact bytes init writes to the connection file: Shop's connection string plus CRLF. Any
    // refused, cancelled or failed action must leave the file byte-identical to this.
    const QByteArray shopLine = (qm::connectionStringFor("Shop.mdb") + "\r\n").toUtf8();

    // Loads the setup window inside a script that expects no box, limited to the load. Boxes the
    // load raises are kept apart from those a test then scripts.
    frmCustomSetup &loadedSetup()
    {
        ScriptedMessageBox none;
        return form<frmCustomSetup>();
    }
    // Linear search of the setup window's file list by exact string comparison. Returns -1 when
    // the name is missing.
    int entryIndex(frmCustomSetup &setup, const QString &name)
    {
        for (int i = 0; i < setup.File1.listCount(); ++i)
            if (setup.File1.list(i) == name)
                return i;
        return -1;
    }
    // Types a name into the new-business window and presses Create.
    void create(const QString &typed)
    {
        // The same instance is read back after the click, in creating, to see what the name box
        // holds afterwards.
        frmNewBusiness &window = form<frmNewBusiness>();
        window.txtNewBusinessName.setText(typed);
        window.cmdCreateNewBusiness.click();
    }

private slots:
    // Runs before every test function and every data row, so each row starts with this same folder
    // layout and with Shop.mdb as the connection.
    void init()
    {
        folder = std::make_unique<testsupport::TemporaryProgramFolder>();
        QVERIFY(folder->copyTemplateDatabase());
        QVERIFY(folder->copyTemplateDatabase("Shop.mdb"));
        QVERIFY(folder->copyTemplateDatabase("Acme.mdb"));
        QVERIFY(folder->writeFile("Shop.mdb.bak", "old"));
        QVERIFY(folder->writeFile("QMConnection.mdb", "reserved"));
        QVERIFY(folder->writeFile("notes.txt", "not a database"));
        QVERIFY(folder->writeFile("ConnectionString.txt", shopLine));
    }
    void cleanup()
    {
        // Forms go first, then the folder. The next test's form<T>() calls then load new windows
        // that read the new folder.
        platform::destroyAllForms();
        folder.reset();
    }

    void listShowsTheProgramFolder()
    {
        frmCustomSetup &setup = loadedSetup();
        QStringList entries;
        for (int i = 0; i < setup.File1.listCount(); ++i)
            entries << setup.File1.list(i);
        // The expected list is sorted by name. It keeps the backup, the template and the reserved
        // name but has neither notes.txt nor ConnectionString.txt.
        QCOMPARE(entries, (QStringList{"Acme.mdb", "MasterQuillmere.mdb", "QMConnection.mdb",
                                       "Shop.mdb", "Shop.mdb.bak"}));
    }

    // reserved marks entries whose choice must be refused with a box. A backup copy counts as an
    // ordinary, usable database.
    void choosingAnEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("reserved");
        QTest::newRow("business") << "Acme.mdb" << false;
        QTest::newRow("backup") << "Shop.mdb.bak" << false;
        QTest::newRow("template") << "MasterQuillmere.mdb" << true;
        QTest::newRow("connection name") << "QMConnection.mdb" << true;
    }
    void choosingAnEntry()
    {
        QFETCH(QString, entry);
        QFETCH(bool, reserved);
        frmCustomSetup &setup = loadedSetup();
        // Scripted after loadedSetup, so only boxes raised by the choice itself are matched.
        ScriptedMessageBox boxes;
        if (reserved)
            boxes.expect("You cannot use this database, it is reserved by the Quillmere program");
        // Setting the list index is what runs the window's selection handling.
        setup.File1.setListIndex(entryIndex(setup, entry));
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        if (reserved) {
            QCOMPARE(boxes.shown().at(0).title, "Reserved Database - Access Denied");
            // A refused entry takes the selection back to -1 and leaves the path box empty.
            QCOMPARE(setup.File1.listIndex(), -1);
            QCOMPARE(setup.txtDatabasePath.text(), "");
        } else {
            // The name is quoted with two single quotes on each side. For example, Acme.mdb gives
            // "Save connection to the ''Acme.mdb'' database."
            QCOMPARE(setup.cmdSavePath.toolTip(),
                     "Save connection to the ''" + entry + "'' database.");
            // The path box holds the folder path joined to the entry by QDir::filePath.
            QCOMPARE(setup.txtDatabasePath.text(), QDir(folder->path()).filePath(entry));
            // The return button puts the tool tip back.
            setup.cmdMainMenu_Click();
            QCOMPARE(setup.cmdSavePath.toolTip(), "Save connection to the selected database.");
        }
    }

    // Yes switches and No keeps Shop. The backup copy row shows that a .bak file can become the
    // connection too.
    void switching_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("switched");
        QTest::newRow("yes") << "Acme.mdb" << Answer::Yes << true;
        QTest::newRow("no") << "Acme.mdb" << Answer::No << false;
        QTest::newRow("backup copy") << "Shop.mdb.bak" << Answer::Yes << true;
    }
    void switching()
    {
        QFETCH(QString, entry);
        QFETCH(Answer, answer);
        QFETCH(bool, switched);
        frmCustomSetup &setup = loadedSetup();
        // Selecting a non-reserved entry raises no box, so this step needs no script.
        setup.File1.setListIndex(entryIndex(setup, entry));
        ScriptedMessageBox boxes;
        // The confirmation comes first and is answered with the row's answer. The notice that the
        // change took effect is expected only after a Yes.
        boxes.expect("You have selected " + entry +
                         " as the database you want to work with.\r\n\r\nThis will become the "
                         "default connection when you run Quillmere.\r\n\r\n\r\nAre you sure "
                         "you want to make this change?",
                     answer);
        if (switched)
            boxes.expect("When you run Quillmere again, you will be automatically connected to "
                         "the " +
                         entry + " database.");
        // A completed switch ends the program. The trap turns that end into a ProgramEnded
        // exception and counts it, so a Yes click must throw and a No click must not.
        EndProgramTrap trap;
        if (switched)
            QVERIFY_THROWS_EXCEPTION(ProgramEnded, setup.cmdSavePath.click());
        else
            setup.cmdSavePath.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "SWITCH TO " + entry);
        QCOMPARE(boxes.shown().at(0).buttons, int(platform::YesNo));
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconQuestion));
        QCOMPARE(trap.count(), switched ? 1 : 0);
        // After Yes the file holds the chosen entry's connection string plus CRLF. After No it
        // still holds Shop's.
        QCOMPARE(folder->readFile("ConnectionString.txt"),
                 switched ? (qm::connectionStringFor(entry) + "\r\n").toUtf8() : shopLine);
        if (switched) {
            // The closing notice has an empty title and an information icon, unlike the question
            // box before it.
            QCOMPARE(boxes.shown().at(1).title, "");
            QCOMPARE(boxes.shown().at(1).icon, int(platform::IconInformation));
        }
    }

    // With nothing selected after loading, Save refuses with a box and the connection file keeps
    // Shop.
    void switchingRefusals()
    {
        frmCustomSetup &setup = loadedSetup();
        ScriptedMessageBox boxes;
        boxes.expect("Path not saved because a database file has not been selected.");
        setup.cmdSavePath.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "No File Specified");
        QCOMPARE(folder->readFile("ConnectionString.txt"), shopLine);
    }

    // The connection file cannot be replaced: the user is told, the old file stays, the
    // program goes on.
    void failedSwitchKeepsTheConnectionFile()
    {
        frmCustomSetup &setup = loadedSetup();
        setup.File1.setListIndex(entryIndex(setup, "Acme.mdb"));
        // A folder where the connection file should be cannot be replaced by a file.
        QVERIFY(QFile::remove(folder->filePath("ConnectionString.txt")));
        QVERIFY(QDir(folder->path()).mkdir("ConnectionString.txt"));
        ScriptedMessageBox boxes;
        // The expected texts here, as elsewhere in this file, are parts of the box messages, not
        // whole messages.
        boxes.expect("Are you sure you want to make this change?", Answer::Yes)
            .expect("The database connection could not be saved.");
        EndProgramTrap trap;
        setup.cmdSavePath.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // No program end: after the failure the program keeps running.
        QCOMPARE(trap.count(), 0);
        QVERIFY(QFileInfo(folder->filePath("ConnectionString.txt")).isDir());
    }

    // Columns are the typed name, the boxes expected in order, and the file to be created. An
    // empty file column means nothing may be created. The last column is what the name box must
    // hold afterwards.
    void creating_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("boxAfter");
        const QString stripped = "contained an illegal filename character";
        const QString tooShort = "You have not entered enough information to create a file.";
        const QString done1 = "you will be automatically connected to the the new database.";
        const QString done2 = "Just click the blue link in the upper left corner";
        // The file name is the typed name plus .mdb, and the name box keeps the typed name.
        QTest::newRow("plain") << "Acme Services" << QStringList{done1, done2}
                               << "Acme Services.mdb"
                               << "Acme Services";
        // The asterisk is removed with one warning box, and creation goes on under the stripped
        // name, which is also written back to the box.
        QTest::newRow("stripped") << "Acme*Services" << QStringList{stripped, done1, done2}
                                  << "AcmeServices.mdb"
                                  << "AcmeServices";
        // Tab, CR and LF are removed as illegal characters. "Bob\ts Shop\r\n" becomes "Bobs Shop".
        QTest::newRow("control characters")
            << "Bob\ts Shop\r\n"
            << QStringList{stripped, done1, done2} << "Bobs Shop.mdb"
            << "Bobs Shop";
        // Every character is stripped, so the empty remainder is too short, and the box is left
        // empty.
        QTest::newRow("only forbidden") << "*?/" << QStringList{stripped, tooShort} << ""
                                        << "";
        // A lone dash is not stripped but still counts as not enough to create a file, and it
        // stays in the box.
        QTest::newRow("dash") << "-" << QStringList{tooShort} << ""
                              << "-";
        QTest::newRow("empty") << "" << QStringList{tooShort} << ""
                               << "";
        // Acme.mdb is already in the folder. The box names the typed name without the extension.
        QTest::newRow("existing") << "Acme" << QStringList{"The file ''Acme'' already exists."}
                                  << ""
                                  << "Acme";
        // The existence check ignores case, so ACME collides with Acme.mdb.
        QTest::newRow("existing, other case")
            << "ACME" << QStringList{"The file ''ACME'' already exists."} << ""
            << "ACME";
        // A leading dot is refused outright.
        QTest::newRow("hidden name")
            << ".Acme" << QStringList{"A business name cannot start with a dot"} << ""
            << ".Acme";
        // A name that only begins with the reserved QMConnection is accepted.
        QTest::newRow("reserved name is allowed")
            << "QMConnection2" << QStringList{done1, done2} << "QMConnection2.mdb"
            << "QMConnection2";
    }
    void creating()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QFETCH(QString, created);
        QFETCH(QString, boxAfter);
        // The setup window is loaded before creating, because a successful creation loads it again
        // from the new database.
        loadedSetup();
        // File list snapshot, compared after a refusal to prove that no file appeared.
        const QStringList before = QDir(folder->path()).entryList(QDir::Files);
        ScriptedMessageBox boxes;
        for (const QString &message : messages)
            boxes.expect(message);
        EndProgramTrap trap;
        // Refused names must return normally. Accepted ones must end the program through the trap.
        if (created.isEmpty())
            create(typed);
        else
            QVERIFY_THROWS_EXCEPTION(ProgramEnded, create(typed));
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // Shows what the window wrote back: the stripped name, an empty box, or the name as typed.
        QCOMPARE(form<frmNewBusiness>().txtNewBusinessName.text(), boxAfter);

        if (created.isEmpty()) {
            QCOMPARE(trap.count(), 0);
            QCOMPARE(QDir(folder->path()).entryList(QDir::Files), before);
            QCOMPARE(folder->readFile("ConnectionString.txt"), shopLine);
            return;
        }
        // Success path: exactly one program end, the new file, and the connection file pointing at
        // it.
        QCOMPARE(trap.count(), 1);
        QVERIFY(QFile::exists(folder->filePath(created)));
        QCOMPARE(folder->readFile("ConnectionString.txt"),
                 (qm::connectionStringFor(created) + "\r\n").toUtf8());
        // The setup window was loaded again from the new database and is in front.
        frmCustomSetup &setup = form<frmCustomSetup>();
        QCOMPARE(setup.txtMyConnection.text(), qm::connectionStringFor(created));
        QVERIFY(setup.isVisible());
        // The caption is the file name without its four-character extension. For example, "Acme
        // Services.mdb" gives "Acme Services".
        QCOMPARE(form<frmInvoiceHeader>().lblCurrentDatabase.caption(), created.chopped(4));
        // The last box of a successful creation carries this title.
        QCOMPARE(boxes.shown().last().title, "New Business Created");
    }

    // With the template file removed, creating reports it missing, and it neither creates the
    // business file nor touches the connection file.
    void creatingWithoutTheTemplate()
    {
        QVERIFY(QFile::remove(folder->filePath("MasterQuillmere.mdb")));
        loadedSetup();
        ScriptedMessageBox boxes;
        boxes.expect("The file name ''MasterQuillmere.mdb'' was not found or is currently open.");
        create("New Shop");
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Required Database File is missing");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconExclamation));
        // The message ends with the folder in native separators, set off by two spaces on each
        // side.
        QVERIFY(boxes.shown().at(0).text.endsWith("application path...  " +
                                                  QDir::toNativeSeparators(folder->path()) +
                                                  "  and re-name it to MasterQuillmere.mdb"));
        QVERIFY(!QFile::exists(folder->filePath("New Shop.mdb")));
        QCOMPARE(folder->readFile("ConnectionString.txt"), shopLine);
    }

    // A fresh program folder: no connection file. The user gets the messages and the setup
    // window, creates a business, starts again and works in it.
    void firstRun()
    {
        // A fresh folder has no connection file.
        QVERIFY(QFile::remove(folder->filePath("ConnectionString.txt")));
        {
            ScriptedMessageBox boxes;
            boxes
                .expect("The database connection file ''ConnectionString.txt'' could not be "
                        "found.")
                .expect("Could not find a valid connection string.");
            // Calls the startup timer's handler directly. With no connection file it raises both
            // boxes in order and leaves the setup window showing.
            form<frmMain>().Timer1_Timer();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QVERIFY(form<frmCustomSetup>().isVisible());
        }
        {
            ScriptedMessageBox boxes;
            boxes.expect("connected to the the new database.").expect("Just click the blue link");
            EndProgramTrap trap;
            // The callback runs when a form is shown modally and fills in the new-business window
            // as a person would. A different form would make the reference dynamic_cast throw
            // std::bad_cast.
            ModalShowRecorder modal([](platform::Form &shown) {
                auto &window = dynamic_cast<frmNewBusiness &>(shown);
                window.txtNewBusinessName.setText("Acme Services");
                window.cmdCreateNewBusiness.click();
            });
            // Creating the business ends the program, so the click must throw ProgramEnded.
            QVERIFY_THROWS_EXCEPTION(ProgramEnded,
                                     form<frmCustomSetup>().cmdCreateNewBusinessProfile.click());
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QVERIFY(modal.wasShown<frmNewBusiness>());
        }
        // Destroying every form stands in for starting the program again.
        platform::destroyAllForms();

        // The new business has no document yet: it starts on the empty window, no notice.
        ScriptedMessageBox boxes;
        // The second start reads the connection file written by the creation, and it must raise no
        // box.
        form<frmMain>().Timer1_Timer();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        frmInvoiceHeader &main = form<frmInvoiceHeader>();
        QVERIFY(main.isVisible());
        // An empty record number means no document is loaded.
        QVERIFY(main.txtInvoiceRecordNumber.text().isEmpty());
        // The search dialog is acceptable either never loaded or loaded and hidden.
        QVERIFY(!isLoaded<DiaInvoiceSearch>() || !form<DiaInvoiceSearch>().isVisible());
        QCOMPARE(main.lblCurrentDatabase.caption(), "Acme Services");
        QVERIFY(!form<frmCustomSetup>().isVisible());
        // The newly created business starts its invoice counter at 1001.
        QCOMPARE(form<frmCustomSetup>().txtNextInvoiceNumber.text(), "1001");
    }
};

QTEST_MAIN(tst_businesses)
#include "tst_businesses.moc"
