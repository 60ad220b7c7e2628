// A person at the keyboard: what each window opens with the focus on, and what typing key by
// key leaves in the boxes whose change reaction writes their own text back.
#include "customers/frmCustomerSearch.h"
#include "customers/frmCustomerSetup.h"
#include "customers/frmSalesTaxSetup.h"
#include "documents/DiaEditDates.h"
#include "documents/DiaInvoiceSearch.h"
#include "documents/frmEstimates.h"
#include "items/frmAddPartsToSystem.h"
#include "items/frmParts.h"
#include "items/frmSales.h"
#include "maintenance/diaNewWorkOrderList.h"
#include "maintenance/frmEquipmentDue.h"
#include "receivables/DiaPostPayment.h"
#include "receivables/frmPaymentHistory.h"
#include "receivables/frmPayments.h"
#include "reports/frmInvoiceRegister.h"
#include "reports/frmSalesReport.h"
#include "reports/frmSalesTaxReport.h"
#include "startup/frmCustomSetup.h"
#include "startup/frmMain.h"
#include "startup/frmNewBusiness.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "vehicles/DiaOverrideVehicle.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/frmEquipmentSearch.h"
#include "vehicles/frmFindEquipmentForInvoice.h"
#include "window/frmInvoiceHeader.h"
#include "window/frmPrivateComments.h"

#include <QApplication>
#include <QTest>

using platform::Answer;
using platform::form;

// Each test starts from its own business, built in init with three customers, two catalogue items,
// one vehicle, three documents and one payment, with document 2001 shown in the active work-order
// window. Both helpers, open and type, pick a branch by matching the row's data tag string
// exactly.
class tst_keyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;

    // Only valid between init and cleanup, because shop is created in init and reset in cleanup.
    frmInvoiceHeader &main() { return shop->main(); }

    // Makes the window the active one, as a window manager does for the window a person
    // opened, and gives back the widget the keys go to.
    static QWidget *activate(platform::Form &window)
    {
        // The window is made active before the wait, so the focus widget read afterwards is the
        // one inside this window and not one left over from an earlier window.
        QApplication::setActiveWindow(&window);
        // If the window does not become active before qWaitForWindowActive times out, nullptr
        // comes back, and callers that compare it with the expected widget then fail.
        if (!QTest::qWaitForWindowActive(&window))
            return nullptr;
        return QApplication::focusWidget();
    }

    // The first start of a new business: no document yet, so the start-up leaves the window
    // empty.
    void startWithoutDocuments()
    {
        // The order matters: the rows go first, so clearing the form and then running the start-up
        // timer find no document to load.
        shop->execute("Delete from InvoiceTable");
        main().mnuFileClearForm_Click();
        form<frmMain>().Timer1_Timer();
    }

    // What a window opened with: the window, the control the focus belongs on (none: no
    // control at all) and the widget that had it.
    struct Opened
    {
        platform::Form *window = nullptr;
        const platform::Control *expected = nullptr;
        // Stays nullptr when activate timed out, and the failure message then reports "nothing".
        QWidget *focus = nullptr;
    };

    // Opens the window as a person does; a modal one is looked at while it is up.
    Opened open(const QString &how)
    {
        // The string must equal a data tag exactly. An unknown string matches no branch, so opened
        // keeps a null window and the test fails at its window check.
        frmInvoiceHeader &w = main();
        Opened opened;
        // For windows that are already up when the click returns: record them and activate them at
        // once.
        const auto shown = [&opened](platform::Form &window, const platform::Control *expected) {
            opened.window = &window;
            opened.expected = expected;
            opened.focus = activate(window);
        };
        // A modal window blocks inside the click, so it can only be looked at from the recorder's
        // callback while it is up. The expected control is a function of the window because that
        // window instance exists only then.
        const auto modal = [&opened](auto action, auto expected) {
            ModalShowRecorder recorder([&](platform::Form &window) {
                opened.window = &window;
                opened.expected = expected(window);
                opened.focus = activate(window);
            });
            // The recorder is built before the action runs, so it is already in place when the
            // modal window shows. Its scope ends with this lambda.
            action();
        };
        if (how == "work-order window at start-up") {
            form<frmMain>().Timer1_Timer();
            // Start-up loads a document, and the focus then belongs in the part-number box, ready
            // for an item.
            shown(w, &w.txtPartNumber);
        } else if (how == "empty work-order window at the first start") {
            startWithoutDocuments();
            // nullptr means no control should hold the focus; the test then expects the window
            // itself to have it.
            shown(w, nullptr);
        } else if (how == "Retrieve dialog") {
            w.mnuFileRetrieve_Click();
            DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
            shown(search, &search.txtInvoiceSearch);
        } else if (how == "work-order window after Retrieve") {
            w.mnuFileRetrieve_Click();
            // Types "1003", the number passed for the third document in init, and Return, so the
            // search dialog loads that document back into the work-order window.
            QWidget *box = activate(form<DiaInvoiceSearch>());
            QTest::keyClicks(box, "1003");
            QTest::keyClick(box, Qt::Key_Return);
            shown(w, &w.txtPartNumber);
        } else if (how == "work-order window after >>") {
            w.cmdLastInvoice.click();
            shown(w, &w.txtPartNumber);
        } else if (how == "work-order window after >> from the comments") {
            // The comments tab is chosen before >>, and the expected focus becomes txtLabor
            // instead of the part box. The tab shown decides where the focus goes.
            w.SSTab1.setTab(1);
            w.cmdLastInvoice.click();
            shown(w, &w.txtLabor);
        } else if (how == "work-order window after > onto a closed invoice") {
            // Starting from document 2001, which init shows, > lands on the closed 2002. A closed
            // one expects the parts grid and not the part-number box.
            w.cmdNextInvoice.click();
            shown(w, &w.DataGridPartsOnInvoice);
        } else if (how == "private comments") {
            w.cmdPrivateComments.click();
            frmPrivateComments &comments = form<frmPrivateComments>();
            shown(comments, &comments.txtPrivateComments);
        } else if (how == "customer picker from Bill To") {
            // The work order shown has a Bill To customer, so the data row expects the "change the
            // Bill To information" message, answered Ok, before the picker comes up.
            w.cmdFindBillToCustomer.click();
            frmCustomerSearch &picker = form<frmCustomerSearch>();
            shown(picker, &picker.txtSearchCustomerName);
        } else if (how == "customer picker from Ship To") {
            w.cmdGetShipToCustomer.click();
            frmCustomerSearch &picker = form<frmCustomerSearch>();
            shown(picker, &picker.txtSearchCustomerName);
        } else if (how == "customer window") {
            w.mnuFileSearchForCustomer_Click();
            frmCustomerSetup &customers = form<frmCustomerSetup>();
            shown(customers, &customers.txtSearchCustomer);
        } else if (how == "tax rates") {
            w.mnuFileSetupSalesTaxTables_Click();
            frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
            shown(rates, &rates.lstAllTaxRates);
        } else if (how == "tax rate of the work order") {
            w.cmdEditTaxRate.click();
            frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
            shown(rates, &rates.lstAllTaxRates);
        } else if (how == "vehicle search") {
            w.mnuFileFindEquipment_Click();
            frmEquipmentSearch &search = form<frmEquipmentSearch>();
            shown(search, &search.txtSearchEquipment);
        } else if (how == "vehicle window, nothing loaded") {
            w.mnuFileSetupEquipment_Click();
            // Opened from setup with no vehicle loaded, so no control is expected and the window
            // itself must hold the focus.
            shown(form<frmEquipment>(), nullptr);
        } else if (how == "vehicle window, new vehicle") {
            w.mnuFileFindEquipment_Click();
            // New from the search window is the path to an empty vehicle, whose first box is the
            // make.
            form<frmEquipmentSearch>().cmdNewEquipment.click();
            frmEquipment &vehicle = form<frmEquipment>();
            shown(vehicle, &vehicle.txtEquipmentMake);
        } else if (how == "vehicle picker") {
            w.cmdFindEquipment.click();
            frmFindEquipmentForInvoice &picker = form<frmFindEquipmentForInvoice>();
            shown(picker, &picker.DataGridEquipment);
        } else if (how == "vehicle of this work order only") {
            // The dynamic_cast on a reference throws std::bad_cast if some other form is shown
            // modally, so a wrong window cannot pass quietly.
            modal([&w] { w.cmdOverrideVehicle.click(); },
                  [](platform::Form &window) {
                      return &dynamic_cast<DiaOverrideVehicle &>(window).txtMake;
                  });
        } else if (how == "item catalogue") {
            w.mnuFileParts_Click();
            frmParts &parts = form<frmParts>();
            shown(parts, &parts.txtSearchDescription);
        } else if (how == "item editor") {
            w.mnuFileParts_Click();
            // The catalogue must be open first, because the editor is opened modally from its Add
            // button.
            modal([] { form<frmParts>().cmdAdd.click(); },
                  [](platform::Form &window) {
                      return &dynamic_cast<frmAddPartsToSystem &>(window).txtPartsPartNumber;
                  });
        } else if (how == "item sales") {
            w.mnuFileParts_Click();
            frmParts &parts = form<frmParts>();
            // Moves to the first item and calls the grid's row-change handler by hand, as a click
            // on the row would, so Sales has an item to show.
            parts.AdodcPartsWarehouse.moveTo(0);
            parts.DataGridPartsWarehouse_RowColChange();
            parts.cmdSales.click();
            frmSales &sales = form<frmSales>();
            shown(sales, &sales.DataGridPartsOnInvoice);
        } else if (how == "payment dialog") {
            modal([&w] { w.cmdMakeAPayment.click(); },
                  [](platform::Form &window) {
                      return &dynamic_cast<DiaPostPayment &>(window).DTPickerDateOfPayment;
                  });
        } else if (how == "receivables") {
            w.mnuFileApplyPayment_Click();
            frmPayments &receivables = form<frmPayments>();
            shown(receivables, &receivables.DataGridInvoice);
        } else if (how == "payment history") {
            w.cmdPaymentHistory.click();
            frmPaymentHistory &history = form<frmPaymentHistory>();
            shown(history, &history.DataGrid1);
        } else if (how == "PM due list") {
            w.mnuFileFindPms_Click();
            frmEquipmentDue &due = form<frmEquipmentDue>();
            shown(due, &due.cboEquipmentServiceInterval);
        } else if (how == "new work-order list") {
            // Shown directly as a modeless window, since no menu path is used here.
            diaNewWorkOrderList &log = form<diaNewWorkOrderList>();
            log.showModeless();
            shown(log, &log.lstNewWorkOrders);
        } else if (how == "invoice register") {
            w.mnuFileRegister_Click();
            frmInvoiceRegister &reg = form<frmInvoiceRegister>();
            shown(reg, &reg.DataGridRegister);
        } else if (how == "work in process") {
            w.mnuFileWIP_Click();
            frmInvoiceRegister &reg = form<frmInvoiceRegister>();
            shown(reg, &reg.DataGridRegister);
        } else if (how == "sales report") {
            w.mnuFileSales_Click();
            frmSalesReport &sales = form<frmSalesReport>();
            shown(sales, &sales.DTPickerFromDate);
        } else if (how == "sales-tax report") {
            w.mnuFileSalesTaxReport_Click();
            frmSalesTaxReport &taxes = form<frmSalesTaxReport>();
            shown(taxes, &taxes.DTPickerFromDate);
        } else if (how == "estimates") {
            w.mnuFileEstimates_Click();
            frmEstimates &estimates = form<frmEstimates>();
            shown(estimates, &estimates.lstEstimates);
        } else if (how == "dates of a closed invoice") {
            // Document 2002 is the closed invoice from init. It is shown first because this menu
            // works on the closed invoice in the window.
            shop->show("2002");
            w.mnuFileEditDatesOnClosedInvoice_Click();
            DiaEditDates &dates = form<DiaEditDates>();
            shown(dates, &dates.DTPickerOpened);
        } else if (how == "setup window") {
            w.mnuFileCustomizeSetup_Click();
            frmCustomSetup &setup = form<frmCustomSetup>();
            shown(setup, &setup.txtMyCompanyName);
        } else if (how == "new business") {
            w.mnuFileCustomizeSetup_Click();
            // The new-business form is modal and is opened from the setup window, which must be up
            // first.
            modal([] { form<frmCustomSetup>().cmdCreateNewBusinessProfile.click(); },
                  [](platform::Form &window) {
                      return &dynamic_cast<frmNewBusiness &>(window).txtNewBusinessName;
                  });
        }
        // When no branch matched, every field is still null.
        return opened;
    }

    // What typing left: the box's text and selection, and what the window lists or stored.
    struct Typed
    {
        // Filled from the box after the last key, not from the data.
        QString text;
        // -1 marks a branch that typed into nothing; typeInto overwrites both values.
        int selStart = -1;
        int selLength = -1;
        // Left empty by typeInto; each branch of type fills it from what its window filtered,
        // listed or stored.
        QStringList shown;
    };

    // Each key goes where the focus is when it is pressed, so Tab moves on as on a desktop.
    static void press(const QTestEventList &keys)
    {
        // The focus widget is read again before every key and not once up front, so after a Tab
        // the keys that follow land in the next control.
        for (QTestEvent *key : keys)
            key->simulate(QApplication::focusWidget());
    }
    static Typed typeInto(platform::Form &window, platform::TextBox &box,
                          const QTestEventList &keys)
    {
        // The window is activated first and then the box is focused. The keys start in this box
        // whatever control the window opened with.
        activate(window);
        box.setFocus();
        press(keys);
        return {box.text(), box.selStart(), box.selLength(), {}};
    }
    // Walks rows 0 to recordCount-1 and skips any row moveTo fails on. It leaves the source on its
    // last row.
    static QStringList column(platform::Adodc &source, const QString &name)
    {
        QStringList values;
        for (int row = 0; row < source.recordCount(); ++row)
            if (source.moveTo(row))
                values << source.text(name);
        return values;
    }

    // Types the keys into the box, in its window opened as a person does.
    Typed type(const QString &box, const QTestEventList &keys)
    {
        frmInvoiceHeader &w = main();
        Typed typed;
        if (box == "customer picker") {
            w.cmdFindBillToCustomer.click();
            frmCustomerSearch &picker = form<frmCustomerSearch>();
            typed = typeInto(picker, picker.txtSearchCustomerName, keys);
            // After typing, the customer source holds only the matching rows, so their names show
            // what the filter kept.
            typed.shown = column(picker.AdodcCustomer, "CustomerName");
        } else if (box == "customer window") {
            w.mnuFileSearchForCustomer_Click();
            frmCustomerSetup &customers = form<frmCustomerSetup>();
            typed = typeInto(customers, customers.txtSearchCustomer, keys);
            // This window filters into a list box, not a data source, so its entries are read one
            // by one.
            for (int i = 0; i < customers.lstCustomers.listCount(); ++i)
                typed.shown << customers.lstCustomers.list(i);
        } else if (box == "item description search" || box == "item number search") {
            w.mnuFileParts_Click();
            frmParts &parts = form<frmParts>();
            // Both tags open the same catalogue; the tag picks which search box gets the keys.
            typed = typeInto(parts,
                             box == "item number search" ? parts.txtSearchPartNumber
                                                         : parts.txtSearchDescription,
                             keys);
            // Part numbers of the rows left: typing "Wiper' b" leaves only WIPER.
            typed.shown = column(parts.AdodcPartsWarehouse, "PartsPartNumber");
        } else if (box == "item editor") {
            w.mnuFileParts_Click();
            // Everything is done inside the callback while the modal editor is up. The keys go
            // into the part number, then Tab moves on through the editor's tab order. Two Tabs in
            // a row skip a box before the "5", and Save stores the item.
            ModalShowRecorder editing([&](platform::Form &window) {
                auto &editor = dynamic_cast<frmAddPartsToSystem &>(window);
                typed = typeInto(editor, editor.txtPartsPartNumber, keys);
                QTestEventList rest;
                rest.addKeyClick(Qt::Key_Tab);
                rest.addKeyClicks("Brake pad");
                rest.addKeyClick(Qt::Key_Tab);
                rest.addKeyClicks("2");
                rest.addKeyClick(Qt::Key_Tab);
                rest.addKeyClick(Qt::Key_Tab);
                rest.addKeyClicks("5");
                press(rest);
                editor.cmdSave.click();
            });
            // Add is clicked only after the recorder exists, so the modal editor is caught.
            form<frmParts>().cmdAdd.click();
            // Reads the stored part numbers one row at a time in sorted order. With the two items
            // from init plus NEW1 this gives NEW1, OIL, WIPER, because "N" sorts before "O" and
            // "W".
            const int stored = shop->count("Select * from PartsTable");
            for (int i = 0; i < stored; ++i)
                typed.shown << shop->value("Select PartsPartNumber from PartsTable order by "
                                           "PartsPartNumber limit 1 offset ?",
                                           {i});
        } else if (box == "vehicle owner search") {
            w.mnuFileFindEquipment_Click();
            // A new vehicle has no owner, so the owner search box starts empty. Afterwards the
            // owner combo's text shows which customer the typed text found.
            form<frmEquipmentSearch>().cmdNewEquipment.click();
            frmEquipment &vehicle = form<frmEquipment>();
            typed = typeInto(vehicle, vehicle.txtSearchCustomer, keys);
            typed.shown << vehicle.cboEquipmentOwnedBy.text();
        } else if (box == "vehicle search") {
            w.mnuFileFindEquipment_Click();
            frmEquipmentSearch &search = form<frmEquipmentSearch>();
            typed = typeInto(search, search.txtSearchEquipment, keys);
            // The makes left in the search source; "For" keeps Ford.
            typed.shown = column(search.AdodcEquipment, "EquipmentMake");
        } else if (box == "starting number") {
            w.mnuFileCustomizeSetup_Click();
            frmCustomSetup &setup = form<frmCustomSetup>();
            // Only the box itself is checked here, so shown stays empty.
            typed = typeInto(setup, setup.txtMyStartingInvoiceNumber, keys);
        }
        // An unknown box leaves an empty text and both selection values at -1.
        return typed;
    }

private slots:
    void init()
    {
        // A fresh business for every test, so no test sees what another typed or stored.
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
        // OBrien is stored without an apostrophe. The typing rows enter O'Brien and expect the
        // boxes to drop it and still find this customer.
        for (const auto &[key, name] :
             {std::pair{"4001", "Acme Farms"}, {"4002", "OBrien"}, {"4003", "Bob Smith"}})
            QVERIFY(shop->insert("CustomerTable", {{"CustomerRecordNumber", key},
                                                   {"CustomerAccountNumber", key},
                                                   {"CustomerName", name}}));
        // The second value, OIL or WIPER, is what later appears as the part number in the
        // catalogue and item-editor rows.
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "9.50"));
        QVERIFY(shop->addCatalogueItem("7002", "WIPER", "Wiper blade", "3.00", "12.50"));
        QVERIFY(shop->insert("EquipmentTable", {{"EquipmentRecordNumber", "3001"},
                                                {"EquipmentMake", "Ford"},
                                                {"EquipmentOwnerCustomerRecordNumber", "4001"},
                                                {"EquipmentOwnedByCustomer", "Acme Farms"}}));
        // Shared by 2001 and 2002, so both carry Acme Farms as Bill To; 2003 has no customer.
        const QList<QPair<QString, QVariant>> acme{{"InvoiceBillToCustomerName", "Acme Farms"},
                                                   {"InvoiceBillToCustomerNumber", "4001"},
                                                   {"InvoiceBalance", "45.10"}};
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN", acme));
        QVERIFY(shop->addDocument("2002", "1002", "INVOICE", "CLOSED", acme));
        QVERIFY(shop->addDocument("2003", "1003", "ORDER", "OPEN"));
        // A 10.00 payment against invoice 1002, record 2002, for Acme Farms.
        QVERIFY(shop->insert("CustomerInvoicePaymentTable",
                             {{"CustomerInvoicePaymentRecordNumber", "6001"},
                              {"CustomerRecordNumber", "4001"},
                              {"InvoiceNumberToPay", "1002"},
                              {"PaymentAmount", "10.00"},
                              {"InvoiceRecordToPay", "2002"}}));
        // Runs after every direct insert, so the counters are read once all the rows exist.
        shop->rereadCounters();
        // No message is expected, so any box raised while showing 2001 fails the check below and
        // is listed in its problems.
        ScriptedMessageBox none;
        shop->show("2001");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // The person works in it: hiding a control then moves the focus, as on a desktop.
        QVERIFY(activate(main()));
    }
    void cleanup()
    {
        // The forms go first, while the business they were opened on still exists.
        platform::destroyAllForms();
        shop.reset();
    }

    // Every window opens with the focus where a person types next, never on a button or a
    // check box that Space or Enter would press by accident.
    void windowsOpenWithTheFocusWhereAPersonTypes_data()
    {
        // The texts of message boxes the opening must raise, each answered Ok; most rows expect
        // none.
        QTest::addColumn<QStringList>("boxes");
        const auto row = [](const char *how, QStringList boxes = {}) {
            QTest::newRow(how) << boxes;
        };
        row("work-order window at start-up");
        row("empty work-order window at the first start");
        row("Retrieve dialog");
        row("work-order window after Retrieve");
        row("work-order window after >>");
        row("work-order window after >> from the comments");
        row("work-order window after > onto a closed invoice");
        row("private comments");
        // The only row that expects a message, because document 2001 already has a Bill To
        // customer.
        row("customer picker from Bill To", {"change the Bill To information"});
        row("customer picker from Ship To");
        row("customer window");
        row("tax rates");
        row("tax rate of the work order");
        row("vehicle search");
        row("vehicle window, nothing loaded");
        row("vehicle window, new vehicle");
        row("vehicle picker");
        row("vehicle of this work order only");
        row("item catalogue");
        row("item editor");
        row("item sales");
        row("payment dialog");
        row("receivables");
        row("payment history");
        row("PM due list");
        row("new work-order list");
        row("invoice register");
        row("work in process");
        row("sales report");
        row("sales-tax report");
        row("estimates");
        row("dates of a closed invoice");
        row("setup window");
        row("new business");
    }
    void windowsOpenWithTheFocusWhereAPersonTypes()
    {
        QFETCH(QStringList, boxes);
        // The expected messages are scripted before the window opens, since they come up during
        // the opening.
        ScriptedMessageBox script;
        for (const QString &box : boxes)
            script.expect(box, Answer::Ok);
        const Opened opened = open(QTest::currentDataTag());
        QVERIFY2(script.allShown(), qPrintable(script.problems()));
        QVERIFY(opened.window);
        // With no expected control the window itself must have the focus. The failure text names
        // the focused widget's class and position to locate it.
        QWidget *expected = opened.expected ? opened.expected->widget() : opened.window;
        QVERIFY2(
            opened.focus == expected,
            qPrintable(QStringLiteral("focus on %1 at %2")
                           .arg(opened.focus ? opened.focus->metaObject()->className() : "nothing")
                           .arg(opened.focus ? QString::number(opened.focus->x()) + "," +
                                                   QString::number(opened.focus->y())
                                             : QString())));
    }

    // In the empty window of a new business nothing takes the keys that New would then throw
    // away without a word (the purchase order box would); F6 makes the work order, ready for
    // its first item.
    void keysTypedIntoTheEmptyWindowAreNotLostByNew()
    {
        // Nothing is expected, so any message box during these steps fails the last check.
        ScriptedMessageBox none;
        startWithoutDocuments();
        QVERIFY(activate(main()));
        QTestEventList keys;
        // With the window itself holding the focus, "PO-7" must go nowhere. The purchase order box
        // stays empty and the focus stays on the window.
        keys.addKeyClicks("PO-7");
        press(keys);
        QCOMPARE(main().txtCustomerPurchaseOrder.text(), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&main()));
        QTestEventList f6;
        f6.addKeyClick(Qt::Key_F6);
        // F6 must create exactly one document, give it a record number and put the focus in the
        // part-number box.
        press(f6);
        QCOMPARE(shop->count("Select * from InvoiceTable"), 1);
        QVERIFY(!main().txtInvoiceRecordNumber.text().isEmpty());
        QVERIFY(main().txtPartNumber.hasFocus());
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }

    // Every box whose change reaction writes its own text back while the person types: the
    // caret stays after what was typed, and a box the person empties takes its "0" selected.
    void typedTextKeepsItsCaret_data()
    {
        QTest::addColumn<QString>("box");
        // Keys are stored as an event list, so a row can mix text with Left and Backspace.
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("boxes");
        // Turns a plain string into one key click per character.
        const auto typing = [](const char *text) {
            QTestEventList keys;
            keys.addKeyClicks(text);
            return keys;
        };

        // "O'Brien" loses its apostrophe and leaves "OBrien" with the caret at 6, its end, and
        // nothing selected. The picker then keeps only OBrien.
        QTest::newRow("customer picker")
            << "customer picker" << typing("O'Brien") << "OBrien" << 6 << 0 << QStringList{"OBrien"}
            << QStringList{"change the Bill To information"};
        QTest::newRow("customer window") << "customer window" << typing("O'Brien") << "OBrien" << 6
                                         << 0 << QStringList{"OBrien"} << QStringList();
        // The apostrophe is dropped but the space stays: "Wiper b", caret at 7.
        QTest::newRow("item description search")
            << "item description search" << typing("Wiper' b") << "Wiper b" << 7 << 0
            << QStringList{"WIPER"} << QStringList();
        QTest::newRow("item number search") << "item number search" << typing("W'IP") << "WIP" << 3
                                            << 0 << QStringList{"WIPER"} << QStringList();
        // The stored list shows the item was saved under the cleaned number NEW1, beside OIL and
        // WIPER.
        QTest::newRow("item editor")
            << "item editor" << typing("NEW'1") << "NEW1" << 4 << 0
            << QStringList{"NEW1", "OIL", "WIPER"} << QStringList{"Item added to system."};
        // After "NEW1", Left puts the caret at 3, before "1". "'X" then drops the apostrophe and
        // inserts X, giving "NEWX1" with the caret at 4, after X and not at the end.
        QTestEventList inside = typing("NEW1");
        inside.addKeyClick(Qt::Key_Left);
        inside.addKeyClicks("'X");
        QTest::newRow("item editor, typed inside")
            << "item editor" << inside << "NEWX1" << 4 << 0 << QStringList{"NEWX1", "OIL", "WIPER"}
            << QStringList{"Item added to system."};
        QTest::newRow("vehicle owner search") << "vehicle owner search" << typing("O'B") << "OB"
                                              << 2 << 0 << QStringList{"OBrien"} << QStringList();
        QTest::newRow("vehicle search") << "vehicle search" << typing("F'or") << "For" << 3 << 0
                                        << QStringList{"Ford"} << QStringList();
        // "9" and Backspace empty the box. It writes back "0" and selects it: start 0, length 1.
        QTestEventList emptied = typing("9");
        emptied.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("starting number emptied")
            << "starting number" << emptied << "0" << 0 << 1 << QStringList() << QStringList();
        // "15" and two Backspaces empty the box into a selected "0". The "1" of "1500" replaces
        // that selection, so the result is "1500" with the caret at 4, not "01500".
        QTestEventList retyped = typing("15");
        retyped.addKeyClick(Qt::Key_Backspace);
        retyped.addKeyClick(Qt::Key_Backspace);
        retyped.addKeyClicks("1500");
        QTest::newRow("starting number emptied and typed again")
            << "starting number" << retyped << "1500" << 4 << 0 << QStringList() << QStringList();
    }
    void typedTextKeepsItsCaret()
    {
        QFETCH(QString, box);
        QFETCH(QTestEventList, keys);
        QFETCH(QStringList, boxes);
        // Scripted before typing, since the item editor raises its message on Save and the Bill To
        // picker on opening.
        ScriptedMessageBox script;
        for (const QString &text : boxes)
            script.expect(text, Answer::Ok);
        // All four results are checked against the row only after the script, so a missing or
        // extra message is reported first.
        const Typed typed = type(box, keys);
        QVERIFY2(script.allShown(), qPrintable(script.problems()));
        QTEST(typed.text, "text");
        QTEST(typed.selStart, "selStart");
        QTEST(typed.selLength, "selLength");
        QTEST(typed.shown, "shown");
    }
};

// QTEST_MAIN creates the QApplication the windows need. The moc include is required because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_keyboard)
#include "tst_keyboard.moc"
