// The windows that stay open beside the work-order window and the customer window, and write
// into the record those show: what the person typed or chose lands on the record the window
// was opened for, or nowhere with a word, never on another record shown by then.
#include "customers/frmCustomerSearch.h"
#include "customers/frmCustomerSetup.h"
#include "customers/frmSalesTaxSetup.h"
#include "documents/DiaInvoiceSearch.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/frmFindEquipmentForInvoice.h"
#include "window/frmInvoiceHeader.h"
#include "window/frmPrivateComments.h"

#include <QApplication>
#include <QListWidget>
#include <QMap>
#include <QTableView>
#include <QTest>

using platform::Answer;
using platform::form;
using platform::isLoaded;

// Each test runs against a fresh VehicleShop built in init, with document 2003 (work order 1003,
// Cole Bros) shown in the work-order window. cleanup tears it down again, so no test sees
// another's rows or windows.
class tst_writetargets : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;

    // Valid only between init and cleanup, since cleanup resets shop.
    frmInvoiceHeader &main() { return shop->main(); }

    // Makes the window the active one, as a window manager does for the window a person
    // clicked, and gives back the widget the keys go to.
    static QWidget *activate(platform::Form &window)
    {
        QApplication::setActiveWindow(&window);
        // Gives null when the window does not become active within qWaitForWindowActive's default
        // wait. Otherwise it gives the widget that then holds focus, which callers use as the
        // target of their key presses.
        if (!QTest::qWaitForWindowActive(&window))
            return nullptr;
        return QApplication::focusWidget();
    }
    static void click(platform::Control &control)
    {
        // With no position given, QTest::mouseClick presses at the centre of the control's widget.
        QTest::mouseClick(control.widget(), Qt::LeftButton);
    }
    static QPoint rowCentre(platform::ListBox &list, int row)
    {
        // Assumes the ListBox's widget is a QListWidget; the centre point is in viewport
        // coordinates, where item views take their mouse events.
        auto *widget = static_cast<QListWidget *>(list.widget());
        return widget->visualItemRect(widget->item(row)).center();
    }
    static void clickRow(platform::ListBox &list, int row)
    {
        // The press goes to the viewport rather than the list itself, because the item view
        // handles clicks on rows there.
        QTest::mouseClick(static_cast<QListWidget *>(list.widget())->viewport(), Qt::LeftButton, {},
                          rowCentre(list, row));
    }
    static int rowOf(platform::ListBox &list, const QString &textPart)
    {
        // Gives the first row whose text contains the part, or -1 when no row does.
        for (int row = 0; row < list.listCount(); ++row)
            if (list.list(row).contains(textPart))
                return row;
        return -1;
    }
    static void clickGridRow(platform::DataGrid &grid, int row, int column)
    {
        auto *view = static_cast<QTableView *>(grid.widget());
        // Clicks the centre of one cell in viewport coordinates; callers use column 2 of row 0 to
        // pick the first customer shown.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, column)).center());
    }

    // Every row of a table, every column, as text: what "nothing was stored" compares.
    QStringList table(const QString &sql)
    {
        // Each call opens its own connection to the shop's database. If the connection or the
        // query fails, the result is a single "<no database>" entry.
        platform::Connection db;
        platform::Recordset rs;
        if (!db.open(shop->connection) || !rs.open(db, sql))
            return {"<no database>"};
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            // Every field is written as name=text and joined with "|", one string per row. Two
            // equal lists therefore mean every column of every row matched, in the same order.
            for (int column = 0; column < rs.fieldCount(); ++column)
                cells << rs.fieldName(column) + '=' + rs.text(column);
            rows << cells.join(u'|');
        }
        return rows;
    }
    QStringList documents()
    {
        // Ordering by record number keeps a before and an after snapshot aligned row by row,
        // whatever order the database returns rows in.
        return table("Select * from InvoiceTable order by InvoiceRecordNumber");
    }
    QStringList customers()
    {
        // Used to show that a refused tax-rate post left every customer row as it was.
        return table("Select * from CustomerTable order by CustomerRecordNumber");
    }

    // The person moves the work-order window on to another document: < or > with the mouse,
    // F2 with the number typed key by key, or F6.
    void move(const QString &how)
    {
        // The rows expect "<" to show 2002 and ">" to show 2004 from 2003. F2 opens the document
        // search, types 1002 key by key and presses Return, landing on 2002. F6 lands on 2005, the
        // record after the seeded 2002–2004.
        frmInvoiceHeader &w = main();
        if (how == "<") {
            click(w.cmdPreviousInvoice);
        } else if (how == ">") {
            click(w.cmdNextInvoice);
        } else if (how == "F2") {
            QTest::keyClick(activate(w), Qt::Key_F2);
            QWidget *box = activate(form<DiaInvoiceSearch>());
            QTest::keyClicks(box, "1002");
            QTest::keyClick(box, Qt::Key_Return);
        } else if (how == "F6") {
            QTest::keyClick(activate(w), Qt::Key_F6);
        } else {
            QFAIL("no such move");
        }
    }

private slots:
    void init()
    {
        // Seeds three customers; Bell Farms is marked taxable by default. It adds two vehicles: a
        // Kubota owned by Cole Bros and a Ford owned by Acme. It adds one Boise tax rate with
        // total rate "0.07".
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        QVERIFY(shop->addCustomer("4001", "Acme Trucking"));
        QVERIFY(shop->addCustomer("4002", "Bell Farms", {{"CustomerDefaultTaxableYesNo", "Yes"}}));
        QVERIFY(shop->addCustomer("4003", "Cole Bros"));
        QVERIFY(shop->addVehicle("3001", "Kubota", "4003", "Cole Bros",
                                 {{"EquipmentCurrentHourMeter", "410"}}));
        QVERIFY(shop->addVehicle("3002", "Ford", "4001", "Acme Trucking"));
        QVERIFY(shop->insert("TaxRateTable", {{"TaxRateRecordNumber", "5001"},
                                              {"TaxRateLocation", "Boise"},
                                              {"TaxRateCodeNumber", "0102"},
                                              {"TaxRateLocalTaxRate", 0.01},
                                              {"TaxRateStateTaxRate", 0.06},
                                              {"TaxRateTotalTaxRate", "0.07"},
                                              {"TaxState", "ID"}}));
        // Shared by documents 2002 and 2004, both Acme orders carrying the Ford; 2004 adds a
        // private comment. 2003 belongs to Cole Bros, has no vehicle and has the comment "priv
        // one".
        const QList<QPair<QString, QVariant>> acme{{"InvoiceBillToCustomerNumber", "4001"},
                                                   {"InvoiceBillToCustomerName", "Acme Trucking"},
                                                   {"InvoiceShipToCustomerNumber", "4001"},
                                                   {"InvoiceEquipmentRecordNumber", "3002"},
                                                   {"InvoiceEquipmentMake", "Ford"},
                                                   {"InvoiceTaxableYesNo", "No"},
                                                   {"InvoiceTaxRate", ".065"}};
        QVERIFY(shop->addDocument("2002", "1002", "ORDER", "OPEN", acme));
        QVERIFY(shop->addDocument("2003", "1003", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerNumber", "4003"},
                                   {"InvoiceBillToCustomerName", "Cole Bros"},
                                   {"InvoiceShipToCustomerNumber", "4003"},
                                   {"InvoiceTaxableYesNo", "No"},
                                   {"InvoiceTaxRate", ".065"},
                                   {"InvoicePrivateComments", "priv one"}}));
        QVERIFY(shop->addDocument(
            "2004", "1004", "ORDER", "OPEN",
            acme + QList<QPair<QString, QVariant>>{{"InvoicePrivateComments", "priv four"}}));
        shop->rereadCounters();
        ScriptedMessageBox none;
        shop->show("2003");
        // none is given no expected boxes; if allShown() fails, problems() supplies the failure
        // text. The same check follows every other action in the tests.
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }
    void cleanup()
    {
        // Forms are destroyed before the shop is reset, so the next init starts with no window
        // left over from this test.
        platform::destroyAllForms();
        shop.reset();
    }

    // The private comments window brought forward again by "Private" (it had gone behind)
    // keeps what was typed, and the return button stores that.
    void privatePressedAgainKeepsTheTypedText()
    {
        frmInvoiceHeader &w = main();
        ScriptedMessageBox none;
        click(w.cmdPrivateComments);
        frmPrivateComments &comments = form<frmPrivateComments>();
        QWidget *box = activate(comments);
        QVERIFY(comments.txtPrivateComments.hasFocus());
        // Ctrl+End moves the caret past the existing "priv one", so the typed text is appended and
        // becomes "priv one - call back".
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, " - call back");
        // Activating the work-order window puts the comments window behind it, the case the second
        // "Private" press must handle.
        activate(w);
        click(w.cmdPrivateComments);
        QCOMPARE(comments.txtPrivateComments.text(), "priv one - call back");
        QVERIFY(comments.isVisible());
        click(comments.cmdMainMenu);
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // The return button stores the text to 2003 and also copies it into the work-order
        // window's own comments box.
        QCOMPARE(shop->document("2003", "InvoicePrivateComments"), "priv one - call back");
        QCOMPARE(w.txtPrivateComments.text(), "priv one - call back");
    }

    // "Private" on another document, the window still open with text typed for the first:
    // that text is stored to the first document before the window shows the other's comment.
    void privateOnAnotherDocumentStoresTheFirstOnesText_data()
    {
        // Each move is listed with the record it lands on and the comment that record holds: only
        // 2004 has one, and the new 2005 has none.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("comment");
        QTest::newRow("<") << "<"
                           << "2002"
                           << "";
        QTest::newRow(">") << ">"
                           << "2004"
                           << "priv four";
        QTest::newRow("F2") << "F2"
                            << "2002"
                            << "";
        QTest::newRow("F6") << "F6"
                            << "2005"
                            << "";
    }
    void privateOnAnotherDocumentStoresTheFirstOnesText()
    {
        QFETCH(QString, how);
        QFETCH(QString, shown);
        QFETCH(QString, comment);
        frmInvoiceHeader &w = main();
        ScriptedMessageBox none;
        click(w.cmdPrivateComments);
        frmPrivateComments &comments = form<frmPrivateComments>();
        QWidget *box = activate(comments);
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, " - call back");
        move(how);
        QCOMPARE(w.txtInvoiceRecordNumber.text(), shown);
        // The move alone stores nothing; 2003 still holds its old comment until "Private" is
        // pressed again.
        QCOMPARE(shop->document("2003", "InvoicePrivateComments"), "priv one");

        // This press first stores the pending text to 2003, then loads the comment of the document
        // now shown.
        click(w.cmdPrivateComments);
        QCOMPARE(shop->document("2003", "InvoicePrivateComments"), "priv one - call back");
        QCOMPARE(comments.txtPrivateComments.text(), comment);
        QCOMPARE(shop->document(shown, "InvoicePrivateComments"), comment);
        // Returned without a change: the document shown keeps its comment.
        click(comments.cmdMainMenu);
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->document(shown, "InvoicePrivateComments"), comment);
        QCOMPARE(shop->document("2003", "InvoicePrivateComments"), "priv one - call back");
    }

    // The rates window opened for a customer posts only to that customer: with the customer
    // window moved on to another one, the post stores nothing and says so; with the same
    // customer shown it posts.
    void ratePostedOnlyToTheCustomerItWasOpenedFor_data()
    {
        // Two ways of opening the rates window times two ways of posting give four rows where
        // another customer is shown. Two further rows keep Bell Farms shown.
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("posting");
        QTest::addColumn<bool>("moved");
        for (const char *opening : {"tax button", "Save's question answered No"})
            for (const char *posting : {"double-click", "post button"})
                QTest::addRow("%s, %s, another customer shown", opening, posting)
                    << opening << posting << true;
        QTest::newRow("tax button, double-click, same customer") << "tax button"
                                                                 << "double-click" << false;
        QTest::newRow("Save's question answered No, post button, same customer")
            << "Save's question answered No"
            << "post button" << false;
    }
    void ratePostedOnlyToTheCustomerItWasOpenedFor()
    {
        QFETCH(QString, opening);
        QFETCH(QString, posting);
        QFETCH(bool, moved);
        {
            ScriptedMessageBox none;
            // The menu handler is called directly instead of clicking through the menu bar.
            main().mnuFileSetupCustomers_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        frmCustomerSetup &customer = form<frmCustomerSetup>();
        // Clicking Bell Farms' row loads record 4002 into the customer window, the customer the
        // rates window will be opened for.
        clickRow(customer.lstCustomers, rowOf(customer.lstCustomers, "Bell Farms"));
        QCOMPARE(customer.txtCustomerRecordNumber.text(), "4002");
        if (opening == "tax button") {
            ScriptedMessageBox none;
            click(customer.cmdEditTax);
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        } else {
            // Saving Bell Farms asks about its missing tax rate; answering No is the second way
            // the rates window is reached.
            ScriptedMessageBox boxes;
            boxes.expect("there is no Tax-Rate set for this customer", Answer::No);
            click(customer.cmdSave);
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
        // The label names the customer the rates window was opened for; it does not follow the
        // customer window.
        QCOMPARE(rates.lblCustomerInfo.caption(), "Bell Farms");
        if (moved) {
            ScriptedMessageBox none;
            // Moving the customer window to Acme (4001) is what the post must then notice.
            clickRow(customer.lstCustomers, rowOf(customer.lstCustomers, "Acme Trucking"));
            QCOMPARE(customer.txtCustomerRecordNumber.text(), "4001");
        }
        // Closes any flash shown so far and takes the snapshot before posting, so the checks below
        // concern the post alone.
        VehicleShop::closeFlash();
        const QStringList before = customers();

        ScriptedMessageBox boxes;
        if (moved)
            boxes.expect("This tax rate window was opened for the customer ''Bell Farms'', but "
                         "the customer window now shows ''Acme Trucking''.\r\n\r\nNothing was "
                         "changed.  Show ''Bell Farms'' in the customer window again to apply "
                         "the tax rate to it.");
        auto *list = static_cast<QListWidget *>(rates.lstAllTaxRates.widget());
        // Either double-click row 0, or select row 0 and press the post button; both routes must
        // follow the same rule.
        if (posting == "double-click") {
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                               rowCentre(rates.lstAllTaxRates, 0));
        } else {
            clickRow(rates.lstAllTaxRates, 0);
            click(rates.cmdPostToCustomer);
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // When refused, the customers table is unchanged, no flash appears and the rates window
        // stays loaded. Posted to Bell Farms, the customer gets the seeded rate's "0.07", a flash
        // shows and the rates window unloads.
        if (moved) {
            QCOMPARE(boxes.shown().at(0).title, "Tax Rate Not Applied");
            QCOMPARE(boxes.shown().at(0).icon, int(platform::IconExclamation));
            QCOMPARE(customers(), before);
            QVERIFY(!VehicleShop::flashShown());
            QVERIFY(isLoaded<frmSalesTaxSetup>());
        } else {
            QCOMPARE(shop->value("Select CustomerTotalTaxRate from CustomerTable where "
                                 "CustomerRecordNumber = '4002'"),
                     "0.07");
            QVERIFY(VehicleShop::flashShown());
            QVERIFY(!isLoaded<frmSalesTaxSetup>());
        }
        // Acme, the customer shown at the press, never receives a rate in either case.
        QCOMPARE(shop->value("Select CustomerTotalTaxRate from CustomerTable where "
                             "CustomerRecordNumber = '4001'"),
                 "");
    }

    // The rates window's copy and the vehicles picker, opened for 1003, with another work
    // order shown at the press: nothing is stored, and one box names both work orders. The
    // customer search asks its bill-to question again for the work order shown, and writes
    // only when that is answered OK (a new work order has no bill-to customer to ask about).
    void windowOpenedForAWorkOrderWritesOnlyThere_data()
    {
        // For each move, the copy and picker rows expect a refusal box naming 1003 and the work
        // order shown, with nothing written. The search rows answer the bill-to question: Cancel
        // writes nothing, and OK writes to the shown record. F6 lands on a new record and expects
        // no box.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        const QList<QPair<QString, QString>> moves{{"<", "Work Order 1002"},
                                                   {">", "Work Order 1004"},
                                                   {"F2", "Work Order 1002"},
                                                   {"F6", "Work Order 1005"}};
        // Maps each move to the record key it lands on, matching the work-order numbers in moves
        // (1002 is 2002, and so on).
        const QMap<QString, QString> keys{
            {"<", "2002"}, {">", "2004"}, {"F2", "2002"}, {"F6", "2005"}};
        for (const auto &[how, name] : moves) {
            QTest::addRow("tax rate copy, %s", qPrintable(how))
                << "copy" << how << keys[how]
                << "This tax rate window was opened for Work Order 1003, but the work order "
                   "window now shows " +
                       name +
                       ".\r\n\r\nNothing was changed.  Show Work Order 1003 again to "
                       "copy the tax rate to it."
                << int(Answer::Ok) << false;
            QTest::addRow("vehicles picker, %s", qPrintable(how))
                << "picker" << how << keys[how]
                << "These vehicles were listed for Work Order 1003, but the work order window "
                   "now shows " +
                       name +
                       ".\r\n\r\nNothing was changed.  Show Work Order 1003 again to "
                       "post a vehicle to it."
                << int(Answer::Ok) << false;
        }
        const QString question = "Are you sure you want to change the Bill To information on "
                                 "this form?";
        QTest::newRow("customer search, <, Cancel")
            << "search"
            << "<"
            << "2002" << question << int(Answer::Cancel) << false;
        QTest::newRow("customer search, >, Cancel")
            << "search"
            << ">"
            << "2004" << question << int(Answer::Cancel) << false;
        QTest::newRow("customer search, F2, Cancel")
            << "search"
            << "F2"
            << "2002" << question << int(Answer::Cancel) << false;
        QTest::newRow("customer search, >, OK") << "search"
                                                << ">"
                                                << "2004" << question << int(Answer::Ok) << true;
        QTest::newRow("customer search, F6, nothing to ask")
            << "search"
            << "F6"
            << "2005" << QString() << int(Answer::Ok) << true;
    }
    void windowOpenedForAWorkOrderWritesOnlyThere()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        QFETCH(QString, shown);
        QFETCH(QString, box);
        QFETCH(int, answer);
        QFETCH(bool, written);
        frmInvoiceHeader &w = main();
        // Points at the button of whichever window was opened; it is pressed only after the move.
        platform::CommandButton *press = nullptr;
        {
            // Boxes raised while opening the window and while moving are checked here. Only the
            // search path expects one: its bill-to question, answered OK, when Find Bill To is
            // pressed.
            ScriptedMessageBox boxes;
            if (window == "copy") {
                click(w.cmdEditTaxRate);
                frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
                // The copy button names the work order it was opened for, 1003.
                QCOMPARE(rates.cmdApplyTaxToCurrentInvoice.caption(),
                         "Copy Tax Rate info to the Current Work Order #1003");
                // Row 0 is the only rate seeded, the Boise rate.
                clickRow(rates.lstAllTaxRates, 0);
                press = &rates.cmdApplyTaxToCurrentInvoice;
            } else if (window == "picker") {
                click(w.cmdFindEquipment);
                frmFindEquipmentForInvoice &picker = form<frmFindEquipmentForInvoice>();
                // The picker lists vehicles of Cole Bros, the bill-to customer of 1003.
                QCOMPARE(picker.lblEquipmentOwnedBy.caption(), "Cole Bros");
                press = &picker.cmdSelect;
            } else {
                boxes.expect("Are you sure you want to change the Bill To information", Answer::Ok);
                click(w.cmdFindBillToCustomer);
                frmCustomerSearch &search = form<frmCustomerSearch>();
                // Typing "Bell" into the focused search box narrows the grid, so row 0 is Bell
                // Farms.
                QTest::keyClicks(activate(search), "Bell");
                clickGridRow(search.DataGridCustomer, 0, 2);
                QCOMPARE(search.AdodcCustomer.text("CustomerName"), "Bell Farms");
                press = &search.cmdSelect;
            }
            // The button is checked as enabled before the move, so a later refusal cannot come
            // from a disabled button.
            QVERIFY(press->enabled());
            move(how);
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(w.txtInvoiceRecordNumber.text(), shown);
        const QStringList before = documents();

        ScriptedMessageBox boxes;
        // An empty box column (the F6 row) leaves boxes with no expectation, so no box may appear
        // at the press.
        if (!box.isEmpty())
            boxes.expect(box, Answer(answer));
        click(*press);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        if (!written) {
            QCOMPARE(documents(), before);
            QVERIFY(!VehicleShop::flashShown());
            // The window stays, to be used on the work order it was opened for.
            QVERIFY(press->widget()->isVisible());
            if (window != "search") {
                // The search rows raise only the bill-to question, so the exclamation icon and
                // title are checked only for the copy and picker windows.
                QCOMPARE(boxes.shown().at(0).icon, int(platform::IconExclamation));
                QCOMPARE(boxes.shown().at(0).title,
                         window == "copy" ? "Tax Rate Not Copied" : "Vehicle Not Posted");
            }
        } else {
            // A written row puts Bell Farms on the record shown at the press (2004 or 2005), not
            // on 2003.
            QCOMPARE(shop->document(shown, "InvoiceBillToCustomerName"), "Bell Farms");
        }
        // The work order the window was opened for got nothing either way.
        QCOMPARE(shop->document("2003", "InvoiceTaxRate"), ".065");
        // 2003 was seeded without a vehicle, so an empty value means the picker posted nothing
        // there.
        QCOMPARE(shop->document("2003", "InvoiceEquipmentRecordNumber"), "");
        QCOMPARE(shop->document("2003", "InvoiceBillToCustomerName"), "Cole Bros");
    }

    // The search the customer window's return button shows after New applies as bill-to
    // whatever mode the search was opened in: the bill-to question, never asked on the way
    // in from the Ship To finder, comes at Select.
    void customerAddedFromTheSearchAsksBeforeReplacingTheBillTo()
    {
        frmInvoiceHeader &w = main();
        {
            ScriptedMessageBox boxes;
            boxes.expect("Are you sure you want to change the Ship To information", Answer::Ok);
            // The Ship To finder asks its own question, answered OK, before the search opens; from
            // there Add opens the customer setup window.
            click(w.cmdGetShipToCustomer);
            click(form<frmCustomerSearch>().cmdAdd);
            frmCustomerSetup &customer = form<frmCustomerSetup>();
            // Keys go to whichever widget holds focus in the setup window; the next check shows
            // that is the name box.
            QTest::keyClicks(activate(customer), "Dunn Hauling");
            QCOMPARE(customer.txtCustomerName.text(), "Dunn Hauling");
            click(customer.cmdSave);
            // The return button brings back the search with the new name already typed and the
            // grid showing Dunn Hauling in row 0.
            click(customer.cmdMainMenu);
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        frmCustomerSearch &search = form<frmCustomerSearch>();
        QCOMPARE(search.txtSearchCustomerName.text(), "Dunn Hauling");
        clickGridRow(search.DataGridCustomer, 0, 2);
        const QStringList before = documents();
        {
            ScriptedMessageBox boxes;
            boxes.expect("Are you sure you want to change the Bill To information on this form?",
                         Answer::Cancel);
            click(search.cmdSelect);
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            // The bill-to question is asked at Select, under the title "CHANGE BILL TO INFO", even
            // though the search was opened from the Ship To finder.
            QCOMPARE(boxes.shown().at(0).title, "CHANGE BILL TO INFO");
        }
        QCOMPARE(documents(), before);
        // After Cancel nothing is stored and the search stays open, so Select can be pressed
        // again.
        QVERIFY(search.isVisible());
        ScriptedMessageBox boxes;
        boxes.expect("Are you sure you want to change the Bill To information", Answer::Ok);
        click(search.cmdSelect);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // With OK the new customer replaces 2003's bill-to name of Cole Bros.
        QCOMPARE(shop->document("2003", "InvoiceBillToCustomerName"), "Dunn Hauling");
    }
};

// QTEST_MAIN builds the application the windows need. The moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_writetargets)
#include "tst_writetargets.moc"
