// Under a real X server (CTest runs this one through xvfb-run): the keys go to the window that
// holds the X server's focus, as a keyboard's do, never to a widget a test picks.
#include "startup/DiaUpdated.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/xkeyboard.h"
#include "window/frmInvoiceHeader.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

class tst_itemlines : public QObject
{
    Q_OBJECT

    KeyboardTypist keys;
    void press(Qt::Key key) { keys.press(key); }
    void type(const char *text) { keys.type(text); }

private slots:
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
};

QTEST_MAIN(tst_itemlines)
#include "tst_itemlines.moc"
