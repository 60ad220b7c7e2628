// Every announcement of something done (a notice, the "Updated" flash, a next step such as a
// print or a notice of the next service) follows the result of the write or load it speaks
// of. Each row makes that write or load fail once, the way it fails for real (the business
// file deleted while a question waits, another computer's lock, a database that refuses the
// change, a document closed on another computer), and lists every box in order, what is
// stored and what the window shows; beside each, the same press with nothing failing.
#include "customers/frmSalesTaxSetup.h"
#include "documents/DiaInvoiceSearch.h"
#include "items/frmParts.h"
#include "platform/recordset.h"
#include "platform/sqlite.h"
#include "receivables/DiaPostPayment.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/scriptedprinterdialog.h"
#include "vehicles/DiaOverrideVehicle.h"
#include "vehicles/frmEquipment.h"
#include "window/frmInvoiceHeader.h"

#include <QFile>
#include <QTest>

using platform::Answer;
using platform::form;
using platform::isLoaded;

namespace {

// What the rows say of a box: "Yes|text part", the answer first; a leading "*" marks the box
// during which the failure is made (the person reads the question meanwhile).
struct ScriptedBox
{
    // When set, the row's failure is made from this box's callback, while the box is up, instead
    // of before the press.
    bool failWhileShown = false;
    // Any answer word other than Yes, No or Cancel, including a missing one, leaves Ok.
    Answer answer = Answer::Ok;
    QString text;
};

// For example, "*Yes|Work Order Number 1001 ..." loses its "*", finds the bar at index 3, takes
// "Yes" as the answer and everything after the bar as the text. An entry with no bar gets -1, so
// left(-1) and mid(0) both return the whole entry and the answer is Ok.
ScriptedBox parseBox(QString entry)
{
    ScriptedBox box;
    if (entry.startsWith(u'*')) {
        box.failWhileShown = true;
        entry.remove(0, 1);
    }
    const qsizetype bar = entry.indexOf(u'|');
    const QString answer = entry.left(bar);
    box.answer = answer == "Yes"      ? Answer::Yes
                 : answer == "No"     ? Answer::No
                 : answer == "Cancel" ? Answer::Cancel
                                      : Answer::Ok;
    box.text = entry.mid(bar + 1);
    return box;
}

} // namespace

class tst_announcements : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::FixedClock> clock;
    std::unique_ptr<OpenBusiness> shop;
    // Held from fail("lock") until the script is checked, then reset before the stored values are
    // read, so check() can open the file; cleanup resets it again.
    std::unique_ptr<platform::sqlite::Database> lock; // another computer's

    // The business file inside the temporary folder; "file deleted" removes it and check("file")
    // looks for it.
    QString databasePath() const { return shop->folder->filePath("Shop.mdb"); }

    // The failure of the row, made now.
    void fail(const QString &failure)
    {
        if (failure == "file deleted") {
            QVERIFY(QFile::remove(databasePath()));
        } else if (failure == "lock") {
            // The busy timeout is shortened so a read blocked by the other lock gives up quickly;
            // cleanup sets it back to 5000.
            platform::Connection::setBusyTimeout(20);
            lock = shop->folder->lockedBy("Shop.mdb");
            QVERIFY(lock);
        } else if (failure == "document updates refused") {
            // Aborts every update of InvoiceTable with this message, which ends up as the last
            // paragraph of the refusal box. Inserts still pass, so an item line can be added while
            // the totals cannot.
            QVERIFY(shop->execute("Create trigger RefuseDocuments before update on InvoiceTable "
                                  "begin select raise(abort, 'the document is read-only'); end"));
        } else if (failure == "new work order's updates refused") {
            // Only row 2002, the work order the press creates, refuses updates; 2001 can still be
            // updated, so its close stores CLOSED.
            QVERIFY(shop->execute("Create trigger RefuseNew before update on InvoiceTable when "
                                  "old.InvoiceRecordNumber = '2002' begin select raise(abort, "
                                  "'the document is read-only'); end"));
        } else if (failure == "vehicle updates refused") {
            // Only updates are refused, so a new vehicle's insert still adds a row, which is why
            // both new-vehicle rows expect two vehicles.
            QVERIFY(shop->execute("Create trigger RefuseVehicles before update on EquipmentTable "
                                  "begin select raise(abort, 'the vehicle is read-only'); end"));
        } else if (failure == "catalogue refuses new items") {
            // Only inserts into PartsTable are refused, so the catalogue cannot gain an item.
            QVERIFY(shop->execute("Create trigger RefuseItems before insert on PartsTable begin "
                                  "select raise(abort, 'the catalogue is read-only'); end"));
        } else if (failure == "closed on another computer") {
            // Marks work order 2001 closed behind the window's back, so the window's copy no
            // longer matches the stored row.
            QVERIFY(shop->execute("Update InvoiceTable set InvoiceStatus = 'CLOSED', "
                                  "InvoiceType = 'INVOICE', InvoiceCloseDate = '2026-03-14' "
                                  "where InvoiceRecordNumber = '2001'"));
        } else {
            // "none" makes no failure; any other unknown text fails the test and names the text.
            QVERIFY2(failure == "none", qPrintable(failure));
        }
    }

    // Reads back one value by a short name. For "document:InvoiceTotalParts@2001", the '@' is at
    // 26, so mid(9, 17) gives the column and the key is "2001"; "vehicle:" is cut the same way at
    // 8.
    QString check(const QString &what)
    {
        frmInvoiceHeader &w = shop->main();
        // For names with no '@', at is -1 and the key becomes the whole name, which those branches
        // never use.
        const qsizetype at = what.indexOf(u'@');
        const QString key = what.mid(at + 1);
        if (what.startsWith("document:"))
            return shop->value("Select " + what.mid(9, at - 9) +
                                   " from InvoiceTable where InvoiceRecordNumber = ?",
                               {key});
        if (what.startsWith("vehicle:"))
            return shop->value("Select " + what.mid(8, at - 8) +
                                   " from EquipmentTable where EquipmentRecordNumber = ?",
                               {key});
        if (what == "documents")
            return QString::number(shop->count("Select * from InvoiceTable"));
        if (what == "vehicles")
            return QString::number(shop->count("Select * from EquipmentTable"));
        // "lines@2001" counts the item lines whose document record number is 2001.
        if (what.startsWith("lines"))
            return QString::number(shop->count("Select * from PartsOnInvoiceTable where "
                                               "PartsOnInvoiceInvoiceRecordNumber = ?",
                                               {key}));
        if (what == "line quantity")
            return shop->value("Select PartsOnInvoiceQty from PartsOnInvoiceTable where "
                               "PartsOnInvoiceRecordNumber = '8001'");
        if (what == "items")
            return QString::number(shop->count("Select * from PartsTable"));
        if (what == "file")
            return QFile::exists(databasePath()) ? "there" : "absent";
        if (what == "shown number")
            return w.lblInvoiceNumber.caption();
        if (what == "shown status")
            return w.lblInvoiceStatus.caption();
        if (what == "shown comments")
            return w.txtLabor.text();
        if (what == "shown PO")
            return w.txtCustomerPurchaseOrder.text();
        if (what == "shown location")
            return w.lblTaxLocationCode.caption();
        // Joins number and make, as in "3001 Dodge".
        if (what == "shown vehicle")
            return w.txtEquipmentRecordNumber.text() + " " + w.lblMake.caption();
        // Joins the balance label and the paid-date label with " paid ".
        if (what == "shown balance")
            return w.lblBalanceDue.caption() + " paid " + w.lblDatePaid.caption();
        if (what == "rate window")
            return isLoaded<frmSalesTaxSetup>() ? "open" : "gone";
        // An unknown name returns a text that no expected value matches, so the comparison fails
        // and shows the name.
        return "<no such check: " + what + ">";
    }

    // Ctrl+End moves the cursor to the end, so the keys add to what is there: "Oil change" plus ",
    // checked" gives "Oil change, checked".
    void typeInto(platform::TextBox &box, const QString &text)
    {
        box.setFocus();
        QTest::keyClick(box.widget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box.widget(), text);
    }

    // The item line's entry row holding the grid's one line, as a click on it leaves it.
    void pickTheLine()
    {
        frmInvoiceHeader &w = shop->main();
        w.SSTab1.setTab(0);
        // The grid's recordset is moved to its first and only row before the click handler copies
        // that row into the entry boxes.
        QVERIFY(w.AdodcPartsOnInvoice.moveTo(0));
        w.DataGridPartsOnInvoice_Click();
        QCOMPARE(w.txtPartNumber.text(), "OIL");
    }

private slots:
    void init()
    {
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
        QVERIFY(shop->insert("CustomerTable", {{"CustomerRecordNumber", "4001"},
                                               {"CustomerAccountNumber", "4001"},
                                               {"CustomerName", "Kim Lee"}}));
        QVERIFY(shop->insert("EquipmentTable", {{"EquipmentRecordNumber", "3001"},
                                                {"EquipmentMake", "Dodge"},
                                                {"EquipmentModel", "Ram"},
                                                {"EquipmentOwnerCustomerRecordNumber", "4001"},
                                                {"EquipmentOwnedByCustomer", "Kim Lee"},
                                                {"EquipmentLastHourMeter", "11000"},
                                                {"EquipmentCurrentHourMeter", "12000"},
                                                {"EquipmentServiceInterval", "3"},
                                                {"EquipmentServiceIntervalTime", "Months"},
                                                {"EquipmentLastServiceDate", "2025-12-01"}}));
        // Catalogue item "7001" is OIL, with 4.00 as its cost and 5.00 as its sell price.
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Oil", "4.00", "5.00"));
        // Another location at the rate the work order has already: only its code differs.
        QVERIFY(shop->insert("TaxRateTable", {{"TaxRateRecordNumber", "6001"},
                                              {"TaxRateLocation", "Xenia"},
                                              {"TaxRateCodeNumber", "77"},
                                              {"TaxRateLocalTaxRate", 0.02},
                                              {"TaxRateStateTaxRate", 0.045},
                                              {"TaxRateTotalTaxRate", ".065"},
                                              {"TaxState", "OH"}}));
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceBillToCustomerName", "Kim Lee"},
                                   {"InvoiceEquipmentRecordNumber", "3001"},
                                   {"InvoiceEquipmentMake", "Dodge"},
                                   {"InvoiceEquipmentModel", "Ram"},
                                   {"InvoiceLaborDescription", "Oil change"},
                                   {"InvoiceTaxableYesNo", "Yes"},
                                   {"InvoiceTaxRate", ".065"},
                                   {"InvoiceTaxState", "OH"},
                                   {"CustomerTaxLocationCode", "4410"},
                                   {"InvoiceLocalTaxRate", ".015"},
                                   {"InvoiceStateTaxRate", ".05"},
                                   {"InvoiceOpenDate", "2026-03-02"}}));
        QVERIFY(shop->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "8001"},
                                                     {"PartsOnInvoiceInvoiceRecordNumber", "2001"},
                                                     {"PartsOnInvoiceInvoiceNumber", "1001"},
                                                     {"PartsOnInvoicePartNumber", "OIL"},
                                                     {"PartsOnInvoicePartRecordNumber", "7001"},
                                                     {"PartsOnInvoicePartDescription", "Oil"},
                                                     {"PartsOnInvoiceQty", 2},
                                                     {"PartsOnInvoicePartCost", "4.00"},
                                                     {"PartsOnInvoicePartSellPrice", "5.00"},
                                                     {"PartsOnInvoiceTotalSellPrice", "10.00"},
                                                     {"PartsOnInvoiceTaxableYesNo", "T"}}));
        // Rows are inserted directly, so the counters are read again; the rows expect the next
        // numbers handed out to be 1002, 2002, 3002 and 8002.
        shop->rereadCounters();
        ScriptedMessageBox none;
        // Loads work order 2001 into the main window under an empty script.
        shop->show("2001");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // The load's save stores the totals of the one line: 10.00 and 6.5 % tax.
        QCOMPARE(check("document:InvoiceTotalParts@2001"), "10.00");
        // 2 × 5.00 = 10.00 for the parts, plus 10.00 × .065 = 0.65 in tax, gives 10.65.
        QCOMPARE(check("document:InvoiceTotal@2001"), "10.65");
    }
    void cleanup()
    {
        // The other computer's lock is released and the busy timeout restored before forms and the
        // business are torn down.
        lock.reset();
        platform::Connection::setBusyTimeout(5000);
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
    }

    // Each row names a press and a failure, the boxes expected in order, whether the flash ends up
    // visible, and "what=value" checks that are made after the press.
    void eachAnnouncementFollowsItsOwnWrite_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("boxes"); // in order; see ScriptedBox
        QTest::addColumn<bool>("flash");
        QTest::addColumn<QStringList>("after"); // "what=value", see check()

        // Only the start of the connection error's text, matched as the box's text part.
        const QString connectionGone = "OK|The database connection is ''Provider=";
        const QString readOnly = "the document is read-only";
        // Row names read "press, failure", such as "Remove Item, none".
        const auto row = [](const QString &press, const QString &failure, const QStringList &boxes,
                            bool flash, const QStringList &after) {
            QTest::addRow("%s, %s", qPrintable(press), qPrintable(failure))
                << press << failure << boxes << flash << after;
        };

        // ">" on the last work order with comments typed: the new-work-order entry saves them
        // first, and a save that fails is the last word.
        const QString endOfFile = "Yes|Work Order Number 1001 is the last record in the "
                                  "database.\r\n\r\nDo you want to create a New Work Order?";
        // With nothing failing, the comments typed into 2001 are saved before the new-work-order
        // boxes, and the window moves to 1002.
        row("end of numbering", "none",
            {endOfFile, "OK|A new Work Order 1002 has just been created.\r\n\r\nPlease select a "
                        "''Bill To'' customer for this new Work Order."},
            false,
            {"documents=2", "shown number=1002",
             "document:InvoiceLaborDescription@2001=Oil change, checked"});
        // The file is removed while the question waits, so the save fails with the connection box
        // only: no new work order, and the typed comments stay in the window.
        row("end of numbering", "file deleted", {"*" + endOfFile, connectionGone}, false,
            {"file=absent", "shown number=1001", "shown comments=Oil change, checked"});
        // The save cannot read the work order it is to store over: nothing is saved.
        row("end of numbering", "lock",
            {"*" + endOfFile,
             "OK|The database is busy: another computer is saving to it, so it could not be "
             "read. Please try again in a moment."},
            false,
            {"documents=1", "shown number=1001", "shown comments=Oil change, checked",
             "document:InvoiceLaborDescription@2001=Oil change"});

        // The catalogue's Post to Work Order and Add Item store the line, then the work order
        // with its totals.
        const QString post = "Yes|Are you sure you want to post 1 Each OIL Oil to Work Order # "
                             "1001 Kim Lee?";
        const QString lineAdded =
            "OK|Document number 1001 could not be saved.  Item # OIL was added as line 8002, but "
            "the work order's totals were not: Update stores them once it can be saved.\r\n\r\n" +
            readOnly;
        row("catalogue's post", "none", {post}, true,
            {"lines@2001=2", "document:InvoiceTotalParts@2001=15.00"});
        row("catalogue's post", "document updates refused", {post, lineAdded}, false,
            {"lines@2001=2", "document:InvoiceTotalParts@2001=10.00",
             "after Update: document:InvoiceTotalParts@2001=15.00"});
        row("Add Item", "none", {}, true,
            {"lines@2001=2", "document:InvoiceTotalParts@2001=15.00"});
        row("Add Item", "document updates refused", {lineAdded}, false,
            {"lines@2001=2", "document:InvoiceTotalParts@2001=10.00",
             "after Update: document:InvoiceTotalParts@2001=15.00"});
        // Quantity 3 × 5.00 gives 15.00 on the one line.
        row("Update Item", "none", {}, true,
            {"line quantity=3", "document:InvoiceTotalParts@2001=15.00"});
        row("Update Item", "document updates refused",
            {"OK|Document number 1001 could not be saved.  Item # OIL (line 8001) was changed, "
             "but the work order's totals were not: Update stores them once it can be saved."
             "\r\n\r\n" +
             readOnly},
            false,
            {"line quantity=3", "document:InvoiceTotalParts@2001=10.00",
             "after Update: document:InvoiceTotalParts@2001=15.00"});
        // Removing the only line leaves 0.00; neither Remove row shows the flash.
        row("Remove Item", "none",
            {"Yes|Are you sure you want to remove Item # OIL from this invoice?"}, false,
            {"lines@2001=0", "document:InvoiceTotalParts@2001=0.00"});
        row("Remove Item", "document updates refused",
            {"Yes|Are you sure you want to remove Item # OIL from this invoice?",
             "OK|Document number 1001 could not be saved.  Item # OIL (line 8001) was removed, "
             "but the work order's totals were not: Update stores them once it can be saved."
             "\r\n\r\n" +
                 readOnly},
            false,
            {"lines@2001=0", "document:InvoiceTotalParts@2001=10.00",
             "after Update: document:InvoiceTotalParts@2001=0.00"});
        // An item not on file goes to the catalogue first: a refused add is the last word, an
        // item the person declines to store below cost still makes its line.
        const QString notInSystem = "OK|You have entered an item that is not in the system.";
        // FILTER at 6.00 is catalogued and gives 10.00 + 6.00 = 16.00. When the catalogue refuses,
        // no line is made either. When a price below cost is answered No, the item is not
        // catalogued, but its 2.00 line still makes 12.00.
        row("Add Item not on file", "none", {notInSystem, "OK|Item added to system."}, true,
            {"items=2", "lines@2001=2", "document:InvoiceTotalParts@2001=16.00"});
        row("Add Item not on file", "catalogue refuses new items",
            {notInSystem,
             "OK|The item could not be added to the system.\r\n\r\nthe catalogue is read-only"},
            false, {"items=1", "lines@2001=1", "document:InvoiceTotalParts@2001=10.00"});
        row("Add Item not on file, below cost", "none",
            {notInSystem, "No|The sell price is BELOW Cost!"}, true,
            {"items=1", "lines@2001=2", "document:InvoiceTotalParts@2001=12.00"});

        // The rate window's copy to the work order: the location differs, the rate is the same.
        const QString readOnlyNothingChanged =
            "OK|Document number 1001 could not be saved; nothing was changed.\r\n\r\n" + readOnly;
        // With nothing failing, the new code is stored and shown and the rate window closes; when
        // the document is refused, everything stays at 4410 and the window stays open.
        row("rate copy", "none", {}, true,
            {"document:CustomerTaxLocationCode@2001=77", "shown location=77", "rate window=gone"});
        row("rate copy", "document updates refused", {readOnlyNothingChanged}, false,
            {"document:CustomerTaxLocationCode@2001=4410", "shown location=4410",
             "rate window=open", "after Update: document:CustomerTaxLocationCode@2001=4410"});
        // The box reports the state found on file; the window then shows CLOSED, stores nothing
        // and keeps the rate window open.
        row("rate copy", "closed on another computer",
            {"OK|Work Order 1001 was changed on another computer after this window showed it: "
             "it is now Invoice 1001, CLOSED on 3/14/2026.\r\n\r\nNothing was stored from this "
             "window."},
            false,
            {"document:CustomerTaxLocationCode@2001=4410", "shown location=4410",
             "shown status=CLOSED", "rate window=open"});

        // The close's offers: the invoice is printed only as loaded; the duplicate only with its
        // header stored.
        const QString finalCheck = "Yes|F I N A L   C H E C K";
        const QString printInvoice = "Yes|Would you like to print invoice number 1001 now?";
        // Printed once, and the invoice stays shown.
        row("close and print", "none", {finalCheck, printInvoice}, false,
            {"printed=1", "shown number=1001", "document:InvoiceStatus@2001=CLOSED"});
        // With the file removed while the print question waits, nothing is printed and no number
        // stays shown.
        row("close and print", "file deleted", {finalCheck, "*" + printInvoice, connectionGone},
            false, {"printed=0", "shown number=", "file=absent"});
        const QList<QString> duplicateAsked{
            finalCheck, "Yes|Are you sure you want to create a new duplicate invoice",
            "OK|A New 'DUPLICATE' Work Order will be created now."};
        // The duplicate copies the bill-to customer onto 2002 and the window moves to it; the
        // print offer for 1002 is answered No.
        row("close with duplicate", "none",
            duplicateAsked + QStringList{"No|Would you like to print the new Work Order 1002 now?"},
            false,
            {"document:InvoiceStatus@2001=CLOSED",
             "document:InvoiceBillToCustomerName@2002=Kim Lee", "shown number=1002"});
        // 2001 still closes, but 2002 keeps its placeholder customer name until Update copies Kim
        // Lee onto it.
        row("close with duplicate", "new work order's updates refused",
            duplicateAsked +
                QStringList{"OK|Document number 1002 could not be saved.  Work Order 1002 was "
                            "created empty: the header and comments copied from invoice 1001 "
                            "were not stored on it; Update stores them once it can be "
                            "saved.\r\n\r\n" +
                            readOnly},
            false,
            {"document:InvoiceStatus@2001=CLOSED",
             "document:InvoiceBillToCustomerName@2002=Select a ''Bill-To'' Customer",
             "shown number=1002", "after Update: document:InvoiceBillToCustomerName@2002=Kim Lee"});

        // The vehicle window's PM Service Completed and its PM work order.
        row("PM Service Completed", "none", {"OK|Next PM Service is due on: 6/12/2026"}, true,
            {"vehicle:EquipmentLastServiceDate@3001=2026-03-14",
             "vehicle:EquipmentLastHourMeter@3001=12000"});
        // A refused vehicle update leaves both the last service date and the last meter reading as
        // init stored them, and no flash shows.
        row("PM Service Completed", "vehicle updates refused", {"OK|the vehicle is read-only"},
            false,
            {"vehicle:EquipmentLastServiceDate@3001=2025-12-01",
             "vehicle:EquipmentLastHourMeter@3001=11000"});
        // No box and no flash; 2002 carries the vehicle's customer and make.
        row("PM work order", "none", {}, false,
            {"documents=2", "document:InvoiceBillToCustomerName@2002=Kim Lee",
             "document:InvoiceEquipmentMake@2002=Dodge"});
        // The new work order 2002 is still inserted, but its customer and vehicle arrive only
        // through Update.
        row("PM work order", "new work order's updates refused",
            {"OK|Document number 1002 could not be saved.  Work Order 1002 was created empty: "
             "its customer and vehicle were not stored on it; Update stores them once it can be "
             "saved.\r\n\r\n" +
             readOnly},
            false,
            {"documents=2", "document:InvoiceBillToCustomerName@2002=Select a ''Bill-To'' Customer",
             "after Update: document:InvoiceEquipmentMake@2002=Dodge"});

        // Edit Vehicle Info's New Vehicle: the work order takes the vehicle once it is saved.
        const QString createVehicle =
            "Yes|You are about to create a new vehicle using the information you have provided.";
        // With nothing failing, the work order takes vehicle 3002; when the vehicle update is
        // refused, the row is inserted but the work order keeps 3001.
        row("new vehicle from Edit Vehicle Info", "none", {createVehicle}, true,
            {"vehicles=2", "document:InvoiceEquipmentRecordNumber@2001=3002",
             "shown vehicle=3002 Ford"});
        row("new vehicle from Edit Vehicle Info", "vehicle updates refused",
            {createVehicle, "OK|the vehicle is read-only"}, false,
            {"vehicles=2", "document:InvoiceEquipmentRecordNumber@2001=3001",
             "shown vehicle=3001 Dodge"});

        // The payment's reload of the invoice: where it fails, the balance shown is the one
        // posted all the same.
        const QString paidInFull = "OK|Invoice # 1001 has been paid in full and will be posted "
                                   "off Accounts Recievable.";
        // A payment of 10.65 covers the whole total, so the balance becomes 0.00.
        row("payment", "none", {paidInFull}, false,
            {"document:InvoiceBalance@2001=0.00", "shown balance=0.00 paid 3/14/2026"});
        // Even with the file gone during the paid-in-full box, the window shows the balance that
        // was posted.
        row("payment", "file deleted", {"*" + paidInFull, connectionGone}, false,
            {"file=absent", "shown balance=0.00 paid 3/14/2026"});

        // The work-order window's close saves what was typed, and ends only once it is saved.
        row("window closed", "none", {}, false,
            {"ended=1", "document:InvoiceCustomerPONumber@2001=PO-77"});
        // With the file gone, the save fails, the program does not end and the PO stays typed.
        row("window closed", "file deleted", {connectionGone}, false,
            {"ended=0", "shown PO=PO-77", "file=absent"});
    }
    // Builds the script from the row, makes the press, and then checks the boxes, the flash and
    // each "after" entry in order.
    void eachAnnouncementFollowsItsOwnWrite()
    {
        QFETCH(QString, press);
        QFETCH(QString, failure);
        QFETCH(QStringList, boxes);
        QFETCH(bool, flash);
        QFETCH(QStringList, after);
        frmInvoiceHeader &w = shop->main();

        // Ticking Duplicate shows its own box, so it runs under a separate script before the row's
        // script is made.
        if (press == "close with duplicate") {
            ScriptedMessageBox told;
            told.expect("When ''Duplicate'' is checked");
            QTest::mouseClick(w.chkDuplicateInvoice.widget(), Qt::LeftButton);
            QVERIFY2(told.allShown(), qPrintable(told.problems()));
            QVERIFY(w.chkDuplicateInvoice.value());
        }

        // The failure is made before the press, unless a box marks the moment.
        bool failAtABox = false;
        ScriptedMessageBox script;
        for (const QString &entry : boxes) {
            const ScriptedBox box = parseBox(entry);
            failAtABox = failAtABox || box.failWhileShown;
            // The callback captures the failure text by value and makes it while that box is up.
            if (box.failWhileShown)
                script.expect(box.text, box.answer, [this, failure] { fail(failure); });
            else
                script.expect(box.text, box.answer);
        }
        // Records print jobs, and the print dialog answers one copy; both counts are compared by
        // the "printed=" checks.
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog printerDialog;
        printerDialog.answerCopies(1);
        EndProgramTrap ended;

        if (press == "end of numbering") {
            w.SSTab1.setTab(1);
            typeInto(w.txtLabor, ", checked");
            // With a marked box, the failure comes from that box's callback instead.
            if (!failAtABox)
                fail(failure);
            w.cmdNextInvoice.click();
        } else if (press == "catalogue's post") {
            w.cmdSearchForParts.click();
            frmParts &parts = form<frmParts>();
            parts.txtSearchPartNumber.setFocus();
            QTest::keyClicks(parts.txtSearchPartNumber.widget(), "OIL");
            QCOMPARE(parts.txtPartsPartNumber.text(), "OIL");
            // Selects an entry that starts with "1001 "; when several match, the last one stays
            // selected.
            for (int i = 0; i < parts.cboWorkOrderToPostTo.listCount(); ++i)
                if (parts.cboWorkOrderToPostTo.list(i).startsWith("1001 "))
                    parts.cboWorkOrderToPostTo.setListIndex(i);
            typeOver(parts.txtQtyToPost, "1");
            // No row for these presses marks a box, so the failure is always made just before the
            // click.
            fail(failure);
            parts.cmdPostToWorkOrder.click();
        } else if (press.startsWith("Add Item")) {
            w.SSTab1.setTab(0);
            const bool onFile = press == "Add Item";
            typeOver(w.txtPartNumber, onFile ? "OIL" : "FILTER");
            if (!onFile) {
                typeOver(w.txtDescription, "Filter");
                typeOver(w.txtCost, "3.00");
                // Only the "below cost" row prices the new item under its 3.00 cost.
                typeOver(w.txtSellRate, press.endsWith("below cost") ? "2.00" : "6.00");
            }
            typeOver(w.txtQty, "1");
            fail(failure);
            w.cmdAddPartToInvoice.click();
        } else if (press == "Update Item") {
            pickTheLine();
            typeOver(w.txtQty, "3");
            fail(failure);
            w.cmdUpdate.click();
        } else if (press == "Remove Item") {
            pickTheLine();
            fail(failure);
            w.CmdDeletePart.click();
        } else if (press == "rate copy") {
            w.cmdEditTaxRate.click();
            frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
            // Row 6001 is the other location; its code 77 must be in the box before the copy.
            clickRow(rates.lstAllTaxRates, 6001);
            QCOMPARE(rates.txtLocationCodeNumber.text(), "77");
            fail(failure);
            rates.cmdApplyTaxToCurrentInvoice.click();
        } else if (press.startsWith("close")) {
            if (!failAtABox)
                fail(failure);
            w.mnuFileCloseInvoice.click();
        } else if (press == "PM Service Completed") {
            w.cmdEditEquipment.click();
            frmEquipment &vehicle = form<frmEquipment>();
            QCOMPARE(vehicle.txtEquipmentRecordNumber.text(), "3001");
            fail(failure);
            vehicle.cmdConvertHourMeter.click();
        } else if (press == "PM work order") {
            w.cmdEditEquipment.click();
            fail(failure);
            form<frmEquipment>().cmdOpenPMWorkOrder.click();
        } else if (press == "new vehicle from Edit Vehicle Info") {
            // The callback runs while the dialog is shown modally; the reference dynamic_cast
            // throws std::bad_cast if a different form is shown.
            ModalShowRecorder modal([&](platform::Form &shown) {
                auto &dialog = dynamic_cast<DiaOverrideVehicle &>(shown);
                typeOver(dialog.txtMake, "Ford");
                // The failure is made after "Ford" is typed, just before the dialog's New Vehicle
                // button.
                fail(failure);
                dialog.cmdNewVehicle.click();
            });
            w.cmdOverrideVehicle.click();
            QVERIFY(modal.wasShown<DiaOverrideVehicle>());
        } else if (press == "payment") {
            // The payment branch never calls fail; its "file deleted" row fails only through the
            // marked paid-in-full box.
            ModalShowRecorder modal([&](platform::Form &shown) {
                auto &dialog = dynamic_cast<DiaPostPayment &>(shown);
                typeOver(dialog.txtPaymentMethod, "1042");
                typeOver(dialog.txtPaymentAmount, "10.65");
                dialog.cmdAdd.click();
            });
            w.cmdMakeAPayment.click();
            QVERIFY(modal.wasShown<DiaPostPayment>());
        } else if (press == "window closed") {
            typeOver(w.txtCustomerPurchaseOrder, "PO-77");
            fail(failure);
            // Closing may end the program by throwing ProgramEnded; it is caught so the checks
            // still run.
            try {
                closeAsWindowSystem(&w);
            } catch (const ProgramEnded &) {
            }
            QVERIFY(ended.count() < 2);
            // Puts the real count in front of the expected one: with one end, "ended=1" becomes
            // "ended=1;1".
            after.replaceInStrings("ended=", QString("ended=%1;").arg(ended.count()));
        } else {
            QFAIL(qPrintable("no such press: " + press));
        }

        // Every scripted box must have appeared, in order, before anything else is judged.
        QVERIFY2(script.allShown(), qPrintable(script.problems()));
        // The other computer's lock is dropped so the checks below can read the file.
        lock.reset();
        QCOMPARE(isLoaded<DiaUpdated>() && form<DiaUpdated>().isVisible(), flash);
        for (const QString &each : after) {
            if (each.startsWith("ended=")) {
                // Splits "1;1" into the counted and expected values and compares them.
                const QStringList parts = each.mid(6).split(u';');
                QCOMPARE(parts.at(0), parts.at(1));
                continue;
            }
            // Both the printer's jobs and the print dialog's shows must equal the expected count,
            // and the dialog must not have been shown unexpectedly.
            if (each.startsWith("printed=")) {
                QCOMPARE(QString::number(printer.jobCount()), each.mid(8));
                QCOMPARE(QString::number(printerDialog.shown()), each.mid(8));
                QCOMPARE(printerDialog.unexpectedShows(), 0);
                continue;
            }
            QString what = each;
            // The triggers are dropped and Update is pressed at this point in the list, so checks
            // listed before an "after Update:" entry see the refused state and those after it see
            // the stored one.
            if (what.startsWith("after Update: ")) {
                // The refusal ends; the work order's Update stores what the window shows.
                what.remove(0, 14);
                // "if exists" lets the drops repeat harmlessly when several entries, or rows
                // without a trigger, reach this point.
                QVERIFY(shop->execute("Drop trigger if exists RefuseDocuments"));
                QVERIFY(shop->execute("Drop trigger if exists RefuseNew"));
                ScriptedMessageBox none;
                // Update must run with no box at all.
                w.cmdFakeUpdate.click();
                QVERIFY2(none.allShown(), qPrintable(none.problems()));
            }
            const qsizetype equals = what.indexOf(u'=');
            // The name before the first '=' goes to check(); the rest is the expected text.
            QCOMPARE(check(what.left(equals)), what.mid(equals + 1));
        }
    }
};

QTEST_MAIN(tst_announcements)
#include "tst_announcements.moc"
