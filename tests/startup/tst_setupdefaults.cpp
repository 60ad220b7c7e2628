// What a new record copies of the setup record while another copy of the program on the same
// database changes it: a new work order, estimate or customer takes the company default tax, and
// a new vehicle the maintenance template, as stored when the record is written, unless this copy
// changed that box since its setup window showed the record; then this copy's text is taken.
// Each of the ways the person makes such a record is run as the person runs it.
#include "tests/businesssupport/twocopies.h"

#include "customers/frmCustomerSearch.h"
#include "customers/frmCustomerSetup.h"
#include "customers/frmSalesTaxSetup.h"
#include "shared/counters.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/atnextwrite.h"
#include "tests/support/formfixtures.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/frmEquipmentSearch.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::Answer;
using platform::form;
using qm::Counter;

namespace {

// The five tax texts of a new document or customer, state|total|code|local|state rate.
const QString kOhio = "OH|.065|4410|.015|.05"; // the shop's default, shown at start-up
const QString kBoise = "ID|.06|0100|0|.06";    // set as the default on the other computer
// Rate 5001 set as the default on this computer, its save refused: the rates as the rate
// window shows them (numbers read back), its total as stored.
const QString kNampa = "ID|0.08|0300|0.02|0.06";

const QString kShownTemplate = "Oil:";
const QString kOtherTemplate = "Filter: Belt:";
const QString kTypedTemplate = "Oil: 5W-30";

struct Path
{
    QList<Counter> counters;
    bool vehicle = false; // takes the template; otherwise the default tax
    std::function<void()> make;
    QList<std::pair<QString, Answer>> boxes = {};
};

std::map<QString, Path> paths()
{
    std::map<QString, Path> all;
    const auto main = [] { return std::ref(form<frmInvoiceHeader>()); };
    const QList<Counter> document{Counter::InvoiceNumber, Counter::InvoiceRecord};
    all["new work order, F6"] = {document, false,
                                 [main] { main().get().mnuFileNewWorkOrder_Click(); }};
    all["new work order, Open New Work Order"] = {document, false, [main] {
                                                      frmInvoiceHeader &w = main();
                                                      w.mnuFileClearForm_Click();
                                                      QVERIFY(w.cmdAdd.enabled());
                                                      w.cmdAdd.click();
                                                  }};
    all["new estimate"] = {document,
                           false,
                           [main] { main().get().mnuFileOpenEstimate_Click(); },
                           {{"Are you sure you want to create a new Estimate?", Answer::Yes},
                            {"A new Estimate has been created", Answer::Ok}}};
    all["new customer, customer window"] = {{Counter::Customer}, false, [main] {
                                                main().get().mnuFileSetupCustomers_Click();
                                                form<frmCustomerSetup>().cmdAdd.click();
                                            }};
    // Bill To on work order 1002, which bills Acme.
    all["new customer, Apply Customer list"] = {
        {Counter::Customer},
        false,
        [main] {
            main().get().cmdFindBillToCustomer.click();
            form<frmCustomerSearch>().cmdAdd.click();
        },
        {{"Are you sure you want to change the Bill To information on this form?", Answer::Ok}}};
    all["new vehicle, vehicle window"] = {{Counter::Equipment}, true, [main] {
                                              main().get().mnuFileSetupEquipment_Click();
                                              form<frmEquipment>().cmdAdd.click();
                                          }};
    all["new vehicle, vehicle search"] = {{Counter::Equipment}, true, [main] {
                                              main().get().mnuFileFindEquipment_Click();
                                              form<frmEquipmentSearch>().cmdNewEquipment.click();
                                          }};
    const TwoCopies::Creator fromDialog =
        TwoCopies::creators().at("vehicle, from Edit Vehicle Info");
    all["new vehicle, Edit Vehicle Info"] = {
        {Counter::Equipment}, true, fromDialog.create, fromDialog.boxes};
    return all;
}

} // namespace

class tst_setupdefaults : public TwoCopies
{
    Q_OBJECT

    // What the other computer's setup Save stores: its default tax (Boise) and its template.
    bool otherComputerStores()
    {
        return shop->execute("Update CustomSetupTable set SalesTaxLocation = 'Boise', "
                             "TaxState = 'ID', TaxLocationCode = '0100', LocalTaxRate = '0', "
                             "StateTaxRate = '.06', TotalTaxRate = '.06', "
                             "EquipmentCommonPartsList = ?",
                             {kOtherTemplate});
    }

    // The new row's default tax or template, as the path stored it under `key`.
    QString storedDefaults(const Path &path, const QString &key)
    {
        if (path.vehicle)
            return shop->vehicle(key, "EquipmentCommonPartsList");
        if (path.counters.first() == Counter::Customer)
            return shop->value("Select CustomerTaxState || '|' || CustomerTotalTaxRate || '|' || "
                               "CustomerTaxLocationCode || '|' || CustomerLocalTaxRate || '|' || "
                               "CustomerStateTaxRate from CustomerTable where "
                               "CustomerRecordNumber = ?",
                               {key});
        return shop->value("Select InvoiceTaxState || '|' || InvoiceTaxRate || '|' || "
                           "CustomerTaxLocationCode || '|' || InvoiceLocalTaxRate || '|' || "
                           "InvoiceStateTaxRate from InvoiceTable where InvoiceRecordNumber = ?",
                           {key});
    }

private slots:
    void init()
    {
        setUp();
        // The template this copy's setup window shows, as read at start-up.
        QVERIFY(shop->execute("Update CustomSetupTable set EquipmentCommonPartsList = ?",
                              {kShownTemplate}));
        QVERIFY(shop->insert("TaxRateTable", {{"TaxRateRecordNumber", "5001"},
                                              {"TaxRateLocation", "Nampa"},
                                              {"TaxRateCodeNumber", "0300"},
                                              {"TaxRateLocalTaxRate", 0.02},
                                              {"TaxRateStateTaxRate", 0.06},
                                              {"TaxRateTotalTaxRate", "0.08"},
                                              {"TaxState", "ID"}}));
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        ScriptedMessageBox none;
        w.mnuFileCustomizeSetup_Click();
        frmCustomSetup &setup = form<frmCustomSetup>();
        setup.cmdMainMenu.click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(setup.txtEquipmentCommonPartsList.text(), kShownTemplate);
        QCOMPARE(setup.txtTotalTaxRate.text(), ".065");
    }
    void cleanup() { tearDown(); }

    void newRecordTakesTheStoredSetupUnlessChangedHere_data()
    {
        QTest::addColumn<QString>("path");
        // What this computer changed in its setup boxes and did not store: "", "default" (a
        // rate set as the default while the other computer kept the database busy) or
        // "template" (typed into the setup window).
        QTest::addColumn<QString>("changedHere");
        QTest::addColumn<QString>("expected");
        for (const auto &[name, path] : paths()) {
            const QString nothing = path.vehicle ? kOtherTemplate : kBoise;
            const QString afterDefault = path.vehicle ? kOtherTemplate : kNampa;
            const QString afterTemplate = path.vehicle ? kTypedTemplate : kBoise;
            QTest::addRow("%s, the other computer changed the setup", qPrintable(name))
                << name << "" << nothing;
            QTest::addRow("%s, a default set here not stored", qPrintable(name))
                << name << "default" << afterDefault;
            QTest::addRow("%s, a template typed here not saved", qPrintable(name))
                << name << "template" << afterTemplate;
        }
    }
    void newRecordTakesTheStoredSetupUnlessChangedHere()
    {
        QFETCH(QString, path);
        QFETCH(QString, changedHere);
        QFETCH(QString, expected);
        const Path made = paths().at(path);
        frmCustomSetup &setup = form<frmCustomSetup>();
        frmInvoiceHeader &w = form<frmInvoiceHeader>();

        if (changedHere == "template") {
            w.mnuFileCustomizeSetup_Click();
            typeOver(setup.txtEquipmentCommonPartsList, kTypedTemplate);
            setup.cmdMainMenu.click();
        }
        QVERIFY(otherComputerStores());
        if (changedHere == "default") {
            ScriptedMessageBox none;
            w.mnuFileSetupSalesTaxTables_Click();
            frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
            clickRow(rates.lstAllTaxRates, 5001);
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
            // The other computer starts saving as the setup's save begins to write (after the
            // rate was read again): the default is not stored.
            decltype(shop->folder->lockedBy("Shop.mdb")) other;
            testsupport::AtNextWrite meanwhile([&] { other = shop->folder->lockedBy("Shop.mdb"); });
            ScriptedMessageBox refused;
            refused.expect(qm::databaseBusyText());
            rates.cmdSetAsWorkOrderDefault.click();
            QVERIFY2(refused.allShown(), qPrintable(refused.problems()));
            QVERIFY(meanwhile.ran());
            QVERIFY(other);
            other.reset();
            QCOMPARE(stored(QLatin1StringView("TotalTaxRate")), ".06");
            rates.cmdMainMenu.click();
        }
        // The setup window still shows what this computer has.
        QCOMPARE(setup.txtTotalTaxRate.text(), changedHere == "default" ? "0.08" : ".065");
        QCOMPARE(setup.txtEquipmentCommonPartsList.text(),
                 changedHere == "template" ? kTypedTemplate : kShownTemplate);

        const QString key = setup.nextBox(made.counters.last()).text();
        ScriptedMessageBox boxes;
        for (const auto &[text, answer] : made.boxes)
            boxes.expect(text, answer);
        made.make();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(storedDefaults(made, key), expected);
        // What the other computer stored stays, and nothing of this computer's is stored in it.
        QCOMPARE(stored(QLatin1StringView("TotalTaxRate")), ".06");
        QCOMPARE(stored(QLatin1StringView("EquipmentCommonPartsList")), kOtherTemplate);
    }

    // With one computer and nothing changed in the setup window, each new record takes the
    // default and template the window showed, as it always has.
    void newRecordTakesTheShownSetupWithOneComputer_data()
    {
        QTest::addColumn<QString>("path");
        for (const auto &[name, path] : paths())
            QTest::newRow(qPrintable(name)) << name;
    }
    void newRecordTakesTheShownSetupWithOneComputer()
    {
        QFETCH(QString, path);
        const Path made = paths().at(path);
        const QString key = form<frmCustomSetup>().nextBox(made.counters.last()).text();
        ScriptedMessageBox boxes;
        for (const auto &[text, answer] : made.boxes)
            boxes.expect(text, answer);
        made.make();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(storedDefaults(made, key), made.vehicle ? kShownTemplate : kOhio);
    }
};

QTEST_MAIN(tst_setupdefaults)
#include "tst_setupdefaults.moc"
