// Two computers on one customer: the counter's copy of the program stores its change of Kim
// Lee's row while this copy shows her in the customer window; what this copy's Save then
// stores keeps the counter's change of every box this window did not change, stores a tax rate
// posted or a ship-to block copied here whole, and never brings back a customer deleted
// meanwhile. After the Save the window shows the customer as stored.
#include "customers/frmCustomerSetup.h"
#include "customers/frmSalesTaxSetup.h"
#include "tests/customers/customerfixture.h"
#include "tests/support/formfixtures.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::form;
using platform::isLoaded;

namespace {

using Columns = QMap<QString, QString>;

const QString kKimLee = "Select * from CustomerTable where CustomerRecordNumber = '4001'";

// Kim Lee as both computers show her: her ship-to block is her bill-to block.
const Columns kStored{{"CustomerName", "Kim Lee"},
                      {"CustomerAddress1", "1 Main St"},
                      {"CustomerCity", "Boise"},
                      {"CustomerState", "ID"},
                      {"CustomerZip", "83702"},
                      {"CustomerPhoneNumber", ""},
                      {"CustomerDefaultTaxableYesNo", "Yes"},
                      {"CustomerTaxState", "ID"},
                      {"CustomerTotalTaxRate", ".06"},
                      {"CustomerTaxLocationCode", "0100"},
                      {"CustomerLocalTaxRate", ".01"},
                      {"CustomerStateTaxRate", ".05"},
                      {"CustomerSalesTaxRecordNumber", "5000"},
                      {"CustomerNameShip", "Kim Lee"},
                      {"CustomerAddress1Ship", "1 Main St"},
                      {"CustomerCityShip", "Boise"},
                      {"CustomerStateShip", "ID"},
                      {"CustomerZipShip", "83702"},
                      {"CustomerCreditLimit", "500"},
                      {"CustomerBalanceDue", "0.00"}};

// The tax snapshot of rate 5001 (Boise), as a posting stores it.
const Columns kRatePosted{
    {"CustomerTaxState", "ID"},          {"CustomerTotalTaxRate", "0.07"},
    {"CustomerTaxLocationCode", "0102"}, {"CustomerLocalTaxRate", "0.01"},
    {"CustomerStateTaxRate", "0.06"},    {"CustomerSalesTaxRecordNumber", "5001"}};

Columns with(Columns columns, const Columns &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        columns.insert(it.key(), it.value());
    return columns;
}

} // namespace

class tst_customertwocomputers : public QObject
{
    Q_OBJECT

    std::unique_ptr<CustomerBusiness> business;

    // What the window's boxes show, by column.
    static QString shown(const frmCustomerSetup &window, const QString &column)
    {
        for (const frmCustomerSetup::CustomerField &field : frmCustomerSetup::customerFields())
            if (column == QLatin1StringView(field.column))
                return field.control.text(window);
        return "<no box>";
    }

private slots:
    void init()
    {
        business = std::make_unique<CustomerBusiness>();
        QVERIFY(business->ok);
        QMap<QString, QVariant> row;
        for (auto it = kStored.begin(); it != kStored.end(); ++it)
            row.insert(it.key(), it.value());
        QVERIFY(business->addCustomer("4001", "Kim Lee", row));
        QVERIFY(business->insert("TaxRateTable", {{"TaxRateRecordNumber", "5001"},
                                                  {"TaxRateLocation", "Boise"},
                                                  {"TaxRateCodeNumber", "0102"},
                                                  {"TaxRateLocalTaxRate", 0.01},
                                                  {"TaxRateStateTaxRate", 0.06},
                                                  {"TaxRateTotalTaxRate", "0.07"},
                                                  {"TaxState", "ID"}}));
    }
    void cleanup() { business.reset(); }

    void saveKeepsWhatTheOtherComputerStored_data()
    {
        QTest::addColumn<Columns>("other");  // what the other computer stores; empty: deletes
        QTest::addColumn<QString>("action"); // what this window does before its Save
        QTest::addColumn<QString>("box");    // the box it types over, and the text
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Columns>("stored"); // the row after the Save; empty: no row

        QTest::newRow("the other stores a phone, this window an address")
            << Columns{{"CustomerPhoneNumber", "208-555-0101"}} << "type"
            << "CustomerAddress1"
            << "9 Elm St"
            << with(kStored,
                    {{"CustomerPhoneNumber", "208-555-0101"}, {"CustomerAddress1", "9 Elm St"}});
        QTest::newRow("the other posts a rate, this window types an address")
            << kRatePosted << "type"
            << "CustomerAddress1"
            << "9 Elm St" << with(with(kStored, kRatePosted), {{"CustomerAddress1", "9 Elm St"}});
        // Stored without its apostrophe, over the other computer's new name.
        QTest::newRow("the other renames, this window types a ship-to name")
            << Columns{{"CustomerName", "Kim Lee-Park"}} << "type"
            << "CustomerNameShip"
            << "O'Hara Farms"
            << with(kStored,
                    {{"CustomerName", "Kim Lee-Park"}, {"CustomerNameShip", "OHara Farms"}});
        QTest::newRow("both change the address: the later Save is stored")
            << Columns{{"CustomerAddress1", "5 Oak Ave"}} << "type"
            << "CustomerAddress1"
            << "9 Elm St" << with(kStored, {{"CustomerAddress1", "9 Elm St"}});
        QTest::newRow("the other deletes the customer") << Columns{} << "type"
                                                        << "CustomerAddress1"
                                                        << "9 Elm St" << Columns{};
        // The window showed the tax state ID, as the rate has it: it is stored with the rate.
        QTest::newRow("the other changes the tax state, this window posts a rate")
            << Columns{{"CustomerTaxState", "OR"}} << "post rate"
            << ""
            << "" << with(kStored, kRatePosted);
        // The window's ship-to city was its bill-to city already: Copy stores it all the same.
        QTest::newRow("the other changes the ship-to city, this window copies the bill-to")
            << Columns{{"CustomerCityShip", "Nampa"}} << "copy"
            << ""
            << "" << kStored;
        QTest::newRow("the other changes the ship-to city, this window types an address")
            << Columns{{"CustomerCityShip", "Nampa"}} << "type"
            << "CustomerAddress1"
            << "9 Elm St"
            << with(kStored, {{"CustomerCityShip", "Nampa"}, {"CustomerAddress1", "9 Elm St"}});
    }
    void saveKeepsWhatTheOtherComputerStored()
    {
        QFETCH(Columns, other);
        QFETCH(QString, action);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(Columns, stored);

        // This computer opens Kim Lee.
        {
            ScriptedMessageBox none;
            form<frmInvoiceHeader>().mnuFileSetupCustomers_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        frmCustomerSetup &window = form<frmCustomerSetup>();
        clickRow(window.lstCustomers, 4001);
        QCOMPARE(window.txtCustomerRecordNumber.text(), "4001");
        QCOMPARE(window.txtCustomerAddress1.text(), "1 Main St");

        // The other computer stores its change.
        if (other.isEmpty()) {
            QVERIFY(business->execute("Delete from CustomerTable where CustomerRecordNumber = "
                                      "'4001'"));
        } else {
            for (auto it = other.begin(); it != other.end(); ++it)
                QVERIFY(business->execute("Update CustomerTable set " + it.key() +
                                              " = ? where CustomerRecordNumber = '4001'",
                                          {it.value()}));
        }

        // This computer changes Kim Lee and saves.
        ScriptedMessageBox boxes;
        if (stored.isEmpty())
            boxes.expect("The customer is no longer on file.");
        if (action == "type") {
            typeOver(box == "CustomerNameShip" ? window.txtCustomerNameShip
                                               : window.txtCustomerAddress1,
                     typed);
            window.cmdSave.click();
        } else if (action == "post rate") {
            window.cmdEditTax.click();
            frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
            clickRow(rates.lstAllTaxRates, 5001);
            rates.cmdPostToCustomer.click();
        } else {
            window.cmdCopy.click();
            window.cmdSave.click();
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        if (stored.isEmpty()) {
            // Said once, nothing stored, and what was typed still in its box.
            QCOMPARE(boxes.shown().size(), 1);
            QCOMPARE(boxes.shown().at(0).title, "Database Error");
            QCOMPARE(business->count("Select * from CustomerTable"), 0);
            QVERIFY(!isLoaded<DiaUpdated>());
            QCOMPARE(shown(window, box), typed);
            return;
        }
        QVERIFY(CustomerBusiness::flashShown());
        for (auto it = stored.begin(); it != stored.end(); ++it)
            QCOMPARE(business->stored(kKimLee, it.key()), it.value());
        // The window shows Kim Lee as stored.
        QCOMPARE(window.txtCustomerRecordNumber.text(), "4001");
        for (const frmCustomerSetup::CustomerField &field : frmCustomerSetup::customerFields()) {
            const QString column = QLatin1StringView(field.column);
            const QString value = business->stored(kKimLee, column);
            QCOMPARE(field.control.text(window), value == "<null>" ? "" : value);
        }
    }
};

QTEST_MAIN(tst_customertwocomputers)
#include "tst_customertwocomputers.moc"
