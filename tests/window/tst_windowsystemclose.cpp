// A window closed by the window manager (the close button it draws on every title bar, Alt+F4)
// leaves the program as the window's own way out does: each window of the program, opened as a
// person opens it and typed into, is left once by its own button and once by the window
// system's close, each time in a business of its own, and the database and every window
// (loaded or not, shown or not, what its controls hold) end the same. A window with no way
// out of its own stays.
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
#include "platform/clock.h"
#include "platform/datagrid.h"
#include "receivables/DiaPostPayment.h"
#include "receivables/frmPaymentHistory.h"
#include "receivables/frmPayments.h"
#include "reports/frmInvoiceRegister.h"
#include "reports/frmSalesReport.h"
#include "reports/frmSalesTaxReport.h"
#include "startup/DiaUpdated.h"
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

#include <typeinfo>

using platform::form;

namespace {

// How the window is left: by its own button, or by the window system's close.
enum class Leave { OwnWayOut, WindowSystem };

// What a window names as its way out, for the leaving by its own means.
enum class WayOut {
    Button,  // its return or close button
    Closing, // its close itself (the work-order window: save, then end the program)
    None,    // none: it goes by the program's own doing
};

} // namespace

// Registering WayOut with the meta-type system lets the data function hold it in a column and the
// test read it back with QFETCH.
Q_DECLARE_METATYPE(WayOut)

namespace {

// The program's state: every row of the database, and every window there is.
QStringList databaseRows(const QString &connection)
{
    // Each row becomes one line, "table: field=value, ..." with the fields in column order, so two
    // runs compare line by line.
    QStringList rows;
    platform::Connection db;
    platform::Recordset tables;
    // If the database or its table list can't be read, the one sentinel line still gives both runs
    // something to compare, and a failure to read in only one run shows up as a difference.
    if (!db.open(connection) ||
        !tables.open(db, "Select name from sqlite_master where type = 'table' order by name"))
        return {"<database not read>"};
    // Tables come in name order from the query, so the overall order of lines does not depend on
    // how the tables were created.
    for (int t = 0; t < tables.recordCount(); ++t) {
        const QString table = tables.textAt(t, 0);
        platform::Recordset rs;
        // A table that can't be read leaves a marker line and the rest are still read, so one bad
        // table does not hide the others.
        if (!rs.open(db, "Select * from " + table)) {
            rows << table + ": <not read>";
            continue;
        }
        QStringList tableRows;
        for (int row = 0; row < rs.recordCount(); ++row) {
            QStringList fields;
            for (int column = 0; column < rs.fieldCount(); ++column)
                fields << rs.fieldName(column) + "=" + rs.textAt(row, column);
            tableRows << table + ": " + fields.join(", ");
        }
        // Sorting within each table makes the comparison ignore the order rows come back in. Two
        // runs that store the same rows in a different order give the same lines, and a table with
        // no rows adds nothing.
        tableRows.sort();
        rows << tableRows;
    }
    return rows;
}

// Renders one control as text, by the first of the listed types it matches, with the enabled and
// visible flags always added at the end.
QString controlState(const platform::Control *control)
{
    QString value;
    // The chain tries the types in order and stops at the first that fits. A control of none of
    // these types keeps an empty value, so only its flags are compared. For example, a disabled,
    // hidden check box holding 1 reads "value 1 disabled hidden".
    if (const auto *box = dynamic_cast<const platform::TextBox *>(control))
        value = "text " + box->text();
    else if (const auto *label = dynamic_cast<const platform::Label *>(control))
        value = "caption " + label->caption();
    else if (const auto *check = dynamic_cast<const platform::CheckBox *>(control))
        value = "value " + QString::number(check->value());
    else if (const auto *option = dynamic_cast<const platform::OptionButton *>(control))
        value = option->value() ? "on" : "off";
    else if (const auto *combo = dynamic_cast<const platform::ComboBox *>(control))
        value = "text " + combo->text() + " of " + QString::number(combo->listCount());
    else if (const auto *list = dynamic_cast<const platform::ListBox *>(control)) {
        QStringList entries;
        for (int i = 0; i < list->listCount(); ++i)
            entries << list->list(i);
        // A list with entries a and b and the second selected reads "list a|b at 1". The selected
        // index is compared, not only the entries.
        value = "list " + entries.join("|") + " at " + QString::number(list->listIndex());
    } else if (const auto *date = dynamic_cast<const platform::DatePicker *>(control))
        value = "date " + date->value().toString(Qt::ISODate);
    else if (const auto *grid = dynamic_cast<const platform::DataGrid *>(control))
        value =
            "rows " + QString::number(grid->recordCount()) + " at " + QString::number(grid->row());
    // The suffixes appear only when the control is disabled or hidden, so an ordinary control is
    // just its value.
    return value + (control->enabled() ? "" : " disabled") + (control->visible() ? "" : " hidden");
}

// Describes every top-level program window: one line for the window itself, then one per control,
// all sorted so the order Qt lists top-level widgets in does not matter.
QStringList windowStates()
{
    // A window unloaded is gone once the event loop has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Without the deferred deletes sent first, a window the program has already unloaded would
    // still be listed and read as hidden, not gone.
    QStringList windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<platform::Form *>(widget);
        // Top-level widgets that are not program forms, such as Qt's own popups, are left out.
        if (!window)
            continue;
        // The type name is implementation-defined, but it is the same in both runs of one process,
        // which is all the comparison needs.
        const QString name = typeid(*window).name();
        windows << name + (window->isVisible() ? " shown" : " hidden") +
                       (window->isMinimized() ? " minimised" : "");
        // Controls are numbered by their position in controlsIn, so the comparison relies on that
        // order being the same for both runs of a window.
        int index = 0;
        for (const platform::Control *control : platform::Control::controlsIn(window))
            windows << name + " #" + QString::number(index++) + " " + controlState(control);
    }
    windows.sort();
    return windows;
}

// The lines of `after` that `before` lacks, and the reverse, for the failure message.
QString difference(const QStringList &byWayOut, const QStringList &byClose)
{
    // Lines are matched with contains, so a line present in both lists but a different number of
    // times shows nothing here, although the equality check that calls this still fails.
    QStringList lines;
    for (const QString &line : byWayOut)
        if (!byClose.contains(line))
            lines << "  own way out only: " + line;
    for (const QString &line : byClose)
        if (!byWayOut.contains(line))
            lines << "  window system only: " + line;
    return lines.join('\n');
}

// Each key goes where the focus is when it is pressed.
void typeWhereTheFocusIs(const QString &text)
{
    // The focus widget is looked up again for every character, so if a keystroke moves the focus,
    // the later characters follow it as a person's keys would.
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

} // namespace

// Each data row runs the same window twice on a freshly opened business and compares what the two
// leavings left behind. Two further tests close the setup window and Private Comments through the
// window system and check what they keep or store.
class tst_windowsystemclose : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;

    // Makes the window the active one, as a window manager does for the window a person
    // opened.
    static void activate(platform::Form &window)
    {
        // Setting the active window alone is not enough. The wait makes later key clicks and focus
        // calls land on a window the platform has really activated.
        QApplication::setActiveWindow(&window);
        // A failure here returns only from activate, so callers learn of it through
        // QTest::currentTestFailed.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // Types into the box the person clicks into; with no box, where the window put the focus.
    static void typeInto(platform::Form &window, platform::TextBox *box, const QString &text)
    {
        // Activation comes before setFocus, so the focus set on the box is inside the window that
        // is now active.
        activate(window);
        if (box)
            box->setFocus();
        typeWhereTheFocusIs(text);
    }

    // Builds the same starting data every time and shows work order 2002. It returns false on any
    // failed insert or any test failure while showing it.
    bool openBusiness()
    {
        // The previous business, if any, is released when the new one replaces it.
        shop = std::make_unique<OpenBusiness>();
        if (!shop->open())
            return false;
        bool ok = true;
        // Once ok is false, the && stops every later insert, so the first failure ends the
        // building.
        for (const auto &[key, name] : {std::pair{"4001", "Acme Farms"}, {"4002", "Bob Smith"}})
            ok = ok && shop->insert("CustomerTable", {{"CustomerRecordNumber", key},
                                                      {"CustomerAccountNumber", key},
                                                      {"CustomerName", name},
                                                      {"CustomerTotalTaxRate", ".065"}});
        // The catalogue item is bought at 4.00 and sold at 7.99. The part line below uses it
        // twice, 2 × 7.99 = 15.98.
        ok = ok && shop->addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "7.99");
        ok = ok && shop->insert("EquipmentTable", {{"EquipmentRecordNumber", "3001"},
                                                   {"EquipmentMake", "Ford"},
                                                   {"EquipmentOwnerCustomerRecordNumber", "4001"},
                                                   {"EquipmentOwnedByCustomer", "Acme Farms"}});
        const QList<QPair<QString, QVariant>> acme{{"InvoiceBillToCustomerName", "Acme Farms"},
                                                   {"InvoiceBillToCustomerNumber", "4001"},
                                                   {"InvoiceShipToCustomerNumber", "4001"},
                                                   {"InvoiceEquipmentRecordNumber", "3001"},
                                                   {"InvoiceEquipmentMake", "Ford"},
                                                   {"InvoiceLaborDescription", "Oil change"}};
        // Document 2002, numbered 1002, is the open work order every test starts on. It has a
        // bill-to customer, a vehicle and a labour line, so windows opened from it have data to
        // show.
        ok = ok && shop->addDocument("2002", "1002", "ORDER", "OPEN", acme);
        ok = ok &&
             shop->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "8001"},
                                                  {"PartsOnInvoiceInvoiceRecordNumber", "2002"},
                                                  {"PartsOnInvoicePartRecordNumber", "7001"},
                                                  {"PartsOnInvoicePartNumber", "OIL"},
                                                  {"PartsOnInvoicePartDescription", "Oil filter"},
                                                  {"PartsOnInvoiceQty", 2},
                                                  {"PartsOnInvoicePartCost", "4.00"},
                                                  {"PartsOnInvoicePartSellPrice", "7.99"},
                                                  {"PartsOnInvoiceTotalSellPrice", "15.98"},
                                                  {"PartsOnInvoiceTaxableYesNo", "T"}});
        // The closed invoice has a balance of 35.10, which is its 45.10 total less the 10.00
        // payment inserted next. The payment history and the closed-invoice date window both have
        // something to read.
        ok = ok && shop->addDocument("2003", "1003", "INVOICE", "CLOSED",
                                     {{"InvoiceBillToCustomerName", "Acme Farms"},
                                      {"InvoiceBillToCustomerNumber", "4001"},
                                      {"InvoiceTotal", "45.10"},
                                      {"InvoiceBalance", "35.10"}});
        ok = ok && shop->insert("CustomerInvoicePaymentTable",
                                {{"CustomerInvoicePaymentRecordNumber", "6001"},
                                 {"CustomerRecordNumber", "4001"},
                                 {"InvoiceNumberToPay", "1003"},
                                 {"PaymentAmount", "10.00"},
                                 {"InvoiceRecordToPay", "2003"}});
        // Estimate 2004 belongs to the second customer, so the estimates window has a row.
        ok = ok && shop->addDocument("2004", "1004", "ESTIMATE", "OPEN",
                                     {{"InvoiceBillToCustomerName", "Bob Smith"},
                                      {"InvoiceBillToCustomerNumber", "4002"}});
        if (!ok)
            return false;
        // The counters are re-read only after all fixture rows are in.
        shop->rereadCounters();
        // No question is scripted on this box, so none.allShown() is part of the test of whether
        // showing the work order went as the script expects.
        ScriptedMessageBox none;
        shop->show("2002");
        activate(shop->main());
        // activate's QVERIFY returns only from activate, so the failed-test flag is checked as
        // well.
        return none.allShown() && !QTest::currentTestFailed();
    }

    // Opens the window as a person does, types where it takes typing, and leaves it.
    void work(const QString &how, Leave leave)
    {
        // The work-order window is where every way in starts, through its menus and buttons.
        frmInvoiceHeader &w = shop->main();
        platform::Form *window = nullptr;
        platform::CommandButton *wayOut = nullptr;
        // Leaves the window in one of three ways. The window system's close is used whenever that
        // is asked for. Otherwise the window's way-out button is clicked. With no button, only the
        // work-order window is unloaded, and any other window is left open, as the rows marked
        // None expect.
        const auto leaveIt = [&] {
            // A failure here returns only from this lambda, and run then sees it through the
            // failed-test flag.
            QVERIFY(window);
            if (leave == Leave::WindowSystem) {
                closeAsWindowSystem(window);
            } else if (wayOut) {
                QTest::mouseClick(wayOut->widget(), Qt::LeftButton);
            } else if (window == &w) {
                window->unload(); // its own closing operations: save, end the program
            }
        };
        // A window shown modally is worked while it is up.
        const auto modal = [&](auto open, auto work) {
            ModalShowRecorder recorder([&](platform::Form &shown) {
                window = &shown;
                work(shown);
                leaveIt();
            });
            open();
        };
        // The labour box is on the work order's second tab, so that tab is chosen before typing.
        if (how == "work-order window") {
            window = &w;
            w.SSTab1.setTab(1);
            typeInto(w, &w.txtLabor, " and filter");
            leaveIt();
        } else if (how == "splash") {
            // The splash is shown non-modally so the test keeps control. With no button it stays
            // up under its own way out.
            frmMain &splash = form<frmMain>();
            splash.showModeless();
            window = &splash;
            leaveIt();
        } else if (how == "Updated flash") {
            // flash() shows the window, and the form it left loaded is then taken as the window to
            // leave.
            DiaUpdated::flash();
            window = &form<DiaUpdated>();
            leaveIt();
        } else if (how == "Retrieve dialog") {
            w.mnuFileRetrieve_Click();
            DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
            window = &search;
            wayOut = &search.CancelButton;
            // No box is clicked, so the text goes wherever the dialog put the focus when it
            // opened.
            typeInto(search, nullptr, "10'03");
            leaveIt();
        } else if (how == "private comments") {
            w.cmdPrivateComments.click();
            frmPrivateComments &comments = form<frmPrivateComments>();
            window = &comments;
            wayOut = &comments.cmdMainMenu;
            typeInto(comments, nullptr, "Call before 5");
            leaveIt();
        } else if (how == "customer picker") {
            w.cmdFindBillToCustomer.click();
            frmCustomerSearch &picker = form<frmCustomerSearch>();
            window = &picker;
            wayOut = &picker.cmdMainMenu;
            // The search box is clicked into before typing, as a person would to narrow the list
            // to a name.
            typeInto(picker, &picker.txtSearchCustomerName, "Bob");
            leaveIt();
        } else if (how == "customer window") {
            w.mnuFileSetupCustomers_Click();
            frmCustomerSetup &customers = form<frmCustomerSetup>();
            window = &customers;
            wayOut = &customers.cmdMainMenu;
            typeInto(customers, &customers.txtSearchCustomer, "Acme");
            leaveIt();
        } else if (how == "tax rates") {
            w.mnuFileSetupSalesTaxTables_Click();
            frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
            window = &rates;
            wayOut = &rates.cmdMainMenu;
            // Add is pressed first so the location box takes a new entry, not an edit of an
            // existing rate.
            rates.cmdAdd.click();
            typeInto(rates, &rates.txtSalesTaxLocation, "Dayton");
            leaveIt();
        } else if (how == "vehicle search") {
            w.mnuFileFindEquipment_Click();
            frmEquipmentSearch &search = form<frmEquipmentSearch>();
            window = &search;
            wayOut = &search.cmdMainMenu;
            typeInto(search, &search.txtSearchEquipment, "For");
            leaveIt();
        } else if (how == "vehicle window") {
            // The vehicle window is reached through the search window's New button. The search
            // window stays loaded and is part of the compared window state.
            w.mnuFileFindEquipment_Click();
            form<frmEquipmentSearch>().cmdNewEquipment.click();
            frmEquipment &vehicle = form<frmEquipment>();
            window = &vehicle;
            wayOut = &vehicle.cmdMainMenu;
            typeInto(vehicle, &vehicle.txtEquipmentMake, "Mack");
            leaveIt();
        } else if (how == "vehicle picker") {
            w.cmdFindEquipment.click();
            frmFindEquipmentForInvoice &picker = form<frmFindEquipmentForInvoice>();
            window = &picker;
            wayOut = &picker.cmdMainMenu;
            // Windows with nothing to type into are only made active before being left, so the
            // leaving starts from the same focus as a person's would.
            activate(picker);
            leaveIt();
        } else if (how == "vehicle of this work order only") {
            // The override dialog is modal, so it is worked inside the recorder's callback while
            // the button's click is still running.
            modal([&w] { w.cmdOverrideVehicle.click(); },
                  [&](platform::Form &shown) {
                      auto &dialog = dynamic_cast<DiaOverrideVehicle &>(shown);
                      wayOut = &dialog.cmdMainMenu;
                      typeInto(dialog, &dialog.txtMake, "Mack");
                  });
        } else if (how == "item catalogue") {
            w.mnuFileParts_Click();
            frmParts &parts = form<frmParts>();
            window = &parts;
            wayOut = &parts.cmdMainMenu;
            typeInto(parts, &parts.txtSearchDescription, "filt");
            leaveIt();
        } else if (how == "item editor") {
            w.mnuFileParts_Click();
            // The parts catalogue is opened first because the editor is reached from its Add
            // button.
            modal([] { form<frmParts>().cmdAdd.click(); },
                  [&](platform::Form &shown) {
                      auto &editor = dynamic_cast<frmAddPartsToSystem &>(shown);
                      wayOut = &editor.cmdMainMenu;
                      typeInto(editor, &editor.txtPartsPartNumber, "WIPER");
                  });
        } else if (how == "item sales") {
            w.mnuFileParts_Click();
            frmParts &parts = form<frmParts>();
            // The warehouse data is moved to its first row, and the row-change handler is called
            // directly, as a grid click would trigger it. This is done before Sales is pressed.
            parts.AdodcPartsWarehouse.moveTo(0);
            parts.DataGridPartsWarehouse_RowColChange();
            parts.cmdSales.click();
            frmSales &sales = form<frmSales>();
            window = &sales;
            wayOut = &sales.cmdMainMenu;
            activate(sales);
            leaveIt();
        } else if (how == "payment dialog") {
            modal([&w] { w.cmdMakeAPayment.click(); },
                  [&](platform::Form &shown) {
                      auto &payment = dynamic_cast<DiaPostPayment &>(shown);
                      wayOut = &payment.cmdMainMenu;
                      typeInto(payment, &payment.txtPaymentAmount, "5.00");
                  });
        } else if (how == "receivables") {
            w.mnuFileApplyPayment_Click();
            frmPayments &receivables = form<frmPayments>();
            window = &receivables;
            wayOut = &receivables.cmdMainMenu;
            activate(receivables);
            leaveIt();
        } else if (how == "payment history") {
            w.cmdPaymentHistory.click();
            frmPaymentHistory &history = form<frmPaymentHistory>();
            window = &history;
            wayOut = &history.cmdMainMenu;
            activate(history);
            leaveIt();
        } else if (how == "PM due list") {
            w.mnuFileFindPms_Click();
            frmEquipmentDue &due = form<frmEquipmentDue>();
            window = &due;
            wayOut = &due.cmdMainMenu;
            typeInto(due, nullptr, "60");
            leaveIt();
        } else if (how == "new work-order list") {
            // This list is opened by showing the form directly, not through a work-order menu.
            diaNewWorkOrderList &list = form<diaNewWorkOrderList>();
            list.showModeless();
            window = &list;
            wayOut = &list.cmdMainMenu;
            activate(list);
            leaveIt();
        } else if (how == "invoice register") {
            w.mnuFileRegister_Click();
            frmInvoiceRegister &reg = form<frmInvoiceRegister>();
            window = &reg;
            wayOut = &reg.cmdMainMenu;
            activate(reg);
            leaveIt();
        } else if (how == "work in process") {
            // Work in process opens the same register form as the invoice register, by a different
            // menu. The two rows check the window in each of its uses.
            w.mnuFileWIP_Click();
            frmInvoiceRegister &reg = form<frmInvoiceRegister>();
            window = &reg;
            wayOut = &reg.cmdMainMenu;
            activate(reg);
            leaveIt();
        } else if (how == "sales report") {
            w.mnuFileSales_Click();
            frmSalesReport &sales = form<frmSalesReport>();
            window = &sales;
            wayOut = &sales.cmdMainMenu;
            activate(sales);
            leaveIt();
        } else if (how == "sales-tax report") {
            w.mnuFileSalesTaxReport_Click();
            frmSalesTaxReport &taxes = form<frmSalesTaxReport>();
            window = &taxes;
            wayOut = &taxes.cmdMainMenu;
            activate(taxes);
            leaveIt();
        } else if (how == "estimates") {
            w.mnuFileEstimates_Click();
            frmEstimates &estimates = form<frmEstimates>();
            window = &estimates;
            wayOut = &estimates.cmdMainMenu;
            activate(estimates);
            leaveIt();
        } else if (how == "dates of a closed invoice") {
            // The closed invoice is shown first so the date-editing menu has a closed invoice to
            // act on.
            shop->show("2003");
            w.mnuFileEditDatesOnClosedInvoice_Click();
            DiaEditDates &dates = form<DiaEditDates>();
            window = &dates;
            wayOut = &dates.cmdMainMenu;
            activate(dates);
            leaveIt();
        } else if (how == "setup window") {
            w.mnuFileCustomizeSetup_Click();
            frmCustomSetup &setup = form<frmCustomSetup>();
            window = &setup;
            wayOut = &setup.cmdMainMenu;
            typeInto(setup, &setup.txtMyCompanyName, "Corner Garage");
            leaveIt();
        } else if (how == "new business") {
            w.mnuFileCustomizeSetup_Click();
            // The new-business window is modal and is reached from the setup window, which stays
            // loaded underneath it.
            modal([] { form<frmCustomSetup>().cmdCreateNewBusinessProfile.click(); },
                  [&](platform::Form &shown) {
                      auto &business = dynamic_cast<frmNewBusiness &>(shown);
                      wayOut = &business.cmdMainMenu;
                      typeInto(business, &business.txtNewBusinessName, "Second Shop");
                  });
        } else {
            // An unknown data tag fails the row, so a new data row can't silently do nothing.
            QFAIL(qPrintable("no such window: " + how));
        }
    }

    // What one run left behind: the database lines, the window lines, the texts of the message
    // boxes shown, and how many times the program tried to end.
    struct Outcome
    {
        QStringList database;
        QStringList windows;
        QStringList boxes;
        int ends = 0;
    };

    // `asked`: the questions the opening asks, answered OK.
    Outcome run(const QString &how, Leave leave, const QStringList &asked)
    {
        // Each run opens a business of its own, so both leavings of a window start from the same
        // rows and windows.
        Outcome outcome;
        if (!openBusiness()) {
            // On failure the empty outcome is returned, and the caller stops on the failed-test
            // flag before comparing it.
            QTest::qFail("the business did not open", __FILE__, __LINE__);
            return outcome;
        }
        ScriptedMessageBox boxes;
        // Every scripted question is answered OK, the same in both runs, so the answers can't make
        // the outcomes differ.
        for (const QString &question : asked)
            boxes.expect(question, platform::Answer::Ok);
        // The trap is set up before the work, so an attempt to end the program during the leaving
        // is counted. It surfaces as ProgramEnded, which is caught here so the snapshot below is
        // still taken.
        EndProgramTrap trap;
        try {
            work(how, leave);
        } catch (const ProgramEnded &) {
        }
        // Queued work is let finish before the snapshot, so a window that closes or saves through
        // the event loop is seen in its final state.
        runUntilIdle();
        outcome.database = databaseRows(shop->connection);
        outcome.windows = windowStates();
        outcome.boxes = boxes.shownTexts();
        outcome.ends = trap.count();
        // The snapshot is taken first. The forms and the business are then torn down, so the
        // second run starts with no window left over from the first.
        platform::destroyAllForms();
        shop.reset();
        return outcome;
    }

private slots:
    void init()
    {
        // A fixed clock makes any date or time the program writes or shows the same in both runs,
        // so such values can't make them differ.
        platform::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 0)); });
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
        platform::setClock({});
    }

    void windowSystemCloseDoesWhatTheWindowsOwnWayOutDoes_data()
    {
        QTest::addColumn<WayOut>("wayOut");
        QTest::addColumn<QStringList>("asked");
        // Most windows have a way-out button and ask nothing when opened, so those are the
        // defaults. The row name is the data tag that work() reads back.
        const auto row = [](const char *how, WayOut wayOut = WayOut::Button,
                            const QStringList &asked = {}) {
            QTest::newRow(how) << wayOut << asked;
        };
        // Only the work-order window ends the program when it is left, so only its row expects one
        // end.
        row("work-order window", WayOut::Closing);
        row("splash", WayOut::None);
        row("Updated flash", WayOut::None);
        row("Retrieve dialog");
        row("private comments");
        // Opening the customer picker from the work order asks this question, and the script
        // answers it OK in both runs.
        row("customer picker", WayOut::Button, {"change the Bill To information"});
        row("customer window");
        row("tax rates");
        row("vehicle search");
        row("vehicle window");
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
    void windowSystemCloseDoesWhatTheWindowsOwnWayOutDoes()
    {
        QFETCH(WayOut, wayOut);
        QFETCH(QStringList, asked);
        // The data tag doubles as the name of the window, so the row name and the branch in work()
        // must match exactly.
        const QString how = QTest::currentDataTag();

        // The second run happens only if the first succeeded, so a broken opening is reported once
        // and is not compared.
        const Outcome own = run(how, Leave::OwnWayOut, asked);
        if (QTest::currentTestFailed())
            return;
        const Outcome closed = run(how, Leave::WindowSystem, asked);
        if (QTest::currentTestFailed())
            return;

        // A custom message lists only the lines that differ, because whole snapshots would be too
        // long to read in QCOMPARE's output.
        QVERIFY2(own.database == closed.database,
                 qPrintable("the database differs:\n" + difference(own.database, closed.database)));
        QVERIFY2(own.windows == closed.windows,
                 qPrintable("the windows differ:\n" + difference(own.windows, closed.windows)));
        QCOMPARE(closed.boxes, own.boxes);
        QCOMPARE(closed.ends, own.ends);
        // This ties the comparison to the row. Leaving the work-order window must end the program
        // exactly once either way, and every other window must not end it.
        QCOMPARE(closed.ends, wayOut == WayOut::Closing ? 1 : 0);
    }

    // The setup window holds the run's connection: closed by the window manager it is only
    // hidden, as its return button hides it, so nothing loads it anew later (its load would
    // clear the work-order window, in the middle of a save too).
    void closingTheSetupWindowKeepsTheWorkOrder_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("then Update") << "Update";
        QTest::newRow("then the setup window again") << "setup again";
        QTest::newRow("then the program's close") << "program's close";
    }
    void closingTheSetupWindowKeepsTheWorkOrder()
    {
        QFETCH(QString, then);
        // The test starts from the same business as the comparison test.
        QVERIFY(openBusiness());
        frmInvoiceHeader &w = shop->main();
        const auto stored = [this](const char *column) {
            return shop->value(QString("Select %1 from InvoiceTable where InvoiceRecordNumber = "
                                       "'2002'")
                                   .arg(column));
        };
        ScriptedMessageBox boxes;
        // The totals as the save works them out.
        QTest::mouseClick(w.cmdFakeUpdate.widget(), Qt::LeftButton);
        const QString total = stored("InvoiceTotal");
        QVERIFY(total != "0.00");
        // The typed PO number is on screen only, so each ending below must keep it for the checks
        // at the end to hold.
        typeInto(w, &w.txtCustomerPurchaseOrder, "PO-77");

        w.mnuFileCustomizeSetup_Click();
        frmCustomSetup &setup = form<frmCustomSetup>();
        activate(setup);
        closeAsWindowSystem(&setup);
        // The trap is set up only after the setup window is closed, so its count covers only the
        // step that follows.
        EndProgramTrap trap;
        if (then == "Update") {
            QTest::mouseClick(w.cmdFakeUpdate.widget(), Qt::LeftButton);
        } else if (then == "setup again") {
            w.mnuFileCustomizeSetup_Click();
            // Opening the setup window again must not clear the work order, so its fields are
            // checked at once. The return button is then used before saving.
            QCOMPARE(w.txtInvoiceRecordNumber.text(), QString("2002"));
            QCOMPARE(w.txtCustomerPurchaseOrder.text(), QString("PO-77"));
            QTest::mouseClick(form<frmCustomSetup>().cmdMainMenu.widget(), Qt::LeftButton);
            QTest::mouseClick(w.cmdFakeUpdate.widget(), Qt::LeftButton);
        } else {
            try {
                // The window system's close of the work-order window ends the program through
                // ProgramEnded, which is caught so the checks below still run.
                closeAsWindowSystem(&w);
            } catch (const ProgramEnded &) {
            }
            QCOMPARE(trap.count(), 1);
        }

        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // After each ending, the stored work order must still be 2002 with its original number,
        // status, customer and labour, plus the typed PO. Its total must equal the first save's
        // total.
        QCOMPARE(stored("InvoiceNumber"), QString("1002"));
        QCOMPARE(stored("InvoiceStatus"), QString("OPEN"));
        QCOMPARE(stored("InvoiceBillToCustomerName"), QString("Acme Farms"));
        QCOMPARE(stored("InvoiceLaborDescription"), QString("Oil change"));
        QCOMPARE(stored("InvoiceCustomerPONumber"), QString("PO-77"));
        QCOMPARE(stored("InvoiceTotal"), total);
        QCOMPARE(w.txtInvoiceRecordNumber.text(), QString("2002"));
        QCOMPARE(w.txtCustomerPurchaseOrder.text(), QString("PO-77"));
        // The same form object means the setup window was never destroyed and loaded anew, even
        // when it was opened again.
        QCOMPARE(&form<frmCustomSetup>(), &setup);
    }

    // Private Comments has no close button of its own; the one the window manager draws
    // stores the comment as its return button does.
    void closingPrivateCommentsStoresTheTypedComment()
    {
        QVERIFY(openBusiness());
        frmInvoiceHeader &w = shop->main();
        ScriptedMessageBox boxes;
        w.cmdPrivateComments.click();
        frmPrivateComments &comments = form<frmPrivateComments>();
        // No box is clicked, so the comment goes wherever the window put the focus.
        typeInto(comments, nullptr, "Call before 5");
        closeAsWindowSystem(&comments);

        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The comment must reach both the stored work order and the work-order window's own box.
        QCOMPARE(shop->value("Select InvoicePrivateComments from InvoiceTable where "
                             "InvoiceRecordNumber = '2002'"),
                 QString("Call before 5"));
        QCOMPARE(w.txtPrivateComments.text(), QString("Call before 5"));
        // After the close, Private Comments is unloaded and the Updated window is loaded.
        QVERIFY(!platform::isLoaded<frmPrivateComments>());
        QVERIFY(platform::isLoaded<DiaUpdated>());
    }
};

// Runs each private slot as a test, with init and cleanup around every test function and data row.
QTEST_MAIN(tst_windowsystemclose)
#include "tst_windowsystemclose.moc"
