// Two copies of the program on one business database: every creator takes its numbers from
// the stored counters inside its own write transaction, so it never hands out a number the
// other copy has used since this copy read its counters, purged or not; and a database the
// other copy keeps busy is said so, with nothing stored. A counter that holds no number
// (emptied or overwritten from outside) is mended by the next creator, from its box. A row
// stored the moment the other copy takes the database is said as stored, and shown as stored.
#include "tests/businesssupport/twocopies.h"

#include "customers/frmCustomerSetup.h"
#include "documents/DiaInvoiceSearch.h"
#include "documents/documenttotals.h"
#include "items/frmParts.h"
#include "platform/recordset.h"
#include "platform/sqlite.h"
#include "shared/counters.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/lockatcommit.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/frmEquipmentSearch.h"
#include "window/frmInvoiceHeader.h"

#include <QFile>
#include <QTest>

#include <functional>
#include <limits>

using platform::Answer;
using platform::form;
using qm::Counter;

class tst_twocopies : public TwoCopies
{
    Q_OBJECT

    // Two OIL lines of 10.00 on work order 1002, the newest clicked, as the person picks it.
    void addTwoLinesAndClickTheNewest()
    {
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        ScriptedMessageBox none;
        for (int i = 0; i < 2; ++i) {
            QTest::keyClicks(w.txtPartNumber.widget(), "OIL");
            w.cmdAddPartToInvoice.click();
        }
        runUntilIdle();
        QVERIFY(w.AdodcPartsOnInvoice.moveTo(0));
        w.DataGridPartsOnInvoice_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }
    // A quantity of 3 typed over the selected line's and Update Item, its taxable flag
    // switched, or the line removed.
    static void makeLineChange(const QString &change)
    {
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        if (change == "Update Item") {
            typeOver(w.txtQty, "3");
            w.cmdUpdate.click();
        } else if (change == "taxable flag") {
            w.cmdTaxableYesNo.click();
        } else {
            w.CmdDeletePart.click();
        }
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void eachCopyNumbersPastTheOthers_data()
    {
        QTest::addColumn<QString>("creator");
        QTest::addColumn<bool>("purged");
        for (const auto &[name, creator] : creators()) {
            QTest::newRow(qPrintable(name + ", after the other copy made one")) << name << false;
            QTest::newRow(qPrintable(name + ", after the other copy made one and purged it"))
                << name << true;
        }
    }
    void eachCopyNumbersPastTheOthers()
    {
        QFETCH(QString, creator);
        QFETCH(bool, purged);
        const Creator made = creators().at(creator);
        const QStringList others = otherCopyAdds(made.counters);
        QCOMPARE(others.size(), made.counters.size());
        if (purged)
            for (qsizetype i = 0; i < others.size(); ++i) {
                const qm::CounterColumns &c = qm::counterColumns(made.counters.at(i));
                QVERIFY(
                    shop->execute(QString("Delete from %1 where %2 = ?").arg(c.table, c.keyColumn),
                                  {others.at(i)}));
            }

        ScriptedMessageBox boxes;
        for (const auto &[text, answer] : made.boxes)
            boxes.expect(text, answer);
        made.create();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        frmCustomSetup &setup = form<frmCustomSetup>();
        for (qsizetype i = 0; i < others.size(); ++i) {
            const Counter counter = made.counters.at(i);
            const QString mine = qm::counterText(qm::counterNumber(others.at(i)) + 1);
            const QString next = qm::counterText(qm::counterNumber(mine) + 1);
            QCOMPARE(rowsWithKey(counter, mine), 1);
            QCOMPARE(rowsWithKey(counter, others.at(i)), purged ? 0 : 1);
            QCOMPARE(stored(qm::counterColumns(counter).lastColumn), mine);
            QCOMPARE(stored(qm::counterColumns(counter).nextColumn), next);
            // The window's counter boxes follow the stored pair.
            QCOMPARE(setup.lastBox(counter).text(), mine);
            QCOMPARE(setup.nextBox(counter).text(), next);
        }
    }

    // The end of the numbering is where the stored counter says, not where this copy's
    // setup window last read it: > and >> reach the other copy's newer document.
    void steppingReachesTheOtherCopysDocuments_data()
    {
        QTest::addColumn<bool>("last");
        QTest::newRow(">") << false;
        QTest::newRow(">>") << true;
    }
    void steppingReachesTheOtherCopysDocuments()
    {
        QFETCH(bool, last);
        const QStringList others = otherCopyAdds({Counter::InvoiceNumber, Counter::InvoiceRecord});
        QCOMPARE(others, QStringList({"1003", "2003"}));
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        QCOMPARE(w.lblInvoiceNumber.caption(), "1002");
        ScriptedMessageBox none;
        if (last)
            w.cmdLastInvoice_Click();
        else
            w.cmdNextInvoice_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(w.lblInvoiceNumber.caption(), "1003");
        QCOMPARE(form<frmCustomSetup>().txtLastInvoiceNumber.text(), "1003");
    }

    // A counter that holds no number, NULL or text, reads as none: the setup window's boxes
    // keep the numbers they had. Each creator numbers from its box, past the keys in use, and
    // stores the pair with its row, which mends the counter.
    void counterWithoutNumberGoesOnFromItsBox_data()
    {
        QTest::addColumn<QString>("creator");
        QTest::addColumn<QString>("held");
        for (const auto &[name, creator] : creators()) {
            QTest::newRow(qPrintable(name + ", no value")) << name << "NULL";
            QTest::newRow(qPrintable(name + ", text")) << name << "'none'";
        }
    }
    void counterWithoutNumberGoesOnFromItsBox()
    {
        QFETCH(QString, creator);
        QFETCH(QString, held);
        const Creator made = creators().at(creator);
        frmCustomSetup &setup = form<frmCustomSetup>();
        QStringList keys;
        for (Counter counter : made.counters) {
            const qm::CounterColumns &c = qm::counterColumns(counter);
            keys << setup.nextBox(counter).text();
            QVERIFY(shop->execute(QString("Update CustomSetupTable set %1 = %3, %2 = %3")
                                      .arg(c.lastColumn, c.nextColumn, held)));
        }
        // The other copy used the number after the box's: it is skipped, not reissued.
        const Counter last = made.counters.last();
        const QString used = qm::counterText(qm::counterNumber(keys.last()) + 1);
        QVERIFY(shop->execute(
            QString("Insert into %1 (%2) values (?)")
                .arg(qm::counterColumns(last).table, qm::counterColumns(last).keyColumn),
            {used}));
        shop->rereadCounters();
        for (qsizetype i = 0; i < keys.size(); ++i)
            QCOMPARE(setup.nextBox(made.counters.at(i)).text(), keys.at(i));

        ScriptedMessageBox boxes;
        for (const auto &[text, answer] : made.boxes)
            boxes.expect(text, answer);
        made.create();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        for (qsizetype i = 0; i < keys.size(); ++i) {
            const Counter counter = made.counters.at(i);
            const qm::CounterColumns &c = qm::counterColumns(counter);
            const QString next =
                qm::counterText(qm::counterNumber(keys.at(i)) + (counter == last ? 2 : 1));
            QCOMPARE(rowsWithKey(counter, keys.at(i)), 1);
            QCOMPARE(stored(c.lastColumn), keys.at(i));
            QCOMPARE(stored(c.nextColumn), next);
            QCOMPARE(setup.lastBox(counter).text(), keys.at(i));
            QCOMPARE(setup.nextBox(counter).text(), next);
        }
    }

    // Add Item with a number the catalogue lacks stores the item first, then the line. Another
    // computer taking the database the moment the item is stored: the item is said as stored,
    // in the one box, after one wait, and nothing more is tried; the entry row holds the item
    // as on file, so the next Add Item adds the line and asks for no second item.
    void newItemStoredAsTheDatabaseIsTakenIsOnFileForTheLine()
    {
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        const QString key = form<frmCustomSetup>().nextBox(Counter::Parts).text();
        const QString items = "Select * from PartsTable";
        const QString lines = "Select * from PartsOnInvoiceTable where "
                              "PartsOnInvoiceInvoiceRecordNumber = '2002'";
        const int itemCount = shop->count(items);
        for (const auto &[box, text] : {std::pair{&w.txtPartNumber, "BELT"},
                                        {&w.txtDescription, "V-belt"},
                                        {&w.txtCost, "2"},
                                        {&w.txtSellRate, "5"}})
            QTest::keyClicks(box->widget(), text);

        ScriptedMessageBox boxes;
        boxes.idleWhileShown();
        boxes.expect("You have entered an item that is not in the system", Answer::Ok)
            .expect(qm::storedButNotReadText("Item # BELT (record " + key + ")"));
        const int waits = platform::sqlite::busyWaitsRunOut();
        {
            testsupport::LockAtCommit lock(shop->folder->filePath("Shop.mdb"), "PartsTable");
            QVERIFY(lock.isValid());
            w.cmdAddPartToInvoice.click();
            QVERIFY(lock.taken());
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(platform::sqlite::busyWaitsRunOut() - waits, 1);
        QVERIFY(!form<frmCustomSetup>().isVisible());
        QCOMPARE(shop->count(items), itemCount + 1);
        QCOMPARE(shop->count(lines), 0);
        QVERIFY(w.partOnFile());
        QCOMPARE(w.txtPartRecordNumber.text(), key);

        runUntilIdle();
        ScriptedMessageBox none;
        w.cmdAddPartToInvoice.click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->count(items), itemCount + 1);
        QCOMPARE(shop->count(lines), 1);
        QCOMPARE(
            shop->value("Select PartsOnInvoicePartNumber || '|' || PartsOnInvoicePartSellPrice "
                        "from PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = "
                        "'2002'"),
            "BELT|5.00");
    }

    // A line changed or removed is stored the moment another computer takes the database, so
    // the lines cannot be read again: the work order's totals are stored only as those of its
    // stored lines. A Save while the lock holds stores nothing and says so once; the Save once
    // it is gone reads the lines first and stores their totals.
    void changedLinesUnreadAreReadBeforeTheTotalsAreStored_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("savedWhileLocked");
        for (const char *change : {"Update Item", "taxable flag", "Remove Item"})
            for (const bool savedWhileLocked : {false, true})
                QTest::addRow("%s%s", change, savedWhileLocked ? ", saved while locked" : "")
                    << change << savedWhileLocked;
    }
    void changedLinesUnreadAreReadBeforeTheTotalsAreStored()
    {
        QFETCH(QString, change);
        QFETCH(bool, savedWhileLocked);
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        addTwoLinesAndClickTheNewest();
        QCOMPARE(shop->document("2002", "InvoiceTotalParts"), "20.00");
        QCOMPARE(w.txtPartNumber.text(), "OIL");

        ScriptedMessageBox boxes;
        if (change == "Remove Item")
            boxes.expect("Are you sure you want to remove Item # OIL", Answer::Yes);
        boxes.expect(qm::databaseBusyReadText());
        {
            testsupport::LockAtCommit lock(shop->folder->filePath("Shop.mdb"),
                                           "PartsOnInvoiceTable", 0,
                                           testsupport::LockAtCommit::Changes::RowsChanged);
            QVERIFY(lock.isValid());
            makeLineChange(change);
            QVERIFY(lock.taken());
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            if (savedWhileLocked) {
                ScriptedMessageBox saveBoxes;
                saveBoxes.expect(qm::databaseBusyReadText());
                w.cmdSave_Click();
                QVERIFY2(saveBoxes.allShown(), qPrintable(saveBoxes.problems()));
            }
        }
        if (savedWhileLocked)
            QCOMPARE(shop->document("2002", "InvoiceTotalParts"), "20.00");

        ScriptedMessageBox none;
        w.cmdSave_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        const auto linesSum = [this](const QString &where) {
            return shop->value("Select printf('%.2f', total(PartsOnInvoiceTotalSellPrice)) from "
                               "PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = "
                               "'2002'" +
                               where);
        };
        QCOMPARE(linesSum(""), change == "Update Item"   ? "40.00"
                               : change == "Remove Item" ? "10.00"
                                                         : "20.00");
        QCOMPARE(shop->document("2002", "InvoiceTotalParts"), linesSum(""));
        QCOMPARE(shop->document("2002", "InvoiceTaxableItems"),
                 linesSum(" and PartsOnInvoiceTaxableYesNo = 'T'"));
        QCOMPARE(shop->document("2002", "InvoiceNonTaxableItems"),
                 linesSum(" and PartsOnInvoiceTaxableYesNo = 'N/T'"));
        QCOMPARE(w.lblTotalParts.caption(), linesSum(""));
    }

    // A line changed or removed, its lines read again, and then the document's own save meets
    // another computer's lock, as it starts or at its write: the sub total shown is that of
    // the lines the grid shows, as the taxable and non-taxable items beside it are, and the save
    // the person makes once the lock is gone stores it.
    void subTotalShownIsThatOfTheLinesShownWhenTheSaveFails_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("letPass");
        for (const char *change : {"Update Item", "taxable flag", "Remove Item"}) {
            QStringList statements;
            setUp();
            {
                addTwoLinesAndClickTheNewest();
                testsupport::LockAtCommit count(shop->folder->filePath("Shop.mdb"),
                                                "PartsOnInvoiceTable",
                                                std::numeric_limits<int>::max(),
                                                testsupport::LockAtCommit::Changes::RowsChanged);
                ScriptedMessageBox boxes;
                if (change == QLatin1String("Remove Item"))
                    boxes.expect("Are you sure you want to remove Item # OIL", Answer::Yes);
                makeLineChange(change);
                QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
                statements = count.statementsAfterCommit();
            }
            tearDown();
            const auto firstAfter = [&statements](qsizetype from, const QString &part) {
                while (++from < statements.size() && !statements.at(from).contains(part)) {
                }
                return from;
            };
            const qsizetype read = firstAfter(-1, "ORDER BY -VAL");
            // The save writes inside a transaction, which its BEGIN starts.
            const qsizetype write = firstAfter(read, "BEGIN IMMEDIATE");
            QVERIFY2(write < statements.size(), qPrintable(statements.join(u'\n')));
            // The save's first statement, and its write.
            for (const qsizetype at : {read + 1, write})
                QTest::addRow("%s, the save locked at statement %d", change, int(at + 1))
                    << QString::fromLatin1(change) << int(at);
        }
    }
    void subTotalShownIsThatOfTheLinesShownWhenTheSaveFails()
    {
        QFETCH(QString, change);
        QFETCH(int, letPass);
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        addTwoLinesAndClickTheNewest();
        QList<platform::MessageRequest> boxes;
        platform::setMessageResponder([&boxes](const platform::MessageRequest &request) {
            boxes << request;
            return platform::MessageReply{request.buttons == platform::YesNo ? Answer::Yes
                                                                             : Answer::Ok};
        });
        {
            testsupport::LockAtCommit lock(shop->folder->filePath("Shop.mdb"),
                                           "PartsOnInvoiceTable", letPass,
                                           testsupport::LockAtCommit::Changes::RowsChanged);
            QVERIFY(lock.isValid());
            makeLineChange(change);
            QVERIFY(lock.taken());
        }
        platform::setMessageResponder({});
        // One box says the save could not be made (after the question Remove Item asks).
        QCOMPARE(boxes.size(), change == "Remove Item" ? 2 : 1);
        QCOMPARE(w.lblTotalParts.caption(),
                 qm::subTotalOf(w.lblTaxableItems.caption(), w.lblNonTaxableItems.caption()));
        QCOMPARE(w.lblTotalParts.caption(), change == "Update Item"   ? "40.00"
                                            : change == "Remove Item" ? "10.00"
                                                                      : "20.00");
        QCOMPARE(w.lblTotal.caption(), "Sub Total     $" + w.lblTotalParts.caption());

        ScriptedMessageBox none;
        w.cmdSave_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->document("2002", "InvoiceTotalParts"), w.lblTotalParts.caption());
    }

    // The item lines that another computer's lock keeps from being read leave the totals as the
    // document holds them: the save after it, once the lock is gone, stores the same totals, not
    // those of a document without lines.
    void unreadLinesKeepTheTotals()
    {
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        {
            ScriptedMessageBox none;
            w.txtInvoiceRecordNumber.setText("2001");
            w.cmdGetCurrentInvoice_Click();
            w.cmdParts_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(w.lblNonTaxableItems.caption(), "100.00");
        auto other = shop->folder->lockedBy("Shop.mdb");
        QVERIFY(other);
        {
            ScriptedMessageBox none;
            w.cmdRefresh_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(w.lblNonTaxableItems.caption(), "100.00");
        QCOMPARE(w.lblCostOfSales.caption(), "40.00");
        other.reset();
        ScriptedMessageBox none;
        w.cmdSave_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->document("2001", "InvoiceTotal"), "100.00");
        QCOMPARE(shop->document("2001", "InvoiceNonTaxableItems"), "100.00");
    }

    // Another computer writing, or committing what it wrote, keeps a customer or a vehicle from
    // being saved: said in plain words, nothing stored, no "Updated", the typed text kept.
    void busySaveSaysSoAndStoresNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("lock");
        for (const char *window : {"customer", "vehicle"}) {
            QTest::addRow("%s Save, another writes", window) << window << "BEGIN IMMEDIATE";
            QTest::addRow("%s Save, another commits", window) << window << "BEGIN EXCLUSIVE";
        }
    }
    void busySaveSaysSoAndStoresNothing()
    {
        QFETCH(QString, window);
        QFETCH(QString, lock);
        QVERIFY(shop->addVehicle("3001", "Rig", "4001", "Acme"));
        platform::TextBox *name = nullptr;
        std::function<void()> save;
        QString stored;
        {
            ScriptedMessageBox none;
            if (window == "customer") {
                frmCustomerSetup &customers = form<frmCustomerSetup>();
                customers.txtLastRecordViewed.setText("4001");
                customers.cmdFindCustomer_Click();
                name = &customers.txtCustomerName;
                save = [&customers] { customers.cmdSave_Click(); };
                stored =
                    "Select CustomerName from CustomerTable where CustomerRecordNumber = '4001'";
            } else {
                frmEquipment &vehicle = form<frmEquipment>();
                vehicle.txtLastRecordViewed.setText("3001");
                vehicle.cmdFindEquipment_Click();
                vehicle.enableForVehicle();
                name = &vehicle.txtEquipmentMake;
                save = [&vehicle] { vehicle.cmdSave_Click(); };
                stored =
                    "Select EquipmentMake from EquipmentTable where EquipmentRecordNumber = '3001'";
            }
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        const QString before = shop->value(stored);
        QTest::keyClicks(name->widget(), " 2");
        const QString typed = name->text();
        auto other = shop->folder->lockedBy("Shop.mdb", lock);
        QVERIFY(other);

        ScriptedMessageBox boxes;
        boxes.expect(qm::databaseBusyText());
        save();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).text, qm::databaseBusyText());
        QCOMPARE(boxes.shown().at(0).title,
                 window == "vehicle" ? "Database Busy" : "Database Error");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        QVERIFY(!platform::isLoaded<DiaUpdated>());
        QCOMPARE(name->text(), typed);
        other.reset();
        QCOMPARE(shop->value(stored), before);
    }

    // An owner picked while another computer holds the database is not read: Save reads it
    // first, and while it cannot, stores nothing and says so in its one box. Let go while a
    // box is open, the lock never leaves the vehicle stored with its owner's number and
    // without the name.
    void ownerUnreadAtSaveStoresNothing_data()
    {
        QTest::addColumn<QString>("letGo");
        for (const char *at : {"at the pick's box", "at Save's box", "after the first Save"})
            QTest::newRow(at) << at;
        // The lock let go after the pick, the database file gone by Save: the connection is
        // said to be at fault, and the setup window comes up, as for every read.
        QTest::newRow("before Save, the database gone") << "before Save, the database gone";
    }
    void ownerUnreadAtSaveStoresNothing()
    {
        QFETCH(QString, letGo);
        QVERIFY(shop->addCustomer("4002", "Bolt Farms"));
        QVERIFY(shop->addVehicle("3001", "Rig", "4001", "Acme"));
        frmEquipment &vehicle = form<frmEquipment>();
        {
            ScriptedMessageBox none;
            vehicle.txtLastRecordViewed.setText("3001");
            vehicle.cmdFindEquipment_Click();
            vehicle.enableForVehicle();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        int bolt = -1;
        for (int i = 0; i < vehicle.cboEquipmentOwnedBy.listCount(); ++i)
            if (vehicle.cboEquipmentOwnedBy.list(i) == "Bolt Farms")
                bolt = i;
        QVERIFY(bolt >= 0);
        const auto owner = [this] {
            return shop->vehicle("3001", "EquipmentOwnerCustomerRecordNumber") + "|" +
                   shop->vehicle("3001", "EquipmentOwnedByCustomer");
        };

        auto other = shop->folder->lockedBy("Shop.mdb");
        QVERIFY(other);
        const auto letGoNow = [&other] { other.reset(); };
        {
            ScriptedMessageBox boxes;
            boxes.idleWhileShown();
            if (letGo == "at the pick's box")
                boxes.expect(qm::databaseBusyReadText(), Answer::Ok, letGoNow);
            else
                boxes.expect(qm::databaseBusyReadText());
            vehicle.cboEquipmentOwnedBy.setListIndex(bolt);
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(vehicle.lblCustomerRecordNumber.caption(), "4002");
        QCOMPARE(vehicle.lblCustomerName.caption(), QString());
        runUntilIdle();

        const bool gone = letGo == "before Save, the database gone";
        if (gone) {
            other.reset();
            QVERIFY(QFile::rename(shop->folder->filePath("Shop.mdb"),
                                  shop->folder->filePath("Shop.away")));
        }
        ScriptedMessageBox boxes;
        boxes.idleWhileShown();
        const QString unsaved = "The vehicle's owner could not be read, so nothing was saved";
        if (letGo == "at Save's box")
            boxes.expect(unsaved, Answer::Ok, letGoNow);
        else if (letGo == "after the first Save")
            boxes.expect(unsaved);
        else if (gone)
            boxes.expect("is causing an error");
        vehicle.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        other.reset();
        if (gone) {
            QVERIFY(form<frmCustomSetup>().isVisible());
            QVERIFY(QFile::rename(shop->folder->filePath("Shop.away"),
                                  shop->folder->filePath("Shop.mdb")));
        }
        if (letGo != "at the pick's box") {
            QCOMPARE(boxes.shown().at(0).title, gone ? "Database Error" : "Database Busy");
            QVERIFY(!platform::isLoaded<DiaUpdated>());
            QCOMPARE(owner(), "4001|Acme");
            // Once the database is free, Save stores the owner with the name.
            runUntilIdle();
            ScriptedMessageBox none;
            vehicle.cmdSave_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(owner(), "4002|Bolt Farms");
        QCOMPARE(vehicle.lblCustomerName.caption(), "Bolt Farms");
    }

    // The setup's load stopped by another computer's lock leaves the company block unread: the
    // first creation that copies it (the default tax, the maintenance template) reads it again,
    // or stops and says so while the lock lasts; nothing is stored with empty defaults.
    void unreadCompanySetupIsReadBeforeCreating_data()
    {
        QTest::addColumn<QString>("creator");
        QTest::addColumn<bool>("stillLocked");
        for (const char *creator : {"work order", "customer", "vehicle"}) {
            QTest::addRow("%s", creator) << creator << false;
            QTest::addRow("%s, still locked", creator) << creator << true;
        }
    }
    void unreadCompanySetupIsReadBeforeCreating()
    {
        QFETCH(QString, creator);
        QFETCH(bool, stillLocked);
        QVERIFY(shop->execute("Update CustomSetupTable set EquipmentCommonPartsList = 'Oil:'"));
        const Creator made = creators().at(creator);
        const qm::CounterColumns &c = qm::counterColumns(made.counters.last());
        const QString all = QString("Select * from %1").arg(c.table);
        const int rows = shop->count(all);

        platform::unload<frmCustomSetup>();
        auto other = shop->folder->lockedBy("Shop.mdb");
        QVERIFY(other);
        {
            ScriptedMessageBox boxes;
            boxes.expect("The company setup could not be read; please try again in a moment.");
            form<frmCustomSetup>();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(form<frmCustomSetup>().txtTotalTaxRate.text(), QString());
        if (!stillLocked)
            other.reset();

        ScriptedMessageBox boxes;
        if (stillLocked) {
            // Opened for the first time, the window says its own reads met the lock.
            if (creator != "work order")
                boxes.expect(qm::databaseBusyReadText());
            for (const auto &[text, answer] : made.boxesBeforeStoring)
                boxes.expect(text, answer);
            boxes.expect("The company setup could not be read, so nothing was stored");
        } else {
            for (const auto &[text, answer] : made.boxes)
                boxes.expect(text, answer);
        }
        made.create();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        other.reset();
        if (stillLocked) {
            QCOMPARE(shop->count(all), rows);
            return;
        }
        QCOMPARE(shop->count(all), rows + 1);
        if (creator == "work order")
            QCOMPARE(shop->value("Select InvoiceTaxState || '|' || InvoiceTaxRate || '|' || "
                                 "CustomerTaxLocationCode || '|' || InvoiceLocalTaxRate || '|' || "
                                 "InvoiceStateTaxRate from InvoiceTable where InvoiceNumber = "
                                 "(Select max(InvoiceNumber) from InvoiceTable)"),
                     "OH|.065|4410|.015|.05");
        else if (creator == "customer")
            QCOMPARE(shop->value("Select CustomerTaxState || '|' || CustomerTotalTaxRate || '|' || "
                                 "CustomerTaxLocationCode || '|' || CustomerLocalTaxRate || '|' || "
                                 "CustomerStateTaxRate from CustomerTable where "
                                 "CustomerName = 'New Customer'"),
                     "OH|.065|4410|.015|.05");
        else
            QCOMPARE(shop->value("Select EquipmentCommonPartsList from EquipmentTable where "
                                 "EquipmentMake = 'New Vehicle'"),
                     "Oil:");
    }

    // A read the other copy's lock stops is said as such: never as a connection to be mended in
    // the setup window.
    void busyReadIsNoConnectionFault_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : {"reload", "retrieve", "make a payment"})
            QTest::newRow(path) << path;
    }
    void busyReadIsNoConnectionFault()
    {
        QFETCH(QString, path);
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        if (path == "make a payment") {
            ScriptedMessageBox none;
            w.txtInvoiceRecordNumber.setText("2001");
            w.cmdGetCurrentInvoice_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        auto other = shop->folder->lockedBy("Shop.mdb");
        QVERIFY(other);
        ScriptedMessageBox boxes;
        boxes.expect(qm::databaseBusyReadText());
        if (path == "reload") {
            w.cmdGetCurrentInvoice_Click();
        } else if (path == "retrieve") {
            DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
            search.txtInvoiceSearch.setText("1001");
            search.OKButton_Click();
        } else {
            w.cmdMakeAPayment_Click();
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Database Busy");
        QVERIFY(!form<frmCustomSetup>().isVisible());
    }

    // A window's read that the other copy's lock stops says so in plain words, once for the whole
    // operation however many reads it makes, and brings up no setup window: that window is for
    // a database that cannot be opened, where it still comes up.
    void readThatMeetsALockIsSaidOnce_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("setupShown");
        for (const char *place :
             {"Setup - Vehicles", "Setup - Customers", "vehicle window's owner list",
              "vehicle window's owner", "vehicle check, work order's Edit Vehicle",
              "vehicle check, vehicle search's Edit Vehicle", "catalogue"})
            QTest::addRow("%s, busy", place) << place << true << false;
        // The customer window has never brought up the setup window; it shows what it read.
        for (const char *place :
             {"Setup - Vehicles", "vehicle check, work order's Edit Vehicle", "catalogue"})
            QTest::addRow("%s, database missing", place) << place << false << true;
        QTest::addRow("Setup - Customers, database missing")
            << "Setup - Customers" << false << false;
    }
    void readThatMeetsALockIsSaidOnce()
    {
        QFETCH(QString, place);
        QFETCH(bool, busy);
        QFETCH(bool, setupShown);
        QVERIFY(shop->addVehicle("3001", "Rig"));
        frmInvoiceHeader &main = form<frmInvoiceHeader>();
        std::function<void()> read;
        {
            ScriptedMessageBox none;
            if (place == "Setup - Vehicles") {
                read = [&main] { main.mnuFileSetupEquipment_Click(); };
            } else if (place == "Setup - Customers") {
                read = [&main] { main.mnuFileSetupCustomers_Click(); };
            } else if (place == "vehicle window's owner list") {
                // As the vehicle search's New Vehicle fills it.
                frmEquipment &vehicle = form<frmEquipment>();
                read = [&vehicle] { vehicle.cmdClearCustomerInfo_Click(); };
            } else if (place == "vehicle window's owner") {
                frmEquipment &vehicle = form<frmEquipment>();
                vehicle.txtLastRecordViewed.setText("3001");
                vehicle.cmdFindEquipment_Click();
                vehicle.enableForVehicle();
                QCOMPARE(vehicle.cboEquipmentOwnedBy.list(0), "Acme");
                read = [&vehicle] { vehicle.cboEquipmentOwnedBy.setListIndex(0); };
            } else if (place == "vehicle check, work order's Edit Vehicle") {
                QVERIFY(shop->execute("Update InvoiceTable set InvoiceEquipmentRecordNumber = "
                                      "'3001' where InvoiceRecordNumber = '2002'"));
                shop->show("2002");
                QCOMPARE(main.txtEquipmentRecordNumber.text(), "3001");
                read = [&main] { main.cmdEditEquipment_Click(); };
            } else if (place == "vehicle check, vehicle search's Edit Vehicle") {
                frmEquipmentSearch &search = form<frmEquipmentSearch>();
                QCOMPARE(search.AdodcEquipment.recordCount(), 1);
                read = [&search] { search.cmdEquipment_Click(); };
            } else {
                QVERIFY(!platform::isLoaded<frmParts>());
                read = [&main] { main.cmdSearchForParts_Click(); };
            }
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }

        std::unique_ptr<platform::sqlite::Database> other;
        if (busy) {
            other = shop->folder->lockedBy("Shop.mdb");
            QVERIFY(other);
        } else {
            QVERIFY(QFile::rename(shop->folder->filePath("Shop.mdb"),
                                  shop->folder->filePath("Shop.away")));
        }
        ScriptedMessageBox boxes;
        boxes.idleWhileShown(); // as a real box, which lets the lock's wait start over
        if (busy)
            boxes.expect(qm::databaseBusyReadText());
        const int waits = platform::sqlite::busyWaitsRunOut();
        read();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        if (busy) {
            QCOMPARE(boxes.shown().at(0).title, "Database Busy");
            QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
            QCOMPARE(platform::sqlite::busyWaitsRunOut() - waits, 1);
        }
        QCOMPARE(form<frmCustomSetup>().isVisible(), setupShown);
        if (busy && place == "Setup - Vehicles") {
            // Empty and ready for when the database is free, as after every opening.
            frmEquipment &vehicle = form<frmEquipment>();
            QVERIFY(vehicle.isVisible());
            QVERIFY(!vehicle.cmdSave.enabled());
            QVERIFY(!vehicle.Frame1.enabled());
        }
    }

    void busyDatabaseStoresNothing_data()
    {
        QTest::addColumn<QString>("creator");
        for (const auto &[name, creator] : creators())
            QTest::newRow(qPrintable(name)) << name;
    }
    void busyDatabaseStoresNothing()
    {
        QFETCH(QString, creator);
        const Creator made = creators().at(creator);
        const qm::CounterColumns &c = qm::counterColumns(made.counters.last());
        const QString all = QString("Select * from %1").arg(c.table);
        const int rows = shop->count(all);
        const QString next = stored(c.nextColumn);

        // The other copy is in the middle of its own write.
        platform::Connection other;
        QVERIFY(other.open(shop->connection));
        QVERIFY(other.beginTransaction());
        ScriptedMessageBox boxes;
        for (const auto &[text, answer] : made.boxesBeforeStoring)
            boxes.expect(text, answer);
        boxes.expect("The database is busy");
        made.create();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().last().icon, int(platform::IconCritical));
        QVERIFY(other.rollback());

        QCOMPARE(shop->count(all), rows);
        QCOMPARE(stored(c.nextColumn), next);
        QCOMPARE(form<frmCustomSetup>().nextBox(made.counters.last()).text(), next);
    }
};

QTEST_MAIN(tst_twocopies)
#include "tst_twocopies.moc"
