// The run goes on in another business under a window that shows a record or a list of the first
// one: another copy of the program, run from the same program folder, switched the connection
// file to Other.mdb, and the person here opens the setup window (a click on the work-order
// window's database name), whose load carries on in Other.mdb. Both databases hold the same
// keys, for other people and things. Whatever was open, typed and then saved or posted, Other's
// rows stay as they were and Shop's hold only what was stored before the switch.
#include "customers/frmCustomerSetup.h"
#include "customers/frmSalesTaxSetup.h"
#include "documents/DiaEditDates.h"
#include "items/frmAddPartsToSystem.h"
#include "items/frmParts.h"
#include "maintenance/frmEquipmentDue.h"
#include "platform/recordset.h"
#include "receivables/DiaPostPayment.h"
#include "receivables/frmPayments.h"
#include "shared/connection.h"
#include "startup/frmCustomSetup.h"
#include "tests/businesssupport/twocopies.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/frmEquipmentSearch.h"
#include "window/frmInvoiceHeader.h"

#include <QFile>
#include <QTest>

#include <functional>
#include <map>

using platform::form;
using platform::isLoaded;

namespace {

// Returns null when the form is not loaded, and reaches form<T>() only for a loaded one. A test
// can thus ask whether a window still exists after the switch without bringing it up.
template <class T> platform::Form *loaded()
{
    return isLoaded<T>() ? &form<T>() : nullptr;
}

// Every row of every table of a business database, as text.
QStringList everyRow(const QString &connectionString)
{
    // Opens its own connection, lists the tables from sqlite_master by name, and reads each one in
    // rowid order. Each row becomes "Table: cell | cell …". The fixed order lets two snapshots be
    // compared with QCOMPARE. A failed open returns one marker line instead of rows.
    platform::Connection db;
    platform::Recordset tables;
    if (!db.open(connectionString) ||
        !tables.open(db, "Select name from sqlite_master where type = 'table' order by name"))
        return {"<cannot read>"};
    QStringList names;
    for (; !tables.eof(); tables.moveNext())
        names << tables.text(0);
    QStringList rows;
    for (const QString &table : names) {
        platform::Recordset rs;
        // The table name comes straight from sqlite_master, so it is not quoted here.
        if (!rs.open(db, "Select * from " + table + " order by rowid"))
            return {"<cannot read " + table + ">"};
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int column = 0; column < rs.fieldCount(); ++column)
                cells << rs.text(column);
            rows << table + ": " + cells.join(" | ");
        }
    }
    return rows;
}

} // namespace

// Each test gets a clock fixed at 9:00 on 14 March 2026 and an opened vehicle shop. Other.mdb is a
// copy of Shop.mdb made in init, differing only in names, amounts and company.
class tst_businessswitch : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::FixedClock> clock;
    std::unique_ptr<VehicleShop> shop;
    // The connection string written into ConnectionString.txt to stand for the other program
    // copy's switch.
    const QString other = qm::connectionStringFor("Other.mdb");

    // Opens a new connection to Other.mdb on each call. The result is true only when both the open
    // and the statement succeed, and init wraps each call in QVERIFY.
    bool inOther(const QString &sql, const QVariantList &values = {})
    {
        platform::Connection db;
        return db.open(other) && db.execute(sql, values);
    }

    // A window of the first business, opened and typed into as a person does; its Save or
    // post as the person presses it; and what it showed of the first business.
    struct Window
    {
        // Returns the form if it is still loaded after the switch, or null if it has gone. In that
        // case the press step is skipped.
        std::function<platform::Form *()> window;
        // Runs before the switch, under a script that expects no box.
        std::function<void()> openAndType;
        // Runs after the switch, only if the window is still loaded, and with every box answered.
        std::function<void()> press;
        // Texts of Shop's records that the window must no longer show once Other is in use.
        QStringList shownOfShop;
    };

    // Built anew on each call. The lambdas that capture this reach shop only when they run. The
    // data function uses just the keys.
    std::map<QString, Window> windows()
    {
        std::map<QString, Window> all;
        // Loads the customer list, clicks record 4001, confirms it is Shop's customer, then
        // overwrites the tax-exempt number.
        all["customer window, Save"] = {loaded<frmCustomerSetup>,
                                        [] {
                                            frmCustomerSetup &w = form<frmCustomerSetup>();
                                            w.showModeless();
                                            w.cmdGetCustomerData_Click();
                                            clickRow(w.lstCustomers, 4001);
                                            QCOMPARE(w.txtCustomerName.text(), "Kim Lee");
                                            typeOver(w.txtCustomerSalesTaxExemptNumber, "EX-9");
                                        },
                                        [] { form<frmCustomerSetup>().cmdSave.click(); },
                                        {"Kim Lee", "EX-9"}};
        // Opens the first row of the vehicle search into the vehicle window, confirms Shop's make,
        // then overwrites the serial.
        all["vehicle window, Save"] = {loaded<frmEquipment>,
                                       [] {
                                           frmEquipmentSearch &search = form<frmEquipmentSearch>();
                                           search.showModeless();
                                           search.AdodcEquipment.moveTo(0);
                                           search.DataGridEquipment_Click();
                                           search.cmdEquipment.click();
                                           frmEquipment &w = form<frmEquipment>();
                                           QCOMPARE(w.txtEquipmentMake.text(), "Ford");
                                           typeOver(w.txtEquipmentSerial, "SN-99");
                                       },
                                       [] { form<frmEquipment>().cmdSave.click(); },
                                       {"Ford", "SN-99"}};
        // Moves the catalogue to its first row, confirms Shop's description, then overwrites the
        // sell price.
        all["catalogue, Update Item"] = {loaded<frmParts>,
                                         [] {
                                             frmParts &w = form<frmParts>();
                                             w.showModeless();
                                             QVERIFY(w.AdodcPartsWarehouse.moveTo(0));
                                             QCOMPARE(w.txtPartsPartDescription.text(),
                                                      "Oil filter");
                                             typeOver(w.txtPartsPartSellPrice, "12.00");
                                         },
                                         [] { form<frmParts>().cmdSave.click(); },
                                         {"Oil filter", "12.00"}};
        // The item editor opens modally from the catalogue's Add button. The recorder confirms
        // that, and the new item is then typed in.
        all["item editor, Save"] = {loaded<frmAddPartsToSystem>,
                                    [] {
                                        frmParts &parts = form<frmParts>();
                                        parts.showModeless();
                                        ModalShowRecorder modal;
                                        parts.cmdAdd.click();
                                        QVERIFY(modal.wasShown<frmAddPartsToSystem>());
                                        frmAddPartsToSystem &w = form<frmAddPartsToSystem>();
                                        typeOver(w.txtPartsPartNumber, "BOLT");
                                        typeOver(w.txtPartsPartDescription, "Wheel bolt");
                                        typeOver(w.txtPartsPartSellPrice, "3.00");
                                    },
                                    [] { form<frmAddPartsToSystem>().cmdSave.click(); },
                                    {"BOLT", "Wheel bolt"}};
        // Shared by the two rates rows, which differ only in the button pressed afterwards.
        const auto rateTypedOver = [] {
            frmSalesTaxSetup &w = form<frmSalesTaxSetup>();
            w.openForRates();
            clickRow(w.lstAllTaxRates, 5001);
            QCOMPARE(w.txtSalesTaxLocation.text(), "Spokane");
            typeOver(w.txtLocalTaxRate, ".02");
        };
        all["rates window, Save"] = {loaded<frmSalesTaxSetup>,
                                     rateTypedOver,
                                     [] { form<frmSalesTaxSetup>().cmdSave.click(); },
                                     {"Spokane", ".02"}};
        all["rates window, set as the default"] = {
            loaded<frmSalesTaxSetup>,
            rateTypedOver,
            [] { form<frmSalesTaxSetup>().cmdSetAsWorkOrderDefault.click(); },
            {"Spokane", ".02"}};
        // Opens invoice record 2001, whose closed date init set to 2 March 2026, and picks 27
        // February. The date to look for is in ISO form.
        all["Edit Dates, Save"] = {loaded<DiaEditDates>,
                                   [this] {
                                       shop->show("2001");
                                       shop->main().mnuFileEditDatesOnClosedInvoice.click();
                                       DiaEditDates &w = form<DiaEditDates>();
                                       QCOMPARE(w.lblInvoiceClosedDate.caption(), "3/2/2026");
                                       typeDate(w.DTPickerClosed, "2/27/2026");
                                   },
                                   [this] {
                                       // The work-order window shows Other's invoice of the same
                                       // record number.
                                       shop->show("2001");
                                       form<DiaEditDates>().cmdSaveNewClosedDate.click();
                                   },
                                   {"2026-02-27"}};
        // Only Shop's invoice, with its 100.00 balance, is listed, and it is selected from the
        // grid.
        all["receivables list, payment"] = {
            loaded<frmPayments>,
            [this] {
                shop->main().mnuFileApplyPayment_Click();
                frmPayments &w = form<frmPayments>();
                QCOMPARE(w.AdodcInvoice.recordCount(), 1);
                w.AdodcInvoice.moveTo(0);
                w.DataGridInvoice_Click();
            },
            [] {
                // The callback fills only the payment dialog. Any other modal form shown is left
                // as it is.
                ModalShowRecorder modal([](platform::Form &shown) {
                    if (auto *dialog = dynamic_cast<DiaPostPayment *>(&shown)) {
                        dialog->txtPaymentAmount.setText("40");
                        dialog->cmdAdd.click();
                    }
                });
                form<frmPayments>().cmdMakePayment.click();
            },
            {"Kim Lee"}};
        // Expects exactly one due vehicle, the Ford, given a three-month interval and a next
        // service date of 1 February 2026 in init.
        all["PM due list, open a PM work order"] = {
            loaded<frmEquipmentDue>,
            [] {
                frmEquipmentDue &w = form<frmEquipmentDue>();
                w.showModeless();
                w.cboEquipmentServiceInterval.setText("3");
                w.cboEquipmentServiceIntervalTime.setText("Months");
                w.cmdGo_Click();
                QCOMPARE(w.lstEquipmentDue.listCount(), 1);
                w.lstEquipmentDue.setListIndex(0);
                w.lstEquipmentDue.setSelected(0, true);
            },
            [] { form<frmEquipmentDue>().cmdOpenPMWorkOrder.click(); },
            {"Ford"}};
        return all;
    }

private slots:
    void init()
    {
        // The clock is fixed before anything else, so every date the code reads during the test is
        // the same.
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        // Shop, then Other as its copy with other people and things under the same keys.
        QVERIFY(shop->addCustomer("4001", "Kim Lee", {{"CustomerDefaultTaxableYesNo", "Yes"}}));
        QVERIFY(shop->addVehicle("3001", "Ford", "4001", "Kim Lee",
                                 {{"EquipmentServiceInterval", "3"},
                                  {"EquipmentServiceIntervalTime", "Months"},
                                  {"EquipmentLastServiceDate", QDate(2025, 11, 1)},
                                  {"EquipmentNextServiceDate", QDate(2026, 2, 1)}}));
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "9.50"));
        QVERIFY(shop->insert("TaxRateTable", {{"TaxRateRecordNumber", "5001"},
                                              {"TaxRateLocation", "Spokane"},
                                              {"TaxRateCodeNumber", "3210"},
                                              {"TaxRateLocalTaxRate", ".023"},
                                              {"TaxRateStateTaxRate", ".065"},
                                              {"TaxRateTotalTaxRate", ".088"},
                                              {"TaxState", "WA"}}));
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED",
                                  {{"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceBillToCustomerName", "Kim Lee"},
                                   {"InvoiceOpenDate", QDate(2026, 3, 1)},
                                   {"InvoiceCloseDate", QDate(2026, 3, 2)},
                                   {"InvoiceTotal", "100.00"},
                                   {"InvoiceBalance", "100.00"}}));
        QVERIFY(shop->execute("Update CustomSetupTable set MyCompanyName = 'Shop Co'"));
        // Counters are re-read after the direct inserts, while the data is still Shop's only.
        shop->rereadCounters();
        // Copying the whole file after all inserts gives Other the very same keys. The updates
        // that follow change only names, amounts and the company.
        QVERIFY(
            QFile::copy(shop->folder->filePath("Shop.mdb"), shop->folder->filePath("Other.mdb")));
        QVERIFY(inOther("Update CustomerTable set CustomerName = 'Dale Hart'"));
        QVERIFY(inOther("Update EquipmentTable set EquipmentMake = 'Mack', "
                        "EquipmentOwnedByCustomer = 'Dale Hart'"));
        QVERIFY(inOther("Update PartsTable set PartsPartDescription = 'Motor oil', "
                        "PartsPartSellPrice = '30.00'"));
        QVERIFY(inOther("Update TaxRateTable set TaxRateLocation = 'Boise', TaxState = 'ID'"));
        QVERIFY(inOther("Update InvoiceTable set InvoiceBillToCustomerName = 'Dale Hart', "
                        "InvoiceTotal = '250.00', InvoiceBalance = '250.00'"));
        QVERIFY(inOther("Update CustomSetupTable set MyCompanyName = 'Other Inc'"));
    }
    void cleanup()
    {
        // The shop goes before the clock, the reverse of how init creates them.
        shop.reset();
        clock.reset();
        // The busy timeout is static. theItemEntryKeepsNoItemOfTheFormerBusiness lowers it to 20
        // ms, and without this reset the low value would carry into later tests.
        platform::Connection::setBusyTimeout(5000);
    }

    void nothingShownOfOneBusinessIsStoredIntoTheOther_data()
    {
        QTest::addColumn<QString>("window");
        // One data row per entry of windows(), named by its map key, so rows come in the map's
        // sorted order.
        for (const auto &[name, window] : windows())
            QTest::newRow(qPrintable(name)) << name;
    }
    void nothingShownOfOneBusinessIsStoredIntoTheOther()
    {
        QFETCH(QString, window);
        // The names come from the same map, so at() finds each one.
        const Window w = windows().at(window);
        {
            ScriptedMessageBox none;
            w.openAndType();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        // A failed QCOMPARE inside a lambda returns only from that lambda, so the failure has to
        // be checked here before the test goes on.
        if (QTest::currentTestFailed())
            return;
        // Both snapshots are taken after the typing and before the switch. Only the press after
        // the switch can change them.
        const QStringList shopBefore = everyRow(shop->connection);
        const QStringList otherBefore = everyRow(other);

        // The other copy switched the business; the person opens the setup window here.
        QVERIFY(shop->folder->writeFile("ConnectionString.txt", (other + "\r\n").toUtf8()));
        {
            ScriptedMessageBox none;
            // A real mouse click on the database name opens the setup window. Its load follows the
            // rewritten connection file.
            QTest::mouseClick(shop->main().lblCurrentDatabase.widget(), Qt::LeftButton);
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(shop->setup().txtMyConnection.text(), other);
        // The caption now names Other, and the work-order window stays open.
        QCOMPARE(shop->main().lblCurrentDatabase.caption(), "Other");
        QVERIFY(shop->main().isVisible());

        // What the window still shows of Shop, if it is there at all, and its Save or post
        // pressed as the person can press it; every box answered as it comes.
        if (platform::Form *stale = w.window()) {
            // Everything the stale window shows, as text, searched for each of Shop's values.
            const QString shown = TwoCopies::shownState(stale).join('\n');
            for (const QString &text : w.shownOfShop)
                QVERIFY2(!shown.contains(text), qPrintable(window + " still shows " + text));
            // Lasts for the press only, so any box it raises is answered and cannot stall the
            // test.
            EveryBoxAnswered answered;
            w.press();
        }
        // Neither database may differ in any row from its snapshot, whether or not the window was
        // still there.
        QCOMPARE(everyRow(other), otherBefore);
        QCOMPARE(everyRow(shop->connection), shopBefore);
    }

    // The work-order window's item entry keeps the item its look-up last found while another
    // computer's lock stops the next look-up of that number: never one of the former business,
    // whose number and price would go into this business's line.
    void theItemEntryKeepsNoItemOfTheFormerBusiness()
    {
        frmInvoiceHeader &w = shop->main();
        {
            ScriptedMessageBox none;
            // The first look-up runs in Shop and fills the description from Shop's catalogue.
            typeOver(w.txtPartNumber, "OIL");
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(w.txtDescription.text(), "Oil filter");
        QVERIFY(shop->folder->writeFile("ConnectionString.txt", (other + "\r\n").toUtf8()));
        {
            ScriptedMessageBox none;
            // Opening the setup window from the menu carries on in Other, as the next check shows.
            w.mnuFileCustomizeSetup.click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(shop->setup().txtMyConnection.text(), other);

        // A 20 ms timeout makes the blocked look-up give up quickly instead of waiting.
        platform::Connection::setBusyTimeout(20);
        // Holds a lock on Other.mdb from another connection for the rest of the test. QVERIFY
        // checks that the lock was obtained.
        const auto otherComputer = shop->folder->lockedBy("Other.mdb");
        QVERIFY(otherComputer);
        {
            ScriptedMessageBox none;
            typeOver(w.txtPartNumber, "OIL");
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        // The typed number stays, but the record number, description and price are cleared, and
        // the entry reports no item on file. Shop's Oil filter and its price are not kept.
        QCOMPARE(w.txtPartNumber.text(), "OIL");
        QCOMPARE(w.txtPartRecordNumber.text(), "");
        QCOMPARE(w.txtDescription.text(), "");
        QCOMPARE(w.txtSellRate.text(), "");
        QVERIFY(!w.partOnFile());
    }

    // The setup window's own company block and counters are those of the business in use: a
    // setup record whose columns hold no value does not take the former business's from the
    // boxes, on the company Save or into a new record.
    void theSetupWindowCarriesNothingIntoTheOtherBusiness()
    {
        // Gives Shop's setup record values that a blank record in Other must not inherit through
        // the window's boxes.
        QVERIFY(shop->execute("Update CustomSetupTable set TaxState = 'OH', TotalTaxRate = '.065', "
                              "EquipmentCommonPartsList = 'Air Filter: '"));
        {
            ScriptedMessageBox none;
            shop->main().mnuFileCustomizeSetup.click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        frmCustomSetup &setup = shop->setup();
        QCOMPARE(setup.txtMyCompanyName.text(), "Shop Co");
        QCOMPARE(setup.txtTotalTaxRate.text(), ".065");
        // A starting number typed in Shop, which must not survive into Other.
        typeOver(setup.txtMyStartingInvoiceNumber, "5000");
        // Other's setup record is emptied in these columns and given a next customer record number
        // of 4100, used below.
        QVERIFY(inOther("Update CustomSetupTable set MyCompanyName = NULL, MyCompanyAddress1 = "
                        "NULL, TaxState = NULL, TotalTaxRate = NULL, EquipmentCommonPartsList "
                        "= NULL, NextCustomerRec = 4100"));

        QVERIFY(shop->folder->writeFile("ConnectionString.txt", (other + "\r\n").toUtf8()));
        {
            ScriptedMessageBox none;
            shop->main().mnuFileCustomizeSetup.click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(setup.txtMyConnection.text(), other);
        // Each box shows Other's empty value rather than Shop's, and the counter shows Other's
        // 4100.
        QCOMPARE(setup.txtMyCompanyName.text(), "");
        QCOMPARE(setup.cboTaxState.text(), "");
        QCOMPARE(setup.txtTotalTaxRate.text(), "");
        QCOMPARE(setup.txtEquipmentCommonPartsList.text(), "");
        QCOMPARE(setup.txtNextCustomerRec.text(), "4100");
        // Emptied, the box shows 0 as always: no starting number to save.
        QCOMPARE(setup.txtMyStartingInvoiceNumber.text(), "0");
        QVERIFY(!setup.cmdCreateStartingInvoiceNumber.enabled());

        {
            // The company Save raises no box.
            ScriptedMessageBox boxes;
            setup.cmdSave.click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        platform::Connection db;
        platform::Recordset rs;
        QVERIFY(db.open(other));
        QVERIFY(rs.open(db, "Select MyCompanyName, TaxState, TotalTaxRate, "
                            "EquipmentCommonPartsList from CustomSetupTable"));
        // All four columns selected above read back as empty text in Other.
        for (int column = 0; column < 4; ++column)
            QCOMPARE(rs.text(column), "");
        {
            ScriptedMessageBox boxes;
            // Adding a customer takes record number 4100 from Other's counter. Its tax state and
            // total rate must be empty, not Shop's OH and .065.
            form<frmCustomerSetup>().cmdAdd.click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        platform::Recordset customer;
        QVERIFY(customer.open(db, "Select CustomerTaxState, CustomerTotalTaxRate from "
                                  "CustomerTable where CustomerRecordNumber = '4100'"));
        QVERIFY(!customer.eof());
        QCOMPARE(customer.text(0), "");
        QCOMPARE(customer.text(1), "");
    }
};

QTEST_MAIN(tst_businessswitch)
#include "tst_businessswitch.moc"
