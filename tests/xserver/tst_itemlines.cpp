// Under a real X server (CTest runs this one through xvfb-run): the keys go to the window that
// holds the X server's focus, as a keyboard's do, never to a widget a test picks.
#include "startup/DiaUpdated.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/xkeyboard.h"
#include "window/frmInvoiceHeader.h"

#include <QGuiApplication>
#include <QTableView>
#include <QTest>
#include <QWindow>

namespace {

// Clicks a box of the entry row, which selects its text as it gets the focus, and types over
// it, as a person does with the mouse.
QString typeOver(platform::TextBox &box, const QString &text)
{
    return xClickAt(box.widget()) + QStringLiteral("; xdotool type --delay 12 '%1'").arg(text);
}

// Clicks a box that selects nothing on entry, selects its text and types over it.
QString selectAndTypeOver(platform::TextBox &box, const QString &text)
{
    return xClickAt(box.widget()) +
           QStringLiteral("; xdotool key ctrl+a; xdotool type --delay 12 '%1'").arg(text);
}

} // namespace

class tst_itemlines : public QObject
{
    Q_OBJECT

    KeyboardTypist keys;
    void press(Qt::Key key) { keys.press(key); }
    void type(const char *text) { keys.type(text); }

private slots:
    void cleanup() { platform::destroyAllForms(); }

    void twoItemLinesFromTheKeyboardAlone()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server: run it through xvfb-run");
        OpenBusiness shop;
        QVERIFY(shop.open());
        QVERIFY(shop.addDocument("2001", "1001", "ORDER", "OPEN",
                                 {{"InvoiceBillToCustomerName", "Acme Farms"},
                                  {"InvoiceBillToCustomerNumber", "4001"}}));
        QVERIFY(shop.addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "9.50"));
        QVERIFY(shop.addCatalogueItem("7002", "WIPER", "Wiper blade", "3.00", "12.50"));
        shop.rereadCounters();
        ScriptedMessageBox none;
        frmInvoiceHeader &w = shop.main();
        // As the last document at start-up: loaded by its number, the window already shown.
        w.cmdLastInvoice_Click();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // Each Add Item flashes "Updated"; the next number is typed at once all the same.
        type("OIL");
        press(Qt::Key_Return);
        type("WIPER");
        press(Qt::Key_Return);
        QTest::qWait(40);

        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        const QString lines =
            shop.value("Select group_concat(PartsOnInvoicePartNumber, ' ') from (Select "
                       "PartsOnInvoicePartNumber from PartsOnInvoiceTable where "
                       "PartsOnInvoiceInvoiceRecordNumber = '2001' order by "
                       "PartsOnInvoicePartNumber)");
        QVERIFY2(
            lines == QLatin1String("OIL WIPER"),
            qPrintable(QStringLiteral("lines \"%1\"; keys went to: %2").arg(lines, keys.wentTo())));
        QCOMPARE(w.lblTotal.caption(), QStringLiteral("Sub Total     $22.00"));
        QVERIFY(w.txtPartNumber.hasFocus());
    }

    // The item grid driven by mouse: two lines of one item, Tax pressed twice on the lower one,
    // its quantity changed and Update Item double-clicked, Enter in a box of the header right
    // after the refusal's box, and Tax on the line. A click into a box of the entry row selects
    // what it holds, so the figure typed replaces it. Each press changes only the line the person
    // chose, with its own figures.
    void itemGridByMouse()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
        OpenBusiness shop;
        QVERIFY(shop.open());
        QVERIFY(shop.addDocument("2001", "1001", "ORDER", "OPEN",
                                 {{"InvoiceBillToCustomerName", "Acme Farms"},
                                  {"InvoiceBillToCustomerNumber", "4001"},
                                  {"InvoiceTaxableYesNo", "Yes"},
                                  {"InvoiceTaxRate", ".065"}}));
        QVERIFY(shop.addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "7.99"));
        shop.rereadCounters();
        frmInvoiceHeader &w = shop.main();
        {
            ScriptedMessageBox none;
            w.cmdLastInvoice_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *grid = static_cast<QTableView *>(w.DataGridPartsOnInvoice.widget());
        const auto clickLine = [grid](int row) {
            return [grid, row] {
                return xClickAt(grid->viewport(),
                                grid->visualRect(grid->model()->index(row, 1)).center());
            };
        };
        const auto press = [](platform::CommandButton &button, const char *how = "click 1") {
            return [&button, how] {
                return xClickAt(button.widget()).replace("click 1", QString::fromLatin1(how));
            };
        };
        const QString title = w.windowTitle();
        const QString refusal =
            QStringLiteral("The item could not be updated because it is not correctly selected.");
        QList<XStep> steps{
            {title, [&] { return typeOver(w.txtPartNumber, "OIL"); }},
            {title, [&] { return typeOver(w.txtQty, "2") + "; xdotool key Return"; }},
            // Add Item leaves the keyboard in the item number, its text selected.
            {title, QStringLiteral("xdotool type --delay 12 OIL")},
            {title, [&] { return typeOver(w.txtQty, "3"); }},
            {title, [&] { return typeOver(w.txtSellRate, "6.50") + "; xdotool key Return"; }},
            {title, clickLine(1)},
            {title, press(w.cmdTaxableYesNo)},
            {title, press(w.cmdTaxableYesNo)},
            {title, clickLine(1)},
            {title, [&] { return typeOver(w.txtQty, "4"); }},
            {title, press(w.cmdUpdate, "click --repeat 2 --delay 60 1")},
            {refusal, QStringLiteral("xdotool key Return")},
            // Right after the box has closed: Enter in a box of the header adds no line.
            {title,
             [&] {
                 return selectAndTypeOver(w.txtCustomerName, "Dock 3") + "; xdotool key Return";
             }},
            {title, press(w.cmdTaxableYesNo)},
        };
        QString stopped;
        QVERIFY2(performXSteps(steps, &stopped), qPrintable(stopped));
        const QString lines = shop.value(
            "Select group_concat(line, ' | ') from (Select PartsOnInvoiceQty || ' x ' || "
            "PartsOnInvoicePartSellPrice || ' = ' || PartsOnInvoiceTotalSellPrice || ' ' || "
            "PartsOnInvoiceTaxableYesNo as line from PartsOnInvoiceTable where "
            "PartsOnInvoiceInvoiceRecordNumber = '2001' order by VAL(PartsOnInvoiceRecordNumber))");
        QCOMPARE(lines, QStringLiteral("4.0 x 7.99 = 31.96 N/T | 3.0 x 6.50 = 19.50 T"));
        QCOMPARE(shop.value("Select InvoiceTaxableItems || ' ' || InvoiceNonTaxableItems || ' ' "
                            "|| InvoiceTotalParts || ' ' || InvoiceTaxAmount || ' ' || "
                            "InvoiceTotal from InvoiceTable where InvoiceRecordNumber = '2001'"),
                 QStringLiteral("19.50 31.96 51.46 1.27 52.73"));
        QCOMPARE(w.txtCustomerName.text(), QStringLiteral("Dock 3"));
        QCOMPARE(w.DataGridPartsOnInvoice.row(), 1);
    }
};

QTEST_MAIN(tst_itemlines)
#include "tst_itemlines.moc"
