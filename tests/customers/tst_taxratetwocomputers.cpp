// Two computers on one tax rate: the counter's copy of the program stores its change of rate
// 5001 (Boise) while this copy shows it in the tax-rate window; what this copy's Save then
// stores keeps the counter's change of every box this window did not change, totals the two
// rates as stored, and never brings back a rate deleted meanwhile. After the Save the window
// shows the rate as stored.
#include "customers/frmSalesTaxSetup.h"
#include "tests/customers/customerfixture.h"
#include "tests/support/formfixtures.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::form;
using platform::isLoaded;

namespace {

using Columns = QMap<QString, QString>;

const QString kBoise = "Select * from TaxRateTable where TaxRateRecordNumber = '5001'";

// As both computers show it: the rates read back as numbers, the total as stored.
const Columns kStored{{"TaxRateLocation", "Boise"},    {"TaxRateCodeNumber", "0102"},
                      {"TaxRateLocalTaxRate", "0.01"}, {"TaxRateStateTaxRate", "0.06"},
                      {"TaxRateTotalTaxRate", "0.07"}, {"TaxState", "ID"}};

Columns with(Columns columns, const Columns &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        columns.insert(it.key(), it.value());
    return columns;
}

} // namespace

class tst_taxratetwocomputers : public QObject
{
    Q_OBJECT

    std::unique_ptr<CustomerBusiness> business;

private slots:
    void init()
    {
        business = std::make_unique<CustomerBusiness>();
        QVERIFY(business->ok);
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
        // What the other computer stores, as its Save stores it (a rate with its total); empty:
        // it deletes the rate.
        QTest::addColumn<QString>("other");
        QTest::addColumn<QVariantList>("otherValues");
        QTest::addColumn<QString>("box"); // the box this window types over, and the text
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Columns>("stored"); // the row after the Save; empty: no row

        QTest::newRow("the other changes the code, this window the location")
            << "TaxRateCodeNumber = ?" << QVariantList{"0200"} << "location"
            << "Boise City"
            << with(kStored, {{"TaxRateCodeNumber", "0200"}, {"TaxRateLocation", "Boise City"}});
        // The total is the sum of the two rates stored, each from its own computer.
        QTest::newRow("the other changes the local rate, this window the state rate")
            << "TaxRateLocalTaxRate = ?, TaxRateTotalTaxRate = ?" << QVariantList{0.02, "0.08"}
            << "state rate"
            << ".05"
            << with(kStored, {{"TaxRateLocalTaxRate", "0.02"},
                              {"TaxRateStateTaxRate", "0.05"},
                              {"TaxRateTotalTaxRate", "0.07"}});
        QTest::newRow("both change the local rate: the later Save is stored")
            << "TaxRateLocalTaxRate = ?, TaxRateTotalTaxRate = ?" << QVariantList{0.02, "0.08"}
            << "local rate"
            << ".03"
            << with(kStored, {{"TaxRateLocalTaxRate", "0.03"}, {"TaxRateTotalTaxRate", "0.09"}});
        QTest::newRow("the other deletes the rate") << "" << QVariantList{} << "location"
                                                    << "Boise City" << Columns{};
    }
    void saveKeepsWhatTheOtherComputerStored()
    {
        QFETCH(QString, other);
        QFETCH(QVariantList, otherValues);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(Columns, stored);

        // This computer opens the rates and chooses Boise.
        {
            ScriptedMessageBox none;
            form<frmInvoiceHeader>().mnuFileSetupSalesTaxTables_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        frmSalesTaxSetup &window = form<frmSalesTaxSetup>();
        clickRow(window.lstAllTaxRates, 5001);
        QCOMPARE(window.txtSalesTaxRecordNumber.text(), "5001");
        QCOMPARE(window.txtLocalTaxRate.text(), "0.01");

        // The other computer stores its change.
        if (other.isEmpty())
            QVERIFY(business->execute("Delete from TaxRateTable where TaxRateRecordNumber = "
                                      "'5001'"));
        else
            QVERIFY(business->execute("Update TaxRateTable set " + other +
                                          " where TaxRateRecordNumber = '5001'",
                                      otherValues));

        // This computer changes Boise and saves.
        platform::TextBox &typedBox = box == "location"     ? window.txtSalesTaxLocation
                                      : box == "local rate" ? window.txtLocalTaxRate
                                                            : window.txtStateTaxRate;
        typeOver(typedBox, typed);
        ScriptedMessageBox boxes;
        if (stored.isEmpty())
            boxes.expect("The tax rate is no longer on file.");
        window.cmdSave.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        if (stored.isEmpty()) {
            // Said once, nothing stored, and what was typed still in its box.
            QCOMPARE(boxes.shown().size(), 1);
            QCOMPARE(boxes.shown().at(0).title, "Database Error");
            QCOMPARE(business->count("Select * from TaxRateTable"), 0);
            QVERIFY(!isLoaded<DiaUpdated>());
            QCOMPARE(typedBox.text(), typed);
            return;
        }
        QVERIFY(CustomerBusiness::flashShown());
        for (auto it = stored.begin(); it != stored.end(); ++it)
            QCOMPARE(business->stored(kBoise, it.key()), it.value());
        // The window shows the rate as stored.
        QCOMPARE(window.txtSalesTaxRecordNumber.text(), "5001");
        for (const frmSalesTaxSetup::RateField &field : frmSalesTaxSetup::rateFields())
            QCOMPARE(field.control.text(window),
                     business->stored(kBoise, QLatin1StringView(field.column)));
    }
};

QTEST_MAIN(tst_taxratetwocomputers)
#include "tst_taxratetwocomputers.moc"
