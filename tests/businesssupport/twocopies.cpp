/*
 * Tests what this copy of the program tells the person when a row it creates is committed but the
 * work after the commit meets a lock. creators maps each way of creating a row to the counters it
 * draws keys from, its action and the boxes it raises. storedRows maps each case to the table it
 * adds to, the name used in the message, and how to snapshot, read again and go on. The data
 * function runs each case once with a lock that lets every statement pass, to list the statements
 * after the commit, and then adds one row per statement position, noting the save still unsaved
 * there and whether the window has read. The test function creates the row under that lock,
 * expects one "Database Busy" message and exactly one new row, and checks that reading again shows
 * what was shown and that the next action continues with the stored row.
 */
#include "tests/businesssupport/twocopies.h"

#include "customers/frmCustomerSearch.h"
#include "customers/frmCustomerSetup.h"
#include "customers/frmSalesTaxSetup.h"
#include "items/frmAddPartsToSystem.h"
#include "items/frmParts.h"
#include "platform/recordset.h"
#include "platform/sqlite.h"
#include "receivables/DiaPostPayment.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/formfixtures.h"
#include "tests/support/lockatcommit.h"
#include "vehicles/DiaOverrideVehicle.h"
#include "vehicles/frmEquipment.h"
#include "window/frmInvoiceHeader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <limits>

using platform::Answer;
using platform::form;
using qm::Counter;

// Each Creator gives, in order: the counters the action draws keys from, the action itself, the
// boxes and answers of a full run, and the boxes that come before the row is stored. Cases that
// give neither of the last two expect no box.
std::map<QString, TwoCopies::Creator> TwoCopies::creators()
{
    std::map<QString, Creator> all;
    // Returns std::ref because a lambda's deduced return type drops references: returning
    // form<frmInvoiceHeader>() directly would copy the window, so callers go through get().
    const auto main = [] { return std::ref(form<frmInvoiceHeader>()); };
    all["work order"] = {{Counter::InvoiceNumber, Counter::InvoiceRecord},
                         [main] { main().get().mnuFileNewWorkOrder_Click(); }};
    const std::pair<QString, Answer> estimateQuestion{
        "Are you sure you want to create a new Estimate?", Answer::Yes};
    all["estimate"] = {{Counter::InvoiceNumber, Counter::InvoiceRecord},
                       [main] { main().get().mnuFileOpenEstimate_Click(); },
                       {estimateQuestion, {"A new Estimate has been created", Answer::Ok}},
                       {estimateQuestion}};
    all["item line"] = {{Counter::PartsOnInvoice}, [main] {
                            frmInvoiceHeader &w = main();
                            // Types the item number into the entry row and presses Add Item.
                            QTest::keyClicks(w.txtPartNumber.widget(), "OIL");
                            w.cmdAddPartToInvoice.click();
                        }};
    all["item line, Enter"] = {{Counter::PartsOnInvoice}, [main] {
                                   frmInvoiceHeader &w = main();
                                   // The same line, added from the keyboard: the box needs focus
                                   // before Return reaches it.
                                   w.txtPartNumber.setFocus();
                                   QTest::keyClicks(w.txtPartNumber.widget(), "OIL");
                                   QTest::keyClick(w.txtPartNumber.widget(), Qt::Key_Return);
                               }};
    const std::pair<QString, Answer> postQuestion{"Are you sure you want to post 1 Each OIL",
                                                  Answer::Yes};
    all["item line, Post to Work Order"] = {
        {Counter::PartsOnInvoice},
        [main] {
            main().get().cmdSearchForParts_Click();
            frmParts &parts = form<frmParts>();
            QTest::keyClicks(parts.txtSearchPartNumber.widget(), "OIL");
            // Chooses work order 1002 by the text of its entry. With no break the last match wins,
            // and with no match the list index stays as it was.
            for (int i = 0; i < parts.cboWorkOrderToPostTo.listCount(); ++i)
                if (parts.cboWorkOrderToPostTo.list(i).startsWith("1002 "))
                    parts.cboWorkOrderToPostTo.setListIndex(i);
            parts.cmdPostToWorkOrder_Click();
        },
        {postQuestion},
        {postQuestion}};
    all["customer"] = {{Counter::Customer}, [] { form<frmCustomerSetup>().cmdAdd_Click(); }};
    all["vehicle"] = {{Counter::Equipment}, [] { form<frmEquipment>().cmdAdd_Click(); }};
    // New in the work order's Edit Vehicle Info, with a make, model and reading typed.
    const std::pair<QString, Answer> newVehicleQuestion{"You are about to create a new vehicle",
                                                        Answer::Yes};
    all["vehicle, from Edit Vehicle Info"] = {
        {Counter::Equipment},
        [main] {
            // The recorder runs its callback when the dialog is shown modally, filling in make,
            // model and hour meter and pressing New inside the dialog's run; it must exist before
            // the click that opens the dialog.
            ModalShowRecorder modal([](platform::Form &shown) {
                auto &dialog = static_cast<DiaOverrideVehicle &>(shown);
                typeOver(dialog.txtMake, "Big Rig");
                typeOver(dialog.txtModel, "T7");
                typeOver(dialog.txtHourMeter, "1250");
                dialog.cmdNewVehicle_Click();
            });
            main().get().cmdOverrideVehicle_Click();
        },
        {newVehicleQuestion},
        {newVehicleQuestion}};
    all["tax rate"] = {{Counter::SalesTax}, [] { form<frmSalesTaxSetup>().cmdAdd_Click(); }};
    // Loads the closed invoice 2001, whose balance is 100.00, and pays it in full; the dialog is
    // closed only when the add left it loaded.
    all["payment"] = {{Counter::Payments},
                      [main] {
                          frmInvoiceHeader &w = main();
                          w.txtInvoiceRecordNumber.setText("2001");
                          w.cmdGetCurrentInvoice_Click();
                          ModalShowRecorder modal([](platform::Form &shown) {
                              auto &dialog = static_cast<DiaPostPayment &>(shown);
                              QTest::keyClicks(dialog.txtPaymentMethod.widget(), "100");
                              dialog.txtPaymentAmount.selectAll();
                              QTest::keyClicks(dialog.txtPaymentAmount.widget(), "100.00");
                              dialog.cmdAdd_Click();
                              if (platform::isLoaded<DiaPostPayment>())
                                  dialog.cmdMainMenu_Click();
                          });
                          w.cmdMakeAPayment_Click();
                      },
                      {{"has been paid in full", Answer::Ok}}};
    all["item"] = {{Counter::Parts},
                   [] {
                       // The editor is opened from the catalogue window.
                       form<frmParts>();
                       // txtCameFrom is set to "Parts" as it is when the catalogue window opens
                       // the editor.
                       frmAddPartsToSystem &editor = form<frmAddPartsToSystem>();
                       editor.txtCameFrom.setText("Parts");
                       QTest::keyClicks(editor.txtPartsPartNumber.widget(), "RAG");
                       QTest::keyClicks(editor.txtPartsPartDescription.widget(), "Rag");
                       QTest::keyClicks(editor.txtPartsPartCost.widget(), "1");
                       QTest::keyClicks(editor.txtPartsPartSellPrice.widget(), "2");
                       editor.cmdSave_Click();
                   },
                   {{"Item added to system.", Answer::Ok}}};
    return all;
}

// The other copy's creator: the same protocol, a bare row with the keys it took.
QStringList TwoCopies::otherCopyAdds(const QList<Counter> &counters)
{
    // Counters that share a table fill one row. For example, two counters whose key columns are in
    // the same table give a single insert with both key columns and both keys handed out, while a
    // counter in another table gets its own insert.
    const qm::NumberedRow added = qm::addNumberedRow(
        shop->connection, counters,
        [&counters](platform::Connection &connection, const QStringList &keys, QString *error) {
            // A std::map, so the inserts run in table-name order every time.
            std::map<QString, std::pair<QStringList, QVariantList>> rows;
            for (qsizetype i = 0; i < counters.size(); ++i) {
                const qm::CounterColumns &c = qm::counterColumns(counters.at(i));
                auto &row = rows[QString(c.table)];
                row.first << QString(c.keyColumn);
                row.second << keys.at(i);
            }
            for (const auto &[table, row] : rows) {
                const QString sql = QString("Insert into %1 (%2) values (%3)")
                                        .arg(table, row.first.join(", "),
                                             QStringList(row.first.size(), "?").join(", "));
                // The first failing insert stops the rest and passes the connection's error text
                // back.
                if (!connection.execute(sql, row.second)) {
                    *error = connection.errorText();
                    return false;
                }
            }
            return true;
        });
    // On failure the error is only logged; the keys addNumberedRow gave back are returned either
    // way.
    if (!added.ok)
        qWarning() << added.error;
    return added.keys;
}

// The rows a grid or list shows, each as its cells' texts.
QStringList TwoCopies::rowsOf(const QAbstractItemView *view)
{
    // Takes the display-role text of every cell and joins the cells with " | "; a view without a
    // model gives an empty list.
    QStringList rows;
    const QAbstractItemModel *model = view->model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(" | ");
    }
    return rows;
}

// What a window shows: the text, visibility and enabling of its boxes, labels and buttons,
// and the rows of its grids and lists.
QStringList TwoCopies::shownState(QWidget *window)
{
    QStringList state;
    // The index i in each line is the child's position in findChildren order, so two snapshots
    // line up only while the widget tree stays the same.
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (qsizetype i = 0; i < children.size(); ++i) {
        QWidget *child = children.at(i);
        QString text;
        if (auto *box = qobject_cast<QLineEdit *>(child)) {
            // The QLineEdit inside a date box is skipped; its value is given once, as an ISO date,
            // by the QDateEdit branch.
            if (qobject_cast<QAbstractSpinBox *>(child->parentWidget()))
                continue; // a date box's text: its date below
            text = box->text();
        } else if (auto *label = qobject_cast<QLabel *>(child)) {
            text = label->text();
        } else if (auto *lines = qobject_cast<QPlainTextEdit *>(child)) {
            text = lines->toPlainText();
        } else if (auto *date = qobject_cast<QDateEdit *>(child)) {
            text = date->date().toString(Qt::ISODate);
        } else if (auto *button = qobject_cast<QAbstractButton *>(child)) {
            text = button->text();
        } else if (auto *grid = qobject_cast<QAbstractItemView *>(child)) {
            text = rowsOf(grid).join(" / ");
        } else {
            // Widgets of any other kind are left out of the snapshot.
            continue;
        }
        // Visibility and enabling are judged relative to window, so the lines do not depend on
        // whether the window itself is shown.
        state << QString("%1 %2 \"%3\" %4 %5")
                     .arg(i)
                     .arg(child->metaObject()->className(), text)
                     .arg(child->isVisibleTo(window) ? "shown" : "hidden")
                     .arg(child->isEnabledTo(window) ? "enabled" : "disabled");
    }
    return state;
}

int TwoCopies::rowsWithKey(Counter counter, const QString &key)
{
    // Counts the rows holding key in the key column of the counter's table.
    const qm::CounterColumns &c = qm::counterColumns(counter);
    return shop->count(QString("Select * from %1 where %2 = ?").arg(c.table, c.keyColumn), {key});
}

QString TwoCopies::stored(const QLatin1StringView column)
{
    // The column name is pasted into the query, and the first row of CustomSetupTable is read.
    return shop->value(QString("Select %1 from CustomSetupTable").arg(column));
}

// Types over the whole text of a box, as the person does in the box New leaves ready.
void TwoCopies::typeOver(platform::TextBox &box, const QString &text)
{
    // Focus first, then select all, so the typed text replaces what the box held instead of being
    // added to it.
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(box.widget(), text);
}

std::map<QString, TwoCopies::StoredRow> TwoCopies::storedRows()
{
    // The StoredRow fields as used here: table is where the new row lands, and name(key) is how
    // the message names it. window or shown gives the snapshot, readAgain reads it back, ready is
    // the box left selected for typing, and goOn is the next action. unsaved lists the saves that
    // follow the commit, and share picks the test program that runs the case.
    std::map<QString, StoredRow> all;
    const auto main = [] { return static_cast<QWidget *>(&form<frmInvoiceHeader>()); };
    const auto readDocumentAgain = [] {
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        w.cmdGetCurrentInvoice_Click();
        w.cmdParts_Click();
    };
    // Counts a document's lines by its number, through the join with InvoiceTable, not by its
    // record number.
    const auto linesOf = [this](const QString &document) {
        return shop->count("Select * from PartsOnInvoiceTable p join InvoiceTable i on "
                           "p.PartsOnInvoiceInvoiceRecordNumber = i.InvoiceRecordNumber "
                           "where i.InvoiceNumber = ?",
                           {document});
    };

    StoredRow &customer = all["customer"];
    customer.table = "CustomerTable";
    customer.name = [](const QString &key) { return "Customer " + key; };
    customer.window = [] { return static_cast<QWidget *>(&form<frmCustomerSetup>()); };
    customer.readAgain = [] { form<frmCustomerSetup>().cmdFindCustomer_Click(); };
    customer.ready = []() -> platform::TextBox & {
        return form<frmCustomerSetup>().txtCustomerName;
    };
    // The save must update the row under the same key rather than add one; the test's final row
    // count checks that.
    customer.goOn = [this](const QString &key, ScriptedMessageBox &) {
        frmCustomerSetup &customers = form<frmCustomerSetup>();
        typeOver(customers.txtCustomerName, "Bolt Farms");
        customers.cmdSave_Click();
        QCOMPARE(shop->value("Select CustomerName from CustomerTable where "
                             "CustomerRecordNumber = ?",
                             {key}),
                 "Bolt Farms");
    };

    StoredRow &vehicle = all["vehicle"];
    vehicle.table = "EquipmentTable";
    vehicle.name = [](const QString &key) { return "Vehicle " + key; };
    vehicle.window = [] { return static_cast<QWidget *>(&form<frmEquipment>()); };
    vehicle.readAgain = [] {
        form<frmEquipment>().cmdFindEquipment_Click();
        form<frmEquipment>().cmdCalcDayValue_Click();
    };
    vehicle.goOn = [this](const QString &key, ScriptedMessageBox &) {
        frmEquipment &equipment = form<frmEquipment>();
        typeOver(equipment.txtEquipmentMake, "Rig");
        equipment.cmdSave_Click();
        QCOMPARE(shop->vehicle(key, "EquipmentMake"), "Rig");
    };
    vehicle.ready = []() -> platform::TextBox & { return form<frmEquipment>().txtEquipmentMake; };
    // The new row already holds the dates the save works out.
    vehicle.unsaved = {{"BEGIN DEFERRED", "the PM dates worked out for it", false, true}};

    StoredRow &typedVehicle = all["vehicle, from Edit Vehicle Info"];
    // Starts as a copy of the vehicle case; only what differs is set below.
    typedVehicle = vehicle;
    // What was typed is saved with the vehicle, then the work order takes the vehicle.
    typedVehicle.unsaved = {
        {"BEGIN IMMEDIATE", "the details typed for it and the work order's vehicle", true},
        {"BEGIN IMMEDIATE", "the work order's vehicle", true}};
    // The vehicle with what was typed, and the work order with the vehicle, shown whether
    // stored or not ...
    typedVehicle.shown = [] {
        const frmEquipment &equipment = form<frmEquipment>();
        const frmInvoiceHeader &w = form<frmInvoiceHeader>();
        return QStringList{equipment.txtEquipmentRecordNumber.text(),
                           equipment.txtEquipmentMake.text(),
                           equipment.txtEquipmentModel.text(),
                           equipment.txtNewHourMeter.text(),
                           w.txtEquipmentRecordNumber.text(),
                           w.lblMake.caption(),
                           w.lblModel.caption(),
                           w.lblHourMeter.caption()};
    };
    // ... are what the Saves the box asks for store, read back.
    typedVehicle.readAgain = [] {
        frmEquipment &equipment = form<frmEquipment>();
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        // The two saves the box asks for run first. Then the last viewed record is set so the find
        // loads this vehicle, and the document is loaded again.
        equipment.cmdSave_Click();
        w.cmdFakeUpdate_Click();
        equipment.txtLastRecordViewed.setText(equipment.txtEquipmentRecordNumber.text());
        equipment.cmdFindEquipment_Click();
        w.cmdGetCurrentInvoice_Click();
    };
    typedVehicle.goOn = [this](const QString &key, ScriptedMessageBox &) {
        // The dialog is closed, and both the vehicle row and document 2002 hold what was typed.
        QVERIFY(!platform::isLoaded<DiaOverrideVehicle>());
        QCOMPARE(shop->vehicle(key, "EquipmentMake"), "Big Rig");
        QCOMPARE(shop->vehicle(key, "EquipmentModel"), "T7");
        QCOMPARE(shop->vehicle(key, "EquipmentCurrentHourMeter"), "1250");
        QCOMPARE(shop->vehicle(key, "EquipmentOwnedByCustomer"), "Acme");
        QCOMPARE(shop->document("2002", "InvoiceEquipmentRecordNumber"), key);
        QCOMPARE(shop->document("2002", "InvoiceEquipmentMake"), "Big Rig");
    };

    for (const char *kind : {"work order", "estimate"}) {
        StoredRow &document = all[kind];
        document.share = StoredRow::Share::Documents;
        document.table = "InvoiceTable";
        // kind is captured by value and compared as text to pick the name.
        document.name = [kind](const QString &key) {
            return QString(kind == QString("estimate") ? "Estimate " : "Work Order ") + key;
        };
        document.window = main;
        document.readAgain = readDocumentAgain;
        document.goOn = [linesOf](const QString &key, ScriptedMessageBox &) {
            frmInvoiceHeader &w = form<frmInvoiceHeader>();
            // Bill To lists the customers to choose from.
            w.cmdFindBillToCustomer_Click();
            // Exactly one customer is offered.
            QCOMPARE(form<frmCustomerSearch>().AdodcCustomer.recordCount(), 1);
            QTest::keyClicks(w.txtPartNumber.widget(), "OIL");
            w.cmdAddPartToInvoice.click();
            // Adding the item then puts one line on the new document.
            QCOMPARE(linesOf(key), 1);
        };
        // An item number typed into the document shown before.
        document.before = [] {
            QTest::keyClicks(form<frmInvoiceHeader>().txtPartNumber.widget(), "OIL");
        };
    }
    // An estimate made before, then an item number typed into it: the entry row held an item
    // when New Estimate cleared it.
    StoredRow &second = all["estimate, after an estimate and an item typed"];
    // Copies the estimate case; creator keeps the creators() lookup on "estimate", since this
    // entry's own name has no creator.
    second = all["estimate"];
    second.creator = "estimate";
    second.share = StoredRow::Share::Records; // the documents' test program is the longest
    second.before = [] {
        // The first estimate runs to its end with all its boxes answered, and the customer search
        // window is unloaded before the item number is typed.
        const Creator estimate = creators().at("estimate");
        {
            ScriptedMessageBox boxes;
            for (const auto &[text, answer] : estimate.boxes)
                boxes.expect(text, answer);
            estimate.create();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        platform::unload<frmCustomerSearch>();
        QTest::keyClicks(form<frmInvoiceHeader>().txtPartNumber.widget(), "OIL");
    };
    // With nothing typed the entry row's Add Item is as the grid's refresh leaves it.
    StoredRow &untyped = all["estimate, nothing typed"];
    untyped = all["estimate"];
    untyped.creator = "estimate";
    // Dropping before leaves the entry row as the grid's refresh leaves it.
    untyped.before = {};

    // The document and its lines read again, and the item shown again in the entry row, as
    // after every Add Item.
    const auto readLinesAgain = [readDocumentAgain] {
        readDocumentAgain();
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        // Emptied first, so setting "OIL" is a real change of text.
        w.txtPartNumber.setText(QString());
        w.txtPartNumber.setText("OIL");
    };
    for (const char *way : {"item line", "item line, Enter", "item line, Post to Work Order"}) {
        StoredRow &line = all[way];
        // Share::Lines keeps the line cases in one test program.
        line.share = StoredRow::Share::Lines;
        line.table = "PartsOnInvoiceTable";
        line.name = [](const QString &key) {
            return "Item # OIL (line " + key + ") on Work Order 1002";
        };
        line.window = main;
        line.readAgain = readLinesAgain;
        // The document's own save stores its totals with the new line.
        line.unsaved = {{"BEGIN IMMEDIATE", "the work order's totals", true}};
        line.goOn = [this, linesOf](const QString &, ScriptedMessageBox &) {
            // Save stores the totals with the line the window shows.
            form<frmInvoiceHeader>().cmdSave_Click();
            QCOMPARE(linesOf("1002"), 1);
            // 10.00 is the catalogue sell price of one OIL.
            QCOMPARE(shop->document("2002", "InvoiceTotalParts"), "10.00");
        };
    }

    // Another computer added a labour line of 50.00 to the open work order before this one
    // adds its item of 10.00. Once the grid has read the lines, the totals are those of
    // both, and the Save the box asks for stores them; before, the window holds the lines
    // it showed, and its totals are theirs.
    StoredRow &afterOther = all["item line, after another computer's line"];
    afterOther = all["item line"];
    afterOther.creator = "item line";
    // Inserted straight by SQL on document 2002 before this copy adds its line, standing for the
    // other computer.
    afterOther.before = [this] { QVERIFY(shop->addLabourLine("7995", "2002", "50.00")); };
    // The statement that reads the lines: lock positions after it count as read, and positions
    // before it as not read.
    afterOther.readFrom =
        "from PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = ? ORDER BY";
    afterOther.shown = [] {
        const frmInvoiceHeader &w = form<frmInvoiceHeader>();
        return QStringList{w.lblTaxableItems.caption(),
                           w.lblNonTaxableItems.caption(),
                           w.lblCostOfSales.caption(),
                           w.lblTotalGrossProfit.caption(),
                           w.lblGPPercent.caption(),
                           w.txtPartNumber.text(),
                           w.txtDescription.text(),
                           w.txtSellRate.text(),
                           w.txtTotal.text()}
               << rowsOf(static_cast<QAbstractItemView *>(w.DataGridPartsOnInvoice.widget()));
    };
    afterOther.readAgain = [readLinesAgain] {
        // The Save runs first, so the stored totals include both lines before the window reads
        // again.
        form<frmInvoiceHeader>().cmdSave_Click();
        readLinesAgain();
    };
    afterOther.goOn = [this, linesOf](const QString &, ScriptedMessageBox &) {
        QCOMPARE(linesOf("1002"), 2);
        QCOMPARE(shop->document("2002", "InvoiceTaxableItems"), "10.00");
        QCOMPARE(shop->document("2002", "InvoiceNonTaxableItems"), "50.00");
        QCOMPARE(shop->document("2002", "InvoiceTotalParts"), "60.00");
    };
    // For positions before the read: the item's 10.00 is expected as taxable, and the labour 50.00
    // shows only when the grid already holds both lines.
    afterOther.consistent = [] {
        const frmInvoiceHeader &w = form<frmInvoiceHeader>();
        const bool both = w.AdodcPartsOnInvoice.recordCount() == 2;
        QCOMPARE(w.lblTaxableItems.caption(), "10.00");
        QCOMPARE(w.lblNonTaxableItems.caption(), both ? "50.00" : "0.00");
    };

    StoredRow &item = all["item"];
    item.table = "PartsTable";
    item.name = [](const QString &key) { return "Item # RAG (record " + key + ")"; };
    item.window = [] { return static_cast<QWidget *>(&form<frmParts>()); };
    item.readAgain = [] {
        frmParts &parts = form<frmParts>();
        // The key is read before Refresh and set back afterwards, so the find loads the same item.
        const QString key = parts.txtPartsPartRecordNumber.text();
        parts.cmdRefresh_Click();
        parts.txtPartsPartRecordNumber.setText(key);
        parts.cmdFindPart_Click();
    };
    item.goOn = [this](const QString &key, ScriptedMessageBox &) {
        frmParts &parts = form<frmParts>();
        typeOver(parts.txtPartsPartDescription, "Shop rag");
        parts.cmdSave_Click();
        QCOMPARE(shop->value("Select PartsPartDescription from PartsTable "
                             "where PartsPartRecordNumber = ?",
                             {key}),
                 "Shop rag");
    };

    StoredRow &rate = all["tax rate"];
    rate.table = "TaxRateTable";
    rate.name = [](const QString &key) { return "Tax Rate " + key; };
    rate.window = [] { return static_cast<QWidget *>(&form<frmSalesTaxSetup>()); };
    rate.readAgain = [] {
        // The list read again, the new rate chosen in it.
        frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
        const QString key = rates.txtSalesTaxRecordNumber.text();
        rates.cmdRefresh_Click();
        // Chooses the entry whose item data equals the key; with no break, the last such entry
        // wins.
        for (int i = 0; i < rates.lstAllTaxRates.listCount(); ++i)
            if (QString::number(rates.lstAllTaxRates.itemData(i)) == key)
                rates.lstAllTaxRates.setListIndex(i);
    };
    // New leaves the list as it was (Save lists the rate): what the list read again shows is
    // not what New shows.
    rate.shown = [] {
        QStringList shown = shownState(&form<frmSalesTaxSetup>());
        // List lines are dropped from both snapshots, since New leaves the list as it was while
        // reading again lists the new rate.
        shown.removeIf([](const QString &line) { return line.contains(" QListWidget "); });
        return shown;
    };
    rate.ready = []() -> platform::TextBox & {
        return form<frmSalesTaxSetup>().txtSalesTaxLocation;
    };
    rate.goOn = [this](const QString &key, ScriptedMessageBox &) {
        frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
        typeOver(rates.txtSalesTaxLocation, "Dayton");
        rates.cmdSave_Click();
        QCOMPARE(shop->value("Select TaxRateLocation from TaxRateTable "
                             "where TaxRateRecordNumber = ?",
                             {key}),
                 "Dayton");
    };

    StoredRow &payment = all["payment"];
    payment.share = StoredRow::Share::Documents;
    payment.table = "CustomerInvoicePaymentTable";
    payment.name = [](const QString &key) {
        return "Payment " + key + " of $100.00 on invoice # 1001";
    };
    payment.window = main;
    payment.readAgain = [] {
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        w.txtInvoiceRecordNumber.setText("2001");
        w.cmdGetCurrentInvoice_Click();
    };
    // Answered No: the dialog offers to pay a zero balance.
    payment.goOn = [](const QString &, ScriptedMessageBox &next) {
        // The dialog starts from the balance as posted: nothing left to pay.
        next.expect("The current balance is $0.00", Answer::No);
        ModalShowRecorder modal([](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            QTest::keyClicks(dialog.txtPaymentMethod.widget(), "101");
            QTest::keyClicks(dialog.txtPaymentAmount.widget(), "100.00");
            dialog.cmdAdd_Click();
            dialog.cmdMainMenu_Click();
        });
        form<frmInvoiceHeader>().cmdMakeAPayment_Click();
    };
    // Expected in addition to the busy message, without a set answer.
    payment.alsoSaid = {"has been paid in full"};
    payment.shown = [] {
        // What the post changes of the document.
        const frmInvoiceHeader &w = form<frmInvoiceHeader>();
        // Only the balance, the applied total and the paid date are compared.
        return QStringList{w.lblBalanceDue.caption(), w.lblTotalApplied.caption(),
                           w.lblDatePaid.caption()};
    };
    return all;
}
void TwoCopies::setUp()
{
    // Each test is a new action of the person, begun with the program idle: nothing of the
    // last test's busy waits carries over.
    runUntilIdle();
    // A short busy timeout lets a held lock run out quickly; tearDown sets it back to 5000.
    platform::Connection::setBusyTimeout(50);
    clock = std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    shop = std::make_unique<VehicleShop>();
    QVERIFY(shop->open());
    // Customer record 4001 is the bill-to customer of both documents below.
    QVERIFY(shop->addCustomer("4001", "Acme"));
    QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED",
                              {{"InvoiceBillToCustomerNumber", "4001"},
                               {"InvoiceBillToCustomerName", "Acme"},
                               {"InvoiceTotal", "100.00"},
                               {"InvoiceBalance", "100.00"}}));
    // Its total is its line's, as every save of it computes it again.
    QVERIFY(shop->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "7990"},
                                                 {"PartsOnInvoiceInvoiceRecordNumber", "2001"},
                                                 {"PartsOnInvoiceInvoiceNumber", "1001"},
                                                 {"PartsOnInvoicePartNumber", "OIL"},
                                                 {"PartsOnInvoiceQty", 1},
                                                 {"PartsOnInvoicePartCost", "40.00"},
                                                 {"PartsOnInvoicePartSellPrice", "100.00"},
                                                 {"PartsOnInvoiceTotalSellPrice", "100.00"},
                                                 {"PartsOnInvoiceTaxableYesNo", "N/T"}}));
    QVERIFY(shop->addDocument(
        "2002", "1002", "ORDER", "OPEN",
        {{"InvoiceBillToCustomerNumber", "4001"}, {"InvoiceBillToCustomerName", "Acme"}}));
    QVERIFY(shop->addCatalogueItem("7001", "OIL", "Engine oil", "4.00", "10.00"));
    // The customer and item rows went in by SQL, so their counters are moved past them by hand;
    // addDocument already moved the document counters.
    QVERIFY(shop->execute("Update CustomSetupTable set LastCustomerRec = 4001, "
                          "NextCustomerRec = 4002, LastPartsRec = 7001, NextPartsRec = 7002"));
    // This copy reads its counters (as at its start-up) and shows the open work order.
    shop->rereadCounters();
    // No box may come up while the work order is shown.
    ScriptedMessageBox none;
    shop->show("2002");
    QVERIFY2(none.allShown(), qPrintable(none.problems()));
}
void TwoCopies::tearDown()
{
    // Forms go first, while the shop and its folder still exist; the busy timeout goes back to its
    // usual value last.
    platform::destroyAllForms();
    shop.reset();
    clock.reset();
    platform::Connection::setBusyTimeout(5000);
}

// Runs apart from the test function, so it builds and drops a shop itself for each case's counting
// run.
void TwoCopies::storedRowsTable(StoredRow::Share share)
{
    QTest::addColumn<QString>("creator");
    // How many statements of the operation run before the lock is taken.
    QTest::addColumn<int>("letPass");
    // The lock stops the save that follows the read-back.
    QTest::addColumn<QString>("unsaved");
    // The window has read what the row changed before the creator (see readFrom).
    QTest::addColumn<bool>("read");
    // Only cases of the given share go into this table.
    for (const auto &[name, row] : storedRows()) {
        if (row.share != share)
            continue;
        // Every statement the operation runs after its commit, seen once without a lock.
        QStringList statements;
        setUp();
        {
            const Creator made = creators().at(row.creator.isEmpty() ? name : row.creator);
            if (row.before)
                row.before();
            // With letPass at the int maximum the lock lets every statement pass, so it only
            // records them.
            testsupport::LockAtCommit count(shop->folder->filePath("Shop.mdb"), row.table,
                                            std::numeric_limits<int>::max());
            ScriptedMessageBox boxes;
            boxes.idleWhileShown();
            for (const auto &[text, answer] : made.boxes)
                boxes.expect(text, answer);
            made.create();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            statements = count.statementsAfterCommit();
        }
        tearDown();
        QVERIFY2(!statements.isEmpty(), qPrintable(name));
        // Each save, from where it starts to its write (what follows the write reads the
        // row back: the row is stored then).
        QStringList unsavedAt(statements.size());
        qsizetype after = -1;
        for (const StoredRow::Unsaved &save : row.unsaved) {
            qsizetype write = after + 1;
            while (write < statements.size() && !statements.at(write).startsWith(save.write))
                ++write;
            QVERIFY2(write < statements.size(), qPrintable(name + ": " + save.write));
            const qsizetype from =
                save.fromBefore ? after + 1 : statements.lastIndexOf("(connection opened)", write);
            // A save that writes nothing is treated as open one statement beyond its begin.
            if (save.writesNothing && write + 1 < statements.size())
                ++write;
            for (qsizetype at = from; at <= write; ++at)
                unsavedAt[at] = save.what;
            after = write;
        }
        // Without readFrom, readAt stays -1 and every row counts as read.
        qsizetype readAt = -1;
        if (!row.readFrom.isEmpty()) {
            while (++readAt < statements.size() && !statements.at(readAt).contains(row.readFrom)) {
            }
            QVERIFY2(readAt < statements.size(), qPrintable(name + ": " + row.readFrom));
        }
        // One data row per statement, named by its 1-based position; letPass statements pass
        // before the lock is taken.
        for (int letPass = 0; letPass < statements.size(); ++letPass)
            QTest::addRow("%s, taken at statement %d of %d", qPrintable(name), letPass + 1,
                          int(statements.size()))
                << name << letPass << unsavedAt.at(letPass) << (letPass > readAt);
    }
}
void TwoCopies::storedRowIsSaidAsStored()
{
    QFETCH(QString, creator);
    QFETCH(int, letPass);
    QFETCH(QString, unsaved);
    QFETCH(bool, read);
    // storedRows and creators are built anew for each row, and the case and creator are copies.
    const StoredRow path = storedRows().at(creator);
    const Creator made = creators().at(path.creator.isEmpty() ? creator : path.creator);
    if (path.before)
        path.before();
    frmCustomSetup &setup = form<frmCustomSetup>();
    // The key the new row will take: the setup window's next number for the creator's first
    // counter, read before anything is created.
    const QString key = setup.nextBox(made.counters.first()).text();
    const QString all = "Select * from " + path.table;
    const int rows = shop->count(all);

    ScriptedMessageBox boxes;
    boxes.idleWhileShown();
    for (const auto &[text, answer] : made.boxesBeforeStoring)
        boxes.expect(text, answer);
    for (const QString &text : path.alsoSaid)
        boxes.expect(text);
    // Names the pending save when one is unsaved at this position; otherwise the message says the
    // row is stored but not read.
    const QString stored = !unsaved.isEmpty() ? qm::storedButNotSavedText(path.name(key), unsaved)
                                              : qm::storedButNotReadText(path.name(key));
    boxes.expect(stored);
    // A baseline of the busy waits that ran out, so exactly one more must run out during the
    // creation.
    const int waits = platform::sqlite::busyWaitsRunOut();
    QStringList shownAsStored;
    {
        // The snapshot below is taken while the lock is still held, before the scope ends and
        // releases it.
        testsupport::LockAtCommit lock(shop->folder->filePath("Shop.mdb"), path.table, letPass);
        QVERIFY(lock.isValid());
        made.create();
        QVERIFY(lock.taken());
        shownAsStored = path.shown ? path.shown() : shownState(path.window());
        // The ready box must have its whole, non-empty text selected, ready to be typed over.
        if (path.ready) {
            const platform::TextBox &box = path.ready();
            QCOMPARE(static_cast<QLineEdit *>(box.widget())->selectedText(), box.text());
            QVERIFY(!box.text().isEmpty());
        }
    }
    QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
    // The busy message must be the last box, under the "Database Busy" title.
    QCOMPARE(boxes.shown().last().text, stored);
    QCOMPARE(boxes.shown().last().title, "Database Busy");
    QCOMPARE(platform::sqlite::busyWaitsRunOut() - waits, 1);
    // The setup window must not be left shown.
    QVERIFY(!setup.isVisible());
    // Exactly one new row, however far the operation got before the lock.
    QCOMPARE(shop->count(all), rows + 1);
    // Before the window has read, only its own consistency is checked.
    if (!read) {
        path.consistent();
        return;
    }

    // Read now, the window shows what it showed.
    ScriptedMessageBox next;
    // With the lock released, reading again must reproduce the snapshot taken while busy.
    path.readAgain();
    QCOMPARE(shownAsStored, path.shown ? path.shown() : shownState(path.window()));

    // The next natural action goes on with the stored row.
    path.goOn(key, next);
    QVERIFY2(next.allShown(), qPrintable(next.problems()));
    // The next action adds no further row.
    QCOMPARE(shop->count(all), rows + 1);
}
