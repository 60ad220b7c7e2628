// Under a real X server (CTest runs this one through xvfb-run): text typed into the header of
// an open work order, by clicks into its boxes and keys from xdotool, is in the work order
// once the person moves on by a click on ">" or by F6.
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/xkeyboard.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

class tst_typedheader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void headerTextTypedIsKeptWhenThePersonMovesOn()
    {
        OpenBusiness shop;
        QVERIFY(shop.open());
        for (const char *number : {"1001", "1002"})
            QVERIFY(shop.addDocument(QString::number(QString(number).toInt() + 1000), number,
                                     "ORDER", "OPEN",
                                     {{"InvoiceBillToCustomerName", "Acme Farms"},
                                      {"InvoiceBillToCustomerNumber", "4001"}}));
        shop.rereadCounters();
        ScriptedMessageBox none;
        frmInvoiceHeader &w = shop.main();
        w.txtInvoiceRecordNumber.setText("2001");
        w.cmdGetCurrentInvoice_Click();
        w.cmdParts_Click();
        w.cmdMainMenu_Click();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // A PO typed into 1001, then ">" clicked; Ship Via typed into 1002, then F6.
        const QList<XStep> steps{
            {"Work Order - 1001", [&w] { return xClickAt(w.txtCustomerPurchaseOrder.widget()); }},
            {"Work Order - 1001", "xdotool type --delay 40 'PO-77'"},
            {"Work Order - 1001", [&w] { return xClickAt(w.cmdNextInvoice.widget()); }},
            {"Work Order - 1002", [&w] { return xClickAt(w.txtShipVia.widget()); }},
            {"Work Order - 1002", "xdotool type --delay 40 'UPS Ground'; xdotool key F6"},
            {"Work Order - 1003", QString()},
        };
        QString stopped;
        QVERIFY2(performXSteps(steps, &stopped), qPrintable(stopped));
        QVERIFY2(none.allShown(), qPrintable(none.problems()));

        QCOMPARE(shop.value("Select InvoiceCustomerPONumber from InvoiceTable where "
                            "InvoiceRecordNumber = '2001'"),
                 "PO-77");
        QCOMPARE(shop.value("Select InvoiceCustomerShipVia from InvoiceTable where "
                            "InvoiceRecordNumber = '2002'"),
                 "UPS Ground");
        QCOMPARE(w.lblInvoiceNumber.caption(), "1003");
    }
};

QTEST_MAIN(tst_typedheader)
#include "tst_typedheader.moc"
