// Under a real X server (CTest runs this one through xvfb-run): two copies of the program, the
// counter's and the bay's, each started as the program starts from a program folder of its own,
// both folders holding the one business database file (the bay's links to the counter's), and
// worked with xdotool's keys and clicks as two people work them. Both show work order 1002 with
// its line OIL, 2 x 7.99, taxable at .086. The counter clicks the line, which copies it into its
// entry row. Then the bay clicks it, sets its sell price to 5.00 and presses Update Item. Then
// the counter, its copy still showing 7.99, types the quantity 3 and presses Update Item. The
// line holds both changes, 3 x 5.00, and 1002 the totals of that line.
//
// Each copy is this test executable started again (tests/xserver/programcopies.h). A copy
// ends with exit code 0 when its part is done. The test lets the bay start only once the
// counter holds its copy, and the counter go on only once the bay has ended.
#include "startup/DiaUpdated.h"
#include "tests/xserver/programcopies.h"

#include <QTableView>

using namespace programcopies;
using platform::form;
using platform::isLoaded;

namespace {

constexpr const char *kCounterCopied = "counter-copied";
constexpr const char *kBayDone = "bay-done";

QString entryRowOf(frmInvoiceHeader &w)
{
    return QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\"")
        .arg(w.txtPartNumber.text(), w.txtQty.text(), w.txtSellRate.text(),
             w.txtTaxableYesNo.text());
}

// From the start-up to 1002's oil line clicked, which copies it into the entry row.
frmInvoiceHeader &copyTheLine()
{
    frmInvoiceHeader &w = workOrderWindowUp();
    perform({
        XStep(w.windowTitle(),
              [&w] {
                  auto *grid = static_cast<QTableView *>(w.DataGridPartsOnInvoice.widget());
                  int column = 0;
                  while (grid->isColumnHidden(column))
                      ++column;
                  return clickAt(grid->viewport()->mapToGlobal(
                      grid->visualRect(grid->model()->index(0, column)).center()));
              })
            .once(QStringLiteral("1002 shown with its line"),
                  [&w] {
                      return w.lblInvoiceNumber.caption() == QLatin1String("1002") &&
                             w.AdodcPartsOnInvoice.recordCount() == 1 &&
                             w.DataGridPartsOnInvoice.widget()->isVisible();
                  }),
    });
    if (!QTest::qWaitFor(
            [&w] {
                return w.txtPartsOnInvoiceRecordNumber.text() == QLatin1String("8001") &&
                       w.txtQty.text() == QLatin1String("2");
            },
            10000))
        stop(kStepsFailed,
             QStringLiteral("the line was clicked; the entry row shows ") + entryRowOf(w));
    return w;
}

// Types over a box of the entry row and presses Update Item, once the box holds the text.
void updateWith(frmInvoiceHeader &w, platform::TextBox &box, const QString &text,
                const QString &who)
{
    perform({
        XStep(w.windowTitle(), [&box, text] { return typeOver(box, text, 20); }),
        XStep(w.windowTitle(), [&w] { return clickOn(w.cmdUpdate.widget()); })
            .once(text + QStringLiteral(" typed"), [&box, text] { return box.text() == text; }),
    });
    if (!QTest::qWaitFor([] { return isLoaded<DiaUpdated>(); }, 10000))
        stop(kStepsFailed, who + QStringLiteral("'s Update Item flashed no \"Updated\"; the "
                                                "keyboard is at \"%1\"")
                                     .arg(keyboardAt()));
}

// The counter: the line copied before the bay's change; once the bay has ended, the quantity
// 3 typed over the copy and Update Item pressed. Its window then shows the line as stored.
void workTheCounter()
{
    frmInvoiceHeader &w = copyTheLine();
    raiseHandshake(kCounterCopied);
    waitForHandshake(kBayDone, 120000, QStringLiteral("the bay never stored"));
    // The bay's window has gone: the counter's takes the keyboard again, as a click on it
    // gives it.
    perform({XStep(QString(), QString(), [&w] { w.activateWindow(); })});
    updateWith(w, w.txtQty, QStringLiteral("3"), QStringLiteral("the counter"));
    const platform::Adodc &line = w.AdodcPartsOnInvoice;
    const QString shown = line.text("PartsOnInvoiceQty") + QStringLiteral(" x ") +
                          line.text("PartsOnInvoicePartSellPrice") + QStringLiteral(" = ") +
                          line.text("PartsOnInvoiceTotalSellPrice") + QStringLiteral(", total ") +
                          w.lblInvoiceAmount.caption();
    if (shown != QLatin1String("3 x 5.00 = 15.00, total 16.29"))
        stop(kStepsFailed, QStringLiteral("after Update Item the counter shows ") + shown);
    std::_Exit(0);
}

// The bay: the line's sell price set to 5.00, Update Item pressed.
void workTheBay()
{
    frmInvoiceHeader &w = copyTheLine();
    updateWith(w, w.txtSellRate, QStringLiteral("5.00"), QStringLiteral("the bay"));
    std::_Exit(0);
}

} // namespace

class tst_twocopiesonline : public QObject
{
    Q_OBJECT

private slots:
    void bayPriceAndCounterQuantityAreBothStored()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
        // The counter's program folder holds the business database; the bay's links to it.
        OpenBusiness shop;
        QVERIFY(placeInProgramFolder(shop));
        // 2 x 7.99 = 15.98, taxed at .086: 1.37.
        QVERIFY(shop.addDocument("2002", "1002", "ORDER", "OPEN",
                                 {{"InvoiceBillToCustomerName", "Acme"},
                                  {"InvoiceBillToCustomerNumber", "4001"},
                                  {"InvoiceTaxableYesNo", "Yes"},
                                  {"InvoiceTaxRate", ".086"},
                                  {"InvoiceTaxState", "OH"},
                                  {"CustomerTaxLocationCode", "4410"},
                                  {"InvoiceLocalTaxRate", ".011"},
                                  {"InvoiceStateTaxRate", ".075"},
                                  {"InvoiceTaxableItems", "15.98"},
                                  {"InvoiceNonTaxableItems", "0.00"},
                                  {"InvoiceTotalParts", "15.98"},
                                  {"InvoiceTaxAmount", "1.37"},
                                  {"InvoiceTotal", "17.35"},
                                  {"InvoiceBalance", "17.35"},
                                  {"InvoiceLaborDescription", "Oil change"}}));
        QVERIFY(shop.insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "8001"},
                                                    {"PartsOnInvoiceInvoiceRecordNumber", "2002"},
                                                    {"PartsOnInvoiceInvoiceNumber", "1002"},
                                                    {"PartsOnInvoicePartNumber", "OIL"},
                                                    {"PartsOnInvoicePartDescription", "Oil"},
                                                    {"PartsOnInvoiceQty", 2},
                                                    {"PartsOnInvoicePartCost", "4.00"},
                                                    {"PartsOnInvoicePartSellPrice", "7.99"},
                                                    {"PartsOnInvoiceTotalSellPrice", "15.98"},
                                                    {"PartsOnInvoicePartRecordNumber", "7001"},
                                                    {"PartsOnInvoiceTaxableYesNo", "T"}}));
        QVERIFY(shop.addCatalogueItem("7001", "OIL", "Oil", "4.00", "7.99"));
        QVERIFY(shop.execute("Update CustomSetupTable set LastPartsOnInvoiceRec = 8001, "
                             "NextPartsOnInvoiceRec = 8002, LastPartsRec = 7001, "
                             "NextPartsRec = 7002"));

        testsupport::TemporaryProgramFolder bayFolder;
        QVERIFY(shareTheDatabase(shop, bayFolder));
        Copies copies;
        QVERIFY(copies.isValid());

        QProcess counter;
        copies.start(counter, "counter", shop.folder->path());
        QVERIFY(counter.waitForStarted());
        const QString copied = copies.waitFor(counter, "counter", kCounterCopied);
        QVERIFY2(copied.isEmpty(), qPrintable(copied));

        const QString line =
            "Select printf('%g', PartsOnInvoiceQty) || ' x ' || PartsOnInvoicePartSellPrice || "
            "' = ' || PartsOnInvoiceTotalSellPrice || ' ' || PartsOnInvoiceTaxableYesNo || ' ' "
            "|| PartsOnInvoicePartDescription from PartsOnInvoiceTable where "
            "PartsOnInvoiceRecordNumber = '8001'";
        const QString totals = "Select InvoiceTaxableItems || ' ' || InvoiceTaxAmount || ' ' || "
                               "InvoiceTotal from InvoiceTable where InvoiceRecordNumber = '2002'";
        QProcess bay;
        copies.start(bay, "bay", bayFolder.path());
        QVERIFY(bay.waitForStarted());
        const QString bayEnd = copies.endOf(bay, "bay");
        QVERIFY2(bayEnd.isEmpty(), qPrintable(bayEnd));
        // 2 x 5.00 = 10.00; tax 10.00 x .086 = .86.
        QCOMPARE(shop.value(line), "2 x 5.00 = 10.00 T Oil");
        QCOMPARE(shop.value(totals), "10.00 0.86 10.86");

        QVERIFY(copies.raise(kBayDone));
        const QString counterEnd = copies.endOf(counter, "counter");
        QVERIFY2(counterEnd.isEmpty(), qPrintable(counterEnd));
        // 3 x 5.00 = 15.00; tax 15.00 x .086 = 1.29.
        QCOMPARE(shop.value(line), "3 x 5.00 = 15.00 T Oil");
        QCOMPARE(shop.value(totals), "15.00 1.29 16.29");
        QCOMPARE(shop.count("Select * from PartsOnInvoiceTable"), 1);
    }
};

int main(int argc, char **argv)
{
    if (isACopy())
        return runAsProgram(argv[0], [](const QString &part) {
            if (part == QLatin1String("bay"))
                workTheBay();
            else
                workTheCounter();
        });
    QApplication app(argc, argv);
    tst_twocopiesonline test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twocopiesonline.moc"
