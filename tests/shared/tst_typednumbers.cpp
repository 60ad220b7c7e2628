// Every place where a number the person types is stored as money or a quantity: typed key by
// key into its box, a number too large to be stored as typed is refused with that place's
// message, and nothing is stored (never a 0 or a figure cut to fifteen digits).
#include "customers/frmSalesTaxSetup.h"
#include "items/frmAddPartsToSystem.h"
#include "items/frmParts.h"
#include "receivables/DiaPostPayment.h"
#include "startup/frmCustomSetup.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "vehicles/frmEquipment.h"
#include "window/frmInvoiceHeader.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

using platform::Answer;
using platform::form;

namespace {

// "1" and 310 zeros: beyond a double, which reads it as 0.
const QString kBeyondDouble = "1" + QString(310, u'0');
// 10^13: a double, but its cents are beyond the fifteen digits of a money text.
const QString kBeyondMoney = "10000000000000";
// 10^15: beyond the whole numbers a number form writes digit for digit.
const QString kBeyondNumber = "1000000000000000";

const QString kMoneyTooLarge = " is too large: the largest amount is $9,999,999,999,999.99.";
const QString kNumberTooLarge = " is too large: the largest number is 999,999,999,999,999.";

void typeInto(platform::Control &box, const QString &text)
{
    QWidget *widget = box.widget();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        widget = combo->lineEdit();
    auto *line = qobject_cast<QLineEdit *>(widget);
    QVERIFY(line);
    line->clear();
    QTest::keyClicks(line, text);
}

} // namespace

class tst_typednumbers : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;

    frmInvoiceHeader &main() { return shop->main(); }

    // Work order 2001 (number 1001), open, carrying vehicle 3001; line 8001 of OIL on it; the
    // catalogue's OIL at 4.00 × 2 = 9.50 (as stored); tax rate 5001.
    void fillShop()
    {
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceBillToCustomerName", "Acme"},
                                   {"InvoiceTaxableYesNo", "No"},
                                   {"InvoiceEquipmentRecordNumber", "3001"},
                                   {"InvoiceEquipmentMake", "Rig"},
                                   {"InvoiceEquipmentHourMeter", "150"}}));
        QVERIFY(shop->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "8001"},
                                                     {"PartsOnInvoiceInvoiceRecordNumber", "2001"},
                                                     {"PartsOnInvoiceInvoiceNumber", "1001"},
                                                     {"PartsOnInvoicePartNumber", "OIL"},
                                                     {"PartsOnInvoicePartRecordNumber", "7001"},
                                                     {"PartsOnInvoiceQty", 2},
                                                     {"PartsOnInvoicePartCost", "4.00"},
                                                     {"PartsOnInvoicePartSellPrice", "9.50"},
                                                     {"PartsOnInvoiceTotalSellPrice", "19.00"},
                                                     {"PartsOnInvoiceTaxableYesNo", "T"}}));
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "9.50"));
        QVERIFY(shop->execute("Update PartsTable set PartsPartMarkUp = '2'"));
        QVERIFY(shop->insert("EquipmentTable", {{"EquipmentRecordNumber", "3001"},
                                                {"EquipmentMake", "Rig"},
                                                {"EquipmentLastHourMeter", "100"},
                                                {"EquipmentCurrentHourMeter", "150"},
                                                {"EquipmentServiceInterval", "250"},
                                                {"EquipmentServiceIntervalTime", "Hours"}}));
        QVERIFY(shop->insert("TaxRateTable", {{"TaxRateRecordNumber", "5001"},
                                              {"TaxRateLocation", "Boise"},
                                              {"TaxRateCodeNumber", "0102"},
                                              {"TaxRateLocalTaxRate", 0.015},
                                              {"TaxRateStateTaxRate", 0.05},
                                              {"TaxRateTotalTaxRate", "0.065"},
                                              {"TaxState", "ID"}}));
        shop->rereadCounters();
        ScriptedMessageBox none;
        shop->show("2001");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }

    // What the places store, read back whole: none may change.
    QString everythingStored()
    {
        return shop->value("Select group_concat(CustomerInvoicePaymentRecordNumber) from "
                           "CustomerInvoicePaymentTable") +
               '|' +
               shop->value("Select group_concat(PartsOnInvoiceRecordNumber || ' ' || "
                           "PartsOnInvoiceQty || ' ' || PartsOnInvoicePartCost || ' ' || "
                           "PartsOnInvoicePartSellPrice || ' ' || PartsOnInvoiceTotalSellPrice) "
                           "from PartsOnInvoiceTable") +
               '|' +
               shop->value("Select group_concat(PartsPartNumber || ' ' || PartsPartCost || ' ' || "
                           "PartsPartMarkUp || ' ' || PartsPartSellPrice) from PartsTable") +
               '|' +
               shop->value("Select group_concat(EquipmentLastHourMeter || ' ' || "
                           "EquipmentCurrentHourMeter || ' ' || EquipmentServiceInterval) from "
                           "EquipmentTable") +
               '|' +
               shop->value("Select group_concat(TaxRateLocalTaxRate || ' ' || "
                           "TaxRateStateTaxRate || ' ' || TaxRateTotalTaxRate) from TaxRateTable");
    }

    // The payment dialog over work order 1001 (total 19.00), the amount typed, Add pressed.
    void postPayment(const QString &typed)
    {
        ModalShowRecorder modal([&typed](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            typeInto(dialog.txtPaymentMethod, "100");
            typeInto(dialog.txtPaymentAmount, typed);
            dialog.cmdAdd_Click();
            if (platform::isLoaded<DiaPostPayment>())
                dialog.cmdMainMenu_Click();
        });
        main().cmdMakeAPayment_Click();
        QVERIFY(modal.wasShown<DiaPostPayment>());
    }

    // The entry row with OIL looked up, one box typed over, Add Item or Update Item pressed.
    void enterLine(platform::TextBox frmInvoiceHeader::*box, const QString &typed, bool update)
    {
        frmInvoiceHeader &w = main();
        w.SSTab1.setTab(0);
        if (update) {
            w.AdodcPartsOnInvoice.moveTo(0);
            w.DataGridPartsOnInvoice_RowColChange();
        } else {
            typeInto(w.txtPartNumber, "OIL");
        }
        typeInto(w.*box, typed);
        if (update)
            w.cmdUpdate_Click();
        else
            w.cmdAddPartToInvoice_Click();
    }

    // The item editor as the catalogue's Add or Edit Items opens it, a new item RAG typed.
    void addItem(const QString &cost, const QString &markUp, const QString &sellPrice)
    {
        frmAddPartsToSystem &editor = form<frmAddPartsToSystem>();
        editor.txtCameFrom.setText("Parts");
        typeInto(editor.txtPartsPartNumber, "RAG");
        typeInto(editor.txtPartsPartDescription, "Rag");
        typeInto(editor.txtPartsPartCost, cost);
        typeInto(editor.txtPartsPartMarkUp, markUp);
        typeInto(editor.txtPartsPartSellPrice, sellPrice);
        editor.cmdSave_Click();
    }

    // The catalogue window on OIL, its boxes typed over, Update Item pressed.
    void updateItem(const QString &cost, const QString &markUp, const QString &sellPrice)
    {
        frmParts &w = form<frmParts>();
        QVERIFY(w.AdodcPartsWarehouse.moveTo(0));
        QCOMPARE(w.txtPartsPartNumber.text(), "OIL");
        typeInto(w.txtPartsPartCost, cost);
        typeInto(w.txtPartsPartMarkUp, markUp);
        typeInto(w.txtPartsPartSellPrice, sellPrice);
        w.cmdSave_Click();
    }

    // The catalogue opened by the work-order window's item search on OIL, work order 1001
    // chosen, the quantity typed, Post to Work Order pressed.
    void postItem(const QString &typed)
    {
        main().cmdSearchForParts_Click();
        frmParts &w = form<frmParts>();
        typeInto(w.txtSearchPartNumber, "OIL");
        QCOMPARE(w.txtPartsPartNumber.text(), "OIL");
        w.cboWorkOrderToPostTo.setListIndex(0);
        typeInto(w.txtQtyToPost, typed);
        w.cmdPostToWorkOrder_Click();
    }

    // The vehicle window on vehicle 3001 (Edit Vehicle), one box typed over, Save pressed.
    template <typename Box> void saveVehicle(Box frmEquipment::*box, const QString &typed)
    {
        main().cmdEditEquipment_Click();
        frmEquipment &vehicle = form<frmEquipment>();
        QCOMPARE(vehicle.txtEquipmentRecordNumber.text(), "3001");
        typeInto(vehicle.*box, typed);
        vehicle.cmdSave_Click();
    }

    // The tax-rate window on rate 5001, one rate typed over, Save pressed.
    void saveTaxRate(platform::TextBox frmSalesTaxSetup::*box, const QString &typed)
    {
        frmSalesTaxSetup &w = form<frmSalesTaxSetup>();
        w.openForRates();
        w.lstAllTaxRates.setListIndex(0);
        QCOMPARE(w.txtSalesTaxRecordNumber.text(), "5001");
        typeInto(w.*box, typed);
        w.cmdSave_Click();
    }

private slots:
    void init()
    {
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
        fillShop();
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
    }

    void tooLargeIsRefusedAndNothingStored_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");

        const QString payment = "You did not specify a valid payment amount.";
        QTest::newRow("payment, beyond a double")
            << "payment" << kBeyondDouble << payment << "Invalid Payment Amount";
        QTest::newRow("payment, beyond cents")
            << "payment" << kBeyondMoney << payment << "Invalid Payment Amount";
        QTest::newRow("payment as shown, beyond cents")
            << "payment"
            << "$10,000,000,000,000.00" << payment << "Invalid Payment Amount";

        for (const QString &action : {QString("add"), QString("update")}) {
            const QString row = "item line " + action + ", ";
            QTest::newRow(qPrintable(row + "quantity beyond a double"))
                << action + " qty" << kBeyondDouble << "The Quantity" + kNumberTooLarge
                << "Invalid Qty";
            QTest::newRow(qPrintable(row + "quantity beyond a number"))
                << action + " qty" << kBeyondNumber << "The Quantity" + kNumberTooLarge
                << "Invalid Qty";
            QTest::newRow(qPrintable(row + "total beyond cents"))
                << action + " qty"
                << "2000000000000"
                << "The Total (Qty times Sell Rate)" + kMoneyTooLarge << "Invalid Qty";
            QTest::newRow(qPrintable(row + "cost beyond a double"))
                << action + " cost" << kBeyondDouble << "The Cost" + kMoneyTooLarge
                << "Invalid Cost";
            QTest::newRow(qPrintable(row + "cost beyond cents"))
                << action + " cost" << kBeyondMoney << "The Cost" + kMoneyTooLarge
                << "Invalid Cost";
            QTest::newRow(qPrintable(row + "sell rate beyond a double"))
                << action + " sell" << kBeyondDouble << "The Sell Rate" + kMoneyTooLarge
                << "Invalid Sell Rate";
            QTest::newRow(qPrintable(row + "negative sell rate beyond cents"))
                << action + " sell"
                << "-" + kBeyondMoney << "The Sell Rate" + kMoneyTooLarge << "Invalid Sell Rate";
        }

        for (const QString &window : {QString("editor"), QString("catalogue")}) {
            const QString row = window == "editor" ? "item editor, " : "catalogue Update Item, ";
            QTest::newRow(qPrintable(row + "cost beyond a double"))
                << window + " cost" << kBeyondDouble << "The Cost" + kMoneyTooLarge
                << "Invalid Cost";
            QTest::newRow(qPrintable(row + "cost beyond cents"))
                << window + " cost" << kBeyondMoney << "The Cost" + kMoneyTooLarge
                << "Invalid Cost";
            QTest::newRow(qPrintable(row + "mark-up beyond a double"))
                << window + " mark-up" << kBeyondDouble << "The Mark-Up Rate" + kNumberTooLarge
                << "Invalid Mark-Up Rate";
            QTest::newRow(qPrintable(row + "cost times mark-up beyond cents"))
                << window + " mark-up"
                << "5000000000000"
                << "The Sell Rate (Cost times Mark-Up Rate)" + kMoneyTooLarge
                << "Invalid Mark-Up Rate";
            QTest::newRow(qPrintable(row + "sell rate beyond a double"))
                << window + " sell" << kBeyondDouble << "The Sell Rate" + kMoneyTooLarge
                << "Invalid Sell Rate";
            QTest::newRow(qPrintable(row + "sell rate beyond cents"))
                << window + " sell" << kBeyondMoney << "The Sell Rate" + kMoneyTooLarge
                << "Invalid Sell Rate";
        }

        const QString invalidQty = "Please enter a valid Quantity of the Item # OIL that you "
                                   "want to post to work order 1001   Acme";
        QTest::newRow("posting, quantity beyond a double")
            << "posting" << kBeyondDouble << invalidQty << "Invalid Qty";
        QTest::newRow("posting, quantity beyond a number")
            << "posting" << kBeyondNumber << invalidQty << "Invalid Qty";

        QTest::newRow("vehicle, previous odometer beyond a double")
            << "vehicle previous" << kBeyondDouble << "The Previous Odometer" + kNumberTooLarge
            << "Invalid Odometer";
        QTest::newRow("vehicle, previous odometer beyond a number")
            << "vehicle previous" << kBeyondNumber << "The Previous Odometer" + kNumberTooLarge
            << "Invalid Odometer";
        QTest::newRow("vehicle, PM interval beyond a double")
            << "vehicle interval" << kBeyondDouble << "The PM Interval" + kNumberTooLarge
            << "Invalid PM Interval";
        QTest::newRow("Edit Odometer beyond a double")
            << "odometer" << kBeyondDouble << "The Odometer Reading" + kNumberTooLarge
            << "Invalid Odometer";
        QTest::newRow("Edit Odometer beyond a number")
            << "odometer" << kBeyondNumber << "The Odometer Reading" + kNumberTooLarge
            << "Invalid Odometer";

        QTest::newRow("tax rate, local beyond a double")
            << "tax local" << kBeyondDouble << "The Local Tax Rate" + kNumberTooLarge
            << "Invalid Tax Rate";
        QTest::newRow("tax rate, state beyond a number")
            << "tax state" << kBeyondNumber << "The State Tax Rate" + kNumberTooLarge
            << "Invalid Tax Rate";
    }
    void tooLargeIsRefusedAndNothingStored()
    {
        QFETCH(QString, place);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, title);

        const std::map<QString, std::function<void()>> places = {
            {"payment", [&] { postPayment(typed); }},
            {"add qty", [&] { enterLine(&frmInvoiceHeader::txtQty, typed, false); }},
            {"add cost", [&] { enterLine(&frmInvoiceHeader::txtCost, typed, false); }},
            {"add sell", [&] { enterLine(&frmInvoiceHeader::txtSellRate, typed, false); }},
            {"update qty", [&] { enterLine(&frmInvoiceHeader::txtQty, typed, true); }},
            {"update cost", [&] { enterLine(&frmInvoiceHeader::txtCost, typed, true); }},
            {"update sell", [&] { enterLine(&frmInvoiceHeader::txtSellRate, typed, true); }},
            {"editor cost", [&] { addItem(typed, "", "2"); }},
            {"editor mark-up", [&] { addItem("2", typed, "2"); }},
            {"editor sell", [&] { addItem("2", "", typed); }},
            {"catalogue cost", [&] { updateItem(typed, "", "2"); }},
            {"catalogue mark-up", [&] { updateItem("2", typed, "2"); }},
            {"catalogue sell", [&] { updateItem("2", "", typed); }},
            {"posting", [&] { postItem(typed); }},
            {"vehicle previous", [&] { saveVehicle(&frmEquipment::txtOldHourMeter, typed); }},
            {"vehicle interval",
             [&] { saveVehicle(&frmEquipment::cboEquipmentServiceInterval, typed); }},
            {"odometer", [&] { main().cmdEditMeterOnly_Click(); }},
            {"tax local", [&] { saveTaxRate(&frmSalesTaxSetup::txtLocalTaxRate, typed); }},
            {"tax state", [&] { saveTaxRate(&frmSalesTaxSetup::txtStateTaxRate, typed); }},
        };
        QVERIFY(places.count(place));

        const QString before = everythingStored();
        ScriptedMessageBox boxes;
        if (place == "odometer")
            boxes.expectInput("Enter the ''New'' current Odometer Reading:", typed);
        // Nothing else: no question that offers to store the number, no notice of it stored.
        boxes.expect(message);
        places.at(place)();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().last().title, title);
        QCOMPARE(everythingStored(), before);
    }

    // The largest a place stores as typed goes in whole, to the cent.
    void largestIsStoredAsTyped()
    {
        ScriptedMessageBox boxes;
        boxes.expect("post this amount $9999999999999.99 ?", Answer::Yes);
        postPayment("$9,999,999,999,999.99");
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->value("Select PaymentAmount from CustomerInvoicePaymentTable"),
                 "9999999999999.99");
    }
};

QTEST_MAIN(tst_typednumbers)
#include "tst_typednumbers.moc"
