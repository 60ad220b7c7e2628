// Two computers on one setup record: the counter's copy of the program stores its change of the
// company block, the closing note, the default tax or the template while this copy shows the
// setup window; what this copy's Save then stores keeps the counter's change of every box this
// window did not change, stores a default tax rate set here whole, and never adds a setup row.
// After the Save the window shows the record as stored, and new rows copy that.
#include "customers/frmCustomerSetup.h"
#include "customers/frmSalesTaxSetup.h"
#include "shared/counters.h"
#include "tests/customers/customerfixture.h"
#include "tests/support/formfixtures.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::form;
using platform::isLoaded;

namespace {

using Columns = QMap<QString, QString>;

const QString kSetup = "Select * from CustomSetupTable";

// The company as both computers show it.
const Columns kStored{{"MyCompanyName", "Acme Repair"},
                      {"MyCompanyAddress1", "1 Main St"},
                      {"MyCompanyAddress2", "Boise, ID 83702"},
                      {"MyCompanyPhoneNumber", "208-555-0100"},
                      {"Footer1", "Thank you"},
                      {"SalesTaxLocation", "Boise"},
                      {"TaxState", "ID"},
                      {"TaxLocationCode", "0102"},
                      {"LocalTaxRate", ".01"},
                      {"StateTaxRate", ".06"},
                      {"TotalTaxRate", ".07"},
                      {"EquipmentCommonPartsList", "Oil:"}};

// Rate 5001 (Nampa) set as the default, as its button stores it.
const Columns kNampaDefault{{"SalesTaxLocation", "Nampa"}, {"TaxState", "ID"},
                            {"TaxLocationCode", "0300"},   {"LocalTaxRate", "0.02"},
                            {"StateTaxRate", "0.06"},      {"TotalTaxRate", "0.08"}};

Columns with(Columns columns, const Columns &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        columns.insert(it.key(), it.value());
    return columns;
}

} // namespace

class tst_setuptwocomputers : public QObject
{
    Q_OBJECT

    std::unique_ptr<CustomerBusiness> business;

    bool store(const Columns &columns)
    {
        for (auto it = columns.begin(); it != columns.end(); ++it)
            if (!business->execute("Update CustomSetupTable set " + it.key() + " = ?",
                                   {it.value()}))
                return false;
        return true;
    }
    // Every company box shows the record as stored.
    void showsStored(const frmCustomSetup &setup)
    {
        for (const frmCustomSetup::CompanyField &field : frmCustomSetup::companyFields())
            QCOMPARE(field.control.text(setup),
                     business->stored(kSetup, QLatin1StringView(field.column)));
    }

private slots:
    void init()
    {
        business = std::make_unique<CustomerBusiness>();
        QVERIFY(business->ok);
        QVERIFY(store(kStored));
        QVERIFY(business->addCustomer("4001", "Kim Lee", {{"CustomerTotalTaxRate", ".06"}}));
        QVERIFY(business->insert("TaxRateTable", {{"TaxRateRecordNumber", "5001"},
                                                  {"TaxRateLocation", "Nampa"},
                                                  {"TaxRateCodeNumber", "0300"},
                                                  {"TaxRateLocalTaxRate", 0.02},
                                                  {"TaxRateStateTaxRate", 0.06},
                                                  {"TaxRateTotalTaxRate", "0.08"},
                                                  {"TaxState", "ID"}}));
    }
    void cleanup()
    {
        business.reset();
        platform::Connection::setBusyTimeout(5000);
    }

    void saveKeepsWhatTheOtherComputerStored_data()
    {
        QTest::addColumn<Columns>("other");  // what the other computer stores; empty: deletes
        QTest::addColumn<QString>("action"); // what this window does
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Columns>("stored"); // the row after the Save; empty: no row

        QTest::newRow("the other sets a default rate, this window saves an address")
            << kNampaDefault << "address, company Save"
            << "9 Elm St"
            << with(with(kStored, kNampaDefault), {{"MyCompanyAddress1", "9 Elm St"}});
        QTest::newRow("the other changes the note, this window saves the template")
            << Columns{{"Footer1", "Terms net 30"}} << "template, template Save"
            << "Oil: 5W-30"
            << with(kStored,
                    {{"Footer1", "Terms net 30"}, {"EquipmentCommonPartsList", "Oil: 5W-30"}});
        // Stored without its apostrophe.
        QTest::newRow("the other changes the phone, this window the name")
            << Columns{{"MyCompanyPhoneNumber", "208-555-0199"}} << "name, company Save"
            << "O'Neil's Garage"
            << with(kStored,
                    {{"MyCompanyPhoneNumber", "208-555-0199"}, {"MyCompanyName", "ONeils Garage"}});
        QTest::newRow("both change the address: the later Save is stored")
            << Columns{{"MyCompanyAddress1", "5 Oak Ave"}} << "address, company Save"
            << "9 Elm St" << with(kStored, {{"MyCompanyAddress1", "9 Elm St"}});
        // The window showed the state ID, as the rate has it: it is stored with the rate.
        QTest::newRow("the other changes the default state, this window sets a default rate")
            << Columns{{"TaxState", "OR"}} << "default rate"
            << "" << with(kStored, kNampaDefault);
        QTest::newRow("the other changes the address, this window sets a default rate")
            << Columns{{"MyCompanyAddress1", "5 Oak Ave"}} << "default rate"
            << "" << with(with(kStored, kNampaDefault), {{"MyCompanyAddress1", "5 Oak Ave"}});
        QTest::newRow("the setup record gone") << Columns{} << "address, company Save"
                                               << "9 Elm St" << Columns{};
    }
    void saveKeepsWhatTheOtherComputerStored()
    {
        QFETCH(Columns, other);
        QFETCH(QString, action);
        QFETCH(QString, typed);
        QFETCH(Columns, stored);

        // This computer opens the setup window.
        frmInvoiceHeader &main = form<frmInvoiceHeader>();
        {
            ScriptedMessageBox none;
            main.mnuFileCustomizeSetup_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        frmCustomSetup &setup = form<frmCustomSetup>();
        QCOMPARE(setup.txtMyCompanyAddress1.text(), "1 Main St");
        QCOMPARE(setup.cboTaxState.text(), "ID");

        // The other computer stores its change.
        if (other.isEmpty())
            QVERIFY(business->execute("Delete from CustomSetupTable"));
        else
            QVERIFY(store(other));

        // This computer changes the record and saves.
        ScriptedMessageBox boxes;
        if (stored.isEmpty())
            boxes.expect("The company setup could not be saved.\r\n\r\nThe setup record is "
                         "missing.");
        if (action == "default rate") {
            {
                ScriptedMessageBox none;
                main.mnuFileSetupCustomers_Click();
                QVERIFY2(none.allShown(), qPrintable(none.problems()));
            }
            frmCustomerSetup &customers = form<frmCustomerSetup>();
            clickRow(customers.lstCustomers, 4001);
            customers.cmdEditTax.click();
            frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
            clickRow(rates.lstAllTaxRates, 5001);
            rates.cmdSetAsWorkOrderDefault.click();
        } else {
            platform::TextBox &box = action.startsWith("address") ? setup.txtMyCompanyAddress1
                                     : action.startsWith("name")
                                         ? setup.txtMyCompanyName
                                         : setup.txtEquipmentCommonPartsList;
            typeOver(box, typed);
            if (action.endsWith("template Save"))
                setup.cmdSaveCommonParts.click();
            else
                setup.cmdSave.click();
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        if (stored.isEmpty()) {
            QCOMPARE(boxes.shown().size(), 1);
            QCOMPARE(boxes.shown().at(0).title, "Database Error");
            QCOMPARE(business->count(kSetup), 0);
            QVERIFY(!isLoaded<DiaUpdated>());
            QCOMPARE(setup.txtMyCompanyAddress1.text(), typed);
            return;
        }
        QVERIFY(CustomerBusiness::flashShown());
        for (auto it = stored.begin(); it != stored.end(); ++it)
            QCOMPARE(business->stored(kSetup, it.key()), it.value());
        // The counters stay as they were.
        QCOMPARE(business->stored(kSetup, "NextCustomerRec"), "4001");
        showsStored(setup);
    }

    // Another computer's lock kept the window's load from reading the record, so its boxes are
    // empty: its Save stores what was typed into them, and the rest of the record stays.
    void saveAfterABusyLoadStoresOnlyWhatWasTyped()
    {
        platform::unload<frmCustomSetup>();
        platform::Connection::setBusyTimeout(20);
        auto other = business->folder->lockedBy("Shop.mdb");
        QVERIFY(other);
        {
            ScriptedMessageBox boxes;
            boxes.expect("The company setup could not be read; please try again in a moment.");
            form<frmCustomSetup>();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        frmCustomSetup &setup = form<frmCustomSetup>();
        QCOMPARE(setup.txtMyCompanyAddress1.text(), "");
        other.reset();
        runUntilIdle(); // the person reads the message and types
        platform::Connection::setBusyTimeout(5000);

        typeOver(setup.txtMyCompanyName, "Acme Auto");
        ScriptedMessageBox none;
        setup.cmdSave.click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QVERIFY(CustomerBusiness::flashShown());
        const Columns stored = with(kStored, {{"MyCompanyName", "Acme Auto"}});
        for (auto it = stored.begin(); it != stored.end(); ++it)
            QCOMPARE(business->stored(kSetup, it.key()), it.value());
        showsStored(setup);
    }
};

QTEST_MAIN(tst_setuptwocomputers)
#include "tst_setuptwocomputers.moc"
