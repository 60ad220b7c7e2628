// The item catalogue window: the list and its searches, Update Item, Delete Item with its
// guard, the return button, and the menus of the work-order window that open it.
#include "documents/DiaInvoiceSearch.h"
#include "items/frmAddPartsToSystem.h"
#include "items/frmParts.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::Answer;
using platform::form;

// Each test starts from a fresh business that init fills with the same four catalogue items, and
// cleanup tears down every form and then the business, so no test sees another's rows or windows.
class tst_catalogue : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;

    // Reads one column of one catalogue row by record number. The column name is pasted into the
    // SQL text while the key is bound as a parameter, so column must be a real PartsTable column.
    QString item(const QString &key, const QString &column)
    {
        return shop->value(
            QStringLiteral("Select %1 from PartsTable where PartsPartRecordNumber = ?").arg(column),
            {key});
    }
    // Opens the catalogue window while expecting no message box at all, so any box shown during
    // the load fails the test. The QVERIFY2 sits in a lambda because QVERIFY returns from the
    // enclosing function on failure, and a bare return cannot compile in a method that returns a
    // reference. The failure is still recorded, and the window is returned anyway.
    frmParts &parts()
    {
        ScriptedMessageBox none;
        frmParts &window = form<frmParts>();
        [&none] { QVERIFY2(none.allShown(), qPrintable(none.problems())); }();
        return window;
    }
    // Collects the text of one grid column over every listed row, top to bottom, so comparisons
    // also check the listed order.
    static QStringList listedColumn(frmParts &w, int column)
    {
        QStringList texts;
        for (int row = 0; row < w.DataGridPartsWarehouse.recordCount(); ++row)
            texts << w.DataGridPartsWarehouse.cellText(row, column);
        return texts;
    }
    // Column 2 of the grid holds the item number, column 0 the record number, column 1 the
    // description and column 3 the cost as shown.
    static QStringList listedNumbers(frmParts &w) { return listedColumn(w, 2); }
    // Makes the grid's current row the item of that key (the row change loads it).
    static bool choose(frmParts &w, const QString &key)
    {
        // Counts rows on the recordset but matches keys in grid column 0, so it relies on the grid
        // and recordset rows lining up. It returns false when the key is not listed, for example
        // after a search has filtered it out.
        for (int row = 0; row < w.AdodcPartsWarehouse.recordCount(); ++row)
            if (w.DataGridPartsWarehouse.cellText(row, 0) == key)
                return w.AdodcPartsWarehouse.moveTo(row);
        return false;
    }
    // Puts one line, quantity 1, on a document. The line carries the item number text, not the
    // item's record number, and that text is what the delete guard matches.
    void addLine(const QString &key, const QString &document, const QString &number)
    {
        QVERIFY(
            shop->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", key},
                                                 {"PartsOnInvoiceInvoiceRecordNumber", document},
                                                 {"PartsOnInvoicePartNumber", number},
                                                 {"PartsOnInvoiceQty", 1}}));
    }

private slots:
    // Items 7001 and 7004 share the description "Oil filter", which the description search and the
    // listed order below rely on. The fourth argument is the cost, as the load test reads it back.
    void init()
    {
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
        QVERIFY(shop->addCatalogueItem("7001", "OIL-12", "Oil filter", "4.00", "9.50"));
        QVERIFY(shop->addCatalogueItem("7002", "WIPER", "Wiper blade", "3.00", "12.50"));
        QVERIFY(shop->addCatalogueItem("7003", "B120", "Battery", "60.00", "89.00"));
        QVERIFY(shop->addCatalogueItem("7004", "A-OIL", "Oil filter", "2.00", "5.00"));
    }
    // Forms are destroyed first, while the business they read from is still open.
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
    }

    // The list runs by description (Battery, Oil filter, Oil filter, Wiper blade), so the first
    // row and the one loaded is 7003, B120. The grid shows the cost with a dollar sign, and the
    // posting caption wraps the number in doubled single quotes.
    void loadListsTheCatalogueAndLoadsTheFirstRow()
    {
        frmParts &w = parts();
        QCOMPARE(listedNumbers(w), QStringList({"B120", "A-OIL", "OIL-12", "WIPER"}));
        QCOMPARE(w.txtPartsPartNumber.text(), "B120");
        QCOMPARE(w.txtPartsPartDescription.text(), "Battery");
        QCOMPARE(w.txtPartsPartCost.text(), "60.00");
        QCOMPARE(w.txtPartsPartRecordNumber.text(), "7003");
        QVERIFY(w.lblPartNumber.fontBold());
        QVERIFY(w.cmdDelete.enabled() && w.cmdSales.enabled() && w.cmdSave.enabled());
        QCOMPARE(w.DataGridPartsWarehouse.cellText(0, 3), "$60.00");
        QCOMPARE(w.cmdSales.toolTip(), "Click for Sales History on Item # B120");
        QCOMPARE(w.lblWorkOrderToPost.caption(),
                 "Select a Work Order that you wish to post Item Number ''B120'' to.");
    }

    // The shown column is the box text after typing, which can differ from what was typed. A
    // number search matches anywhere in the number, so "12" finds both B120 and OIL-12. An
    // apostrophe is removed from the box before searching, and "%" is matched as a plain
    // character, so it finds nothing.
    void searches_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("number contains 12") << "number"
                                            << "12"
                                            << "12" << QStringList{"B120", "OIL-12"};
        QTest::newRow("apostrophe dropped") << "number"
                                            << "OI'L"
                                            << "OIL" << QStringList{"A-OIL", "OIL-12"};
        // A description search lists descriptions (items of one description in no set order).
        QTest::newRow("description") << "description"
                                     << "filter"
                                     << "filter" << QStringList{"Oil filter", "Oil filter"};
        QTest::newRow("empty description: by description alone")
            << "description"
            << ""
            << "" << QStringList{"Battery", "Oil filter", "Oil filter", "Wiper blade"};
        QTest::newRow("wildcards taken literally") << "number"
                                                   << "%"
                                                   << "%" << QStringList{};
    }
    void searches()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, listed);
        frmParts &w = parts();
        platform::TextBox &search =
            box == "number" ? w.txtSearchPartNumber : w.txtSearchDescription;
        // Setting "x" first makes the next setText a real change even when typed is empty, as in
        // the empty description row, so the search always runs.
        search.setText("x");
        search.setText(typed);
        QCOMPARE(search.text(), shown);
        // Number searches are checked on the number column, description searches on the
        // description column.
        QCOMPARE(box == "number" ? listedNumbers(w) : listedColumn(w, 1), listed);
        // With nothing listed there is no current item, so the label says so and Delete, Sales and
        // Save are all disabled.
        if (listed.isEmpty()) {
            QCOMPARE(w.lblPartNumber.caption(), "Item# Not in System");
            QVERIFY(!w.cmdDelete.enabled() && !w.cmdSales.enabled() && !w.cmdSave.enabled());
        }
    }

    // With a mark-up present, the sell price becomes cost times mark-up at two decimals. A warning
    // appears when the typed sell text differs from that text: 10 × 1.5 = 15, stored as "15.00",
    // and the typed "15" differs, so the box says "saved as $15.00". An empty mark-up or the text
    // "0" keeps the typed price and stores mark-up 0. "0.0" still multiplies, 10 × 0 = 0.00, and
    // warns. A cost with a thousands comma is accepted when there is no mark-up.
    void updateItem_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("markUp");
        QTest::addColumn<QString>("sell");
        QTest::addColumn<QString>("warning"); // "" for none
        QTest::addColumn<QString>("storedSell");
        QTest::addColumn<QString>("storedMarkUp");
        QTest::newRow("typed 15 is not the text 15.00") << "10"
                                                        << "1.5"
                                                        << "15"
                                                        << "saved as $15.00"
                                                        << "15.00"
                                                        << "1.5";
        QTest::newRow("typed 15.00 matches") << "10"
                                             << "1.50"
                                             << "15.00"
                                             << ""
                                             << "15.00"
                                             << "1.5";
        QTest::newRow("empty mark-up stores 0") << "10"
                                                << ""
                                                << "12"
                                                << ""
                                                << "12.00"
                                                << "0";
        QTest::newRow("mark-up 0 keeps the price") << "10"
                                                   << "0"
                                                   << "7"
                                                   << ""
                                                   << "7.00"
                                                   << "0";
        QTest::newRow("0.0 multiplies") << "10"
                                        << "0.0"
                                        << "7"
                                        << "saved as $0.00"
                                        << "0.00"
                                        << "0";
        QTest::newRow("thousands comma in the cost") << "1,200.00"
                                                     << ""
                                                     << "3"
                                                     << ""
                                                     << "3.00"
                                                     << "0";
    }
    void updateItem()
    {
        QFETCH(QString, cost);
        QFETCH(QString, markUp);
        QFETCH(QString, sell);
        QFETCH(QString, warning);
        QFETCH(QString, storedSell);
        QFETCH(QString, storedMarkUp);
        frmParts &w = parts();
        // Narrowing the list to WIPER first lets the test check that a save brings the whole
        // catalogue back.
        w.txtSearchPartNumber.setText("WIP");
        QVERIFY(choose(w, "7002"));
        w.txtPartsPartDescription.setText("Wiper's blade");
        w.txtPartsPartCost.setText(cost);
        w.txtPartsPartMarkUp.setText(markUp);
        w.txtPartsPartSellPrice.setText(sell);
        w.txtPartsPartNotes.setText("Both sizes");
        ScriptedMessageBox boxes;
        if (!warning.isEmpty())
            boxes.expect(warning);
        w.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        if (!warning.isEmpty())
            QCOMPARE(boxes.shown().first().title, "Sell Rate Correction");
        // The sell price and mark-up are stored as normalised text (1.50 becomes 1.5). The
        // apostrophe in the description is dropped on the way to the table.
        QCOMPARE(item("7002", "PartsPartSellPrice"), storedSell);
        QCOMPARE(item("7002", "PartsPartMarkUp"), storedMarkUp);
        QCOMPARE(item("7002", "PartsPartDescription"), "Wipers blade");
        QCOMPARE(item("7002", "PartsPartNotes"), "Both sizes");
        // DiaUpdated being loaded is the sign that the save succeeded.
        QVERIFY(platform::isLoaded<DiaUpdated>());
        // The whole catalogue again, with the updated item loaded and current.
        QCOMPARE(w.txtSearchPartNumber.text(), "");
        QCOMPARE(listedNumbers(w).size(), 4);
        QCOMPARE(w.txtPartsPartRecordNumber.text(), "7002");
        QCOMPARE(w.txtPartsPartSellPrice.text(), storedSell);
        // The grid's current row, not just the boxes, is back on the updated item.
        QCOMPARE(w.DataGridPartsWarehouse.cellText(w.DataGridPartsWarehouse.row(), 0), "7002");
    }

    // The row is deleted behind the open window, so the update's write changes nothing. That is
    // reported with a critical box rather than the DiaUpdated notice, and the edited description
    // stays in its box.
    void updateItemRefusedWriteIsReportedNotFlashed()
    {
        frmParts &w = parts();
        QVERIFY(choose(w, "7002"));
        QVERIFY(shop->execute("Delete from PartsTable where PartsPartRecordNumber = '7002'"));
        w.txtPartsPartDescription.setText("Wiper blade, long");
        ScriptedMessageBox boxes;
        boxes.expect("The item could not be updated.");
        w.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().first().icon, int(platform::IconCritical));
        QVERIFY(!platform::isLoaded<DiaUpdated>());
        QCOMPARE(w.txtPartsPartDescription.text(), "Wiper blade, long"); // nothing typed is lost
    }

    // With the lines table gone, the open-document check cannot run. After the Yes the delete is
    // refused with a second box, and all four items remain.
    void deleteIsRefusedWhenOpenDocumentsCannotBeChecked()
    {
        frmParts &w = parts();
        QVERIFY(choose(w, "7002"));
        QVERIFY(shop->execute("Drop table PartsOnInvoiceTable"));
        ScriptedMessageBox boxes;
        boxes.expect("permenantly delete", Answer::Yes)
            .expect("the open work orders could not be checked");
        w.cmdDelete_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->count("Select * from PartsTable"), 4);
    }

    // cmdClearResidual_Click empties the item boxes, so Save has no item to update and says so.
    void updateOfABlankItemIsRefused()
    {
        frmParts &w = parts();
        w.cmdClearResidual_Click();
        ScriptedMessageBox boxes;
        boxes.expect("Cannot update a blank item");
        w.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QVERIFY(!platform::isLoaded<DiaUpdated>());
    }

    // Open work orders and open estimates block the delete and a closed invoice does not. The line
    // number is compared with its letter case, so "wiper" does not block deleting WIPER.
    void deleteGuard_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("lineNumber");
        QTest::addColumn<bool>("refused");
        QTest::newRow("open work order") << "ORDER"
                                         << "OPEN"
                                         << "WIPER" << true;
        QTest::newRow("open estimate") << "ESTIMATE"
                                       << "OPEN"
                                       << "WIPER" << true;
        QTest::newRow("closed invoice") << "INVOICE"
                                        << "CLOSED"
                                        << "WIPER" << false;
        QTest::newRow("other letter case") << "ORDER"
                                           << "OPEN"
                                           << "wiper" << false;
    }
    void deleteGuard()
    {
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QString, lineNumber);
        QFETCH(bool, refused);
        // The document's record number is 2001 and its number is 1001. The refusal message quotes
        // the number and the bill-to name in doubled single quotes.
        QVERIFY(shop->addDocument("2001", "1001", type, status,
                                  {{"InvoiceBillToCustomerName", "Acme Farms"}}));
        addLine("8001", "2001", lineNumber);
        frmParts &w = parts();
        QVERIFY(choose(w, "7002"));
        ScriptedMessageBox boxes;
        boxes.expect("You are about to permenantly delete item # WIPER from the system.",
                     Answer::Yes);
        if (refused)
            boxes.expect("Work Order # 1001 - ''Acme Farms'' is currently using Item Number "
                         "WIPER\r\n\r\nCannot delete this item until this open work order is "
                         "closed.");
        w.cmdDelete_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The confirmation is the first box in every case, titled DELETE with a critical icon.
        QCOMPARE(boxes.shown().first().title, "DELETE");
        QCOMPARE(boxes.shown().first().icon, int(platform::IconCritical));
        QCOMPARE(shop->count("Select * from PartsTable where PartsPartRecordNumber = '7002'"),
                 refused ? 1 : 0);
        // Deleting an item never removes the lines that carry its number, whichever way the guard
        // decides.
        QCOMPARE(shop->count("Select * from PartsOnInvoiceTable"), 1); // lines stay
        if (refused)
            QCOMPARE(boxes.shown().last().title, "Cannot Delete Item");
        else
            QCOMPARE(listedNumbers(w).size(), 3);
    }

    // The guard must check the item in the boxes. Here the grid row is B120 while
    // cmdFindPart_Click has loaded WIPER by record number, and the delete is still refused because
    // an open order carries WIPER.
    void deleteGuardChecksTheItemThatIsDeleted()
    {
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerName", "Acme Farms"}}));
        addLine("8001", "2001", "WIPER");
        frmParts &w = parts();
        // The grid's current row is another item than the one in the boxes, as after the
        // item editor's return.
        QVERIFY(choose(w, "7003"));
        w.txtPartsPartRecordNumber.setText("7002");
        w.cmdFindPart_Click();
        QCOMPARE(w.txtPartsPartNumber.text(), "WIPER");
        ScriptedMessageBox boxes;
        boxes.expect("delete item # WIPER", Answer::Yes)
            .expect("is currently using Item Number WIPER");
        w.cmdDelete_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->count("Select * from PartsTable"), 4);
    }

    // Answering No ends the delete before the guard runs, so no other box follows.
    void deleteAnsweredNoKeepsTheItem()
    {
        frmParts &w = parts();
        ScriptedMessageBox boxes;
        boxes.expect("permenantly delete", Answer::No);
        w.cmdDelete_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->count("Select * from PartsTable"), 4);
    }

    // Opening the catalogue from a shown work order records that order as the posting target: its
    // number, bill-to name and record number, plus the name of the calling window.
    void returnButtonReloadsThePostingTarget()
    {
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerName", "Acme Farms"}}));
        QVERIFY(shop->addDocument("2002", "1002", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerName", "Bolt Works"}}));
        ScriptedMessageBox none;
        shop->show("2001");
        frmInvoiceHeader &main = shop->main();
        main.cmdSearchForParts_Click();
        frmParts &w = form<frmParts>();
        QVERIFY(w.isVisible());
        QCOMPARE(w.txtCameFrom.text(), "frmInvoiceHeader");
        QCOMPARE(w.lblInvoiceNumberToPost.caption(), "1001");
        QCOMPARE(w.lblCustomerName.caption(), "Acme Farms");
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "2001");
        // Another document is shown meanwhile; the return brings the target back.
        shop->show("2002");
        w.cmdMainMenu_Click();
        QCOMPARE(main.lblInvoiceNumber.caption(), "1001");
        QVERIFY(!platform::isLoaded<frmParts>());

        // From the menu: no target, the window is only shown again.
        main.mnuFileParts_Click();
        QCOMPARE(form<frmParts>().lblInvoiceNumberToPost.caption(), "");
        form<frmParts>().cmdMainMenu_Click();
        QCOMPARE(main.lblInvoiceNumber.caption(), "1001");
        QVERIFY(main.isVisible());
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }

    // Double-clicking a line copies the line's item number into the number search, which lists
    // only the matching item; "OIL-12" matches no other number.
    void lineDoubleClickSearchesTheCatalogueForItsNumber()
    {
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN"));
        ScriptedMessageBox none;
        shop->show("2001");
        frmInvoiceHeader &main = shop->main();
        main.txtPartNumber.setText("OIL-12");
        main.DataGridPartsOnInvoice_DblClick();
        frmParts &w = form<frmParts>();
        QCOMPARE(w.txtSearchPartNumber.text(), "OIL-12");
        QCOMPARE(listedNumbers(w), QStringList{"OIL-12"});
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }

    void setupItemsOpensTheEditorOverTheCatalogue()
    {
        // The recorder's callback runs when a form is shown modally. It checks that the editor was
        // opened by the catalogue and closes it through its return button, so the modal show can
        // return and the rest of the test runs.
        ModalShowRecorder modal([](platform::Form &shown) {
            auto *editor = dynamic_cast<frmAddPartsToSystem *>(&shown);
            QVERIFY(editor);
            QCOMPARE(editor->txtCameFrom.text(), "Parts");
            editor->cmdMainMenu_Click();
        });
        ScriptedMessageBox none;
        shop->main().mnuFileSetupItems_Click();
        QVERIFY(modal.wasShown<frmAddPartsToSystem>());
        QVERIFY(form<frmParts>().isVisible());
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }
};

// QTEST_MAIN supplies main() for this test class. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(tst_catalogue)
#include "tst_catalogue.moc"
