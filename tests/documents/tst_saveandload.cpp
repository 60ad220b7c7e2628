#include "documents/DiaInvoiceSearch.h"
#include "platform/colors.h"
#include "tests/documents/documentbusiness.h"
#include "tests/support/formfixtures.h"

#include <QTest>

using platform::Answer;
using platform::form;

// The save, the item-line totals and both ways of loading a document into the work-order
// window, wired to a real business database.
class tst_saveandload : public QObject
{
    Q_OBJECT

    std::unique_ptr<DocumentBusiness> shop;

private slots:
    void init()
    {
        shop = std::make_unique<DocumentBusiness>();
        QVERIFY(shop->open("1010", "2010"));
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
    }

    // Lines, payments and rates of one document: what the open-a-document protocol shows and
    // what its save stores.
    void protocolRecomputesAndStores_data()
    {
        QTest::addColumn<QString>("taxable");
        QTest::addColumn<QStringList>("payments");
        QTest::addColumn<QStringList>("shown"); // sub total, tax, total, applied, balance, GP %
        QTest::addColumn<QString>("storedPercent");
        QTest::newRow("taxable, part paid")
            << "Yes" << QStringList{"100.00", "-25.00"}
            << QStringList{"125.00", "6.50", "131.50", "75.00", "56.50", "40 %"} << "40.00%";
        QTest::newRow("not taxable, paid to the cent")
            << "No" << QStringList{"100.00", "25.00"}
            << QStringList{"125.00", "0.00", "125.00", "125.00", "0.00", "40 %"} << "40.00%";
        QTest::newRow("overpaid") << "Yes" << QStringList{"140.00"}
                                  << QStringList{"125.00", "6.50",  "131.50",
                                                 "140.00", "-8.50", "40 %"}
                                  << "40.00%";
    }
    void protocolRecomputesAndStores()
    {
        QFETCH(QString, taxable);
        QFETCH(QStringList, payments);
        QFETCH(QStringList, shown);
        QFETCH(QString, storedPercent);
        // Stale totals in the row: the save must not trust them.
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceTaxableYesNo", taxable},
                                   {"InvoiceTaxRate", ".065"},
                                   {"InvoiceLocalTaxRate", ".02"},
                                   {"InvoiceStateTaxRate", ".045"},
                                   {"InvoiceTotalParts", "999.00"},
                                   {"InvoiceBalance", "999.00"},
                                   {"InvoiceLaborDescription", "Oil change"}}));
        QVERIFY(shop->addLine("8001", "2001", 2, "30.00", "100.00", "T"));
        QVERIFY(shop->addLine("8002", "2001", 1, "15.00", "25.00", "N/T"));
        QVERIFY(shop->addLine("8003", "2999", 1, "1.00", "500.00", "T")); // another document's
        for (int i = 0; i < payments.size(); ++i)
            QVERIFY(shop->addPayment(QString::number(6001 + i), "1001", payments.at(i)));
        QVERIFY(shop->addPayment("6100", "1002", "50.00", "2001")); // booked under another number

        ScriptedMessageBox none;
        shop->showByRecordNumber("2001");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));

        frmInvoiceHeader &w = shop->main();
        QCOMPARE(w.lblTotalParts.caption(), shown.at(0));
        QCOMPARE(w.lblTaxAmount.caption(), shown.at(1));
        QCOMPARE(w.lblInvoiceAmount.caption(), shown.at(2));
        QCOMPARE(w.lblTotalApplied.caption(), shown.at(3));
        QCOMPARE(w.lblBalanceDue.caption(), shown.at(4));
        QCOMPARE(w.lblCostOfSales.caption(), "75.00");
        QCOMPARE(w.lblTotalGrossProfit.caption(), "50.00");
        QCOMPARE(w.lblGPPercent.caption(), storedPercent); // the reload shows the stored text
        QCOMPARE(w.txtLaborHolder.text(), "Oil change");
        QCOMPARE(w.AdodcPartsOnInvoice.recordCount(), 2);
        QCOMPARE(w.txtInvoiceNumber.text(), "1001");
        QCOMPARE(w.lblStatusFlag.caption(), "OPEN ORDER");
        QVERIFY(w.txtPartNumber.visible());

        QCOMPARE(shop->stored("2001", "InvoiceTotalParts"), shown.at(0));
        QCOMPARE(shop->stored("2001", "InvoiceTaxAmount"), shown.at(1));
        QCOMPARE(shop->stored("2001", "InvoiceTotal"), shown.at(2));
        QCOMPARE(shop->stored("2001", "InvoiceBalance"), shown.at(4));
        QCOMPARE(shop->stored("2001", "InvoiceGPPercent"), storedPercent);
        QCOMPARE(shop->stored("2001", "InvoiceLocalTaxAmount"), "2");
        QCOMPARE(shop->stored("2001", "InvoiceStateTaxAmount"), "4.5");
        QCOMPARE(shop->stored("2001", "InvoiceCloseDate"), "<null>");
        QCOMPARE(shop->stored("2001", "InvoiceSubTotal"), "<null>");
        Q_UNUSED(shown.at(5));
    }

    // The load puts "" where a column has no value: nothing of the document shown before
    // stays, and the save writes no date into the open work order.
    void loadLeavesNothingOfThePreviousDocument()
    {
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED",
                                  {{"InvoiceCloseDate", "2026-03-05"},
                                   {"InvoiceDatePaid", "2026-03-09"},
                                   {"InvoiceBillToCustomerName", "Acme"},
                                   {"InvoicePrivateComments", "slow payer"}}));
        QVERIFY(shop->addDocument("2002", "1002", "ORDER", "OPEN"));
        ScriptedMessageBox none;
        shop->showByRecordNumber("2001");
        frmInvoiceHeader &w = shop->main();
        QCOMPARE(w.lblInvoiceClosedDate.caption(), "3/5/2026");
        QCOMPARE(w.lblDatePaid.caption(), "3/9/2026");
        QVERIFY(w.lblClosedInvoice.visible());
        QVERIFY(!w.Frame1.enabled());
        QVERIFY(!w.Frame3.enabled());
        QVERIFY(w.txtLabor.locked());
        QVERIFY(!w.mnuFileCloseInvoice.enabled());
        QVERIFY(w.mnuFileReOpen.enabled());
        QVERIFY(w.mnuFileEditDatesOnClosedInvoice.enabled());
        QVERIFY(!w.txtPartNumber.visible());
        QCOMPARE(w.cmdPrivateComments.backColour(), platform::colours::Yellow);
        // A load that stores a closed invoice (here: its empty columns) keeps its dates.
        QCOMPARE(shop->stored("2001", "InvoiceCloseDate"), "2026-03-05");
        QCOMPARE(shop->stored("2001", "InvoiceDatePaid"), "2026-03-09");

        shop->showByRecordNumber("2002");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(w.lblInvoiceClosedDate.caption(), "");
        QCOMPARE(w.lblDatePaid.caption(), "");
        QCOMPARE(w.lblCustomerName.caption(), "");
        QCOMPARE(w.txtPrivateComments.text(), "");
        QVERIFY(!w.lblClosedInvoice.visible());
        QVERIFY(w.Frame1.enabled());
        QVERIFY(!w.txtLabor.locked());
        QVERIFY(w.mnuFileCloseInvoice.enabled());
        QVERIFY(!w.mnuFileReOpen.enabled());
        QCOMPARE(w.cmdPrivateComments.backColour(), platform::colours::ButtonFace);
        QCOMPARE(shop->stored("2002", "InvoiceCloseDate"), "<null>");
        QCOMPARE(shop->stored("2002", "InvoiceDatePaid"), "<null>");
    }

    // A caller writes a record number that no row has: the user is told and the window is
    // emptied, so the fields of the document shown before are never saved under that key.
    void openingMissingRecordLeavesNoMixedWindow()
    {
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerName", "Acme"}}));
        {
            ScriptedMessageBox none;
            shop->showByRecordNumber("2001");
        }
        ScriptedMessageBox boxes;
        boxes.expect("could not be found");
        shop->showByRecordNumber("2999");
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        frmInvoiceHeader &w = shop->main();
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "");
        QCOMPARE(w.lblInvoiceNumber.caption(), "");
        QCOMPARE(w.lblCustomerName.caption(), "");
        QCOMPARE(shop->documentCount(), 1);
        QCOMPARE(shop->stored("2001", "InvoiceBillToCustomerName"), "Acme");
    }

    // A load asked for with no key has nothing to load: no box, and a customer applied to the
    // emptied window ahead of a new work order stays there.
    void loadWithoutKeyKeepsTheWindow()
    {
        frmInvoiceHeader &w = shop->main();
        w.lblCustomerRecordNumber.setCaption("4001");
        w.lblCustomerName.setCaption("Acme");
        ScriptedMessageBox none;
        w.cmdGetCurrentInvoice_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(w.lblCustomerRecordNumber.caption(), "4001");
        QCOMPARE(w.lblCustomerName.caption(), "Acme");
        QCOMPARE(shop->documentCount(), 0);
    }

    // The row is gone, or the database refuses the change: the save says so and is not
    // reported as done; what the user typed stays in the window.
    void failedSaveIsReported_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("row deleted") << "delete";
        QTest::newRow("update refused") << "refuse";
        QTest::newRow("payments unreadable") << "payments";
    }
    void failedSaveIsReported()
    {
        QFETCH(QString, how);
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN"));
        {
            ScriptedMessageBox none;
            shop->showByRecordNumber("2001");
        }
        if (how == "delete")
            QVERIFY(shop->execute("Delete from InvoiceTable"));
        else if (how == "refuse")
            QVERIFY(shop->refuseUpdates());
        else
            QVERIFY(shop->execute("Drop table CustomerInvoicePaymentTable"));
        frmInvoiceHeader &w = shop->main();
        w.txtLabor.setText("Replaced the brake pads");

        ScriptedMessageBox boxes;
        boxes.expect(how == "payments" ? "is causing an error" : "could not be saved");
        QVERIFY(!w.saveShownDocument());
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Database Error");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        QCOMPARE(w.txtLabor.text(), "Replaced the brake pads");
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "2001");
    }

    // A setup window that was discarded (closed by the window manager) is made anew by the
    // save's first read of the connection string, and its load empties this window: the save
    // has taken the document from the window before that, stores it whole with what was
    // typed, and shows it again. Update, and the save that closing the window runs.
    void saveWithTheSetupWindowGoneBlanksNothing_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("Update") << true;
        QTest::newRow("the save of closing the window") << false;
    }
    void saveWithTheSetupWindowGoneBlanksNothing()
    {
        QFETCH(bool, update);
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceBillToCustomerName", "Acme"},
                                   {"InvoiceTaxableYesNo", "Yes"},
                                   {"InvoiceTaxRate", ".086"},
                                   {"InvoiceLaborDescription", "Oil change"}}));
        QVERIFY(shop->addLine("8001", "2001", 2, "4.00", "15.98", "T", "OIL"));
        {
            ScriptedMessageBox none;
            shop->showByRecordNumber("2001");
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        frmInvoiceHeader &w = shop->main();
        w.showModeless();
        w.txtCustomerPurchaseOrder.setFocus();
        QTest::keyClicks(w.txtCustomerPurchaseOrder.widget(), "PO-9");
        QVERIFY(platform::unload<frmCustomSetup>());
        QVERIFY(!platform::isLoaded<frmCustomSetup>());

        ScriptedMessageBox none;
        if (update)
            w.cmdFakeUpdate.click();
        else
            w.cmdSave_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->stored("2001", "InvoiceNumber"), "1001");
        QCOMPARE(shop->stored("2001", "InvoiceStatus"), "OPEN");
        QCOMPARE(shop->stored("2001", "InvoiceBillToCustomerName"), "Acme");
        QCOMPARE(shop->stored("2001", "InvoiceLaborDescription"), "Oil change");
        QCOMPARE(shop->stored("2001", "InvoiceCustomerPONumber"), "PO-9");
        QCOMPARE(shop->stored("2001", "InvoiceTotal"), "17.35");
        QCOMPARE(w.lblInvoiceNumber.caption(), "1001");
        QCOMPARE(w.txtCustomerPurchaseOrder.text(), "PO-9");
        QCOMPARE(w.lblInvoiceAmount.caption(), "17.35");
        QCOMPARE(w.AdodcPartsOnInvoice.recordCount(), 1);
    }

    // No document shown: the save does nothing at all.
    void saveWithoutDocumentDoesNothing()
    {
        ScriptedMessageBox none;
        QVERIFY(!shop->main().saveShownDocument());
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->main().lblBalanceDue.caption(), "");
    }

    // Rates the document once had, then emptied: the stored tax amounts follow, never stale.
    void emptyRateStoresNoStaleTaxAmount()
    {
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceLocalTaxAmount", 5.5},
                                   {"InvoiceStateTaxAmount", 7.25},
                                   {"InvoiceLocalTaxRate", ""},
                                   {"InvoiceStateTaxRate", "n/a"}}));
        QVERIFY(shop->addLine("8001", "2001", 1, "10.00", "100.00", "T"));
        ScriptedMessageBox none;
        shop->showByRecordNumber("2001");
        QCOMPARE(shop->stored("2001", "InvoiceLocalTaxAmount"), "0");
        QCOMPARE(shop->stored("2001", "InvoiceStateTaxAmount"), "0");
    }

    // ---- showing a document that needs no change writes nothing ----

    // Document 1001 of the given kind with two lines, rates and a payment, and work order 1002
    // beside it; both shown once, so their rows hold what a save of them stores.
    void addViewedDocuments(const QString &type, const QString &status)
    {
        const bool closed = status == "CLOSED";
        QVERIFY(
            shop->addDocument("2001", "1001", type, status,
                              {{"InvoiceOpenDate", "2026-03-02"},
                               {"InvoiceCloseDate", closed ? QVariant("2026-03-05") : QVariant()},
                               {"InvoiceDatePaid", closed ? QVariant("2026-03-09") : QVariant()},
                               {"InvoiceBillToCustomerName", "Acme"},
                               {"InvoiceTaxableYesNo", "Yes"},
                               {"InvoiceTaxRate", ".065"},
                               {"InvoiceLocalTaxRate", ".02"},
                               {"InvoiceStateTaxRate", ".045"},
                               {"InvoiceLaborDescription", "Oil change"},
                               {"InvoicePrivateComments", "slow payer"}}));
        QVERIFY(shop->addLine("8001", "2001", 2, "30.00", "100.00", "T"));
        QVERIFY(shop->addLine("8002", "2001", 1, "15.00", "25.00", "N/T"));
        QVERIFY(shop->addPayment("6001", "1001", "50.00"));
        QVERIFY(shop->addDocument("2002", "1002", "ORDER", "OPEN"));
        ScriptedMessageBox none;
        shop->showByRecordNumber("2001");
        shop->showByRecordNumber("2002");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }

    // Shows 1001 from 1002 the given way: a list window's open-a-document, the F2 search,
    // or a step back.
    void showFromNeighbour(const QString &way)
    {
        frmInvoiceHeader &w = shop->main();
        if (way == "list") {
            shop->showByRecordNumber("2001");
        } else if (way == "F2") {
            w.mnuFileRetrieveInvoice_Click();
            DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
            search.txtInvoiceSearch.setText("1001");
            search.OKButton_Click();
        } else {
            w.cmdPreviousInvoice_Click();
        }
    }

    void kindsAndWays(bool stale)
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("column"); // made stale in the row before it is shown
        QTest::addColumn<QVariant>("staleValue");
        QTest::addColumn<QString>("corrected");
        const QList<QStringList> kinds{
            {"ORDER", "OPEN"}, {"ESTIMATE", "OPEN"}, {"INVOICE", "CLOSED"}};
        for (const QStringList &kind : kinds) {
            if (!stale) {
                for (const QString way : {"list", "F2", "step back"})
                    QTest::addRow("%s %s, %s", qPrintable(kind[1]), qPrintable(kind[0]),
                                  qPrintable(way))
                        << kind[0] << kind[1] << way << QString() << QVariant() << QString();
                continue;
            }
            QTest::addRow("%s %s, total", qPrintable(kind[1]), qPrintable(kind[0]))
                << kind[0] << kind[1] << "list"
                << "InvoiceTotal" << QVariant("1.00") << "131.50";
            QTest::addRow("%s %s, balance", qPrintable(kind[1]), qPrintable(kind[0]))
                << kind[0] << kind[1] << "F2"
                << "InvoiceBalance" << QVariant("0.00") << "81.50";
            QTest::addRow("%s %s, local tax amount", qPrintable(kind[1]), qPrintable(kind[0]))
                << kind[0] << kind[1] << "step back"
                << "InvoiceLocalTaxAmount" << QVariant(9.99) << "2";
        }
    }

    // Viewing a document whose row already holds what its save would store writes nothing
    // to the database: it shows on a database that refuses every change of a document row,
    // no box appears, and the file stays byte for byte as it was.
    void showingUnchangedDocumentWritesNothing_data() { kindsAndWays(false); }
    void showingUnchangedDocumentWritesNothing()
    {
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QString, way);
        addViewedDocuments(type, status);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(shop->refuseUpdates());
        const QByteArray before = shop->folder->readFile("Shop.mdb");
        QVERIFY(!before.isEmpty());

        ScriptedMessageBox none;
        showFromNeighbour(way);
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        frmInvoiceHeader &w = shop->main();
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "2001");
        QCOMPARE(w.lblInvoiceNumber.caption(), "1001");
        QCOMPARE(w.lblInvoiceStatus.caption(), status);
        QCOMPARE(w.lblInvoiceType.caption(), type);
        QCOMPARE(w.lblInvoiceAmount.caption(), "131.50");
        QCOMPARE(w.lblTotalApplied.caption(), "50.00");
        QCOMPARE(w.lblBalanceDue.caption(), "81.50");
        QCOMPARE(w.AdodcPartsOnInvoice.recordCount(), 2);
        QVERIFY(shop->folder->readFile("Shop.mdb") == before);

        // And back to the work order beside it: leaving with nothing typed writes nothing.
        shop->showByRecordNumber("2002");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(w.lblInvoiceNumber.caption(), "1002");
        QVERIFY(shop->folder->readFile("Shop.mdb") == before);
    }

    // A row whose stored totals disagree with its lines, rates and payments is still put right
    // by showing it, whatever its kind and however it is shown.
    void showingStaleDocumentStoresTheTotals_data() { kindsAndWays(true); }
    void showingStaleDocumentStoresTheTotals()
    {
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QString, way);
        QFETCH(QString, column);
        QFETCH(QVariant, staleValue);
        QFETCH(QString, corrected);
        addViewedDocuments(type, status);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(shop->stored("2001", column), corrected);
        QVERIFY(shop->execute(
            QString("Update InvoiceTable set %1 = ? where InvoiceRecordNumber = '2001'")
                .arg(column),
            {staleValue}));
        QVERIFY(shop->stored("2001", column) != corrected);

        ScriptedMessageBox none;
        showFromNeighbour(way);
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), "1001");
        QCOMPARE(shop->stored("2001", column), corrected);
        QCOMPARE(shop->stored("2001", "InvoiceStatus"), status);
        QCOMPARE(shop->stored("2001", "InvoiceCloseDate"),
                 status == "CLOSED" ? "2026-03-05" : "<null>");
    }

    // ---- the invoice-search loader ----

    void loaderFindsByNumber()
    {
        QVERIFY(shop->addDocument(
            "2001", "1001", "INVOICE", "CLOSED",
            {{"InvoiceCloseDate", "2026-03-05"}, {"InvoiceLaborDescription", "Tyres"}}));
        QVERIFY(shop->addDocument("2002", "1002", "ESTIMATE", "OPEN"));
        ScriptedMessageBox none;
        DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
        search.txtInvoiceSearch.setText("10'01");
        search.OKButton_Click();
        frmInvoiceHeader &w = shop->main();
        QCOMPARE(search.txtInvoiceSearch.text(), "1001");
        QVERIFY(!search.isVisible());
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "2001");
        QCOMPARE(w.lblInvoiceStatus.caption(), "CLOSED");
        QCOMPARE(w.txtLaborHolder.text(), "Tyres");
        QVERIFY(!w.Frame4.enabled());
        QVERIFY(w.txtLabor.locked());
        QVERIFY(w.Frame5.visible());
        QVERIFY(w.SSTab1.visible());

        search.txtInvoiceSearch.setText("1002");
        search.OKButton_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(w.lblInvoiceType.caption(), "ESTIMATE");
        QVERIFY(w.Frame4.enabled());
        QVERIFY(!w.txtLabor.locked());
        QVERIFY(w.mnuFileCloseInvoice.enabled()); // the close itself refuses estimates
    }

    // A number nobody has: the notice, the dialog back for another try, the window as it was
    // with its unsaved edit; compared exactly as text, so " 1001" and "01001" miss.
    void loaderMissKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("unknown") << "1043";
        QTest::newRow("leading blank") << " 1001";
        QTest::newRow("leading zero") << "01001";
        QTest::newRow("empty") << "";
    }
    void loaderMissKeepsTheWindow()
    {
        QFETCH(QString, typed);
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN"));
        QVERIFY(shop->addDocument("2002", "1002", "ORDER", "OPEN"));
        {
            ScriptedMessageBox none;
            shop->showByRecordNumber("2002");
        }
        frmInvoiceHeader &w = shop->main();
        w.txtLabor.setText("typed, not saved");
        w.setPanelsVisible(false);

        ScriptedMessageBox boxes;
        boxes.expect("Invoice Number " + typed + " was not found.");
        DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
        search.txtInvoiceSearch.setText(typed);
        search.OKButton_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Not Found");
        QVERIFY(search.isVisible());
        QVERIFY(w.Frame5.visible()); // the panels are back before the notice
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "2002");
        QCOMPARE(w.txtLabor.text(), "typed, not saved");
    }

    // Esc cancels the dialog as its Cancel button does.
    void cancelRemovesApostrophesAndLoadsNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelRemovesApostrophesAndLoadsNothing()
    {
        QFETCH(bool, escape);
        ScriptedMessageBox none;
        DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
        search.showForTyping();
        QTest::keyClicks(search.txtInvoiceSearch.widget(), "1'0'01");
        if (escape)
            QTest::keyClick(search.txtInvoiceSearch.widget(), Qt::Key_Escape);
        else
            search.CancelButton.click();
        QVERIFY(!search.isVisible());
        QCOMPARE(search.txtInvoiceSearch.text(), "1001");
        QCOMPARE(shop->main().txtInvoiceRecordNumber.text(), "");
    }
};

QTEST_MAIN(tst_saveandload)
#include "tst_saveandload.moc"
