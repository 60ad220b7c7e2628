// Every place where a number the person types is stored as money, a quantity, a meter reading
// or a rate: typed key by key into its box, a figure is stored as meant (as the program shows
// figures: "$1,234.56", "(25.00)") or refused with that place's message, the focus back in the
// box and nothing stored: never the number its leading digits make ("1,234.56" as 1), a 0, or
// a figure cut to fifteen digits.
#include "customers/frmSalesTaxSetup.h"
#include "items/frmAddPartsToSystem.h"
#include "items/frmParts.h"
#include "maintenance/frmEquipmentDue.h"
#include "receivables/DiaPostPayment.h"
#include "shared/values.h"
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

// Suffixes of the too-large refusals; each place prefixes its own field, as in "The Cost" +
// kMoneyTooLarge.
const QString kMoneyTooLarge = " is too large: the largest amount is $9,999,999,999,999.99.";
const QString kNumberTooLarge = " is too large: the largest number is 999,999,999,999,999.";

// Replaces a box's text by key clicks into its line edit, reaching into an editable combo's line;
// it neither focuses nor selects first, so clear() empties the box beforehand.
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

// Null when the control is neither a line edit nor a combo with an editable line.
QLineEdit *lineOf(platform::Control &box)
{
    QWidget *widget = box.widget();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        widget = combo->lineEdit();
    return qobject_cast<QLineEdit *>(widget);
}

// As a person types into a box: the focus put there, its text selected (Ctrl+A) and typed
// over key by key, or deleted for nothing.
void typeKeyByKey(platform::Control &box, const QString &text)
{
    QLineEdit *line = lineOf(box);
    QVERIFY(line);
    // The focus must actually land, so the keys reach the box the way a person's would.
    box.setFocus();
    QVERIFY(box.hasFocus());
    // Ctrl+A selects the old text so the typed keys replace it instead of appending to it.
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Delete);
    else
        QTest::keyClicks(line, text);
    // The box must show exactly what was typed; a mask or validator that dropped or changed keys
    // would fail here.
    QCOMPARE(line->text(), text);
}

// The figures people type, and what each means; none where the leading number would cut it
// short.
struct TypedFigure
{
    // As typed into the box, spaces and symbols included.
    const char *text;
    // The value a person means: "(25.00)" is -25 and "3 pcs" is 3; nullopt marks text that must be
    // refused as unreadable, such as "1/2" or "25-".
    std::optional<double> meant;
};
// Each figure is tried at every place by typedFigureIsStoredAsMeantOrRefused_data; "" means 0
// there, though a place may refuse it with its own empty-box message.
const TypedFigure kFigures[] = {
    {"1,234.56", 1234.56}, {"$7.99", 7.99},       {"(25.00)", -25.0},    {"-25", -25.0},
    {" 7.99 ", 7.99},      {".5", 0.5},           {"3 pcs", 3.0},        {"2,5", std::nullopt},
    {"1/2", std::nullopt}, {"1e3", std::nullopt}, {"25-", std::nullopt}, {"", 0.0},
};

} // namespace

// Drives the program's windows over a business opened by OpenBusiness, typing into boxes and
// pressing buttons while ScriptedMessageBox answers each message; init builds and fills the shop,
// and cleanup destroys every form before the shop goes.
class tst_typednumbers : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;

    // The work-order window, showing work order 2001 after fillShop.
    frmInvoiceHeader &main() { return shop->main(); }

    // Work order 2001 (number 1001), open, carrying vehicle 3001; line 8001 of OIL on it; the
    // catalogue's OIL at 4.00 × 2 = 9.50 (as stored); tax rate 5001.
    void fillShop()
    {
        // The rows are inserted straight into the tables, not through the windows, so each test
        // starts from the same known figures.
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
        // Every item's mark-up is set to 2, which the mark-up rows of the tests rely on when they
        // work out a sell price of 2 × the typed figure.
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
        // Read again after the direct inserts, before the window shows work order 2001.
        shop->rereadCounters();
        // Nothing is expected: showing the work order must raise no message at all.
        ScriptedMessageBox none;
        shop->show("2001");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }

    // What the places store, read back whole: none may change.
    QString everythingStored()
    {
        // Each table is folded into one string with group_concat and the parts joined by '|', so
        // any change to payments, lines, items, vehicle meters or rates alters the result.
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
        // The lambda acts inside the payment dialog while cmdMakeAPayment_Click shows it modally.
        ModalShowRecorder modal([&typed](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            typeInto(dialog.txtPaymentMethod, "100");
            typeInto(dialog.txtPaymentAmount, typed);
            dialog.cmdAdd_Click();
            // After a refusal the dialog is still loaded, so it is closed through Main Menu to let
            // the modal call return.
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
        // Tab 0 holds the entry row.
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
        // "Parts" marks the editor as opened from the catalogue.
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
        // OIL is the only item, so row 0 is it.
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
        // Index 0 chooses work order 1001, the only open one.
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
        // Index 0 of the list is rate 5001, the only one, as the check below confirms.
        w.openForRates();
        w.lstAllTaxRates.setListIndex(0);
        QCOMPARE(w.txtSalesTaxRecordNumber.text(), "5001");
        typeInto(w.*box, typed);
        w.cmdSave_Click();
    }

private slots:
    void init()
    {
        // A new business for every test function and data row, so a stored figure never carries
        // over.
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
        fillShop();
    }
    void cleanup()
    {
        // Every form is destroyed before the shop, so no window is left over its closed business.
        platform::destroyAllForms();
        shop.reset();
    }

    void tooLargeIsRefusedAndNothingStored_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");

        // The payment dialog has one message for any amount it refuses, however large.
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
            // 2,000,000,000,000 × the sell rate 9.50 gives 19,000,000,000,000, beyond
            // $9,999,999,999,999.99, though the quantity alone is allowed; the refusal names the
            // total.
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
            // The limit holds for a negative figure too: -10^13 is refused like 10^13.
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
            // The cost is typed as 2, so 2 × 5,000,000,000,000 = 10,000,000,000,000 for the sell
            // rate, beyond the money limit.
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

        // The posting refuses with its own wording, not the too-large one.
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
        // The odometer reading is asked in an input box, answered with the typed figure in the
        // test.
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

        // Each place as an action; the lambdas capture typed by reference and run at once below.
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
        // A place missing from the map would make at() throw, so it is checked first.
        QVERIFY(places.count(place));

        const QString before = everythingStored();
        ScriptedMessageBox boxes;
        // The input box is answered with the typed figure; the odometer action itself types
        // nothing.
        if (place == "odometer")
            boxes.expectInput("Enter the ''New'' current Odometer Reading:", typed);
        // Nothing else: no question that offers to store the number, no notice of it stored.
        boxes.expect(message);
        places.at(place)();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The last box shown must carry the place's title.
        QCOMPARE(boxes.shown().last().title, title);
        // Nothing anywhere may differ from before the press.
        QCOMPARE(everythingStored(), before);
    }

    // Every box of a figure, each figure typed into it key by key and its button pressed:
    // stored as meant, or refused with the box's own message and the focus back in the box,
    // and nothing stored.
    void typedFigureIsStoredAsMeantOrRefused_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("typed");
        // Answered Yes when it asks "Are you sure" or warns BELOW cost, OK otherwise.
        QTest::addColumn<QStringList>("before"); // boxes shown first, answered Yes or OK
        QTest::addColumn<QString>("refusal");    // part of its text; "" when stored
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stored"); // what the place then holds

        using Held = std::function<QString(double)>;
        // Money is held in fixed form, a quantity or meter in general number form.
        const Held money = [](double v) { return qm::formatFixed(v); };
        const Held number = [](double v) { return qm::formatGeneralNumber(v); };
        struct Place
        {
            QString name;
            QString title;             // of its refusals
            bool negativeTaken;        // a return or a discount, a credit, a meter set back
            bool rate;                 // 1 or more is no rate
            Held stored;               // the figure as the place holds it
            QString emptyRefusal = {}; // the window's own refusal of an empty box
            QString emptyTitle = {};
        };
        // Every box of a figure, with its refusal title, what it accepts and how it holds the
        // figure.
        const Place places[] = {
            {"add qty", "Invalid Qty", true, false, number},
            {"add cost", "Invalid Cost", true, false, money, "You have not entered a Cost.",
             "No Cost"},
            {"add sell", "Invalid Sell Rate", true, false, money,
             "You have not entered a Sell Rate.", "No Sell Rate"},
            {"update qty", "Invalid Qty", true, false, number},
            {"update cost", "Invalid Cost", true, false, money},
            {"update sell", "Invalid Sell Rate", true, false, money},
            {"editor cost", "Invalid Cost", true, false, money, "You did not specify a Cost",
             "No Cost specified"},
            {"editor mark-up", "Invalid Mark-Up Rate", true, false,
             [](double v) { return qm::formatFixed(2 * v); }},
            {"editor sell", "Invalid Sell Rate", true, false, money,
             "You did not specify a Sell Price", "No Sell Price specified"},
            {"catalogue cost", "Invalid Cost", true, false, money},
            {"catalogue mark-up", "Invalid Mark-Up Rate", true, false,
             [](double v) { return qm::formatFixed(2 * v); }},
            {"catalogue sell", "Invalid Sell Rate", true, false, money},
            {"posting", "Invalid Qty", true, false, number},
            {"vehicle current", "Invalid Odometer", true, false, number},
            {"vehicle previous", "Invalid Odometer", true, false, number},
            {"vehicle interval", "Invalid PM Interval", true, false, number},
            {"odometer", "Invalid Odometer", true, false, number},
            {"tax local", "Invalid Tax Rate", false, true, number},
            {"tax state", "Invalid Tax Rate", false, true, number},
            // Vehicle 3001 is 200 hours from its PM: listed within 200 hours or more.
            {"pm count", "Invalid Count", true, false,
             [](double v) { return QString(v >= 200 ? "1" : "0"); }},
        };
        // Every place is tried with every figure.
        for (const Place &place : places) {
            for (const TypedFigure &figure : kFigures) {
                const QString typed = figure.text;
                QStringList before;
                QString refusal;
                QString title = place.title;
                QString stored = "unchanged";
                const bool empty = typed.isEmpty();
                // The order of the checks matters: unreadable first, then negative, then a rate of
                // 1 or more, then the place's own empty-box refusal. For example "(25.00)" at "tax
                // local" is refused as negative, and " 7.99 " there as no fraction below 1.
                if (!figure.meant) {
                    refusal = place.name == "posting" ? "Please enter a valid Quantity"
                                                      : "cannot be read as a number";
                } else if (*figure.meant < 0 && !place.negativeTaken) {
                    refusal = "cannot be negative";
                } else if (place.rate && *figure.meant >= 1) {
                    refusal = "is not a fraction below 1";
                } else if (empty && !place.emptyRefusal.isEmpty()) {
                    refusal = place.emptyRefusal;
                    title = place.emptyTitle;
                } else {
                    stored = place.stored(*figure.meant);
                }
                // 0 for an unreadable figure, so the checks below still have a number to compare.
                const double price = figure.meant.value_or(0);
                // The questions and notices of a figure that is read.
                if (figure.meant && refusal.isEmpty() || empty) {
                    // With the cost typed as 2, a sell price below 2 first raises the below-cost
                    // question; ".5" gives it, "$7.99" does not.
                    if (place.name == "editor sell" && 2 > price)
                        before << "The sell price is BELOW Cost!";
                    // The mark-up rows type a sell price of 2 × the figure, so a mark-up of ".5"
                    // gives 1.00, below the cost of 2.
                    if (place.name == "editor mark-up" && 2 > 2 * price)
                        before << "The sell price is BELOW Cost!";
                }
                if (refusal.isEmpty()) {
                    // The editor confirms a saved item with its own notice.
                    if (place.name.startsWith("editor"))
                        before << "Item added to system.";
                    // A quantity of 0 is asked about and then refused, so nothing is stored; ""
                    // reaches here as 0.
                    if (place.name == "posting" && price == 0) {
                        before << "Are you sure you want to post 0 Each OIL";
                        refusal = "Please enter a valid Quantity";
                        stored = "unchanged";
                    } else if (place.name == "posting") {
                        // The question quotes the quantity as stored, so "3 pcs" is shown as the
                        // number 3.
                        before << "Are you sure you want to post " + stored + " Each OIL";
                    }
                    // A reading of 0 changes nothing and asks nothing.
                    if (place.name == "odometer" && price == 0)
                        stored = "unchanged"; // nothing to change to, nothing said
                    else if (place.name == "odometer")
                        before << "Are you sure you want to change the Odometer from 150 to " +
                                      stored + " ?";
                    // 200 hours is the line: ".5" lists no vehicle and so gives the notice, while
                    // "1,234.56" lists vehicle 3001.
                    if (place.name == "pm count" && stored == "0")
                        before << "No vehicle (based on number running hours) is due";
                }
                // Row tags read like: tax local, "(25.00)".
                QTest::newRow(qPrintable(place.name + ", \"" + typed + "\""))
                    << place.name << typed << before << refusal << title << stored;
            }
        }
    }
    void typedFigureIsStoredAsMeantOrRefused()
    {
        QFETCH(QString, place);
        QFETCH(QString, typed);
        QFETCH(QStringList, before);
        QFETCH(QString, refusal);
        QFETCH(QString, title);
        QFETCH(QString, stored);

        frmInvoiceHeader &w = main();
        frmParts &parts = form<frmParts>();
        frmAddPartsToSystem &editor = form<frmAddPartsToSystem>();
        frmEquipment &vehicle = form<frmEquipment>();
        frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
        frmEquipmentDue &due = form<frmEquipmentDue>();

        // Where the figure is typed, and the press that stores it.
        platform::Control *box = nullptr;
        platform::Control *button = nullptr;
        std::function<void()> press;
        // What the place holds: its figure as it reads back, or the rows it lists.
        std::function<QString()> holds;
        // Returns a reader for one value. A numeric column is put in general number form, so a
        // stored REAL compares with the expected number text; an empty result, no row yet, stays
        // empty.
        const auto column = [this](const QString &sql, bool numeric) {
            return [this, sql, numeric] {
                const QString value = shop->value(sql);
                return numeric && !value.isEmpty() ? qm::formatGeneralNumber(value.toDouble())
                                                   : value;
            };
        };
        // Any line other than 8001: the one an Add or a posting makes.
        const QString newLine =
            "from PartsOnInvoiceTable where PartsOnInvoiceRecordNumber <> '8001'";
        const QString line8001 =
            "from PartsOnInvoiceTable where PartsOnInvoiceRecordNumber = '8001'";
        const QString rag = "from PartsTable where PartsPartNumber = 'RAG'";
        const QString oil = "from PartsTable where PartsPartNumber = 'OIL'";
        const QString rig = "from EquipmentTable where EquipmentRecordNumber = '3001'";
        const QString boise = "from TaxRateTable where TaxRateRecordNumber = '5001'";

        if (place.startsWith("add") || place.startsWith("update")) {
            w.SSTab1.setTab(0);
            if (place.startsWith("update")) {
                QVERIFY(w.AdodcPartsOnInvoice.moveTo(0));
                w.DataGridPartsOnInvoice_RowColChange();
                button = &w.cmdUpdate;
                press = [&w] { w.cmdUpdate_Click(); };
            } else {
                // Typing OIL fills the entry row from the catalogue before the figure goes in.
                typeKeyByKey(w.txtPartNumber, "OIL");
                button = &w.cmdAddPartToInvoice;
                press = [&w] { w.cmdAddPartToInvoice_Click(); };
            }
            const QString where = place.startsWith("add") ? newLine : line8001;
            if (place.endsWith("qty")) {
                box = &w.txtQty;
                holds = column("Select PartsOnInvoiceQty " + where, true);
            } else if (place.endsWith("cost")) {
                box = &w.txtCost;
                holds = column("Select PartsOnInvoicePartCost " + where, false);
            } else {
                box = &w.txtSellRate;
                holds = column("Select PartsOnInvoicePartSellPrice " + where, false);
            }
        } else if (place.startsWith("editor")) {
            editor.txtCameFrom.setText("Parts");
            editor.showModeless();
            typeKeyByKey(editor.txtPartsPartNumber, "RAG");
            typeKeyByKey(editor.txtPartsPartDescription, "Rag");
            // The cost is 2 in every editor row, the base of the below-cost checks in the data.
            typeKeyByKey(editor.txtPartsPartCost, "2");
            if (place == "editor cost") {
                // A sell price of 99999 lies above every typed cost, so no below-cost question is
                // raised.
                typeKeyByKey(editor.txtPartsPartSellPrice, "99999");
                box = &editor.txtPartsPartCost;
                holds = column("Select PartsPartCost " + rag, false);
            } else if (place == "editor mark-up") {
                // The sell price the mark-up gives, typed, so that only the mark-up is read.
                const std::optional<double> markUp =
                    qm::readTypedFigure(typed, qm::FigureKind::Number);
                // "1,234.56" gives a sell price of 2469.12; an unreadable mark-up gives 0.00.
                typeKeyByKey(editor.txtPartsPartSellPrice, qm::formatFixed(2 * markUp.value_or(0)));
                box = &editor.txtPartsPartMarkUp;
                holds = column("Select PartsPartSellPrice " + rag, false);
            } else {
                box = &editor.txtPartsPartSellPrice;
                holds = column("Select PartsPartSellPrice " + rag, false);
            }
            button = &editor.cmdSave;
            press = [&editor] { editor.cmdSave_Click(); };
        } else if (place.startsWith("catalogue")) {
            parts.showModeless();
            QVERIFY(parts.AdodcPartsWarehouse.moveTo(0));
            QCOMPARE(parts.txtPartsPartNumber.text(), "OIL");
            // The cost is set to 2 and the mark-up emptied, so only the box under test carries a
            // figure.
            typeKeyByKey(parts.txtPartsPartCost, "2");
            typeKeyByKey(parts.txtPartsPartMarkUp, "");
            if (place == "catalogue cost") {
                box = &parts.txtPartsPartCost;
                holds = column("Select PartsPartCost " + oil, false);
            } else if (place == "catalogue mark-up") {
                const std::optional<double> markUp =
                    qm::readTypedFigure(typed, qm::FigureKind::Number);
                typeKeyByKey(parts.txtPartsPartSellPrice, qm::formatFixed(2 * markUp.value_or(0)));
                box = &parts.txtPartsPartMarkUp;
                holds = column("Select PartsPartSellPrice " + oil, false);
            } else {
                box = &parts.txtPartsPartSellPrice;
                holds = column("Select PartsPartSellPrice " + oil, false);
            }
            button = &parts.cmdSave;
            press = [&parts] { parts.cmdSave_Click(); };
        } else if (place == "posting") {
            // The search opens the catalogue on OIL with the work orders it can post to.
            w.cmdSearchForParts_Click();
            typeKeyByKey(parts.txtSearchPartNumber, "OIL");
            QCOMPARE(parts.txtPartsPartNumber.text(), "OIL");
            parts.cboWorkOrderToPostTo.setListIndex(0);
            box = &parts.txtQtyToPost;
            button = &parts.cmdPostToWorkOrder;
            press = [&parts] { parts.cmdPostToWorkOrder_Click(); };
            holds = column("Select PartsOnInvoiceQty " + newLine, true);
        } else if (place.startsWith("vehicle")) {
            w.cmdEditEquipment_Click();
            QCOMPARE(vehicle.txtEquipmentRecordNumber.text(), "3001");
            if (place == "vehicle current") {
                box = &vehicle.txtNewHourMeter;
                holds = column("Select EquipmentCurrentHourMeter " + rig, false);
            } else if (place == "vehicle previous") {
                box = &vehicle.txtOldHourMeter;
                holds = column("Select EquipmentLastHourMeter " + rig, false);
            } else {
                box = &vehicle.cboEquipmentServiceInterval;
                holds = column("Select EquipmentServiceInterval " + rig, false);
            }
            button = &vehicle.cmdSave;
            press = [&vehicle] { vehicle.cmdSave_Click(); };
        } else if (place == "odometer") {
            // An input box: the answer comes typed as a whole.
            press = [&w] { w.cmdEditMeterOnly_Click(); };
            holds = column("Select EquipmentCurrentHourMeter " + rig, false);
        } else if (place.startsWith("tax")) {
            rates.openForRates();
            rates.lstAllTaxRates.setListIndex(0);
            QCOMPARE(rates.txtSalesTaxRecordNumber.text(), "5001");
            box = place == "tax local" ? &rates.txtLocalTaxRate : &rates.txtStateTaxRate;
            button = &rates.cmdSave;
            press = [&rates] { rates.cmdSave_Click(); };
            holds = column((place == "tax local" ? "Select TaxRateLocalTaxRate "
                                                 : "Select TaxRateStateTaxRate ") +
                               boise,
                           true);
        } else {
            due.showModeless();
            // The due list is by hours; its count of listed vehicles is what this place holds.
            due.cboEquipmentServiceIntervalTime.setText("Hours");
            box = &due.cboEquipmentServiceInterval;
            button = &due.cmdGo;
            press = [&due] { due.cmdGo_Click(); };
            holds = [&due] { return QString::number(due.lstEquipmentDue.listCount()); };
        }
        // Every place must have set an action and a reader.
        QVERIFY(press && holds);
        // Failures inside typeKeyByKey return only from that helper; stopping here keeps the press
        // from being made on a half-prepared window.
        if (QTest::currentTestFailed())
            return;

        // The figure is typed before the snapshots, so they measure the press alone.
        if (box)
            typeKeyByKey(*box, typed);
        const QString everythingBefore = everythingStored();
        const QString heldBefore = holds();
        ScriptedMessageBox boxes;
        if (place == "odometer")
            boxes.expectInput("Enter the ''New'' current Odometer Reading:", typed);
        // Each expected question or notice is answered in order: questions with Yes so the figure
        // goes on, notices with OK.
        for (const QString &shown : before)
            boxes.expect(shown, shown.startsWith("Are you sure") || shown.contains("BELOW")
                                    ? Answer::Yes
                                    : Answer::Ok);
        if (!refusal.isEmpty())
            boxes.expect(refusal);
        // The press takes the focus, as a click on the button does.
        if (button)
            button->setFocus();
        press();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // A stored figure must read back as expected, or as before when the row says "unchanged".
        if (refusal.isEmpty()) {
            QCOMPARE(holds(), stored == "unchanged" ? heldBefore : stored);
            return;
        }
        // A refusal must carry the place's title, change nothing anywhere and leave the place as
        // it was.
        QCOMPARE(boxes.shown().last().title, title);
        QCOMPARE(everythingStored(), everythingBefore);
        QCOMPARE(holds(), heldBefore);
        // Back in the box to mend it; the posting's notice of a quantity of 0 leaves the focus
        // where it is, as it always has.
        if (box && !(place == "posting" && typed.isEmpty()))
            QVERIFY(box->hasFocus());
    }

    // The largest a place stores as typed goes in whole, to the cent.
    void largestIsStoredAsTyped()
    {
        // The question shows the amount without grouping commas; it is answered Yes.
        ScriptedMessageBox boxes;
        boxes.expect("post this amount $9999999999999.99 ?", Answer::Yes);
        // $9,999,999,999,999.99 is exactly the limit the refusals name, so it must be taken.
        postPayment("$9,999,999,999,999.99");
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The stored text must hold every digit down to the cent.
        QCOMPARE(shop->value("Select PaymentAmount from CustomerInvoicePaymentTable"),
                 "9999999999999.99");
    }
};

QTEST_MAIN(tst_typednumbers)
#include "tst_typednumbers.moc"
