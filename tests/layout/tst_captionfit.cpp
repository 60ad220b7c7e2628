/*
 * Opens every window of the program the way a user reaches it, each against one shared business
 * whose amounts are as wide as the program allows. The test fails if any shown control uses a face
 * outside the Liberation family, cuts off its caption, or is a button with neither caption nor
 * picture. CaptionShop fills the data once in initTestCase. Each data row is an Opener that runs
 * menu or button entries, then returns the window to inspect. The test shows that window modeless,
 * walks its controls and gathers every fault into one failure message.
 */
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
#include "platform/forms.h"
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

#include <QFontInfo>
#include <QTest>

#include "tests/support/fixedclock.h"

#include <QFontInfo>
#include <QTest>

// A business with one of everything, its amounts as wide as the program allows: a customer
// with a vehicle and a tax rate, an open work order, an invoice closed today whose every
// amount is $9,999,999.99, one paid in full on another day whose taxes are as large, and an
// estimate with no customer yet.
class CaptionShop : public OpenBusiness
{
public:
    // This value fills the catalogue item's cost and sell, the invoice lines, and the paid
    // invoice's totals and payment.
    static constexpr const char *largest = "9999999.99";

    // The && chain stops at the first step that fails and returns false. rereadCounters returns
    // nothing, so the comma operator turns it into true; it runs only after every insert
    // succeeded.
    bool fill()
    {
        return open() && addCustomer() && addVehicle() && addTaxRate() && addOpenWorkOrder() &&
               addLargeInvoice() && addPaidInvoice() && addEstimate() &&
               addCatalogueItem("7001", "OF-220", "Oil filter", "4.00", "9.50") &&
               addCatalogueItem("7002", "LAB-BIG", "Fleet contract", largest, largest) &&
               (rereadCounters(), true);
    }

private:
    // The total rate .065 is local .015 plus state .05. Code 0401 matches the tax rate row and the
    // documents' CustomerTaxLocationCode.
    bool addCustomer()
    {
        return insert("CustomerTable", {{"CustomerRecordNumber", "4001"},
                                        {"CustomerAccountNumber", "4001"},
                                        {"CustomerName", "Hollis Orchard Supply"},
                                        {"CustomerAddress1", "1180 Orchard Road"},
                                        {"CustomerCity", "Wenatchee"},
                                        {"CustomerState", "WA"},
                                        {"CustomerZip", "98801"},
                                        {"CustomerPhoneNumber", "509-555-0142"},
                                        {"CustomerContactName", "Dana Hollis"},
                                        {"CustomerDefaultTaxableYesNo", "Yes"},
                                        {"CustomerTaxState", "WA"},
                                        {"CustomerTotalTaxRate", ".065"},
                                        {"CustomerTaxLocationCode", "0401"},
                                        {"CustomerLocalTaxRate", ".015"},
                                        {"CustomerStateTaxRate", ".05"},
                                        {"CustomerNameShip", "Hollis Orchard Supply"},
                                        {"CustomerStateShip", "WA"}});
    }
    // Vehicle 5001 is owned by customer 4001. The documents point at it through
    // InvoiceEquipmentRecordNumber, along with its make, model and serial.
    bool addVehicle()
    {
        return insert("EquipmentTable", {{"EquipmentRecordNumber", "5001"},
                                         {"EquipmentMake", "2019 Ford"},
                                         {"EquipmentModel", "F-350"},
                                         {"EquipmentSerial", "1FT8W3BT0KEC12345"},
                                         {"EquipmentUnitNumber", "12"},
                                         {"EquipmentCurrentHourMeter", "84210"},
                                         {"EquipmentLastHourMeter", "80000"},
                                         {"EquipmentLastServiceDate", "2026-01-10"},
                                         {"EquipmentServiceInterval", "90"},
                                         {"EquipmentServiceIntervalTime", "Days"},
                                         {"EquipmentNextServiceDate", "2026-04-10"},
                                         {"EquipmentOwnerCustomerRecordNumber", "4001"},
                                         {"EquipmentOwnedByCustomer", "Hollis Orchard Supply"}});
    }
    bool addTaxRate()
    {
        // This is the only row the fill adds to TaxRateTable, and its code and rates agree with
        // the customer's.
        return insert("TaxRateTable", {{"TaxRateRecordNumber", "6001"},
                                       {"TaxRateLocation", "Wenatchee"},
                                       {"TaxRateCodeNumber", "0401"},
                                       {"TaxRateLocalTaxRate", 0.015},
                                       {"TaxRateStateTaxRate", 0.05},
                                       {"TaxRateTotalTaxRate", ".065"},
                                       {"TaxState", "WA"}});
    }
    // Quantity is always 1, so the total sell equals the sell price. The description repeats the
    // part number, and taxable is "T" or "N/T".
    bool addLine(const QString &key, const QString &document, const QString &number,
                 const QString &cost, const QString &sell, const QString &taxable)
    {
        return insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", key},
                                              {"PartsOnInvoiceInvoiceRecordNumber", document},
                                              {"PartsOnInvoicePartNumber", number},
                                              {"PartsOnInvoicePartDescription", number},
                                              {"PartsOnInvoiceQty", 1},
                                              {"PartsOnInvoicePartCost", cost},
                                              {"PartsOnInvoicePartSellPrice", sell},
                                              {"PartsOnInvoiceTotalSellPrice", sell},
                                              {"PartsOnInvoiceTaxableYesNo", taxable}});
    }
    // Copies customer 4001 and vehicle 5001 into document header columns, so any shown document
    // has a full bill-to and vehicle. The phone carries the "Ph # " prefix as stored on documents.
    static QList<QPair<QString, QVariant>> customerColumns()
    {
        return {{"InvoiceBillToCustomerNumber", "4001"},
                {"InvoiceBillToCustomerName", "Hollis Orchard Supply"},
                {"InvoiceBillToCustomerAddress1", "1180 Orchard Road"},
                {"InvoiceBillToCustomerCity", "Wenatchee"},
                {"InvoiceBillToCustomerState", "WA"},
                {"InvoiceBillToCustomerZip", "98801"},
                {"InvoiceBillToCustomerPhoneNumber", "Ph # 509-555-0142"},
                {"InvoiceShipToCustomerName", "Hollis Orchard Supply"},
                {"InvoiceShipToCustomerState", "WA"},
                {"InvoiceEquipmentRecordNumber", "5001"},
                {"InvoiceEquipmentMake", "2019 Ford"},
                {"InvoiceEquipmentModel", "F-350"},
                {"InvoiceEquipmentSerial", "1FT8W3BT0KEC12345"},
                {"InvoiceEquipmentUnitNumber", "12"},
                {"InvoiceEquipmentHourMeter", "84210"},
                {"InvoiceTaxState", "WA"},
                {"CustomerTaxLocationCode", "0401"},
                {"InvoiceTaxRate", ".065"},
                {"InvoiceLocalTaxRate", ".015"},
                {"InvoiceStateTaxRate", ".05"},
                {"InvoiceOpenDate", "2026-03-02"}};
    }
    // Open work order 2001/1001 with one taxable oil-filter line at 9.50.
    bool addOpenWorkOrder()
    {
        auto columns = customerColumns();
        columns << qMakePair(QString("InvoiceTaxableYesNo"), QVariant("Yes"));
        return addDocument("2001", "1001", "ORDER", "OPEN", columns) &&
               addLine("3001", "2001", "OF-220", "4.00", "9.50", "T");
    }
    // Closed invoice 2002/1002, not taxable, with one non-taxable line at the largest amount. Its
    // close date is the fixed clock's day.
    bool addLargeInvoice()
    {
        auto columns = customerColumns();
        columns << qMakePair(QString("InvoiceTaxableYesNo"), QVariant("No"))
                << qMakePair(QString("InvoiceCloseDate"), QVariant("2026-03-14"));
        return addDocument("2002", "1002", "INVOICE", "CLOSED", columns) &&
               addLine("3002", "2002", "LAB-BIG", largest, largest, "N/T");
    }
    bool addPaidInvoice()
    {
        // The tax 1999999.98 is the local plus the state amount, 999999.99 each. The balance is
        // 0.00 because payment 9001 pays the full largest amount on the invoice's paid day. That
        // day differs from the clock's and is the range the sales tax report row selects.
        auto columns = customerColumns();
        for (const char *amount : {"InvoiceTotalParts", "InvoiceTaxableItems", "InvoiceTotal"})
            columns << qMakePair(QString(amount), QVariant(largest));
        columns << qMakePair(QString("InvoiceTaxAmount"), QVariant("1999999.98"));
        columns << qMakePair(QString("InvoiceLocalTaxAmount"), QVariant(999999.99))
                << qMakePair(QString("InvoiceStateTaxAmount"), QVariant(999999.99))
                << qMakePair(QString("InvoiceNonTaxableItems"), QVariant("0.00"))
                << qMakePair(QString("InvoiceTaxableYesNo"), QVariant("Yes"))
                << qMakePair(QString("InvoiceBalance"), QVariant("0.00"))
                << qMakePair(QString("InvoiceCloseDate"), QVariant("2026-03-10"))
                << qMakePair(QString("InvoiceDatePaid"), QVariant("2026-03-10"));
        return addDocument("2003", "1003", "INVOICE", "CLOSED", columns) &&
               addLine("3003", "2003", "LAB-TAX", largest, largest, "T") &&
               insert("CustomerInvoicePaymentTable",
                      {{"CustomerInvoicePaymentRecordNumber", "9001"},
                       {"CustomerRecordNumber", "4001"},
                       {"InvoiceNumberToPay", "1003"},
                       {"InvoiceRecordToPay", "2003"},
                       {"PaymentAmount", largest},
                       {"PaymentDate", "2026-03-10"},
                       {"PaymentMethod", "Check"},
                       {"CheckOrPaymentNumber", "100"}});
    }
    bool addEstimate()
    {
        // The estimate carries no customer or vehicle columns, so its window shows the empty
        // bill-to state.
        return addDocument("2004", "1004", "ESTIMATE", "OPEN",
                           {{"InvoiceOpenDate", "2026-03-14"}, {"InvoiceTaxableYesNo", "Yes"}});
    }
};

using Opener = std::function<platform::Form &(CaptionShop &)>;
// Lets QTest::addColumn and QFETCH carry a std::function through the test data.
Q_DECLARE_METATYPE(Opener)

namespace {

// Matches Opener's signature closely enough to be wrapped directly, as the first data row does. It
// also gives the lambdas a short name for the window.
frmInvoiceHeader &main(CaptionShop &shop)
{
    return shop.main();
}

// The work-order window showing a document, as the user leaves it.
frmInvoiceHeader &showing(CaptionShop &shop, const QString &record)
{
    shop.show(record);
    return shop.main();
}

// Makes the row whose field holds the value the source's current row.
void moveTo(platform::Adodc &source, const QString &field, const QString &value)
{
    for (source.moveFirst(); !source.eof(); source.moveNext())
        if (source.text(field) == value)
            return;
    QFAIL(qPrintable(QStringLiteral("no row with %1 %2").arg(field, value)));
}

// Gets the form with no entry run first, for windows inspected as they stand when loaded.
template <class T> Opener plain()
{
    return [](CaptionShop &) -> platform::Form & { return platform::form<T>(); };
}

// Runs an entry of the work-order window, then gives the window it opened.
template <class T> Opener after(std::function<void(CaptionShop &)> entry)
{
    return [entry](CaptionShop &shop) -> platform::Form & {
        entry(shop);
        return platform::form<T>();
    };
}

// Position and size are in twips, while the measured room is in pixels. A fault reads, for
// example, "needs 120 x 16 pixels, has 100 x 16".
QString describe(const platform::Control &control, const platform::CutCaption &cut)
{
    return QStringLiteral("\"%1\" of the control at %2, %3 (%4 x %5 twips): needs %6 x %7 "
                          "pixels, has %8 x %9")
        .arg(cut.text)
        .arg(control.left())
        .arg(control.top())
        .arg(control.width())
        .arg(control.height())
        .arg(cut.needed.width())
        .arg(cut.needed.height())
        .arg(cut.room.width())
        .arg(cut.room.height());
}

} // namespace

class tst_captionfit : public QObject
{
    Q_OBJECT

private:
    // Declared before shop_, so the fixed clock exists before the business is constructed and
    // filled; members initialize in declaration order.
    testsupport::FixedClock clock_{QDateTime(QDate(2026, 3, 14), QTime(9, 30))};
    // Filled once: opening the windows changes no row that another window shows.
    CaptionShop shop_;

private slots:
    // Every window of the program, opened the way the user opens it, in the states that show
    // its controls: no label, button, check box, option, frame or grid heading shown there
    // is cut, and no button is a blank square. A new window is one more row.
    void everyCaptionShowsWhole_data()
    {
        QTest::addColumn<Opener>("open");
        // A plain function converts to Opener, so this row opens the work-order window with
        // nothing shown.
        QTest::newRow("work order window, no document") << Opener(main);
        QTest::newRow("work order window, open work order")
            << Opener([](CaptionShop &shop) -> platform::Form & { return showing(shop, "2001"); });
        QTest::newRow("work order window, closed invoice")
            << Opener([](CaptionShop &shop) -> platform::Form & { return showing(shop, "2002"); });
        QTest::newRow("work order window, estimate")
            << Opener([](CaptionShop &shop) -> platform::Form & { return showing(shop, "2004"); });
        QTest::newRow("frmMain") << plain<frmMain>();
        QTest::newRow("frmCustomSetup")
            << after<frmCustomSetup>([](CaptionShop &s) { main(s).mnuFileCustomizeSetup_Click(); });
        QTest::newRow("frmNewBusiness") << plain<frmNewBusiness>();
        QTest::newRow("DiaUpdated") << plain<DiaUpdated>();
        QTest::newRow("frmPrivateComments") << after<frmPrivateComments>(
            [](CaptionShop &s) { showing(s, "2001").cmdPrivateComments_Click(); });
        QTest::newRow("frmSalesTaxSetup, rates") << after<frmSalesTaxSetup>([](CaptionShop &s) {
            main(s).mnuFileSetupSalesTaxTables_Click();
            // Choosing entry 0 fills the setup's rate fields, so their labels show with text.
            platform::form<frmSalesTaxSetup>().lstAllTaxRates.setListIndex(0);
        });
        QTest::newRow("frmSalesTaxSetup, document") << after<frmSalesTaxSetup>([](CaptionShop &s) {
            // The same setup window reached from a shown work order's tax rate button.
            showing(s, "2001").cmdEditTaxRate_Click();
            platform::form<frmSalesTaxSetup>().lstAllTaxRates.setListIndex(0);
        });
        QTest::newRow("frmSalesTaxSetup, customer") << after<frmSalesTaxSetup>([](CaptionShop &s) {
            main(s).mnuFileSetupCustomers_Click();
            platform::form<frmCustomerSetup>().lstCustomers.setListIndex(0);
            // The same setup window reached through the customer setup's tax button, with the
            // first customer chosen.
            platform::form<frmCustomerSetup>().cmdEditTax_Click();
            platform::form<frmSalesTaxSetup>().lstAllTaxRates.setListIndex(0);
        });
        QTest::newRow("frmCustomerSearch") << after<frmCustomerSearch>(
            [](CaptionShop &s) { showing(s, "2004").cmdFindBillToCustomer_Click(); });
        QTest::newRow("frmCustomerSetup") << after<frmCustomerSetup>([](CaptionShop &s) {
            main(s).mnuFileSetupCustomers_Click();
            platform::form<frmCustomerSetup>().lstCustomers.setListIndex(0);
        });
        QTest::newRow("frmParts") << after<frmParts>(
            [](CaptionShop &s) { showing(s, "2001").mnuFileParts_Click(); });
        QTest::newRow("frmSales") << after<frmSales>([](CaptionShop &s) {
            main(s).mnuFileParts_Click();
            frmParts &items = platform::form<frmParts>();
            // LAB-BIG is made current before the sales window opens, so that window shows the item
            // with the largest cost and sell.
            moveTo(items.AdodcPartsWarehouse, "PartsPartNumber", "LAB-BIG");
            items.cmdSales_Click();
        });
        QTest::newRow("frmAddPartsToSystem") << after<frmAddPartsToSystem>(
            [](CaptionShop &s) { main(s).mnuFileSetupItems_Click(); });
        QTest::newRow("frmPaymentHistory") << after<frmPaymentHistory>(
            [](CaptionShop &s) { showing(s, "2002").cmdPaymentHistory_Click(); });
        QTest::newRow("DiaPostPayment") << after<DiaPostPayment>(
            [](CaptionShop &s) { showing(s, "2002").cmdMakeAPayment_Click(); });
        QTest::newRow("frmPayments") << after<frmPayments>([](CaptionShop &s) {
            showing(s, "2002").mnuFileApplyPayment_Click();
            frmPayments &receivables = platform::form<frmPayments>();
            // Invoice 1002 is made current and its grid row clicked, so the payment controls show
            // the closed invoice's amounts.
            moveTo(receivables.AdodcInvoice, "InvoiceNumber", "1002");
            receivables.DataGridInvoice_Click();
        });
        QTest::newRow("diaNewWorkOrderList") << plain<diaNewWorkOrderList>();
        QTest::newRow("frmEquipmentDue")
            << after<frmEquipmentDue>([](CaptionShop &s) { main(s).mnuFileFindPms_Click(); });
        QTest::newRow("frmInvoiceRegister, closed") << after<frmInvoiceRegister>(
            [](CaptionShop &s) { showing(s, "2002").mnuFileInvoiceRegister_Click(); });
        QTest::newRow("frmInvoiceRegister, work in process") << after<frmInvoiceRegister>(
            [](CaptionShop &s) { showing(s, "2001").mnuFileOpenInvoices_Click(); });
        QTest::newRow("frmSalesReport") << after<frmSalesReport>([](CaptionShop &s) {
            showing(s, "2002").mnuFileSales_Click();
            // Running the report fills its rows before the captions are checked.
            platform::form<frmSalesReport>().cmdGo_Click();
        });
        QTest::newRow("frmSalesTaxReport") << after<frmSalesTaxReport>([](CaptionShop &s) {
            main(s).mnuFileSalesTaxReport_Click();
            frmSalesTaxReport &taxes = platform::form<frmSalesTaxReport>();
            // The range is limited to the paid invoice's day, so the report shows that invoice's
            // large tax amounts.
            taxes.DTPickerFromDate.setValue(QDate(2026, 3, 10));
            taxes.DTPickerToDate.setValue(QDate(2026, 3, 10));
            taxes.cmdGo_Click();
        });
        QTest::newRow("frmEquipmentSearch") << after<frmEquipmentSearch>(
            [](CaptionShop &s) { showing(s, "2001").mnuFileFindEquipment_Click(); });
        QTest::newRow("frmFindEquipmentForInvoice") << after<frmFindEquipmentForInvoice>(
            [](CaptionShop &s) { showing(s, "2001").cmdFindEquipment_Click(); });
        QTest::newRow("frmEquipment") << after<frmEquipment>(
            [](CaptionShop &s) { showing(s, "2001").cmdEditEquipment_Click(); });
        QTest::newRow("DiaOverrideVehicle") << after<DiaOverrideVehicle>(
            [](CaptionShop &s) { showing(s, "2001").cmdOverrideVehicle_Click(); });
        QTest::newRow("frmEstimates")
            << after<frmEstimates>([](CaptionShop &s) { main(s).mnuFileEstimates_Click(); });
        QTest::newRow("DiaInvoiceSearch") << after<DiaInvoiceSearch>(
            [](CaptionShop &s) { main(s).mnuFileRetrieveInvoice_Click(); });
        QTest::newRow("DiaEditDates") << after<DiaEditDates>(
            [](CaptionShop &s) { showing(s, "2002").mnuFileEditDatesOnClosedInvoice_Click(); });
    }
    void initTestCase()
    {
        // A failed fill stops the whole run, since every row depends on the data.
        QVERIFY(shop_.fill());
        // No window loaded while filling is carried into the first row.
        platform::destroyAllForms();
    }
    void everyCaptionShowsWhole()
    {
        QFETCH(Opener, open);
        FormsCleanup cleanup;
        ModalShowRecorder modal;
        ScriptedMessageBox none;
        CaptionShop &shop = shop_;
        shop.rereadCounters(); // the setup window, which shows the work-order window
        platform::Form &window = open(shop);
        // Shown modeless, so the test keeps control while it inspects the window.
        window.showModeless();
        QStringList faults;
        for (platform::Control *control : platform::Control::controlsIn(&window)) {
            // Controls not shown with the window are skipped, so hidden ones never count as cut.
            if (!control->shownWithWindow())
                continue;

            // A face the window names but the program does not map would be measured here in
            // whatever the machine has.
            const QString family = QFontInfo(control->widget()->font()).family();
            // For example, a control drawn in a machine's default sans face is reported by its
            // position and that family.
            if (!family.startsWith(QLatin1String("Liberation")))
                faults << QStringLiteral("the control at %1, %2 shows in %3")
                              .arg(control->left())
                              .arg(control->top())
                              .arg(family);
            // A control can report several cut captions, and each one becomes its own line.
            for (const platform::CutCaption &cut : control->cutCaptions())
                faults << describe(*control, cut);
            // dynamic_cast yields null for any control that is not a command button, so only
            // buttons are checked for being blank.
            const auto *button = dynamic_cast<platform::CommandButton *>(control);
            if (button && button->caption().isEmpty() && button->picture().isNull())
                faults << QStringLiteral("a blank button at %1, %2")
                              .arg(control->left())
                              .arg(control->top());
        }
        // Faults are gathered instead of failing at the first one, so one run lists every problem
        // in the window.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n")));
    }
};

// Builds the application and runs initTestCase once, then everyCaptionShowsWhole once for each
// data row.
QTEST_MAIN(tst_captionfit)
#include "tst_captionfit.moc"
