/*
 * Drives the setup window against a copied business database and checks what reaches the
 * CustomSetupTable row, the record counters and the starting document number. For each test, init
 * gives a fresh program folder holding the template database and a Shop.mdb copy, and points
 * ConnectionString.txt at Shop.mdb. Cleanup destroys every form, removes the folder and puts the
 * busy timeout back to 5000. The helpers open their own connection for each read or write, so what
 * the window stored is checked apart from the window's own connection. Message boxes are scripted:
 * a ScriptedMessageBox collects the texts expected while it lives, and allShown with problems
 * tells whether they appeared as listed.
 */
#include "platform/recordset.h"
#include "shared/connection.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/temporaryprogramfolder.h"
#include "window/frmInvoiceHeader.h"

#include <QFile>
#include <QTest>

#include <memory>

using platform::form;
using platform::isLoaded;
using qm::Counter;

// The setup window working on a loaded business database: saves, counters, starting number.
class tst_setupwindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TemporaryProgramFolder> folder;
    // Connection string for Shop.mdb, the database every helper reads and init's
    // ConnectionString.txt names; built when the test object is made.
    const QString shop = qm::connectionStringFor("Shop.mdb");

    // Runs one statement on a fresh connection to Shop.mdb, with ? placeholders filled from
    // values; false if either the open or the statement fails, so callers wrap it in QVERIFY.
    bool execute(const QString &sql, const QVariantList &values = {})
    {
        platform::Connection connection;
        return connection.open(shop) && connection.execute(sql, values);
    }
    // Reads one column of the setup row through a separate connection; the marker texts "<no
    // database>" and "<null>" make a failed open or query and a NULL column show up as such in a
    // failed comparison, instead of as an empty string.
    QString stored(const QString &column)
    {
        platform::Connection connection;
        platform::Recordset rs;
        if (!connection.open(shop) || !rs.open(connection, "Select * from CustomSetupTable"))
            return "<no database>";
        return rs.isNull(column) ? "<null>" : rs.text(column);
    }
    // The setup window loaded on Shop.mdb, as the start-up leaves it.
    frmCustomSetup &loadedSetup()
    {
        // Any message box during the load falls to this scripted box, which expects none.
        ScriptedMessageBox none;
        frmCustomSetup &setup = form<frmCustomSetup>();
        return setup;
    }
    // True only while a DiaUpdated window is loaded and visible, as after a good save's "Updated"
    // flash.
    bool flashShown() { return isLoaded<DiaUpdated>() && form<DiaUpdated>().isVisible(); }
    // The whole setup row, to tell that nothing in it changed.
    QStringList storedRow()
    {
        // Snapshot of every field in the row, used to prove that a refused save left all of it as
        // it was.
        platform::Connection connection;
        platform::Recordset rs;
        if (!connection.open(shop) || !rs.open(connection, "Select * from CustomSetupTable"))
            return {"<no database>"};
        QStringList values;
        // Fields are read by index; NULLs become "<null>" so a NULL and an empty text are told
        // apart when two snapshots are compared.
        for (int i = 0; i < rs.fieldCount(); ++i)
            values << (rs.isNull(rs.fieldName(i)) ? "<null>" : rs.text(i));
        return values;
    }
    // Another program's lock on Shop.mdb, held until it is destroyed.
private slots:
    void init()
    {
        // A new folder for each test, so no test sees another's writes.
        folder = std::make_unique<testsupport::TemporaryProgramFolder>();
        QVERIFY(folder->copyTemplateDatabase());
        QVERIFY(folder->copyTemplateDatabase("Shop.mdb"));
        // The connection file holds the string followed by CRLF, the same form the start-up tests
        // write.
        QVERIFY(folder->writeFile("ConnectionString.txt", (shop + "\r\n").toUtf8()));
    }
    void cleanup()
    {
        // Forms are destroyed before the folder, so none outlives its database files; then the
        // busy timeout that some tests shorten to 20 is restored.
        platform::destroyAllForms();
        folder.reset();
        platform::Connection::setBusyTimeout(5000);
    }

    void saveStoresAllTwelveBoxes_data()
    {
        // The same twelve boxes are checked for both buttons, cmdSave and cmdSaveCommonParts.
        QTest::addColumn<bool>("templateButton");
        QTest::newRow("company Save") << false;
        QTest::newRow("template Save") << true;
    }
    void saveStoresAllTwelveBoxes()
    {
        QFETCH(bool, templateButton);
        frmCustomSetup &setup = loadedSetup();
        // The apostrophes test how text is stored: the checks below expect them removed from the
        // company name, while the address keeps its own.
        setup.txtMyCompanyName.setText("O'Neil's Garage");
        setup.txtMyCompanyAddress1.setText("1 O'Hara St");
        setup.txtMyCompanyAddress2.setText("Boise, ID 83702");
        setup.txtMyCompanyPhoneNumber.setText("208-555-0100");
        setup.txtFooter1.setText("Thank You for your business!");
        setup.txtSalesTaxLocation.setText("Boise");
        setup.cboTaxState.setText("ID");
        setup.txtLocationCodeNumber.setText("0102");
        setup.txtLocalTaxRate.setText(".01");
        setup.txtStateTaxRate.setText(".06");
        setup.txtTotalTaxRate.setText(".07");
        // The CRLF inside the parts list must survive the save unchanged.
        setup.txtEquipmentCommonPartsList.setText("FILTER SERVICE\r\nAir Filter: ");

        // No expect calls are made, so the save must raise no message box at all.
        ScriptedMessageBox boxes;
        if (templateButton)
            setup.cmdSaveCommonParts.click();
        else
            setup.cmdSave.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        // The box itself is rewritten too: "O'Neil's Garage" comes back as "ONeils Garage", on
        // screen and in the table alike.
        QCOMPARE(setup.txtMyCompanyName.text(), "ONeils Garage");
        QCOMPARE(stored("MyCompanyName"), "ONeils Garage");
        QCOMPARE(stored("MyCompanyAddress1"), "1 O'Hara St");
        QCOMPARE(stored("MyCompanyAddress2"), "Boise, ID 83702");
        QCOMPARE(stored("MyCompanyPhoneNumber"), "208-555-0100");
        QCOMPARE(stored("Footer1"), "Thank You for your business!");
        QCOMPARE(stored("SalesTaxLocation"), "Boise");
        QCOMPARE(stored("TaxState"), "ID");
        QCOMPARE(stored("TaxLocationCode"), "0102");
        QCOMPARE(stored("LocalTaxRate"), ".01");
        QCOMPARE(stored("StateTaxRate"), ".06");
        QCOMPARE(stored("TotalTaxRate"), ".07");
        QCOMPARE(stored("EquipmentCommonPartsList"), "FILTER SERVICE\r\nAir Filter: ");
        // The counters are never written by the save.
        QCOMPARE(stored("NextCustomerRec"), "4001");
        // A good save ends with the Updated flash on screen.
        QVERIFY(flashShown());
    }

    // A save the database refuses is reported and shows no "Updated".
    void refusedSaveIsReported_data()
    {
        // Deleting the row and dropping the table spoil the data; with an empty text the test
        // removes Shop.mdb itself instead of running a statement.
        QTest::addColumn<QString>("damage");
        QTest::newRow("no setup row") << "Delete from CustomSetupTable";
        QTest::newRow("no setup table") << "Drop table CustomSetupTable";
        QTest::newRow("database gone") << "";
    }
    void refusedSaveIsReported()
    {
        QFETCH(QString, damage);
        frmCustomSetup &setup = loadedSetup();
        // The window is loaded first and the database spoiled afterwards, so the failure comes at
        // save time and not at load time.
        if (damage.isEmpty())
            QVERIFY(QFile::remove(folder->filePath("Shop.mdb")));
        else
            QVERIFY(execute(damage));
        setup.txtMyCompanyName.setText("Acme");
        ScriptedMessageBox boxes;
        boxes.expect("The company setup could not be saved.");
        setup.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // Title and icon are checked on the first box shown, the one expected above.
        QCOMPARE(boxes.shown().at(0).title, "Database Error");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        // No DiaUpdated is loaded at all, not merely hidden.
        QVERIFY(!isLoaded<DiaUpdated>());
    }

    // Another computer writing, or committing what it wrote, keeps the setup record from being
    // saved: the user is told so in plain words, nothing is stored, no "Updated" shows, and
    // the next document number stays as it was.
    void busySaveSaysSoAndStoresNothing_data()
    {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("lock");
        // Each of the three saves is tried under two SQLite locks: BEGIN IMMEDIATE holds the write
        // lock other writers wait on, and BEGIN EXCLUSIVE also shuts out readers.
        for (const char *save : {"company", "template", "starting number"}) {
            QTest::newRow(qPrintable(QString("%1 Save, another writes").arg(save)))
                << save << "BEGIN IMMEDIATE";
            QTest::newRow(qPrintable(QString("%1 Save, another commits").arg(save)))
                << save << "BEGIN EXCLUSIVE";
        }
    }
    void busySaveSaysSoAndStoresNothing()
    {
        QFETCH(QString, save);
        QFETCH(QString, lock);
        frmCustomSetup &setup = loadedSetup();
        // Taken before any edit, then compared after the lock is released, so any part of the save
        // that got through would show.
        const QStringList row = storedRow();
        setup.txtMyCompanyName.setText("Acme");
        setup.txtEquipmentCommonPartsList.setText("Oil:");
        // 1500 lies in the range that enables the starting-number button, which the next line
        // requires before the lock is taken.
        setup.txtMyStartingInvoiceNumber.setText("1500");
        QVERIFY(setup.cmdCreateStartingInvoiceNumber.enabled());
        // A 20 ms busy timeout makes the blocked save give up quickly instead of waiting the 5000
        // that cleanup restores.
        platform::Connection::setBusyTimeout(20);
        // A second connection holds the lock statement until other is reset; QVERIFY(other) checks
        // that the lock was taken.
        auto other = folder->lockedBy("Shop.mdb", lock);
        QVERIFY(other);

        ScriptedMessageBox boxes;
        boxes.expect(qm::databaseBusyText());
        if (save == "company")
            setup.cmdSave.click();
        else if (save == "template")
            setup.cmdSaveCommonParts.click();
        else
            setup.cmdCreateStartingInvoiceNumber.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).text, qm::databaseBusyText());
        QCOMPARE(boxes.shown().at(0).title, "Database Error");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        QVERIFY(!isLoaded<DiaUpdated>());
        // The lock is dropped before reading the row back, since under BEGIN EXCLUSIVE the check's
        // own read would be blocked too.
        other.reset();
        QCOMPARE(storedRow(), row);
        // The starting number 1500 was not taken: next stays at 1001 in both the box and the
        // label.
        QCOMPARE(setup.txtNextInvoiceNumber.text(), "1001");
        QCOMPARE(setup.lblYourNextInvoiceNumberWillBe.caption(), "1001");
    }

    // The load stops at the first read the database is too busy for and says so, once; the
    // boxes keep what they held. The person waits once, not once for each of its reads.
    void busyLoadSaysSoOnce()
    {
        // Loaded before the lock, so this first load reads normally.
        frmCustomSetup &setup = loadedSetup();
        // The stored values now differ from what the window shows, so any read that got through
        // would be seen in the boxes.
        QVERIFY(execute("Update CustomSetupTable set MyCompanyName = 'Stored Name', "
                        "NextCustomerRec = 4711"));
        platform::Connection::setBusyTimeout(20);
        auto other = folder->lockedBy("Shop.mdb");
        QVERIFY(other);
        // Pending events run before the wait count is taken as the baseline.
        runUntilIdle(); // the person opens the window
        const int before = platform::sqlite::busyWaitsRunOut();
        {
            ScriptedMessageBox boxes;
            // The box is expected once; its title is "Database Busy", not the "Database Error" the
            // saves use.
            boxes.idleWhileShown().expect(
                "The database is busy: another computer is saving to it. The company setup "
                "could not be read; please try again in a moment.");
            form<frmInvoiceHeader>().mnuFileCustomizeSetup_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QCOMPARE(boxes.shown().at(0).title, "Database Busy");
            QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        }
        // Exactly one busy wait ran out across the whole load: the load gave up at its first
        // blocked read.
        QCOMPARE(platform::sqlite::busyWaitsRunOut() - before, 1);
        QVERIFY(setup.isVisible());
        // The boxes keep their earlier texts, the empty name and 4001, not the stored 'Stored
        // Name' and 4711.
        QCOMPARE(setup.txtMyCompanyName.text(), "");
        QCOMPARE(setup.txtNextCustomerRec.text(), "4001");
        // A counter's read tells the load that the database was busy.
        QVERIFY(!setup.cmdFindLastCustomerRec_Click());
        // The failed counter read leaves the box at 4001.
        QCOMPARE(setup.txtNextCustomerRec.text(), "4001");

        other.reset();
        ScriptedMessageBox none;
        // With the lock gone, the same menu click reads the stored values and shows no box.
        form<frmInvoiceHeader>().mnuFileCustomizeSetup_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(setup.txtMyCompanyName.text(), "Stored Name");
        QCOMPARE(setup.txtNextCustomerRec.text(), "4711");
    }

    void loadKeepsBoxesOfEmptyColumns()
    {
        // Footer1 is set to NULL so the load meets a column with no value.
        QVERIFY(execute("Update CustomSetupTable set MyCompanyName = 'Stored Name', "
                        "Footer1 = NULL"));
        frmCustomSetup &setup = loadedSetup();
        QCOMPARE(setup.txtMyCompanyName.text(), "Stored Name");
        QCOMPARE(setup.txtFooter1.text(), "");
        // Unsaved edits give way to the stored values when the window is loaded again,
        // except in a box whose column holds no value.
        setup.txtMyCompanyName.setText("Edited");
        setup.txtFooter1.setText("Edited note");
        ScriptedMessageBox boxes;
        // Form_Load is called directly on the window already loaded, as a reload.
        setup.Form_Load();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(setup.txtMyCompanyName.text(), "Stored Name");
        // The NULL column leaves the typed text in place, while the filled column overwrites the
        // edit.
        QCOMPARE(setup.txtFooter1.text(), "Edited note");
    }

    // Opening the setup window again with the same connection leaves the work-order window
    // alone; a new connection to an existing database clears it and brings it to the front.
    void reloadAndConnectionChange()
    {
        frmCustomSetup &setup = loadedSetup();
        frmInvoiceHeader &main = form<frmInvoiceHeader>();
        // Marks on the work-order window that show afterwards whether it was cleared.
        main.txtInvoiceRecordNumber.setText("2001");
        main.lblInvoiceNumber.setCaption("1001");
        {
            ScriptedMessageBox boxes;
            // Same connection string: the window is shown and the marks stay.
            main.mnuFileCustomizeSetup_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QVERIFY(setup.isVisible());
        QCOMPARE(main.txtInvoiceRecordNumber.text(), "2001");

        QVERIFY(folder->copyTemplateDatabase("Other.mdb"));
        // This changes Shop.mdb, not Other.mdb, so the window showing 4001 afterwards proves it
        // read the new database.
        QVERIFY(execute("Update CustomSetupTable set NextCustomerRec = 4100"));
        QVERIFY(folder->writeFile("ConnectionString.txt",
                                  (qm::connectionStringFor("Other.mdb") + "\r\n").toUtf8()));
        {
            ScriptedMessageBox boxes;
            // After the connection file changes, the reload switches the run to Other.mdb: the
            // setup window hides, and the work-order window is cleared and shown.
            setup.Form_Load();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QVERIFY(!setup.isVisible());
        QVERIFY(main.isVisible());
        QCOMPARE(main.txtInvoiceRecordNumber.text(), "");
        QCOMPARE(main.lblCurrentDatabase.caption(), "Other");
        QCOMPARE(setup.lblCurrentDatabase.caption(), "Other");
        QCOMPARE(setup.txtNextCustomerRec.text(), "4001"); // read from Other.mdb

        // A connection to a missing database is reported and not taken: the run goes on with
        // the database it had.
        QVERIFY(folder->writeFile("ConnectionString.txt",
                                  (qm::connectionStringFor("Gone.mdb") + "\r\n").toUtf8()));
        ScriptedMessageBox boxes;
        // The expected text holds the name between doubled apostrophes, as the message is written.
        boxes.expect("The database file ''Gone'' could not be found.");
        setup.Form_Load();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "No Database Connection");
        QVERIFY(setup.isVisible());
        // The refused string is not taken into the box, which still holds Other.mdb's string.
        QCOMPARE(setup.txtMyConnection.text(), qm::connectionStringFor("Other.mdb"));
        QCOMPARE(main.lblCurrentDatabase.caption(), "Other");
        QCOMPARE(setup.lblCurrentDatabase.caption(), "Other");
    }

    // The new-key protocol through the window: take the box, store, advance.
    void newKeyProtocol()
    {
        frmCustomSetup &setup = loadedSetup();
        // The key offered is the box's text, not read again from the table.
        const QString key = setup.txtNextCustomerRec.text();
        QCOMPARE(key, "4001");
        // A customer row with that key is inserted before the counter is stored, the order a
        // caller follows.
        QVERIFY(execute("Insert into CustomerTable (CustomerRecordNumber, CustomerAccountNumber) "
                        "values (?, ?)",
                        {key, key}));
        // Returns true on success; the pair becomes Last = key and Next = key + 1, so 4001 gives
        // 4001 and 4002.
        QVERIFY(setup.cmdSaveNewCustomerRec_Click());
        QCOMPARE(setup.txtLastCustomerRec.text(), "4001");
        QCOMPARE(setup.txtNextCustomerRec.text(), "4002");
        QCOMPARE(stored("LastCustomerRec"), "4001");
        QCOMPARE(stored("NextCustomerRec"), "4002");
        // The box wins over the stored pair.
        setup.txtNextCustomerRec.setText("4500");
        // A typed 4500 gives Last 4500 and Next 4501, whatever the table held before.
        QVERIFY(setup.cmdSaveNewCustomerRec_Click());
        QCOMPARE(stored("LastCustomerRec"), "4500");
        QCOMPARE(stored("NextCustomerRec"), "4501");
        // Each counter has its own pair.
        QCOMPARE(stored("NextPartsRec"), "7001");
    }

    // A key in use is never offered again: not after a run whose advance was lost, and not
    // after an advance that failed.
    void takenKeyIsNeverOfferedAgain()
    {
        // Two parts rows already use 7001 and 7002, while the stored next number is still 7001.
        QVERIFY(execute("Insert into PartsTable (PartsPartRecordNumber) values ('7001')"));
        QVERIFY(execute("Insert into PartsTable (PartsPartRecordNumber) values ('7002')"));
        frmCustomSetup &setup = loadedSetup();
        // The load skips keys in use: the box offers 7003.
        QCOMPARE(setup.txtNextPartsRec.text(), "7003");
        QCOMPARE(stored("NextPartsRec"), "7001"); // reading changes nothing stored

        // 7003 is now taken too, and the setup row is deleted so that storing the counter fails.
        QVERIFY(execute("Insert into PartsTable (PartsPartRecordNumber) values ('7003')"));
        QVERIFY(execute("Delete from CustomSetupTable"));
        ScriptedMessageBox boxes;
        boxes.expect("The record counter could not be saved.");
        // The failed store returns false and is reported, yet the box still moves past the taken
        // 7003 to 7004.
        QVERIFY(!setup.cmdSaveNewPartsRec_Click());
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Database Error");
        QCOMPARE(setup.txtNextPartsRec.text(), "7004");
    }

    void documentCounterRead()
    {
        frmCustomSetup &setup = loadedSetup();
        // The table is changed behind the window; the Find button reads the pair back.
        QVERIFY(execute("Update CustomSetupTable set LastInvoiceNumber = 1200, "
                        "NextInvoiceNumber = 1201"));
        setup.cmdFindLastInvoice_Click();
        QCOMPARE(setup.txtLastInvoiceNumber.text(), "1200");
        QCOMPARE(setup.txtNextInvoiceNumber.text(), "1201");
        QCOMPARE(setup.lblYourNextInvoiceNumberWillBe.caption(), "1201");
        // A counter that cannot be read keeps its boxes.
        QVERIFY(QFile::remove(folder->filePath("Shop.mdb")));
        // With the file gone, the read fails and the boxes keep 1200 and 1201.
        setup.cmdFindLastInvoice_Click();
        QCOMPARE(setup.txtNextInvoiceNumber.text(), "1201");
    }

    void startingNumberButton_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("enabled");
        // Each row's text is typed after 1500. 1000 and 999999 disable the button while 1001 and
        // 999998 enable it, so it is on only from 1001 to 999998; an emptied box shows "0", and
        // letters stay as typed with the button off.
        QTest::newRow("1000") << "1000"
                              << "1000" << false;
        QTest::newRow("1001") << "1001"
                              << "1001" << true;
        QTest::newRow("999998") << "999998"
                                << "999998" << true;
        QTest::newRow("999999") << "999999"
                                << "999999" << false;
        QTest::newRow("emptied") << ""
                                 << "0" << false;
        QTest::newRow("letters") << "abcd"
                                 << "abcd" << false;
    }
    void startingNumberButton()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, enabled);
        frmCustomSetup &setup = loadedSetup();
        // Freshly loaded, the button starts disabled.
        QVERIFY(!setup.cmdCreateStartingInvoiceNumber.enabled());
        setup.txtMyStartingInvoiceNumber.setText("1500");
        setup.txtMyStartingInvoiceNumber.setText(typed);
        QCOMPARE(setup.txtMyStartingInvoiceNumber.text(), shown);
        QCOMPARE(setup.cmdCreateStartingInvoiceNumber.enabled(), enabled);
    }

    void startingNumber_data()
    {
        // documents are invoice numbers inserted first; refusal is the expected message, empty
        // when the start is accepted; next is what the box and the label must show afterwards.
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty table") << QStringList{} << "1500"
                                     << ""
                                     << "1500";
        // Start 1999 is below the highest number, 2000, so the refusal asks for 2001 and next
        // stays at 1001.
        QTest::newRow("below highest") << QStringList{"1999", "2000"} << "1999"
                                       << "You will need to enter a starting invoice that is "
                                          "2001 or greater."
                                       << "1001";
        QTest::newRow("above highest") << QStringList{"1999", "2000"} << "2001"
                                       << ""
                                       << "2001";
        // With a single document numbered 1500, a start of 1200 is refused and 1501 is asked for.
        QTest::newRow("highest check first")
            << QStringList{"1500"} << "1200"
            << "You will need to enter a starting invoice that is 1501 or greater."
            << "1001";
        // Numbers compare as numbers: 10000 outranks 999, so 9999 is refused and 10001 required,
        // although as text "999" would sort last.
        QTest::newRow("numeric order") << QStringList{"999", "10000"} << "9999"
                                       << "You will need to enter a starting invoice that is "
                                          "10001 or greater."
                                       << "1001";
        // Start 1006 is above the highest number, 1005, and is taken as next.
        QTest::newRow("below the next number") << QStringList{"1001", "1005"} << "1006"
                                               << ""
                                               << "1006";
    }
    void startingNumber()
    {
        QFETCH(QStringList, documents);
        QFETCH(QString, start);
        QFETCH(QString, refusal);
        QFETCH(QString, next);
        // Record numbers climb from 2001, so each inserted invoice gets its own record key.
        int record = 2001;
        for (const QString &number : documents)
            QVERIFY(execute("Insert into InvoiceTable (InvoiceRecordNumber, InvoiceNumber) "
                            "values (?, ?)",
                            {QString::number(record++), number}));
        frmCustomSetup &setup = loadedSetup();
        setup.txtNextInvoiceNumber.setText("1001"); // as if the stored pair were untouched
        setup.txtMyStartingInvoiceNumber.setText(start);

        ScriptedMessageBox boxes;
        if (!refusal.isEmpty())
            boxes.expect(refusal);
        // The button click runs the check, and then the store when the number is accepted.
        setup.cmdCreateStartingInvoiceNumber.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        if (!refusal.isEmpty()) {
            QCOMPARE(boxes.shown().at(0).title, "Invoice Number Too Low");
            QVERIFY(!isLoaded<DiaUpdated>());
        } else {
            QCOMPARE(stored("NextInvoiceNumber"), next);
            QVERIFY(flashShown());
        }
        // In both outcomes the box and the label agree.
        QCOMPARE(setup.txtNextInvoiceNumber.text(), next);
        QCOMPARE(setup.lblYourNextInvoiceNumberWillBe.caption(), next);
    }

    void startingNumberNotStoredIsReported()
    {
        frmCustomSetup &setup = loadedSetup();
        // The start is typed while the row exists; only then is the row deleted, so the failure
        // comes at the store.
        setup.txtMyStartingInvoiceNumber.setText("1500");
        QVERIFY(execute("Delete from CustomSetupTable"));
        ScriptedMessageBox boxes;
        boxes.expect("The record counter could not be saved.");
        // The failed store leaves next at 1001 and shows no flash.
        setup.cmdCreateStartingInvoiceNumber_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(setup.txtNextInvoiceNumber.text(), "1001");
        QVERIFY(!isLoaded<DiaUpdated>());
    }

    // The flash closes itself at the first tick of its 300 ms timer. A second flash while it
    // is shown is the same window, its timer running on; the next one is a fresh window.
    void flash()
    {
        // The first flash loads and shows DiaUpdated with Timer1 running at 300 ms.
        DiaUpdated::flash();
        DiaUpdated *first = &form<DiaUpdated>();
        QVERIFY(flashShown());
        QCOMPARE(first->Timer1.interval(), 300);
        QVERIFY(first->Timer1.enabled());
        // A second flash while the window is shown reuses the same window, and its timer keeps
        // running.
        DiaUpdated::flash();
        QCOMPARE(&form<DiaUpdated>(), first);
        QVERIFY(first->Timer1.enabled());
        // onTimer is called by hand as the first tick; it unloads the window.
        first->Timer1.onTimer();
        QVERIFY(!isLoaded<DiaUpdated>());

        // Nothing but its own timer closes it.
        DiaUpdated::flash();
        QVERIFY(flashShown());
        QCOMPARE(form<DiaUpdated>().Timer1.interval(), 300);
        // Left alone, the real timer must close the fresh window within 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(!isLoaded<DiaUpdated>(), 5000);
    }
};

QTEST_MAIN(tst_setupwindow)
#include "tst_setupwindow.moc"
