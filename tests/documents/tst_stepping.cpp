/*
 * Drives the document window's << < > >> steps over a small fixed numbering and checks which
 * document each step shows and which boxes it raises. Each test starts from a fresh
 * DocumentBusiness with its counters at 1006 and 2006 and the four documents made by addDocuments.
 * The show helper loads a number through the search dialog, as a person would. A
 * ScriptedMessageBox is given the boxes a step must raise, with their answers, and is checked with
 * allShown and problems; one given nothing is used where a step must raise no box. Other cases
 * cover changes to the file between steps, gaps, both ends of the numbering, labour text typed
 * before a step, and start-up through frmMain's timer.
 */
#include "documents/DiaInvoiceSearch.h"
#include "startup/frmMain.h"
#include "tests/documents/documentbusiness.h"
#include "tests/support/formfixtures.h"

#include <QTest>

using platform::Answer;
using platform::form;

// Stepping through the documents by number with << < > >>, and the start-up's last step.
class tst_stepping : public QObject
{
    Q_OBJECT

    std::unique_ptr<DocumentBusiness> shop;

    // 1001 work order, 1002 estimate, 1003 invoice, (1004 deleted), 1005 work order; the
    // counter's last number is 1006, whose document is gone too.
    void addDocuments()
    {
        // Each record number is its document number plus 1000. 1004 is never added, which makes
        // the gap that stepIntoGap relies on.
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN"));
        QVERIFY(shop->addDocument("2002", "1002", "ESTIMATE", "OPEN"));
        QVERIFY(shop->addDocument("2003", "1003", "INVOICE", "CLOSED",
                                  {{"InvoiceCloseDate", "2026-03-02"}}));
        QVERIFY(shop->addDocument("2005", "1005", "ORDER", "OPEN"));
    }
    // Loads a document by number through the search dialog's OK handler. It insists that no box
    // appears and that the window then shows exactly that number.
    void show(const QString &number)
    {
        ScriptedMessageBox none;
        DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
        search.txtInvoiceSearch.setText(number);
        search.OKButton_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), number);
    }
    // Returns an empty string when the window shows no document; the rows with an empty from or to
    // rely on this.
    QString shown() { return shop->main().lblInvoiceNumber.caption(); }

private slots:
    void init()
    {
        shop = std::make_unique<DocumentBusiness>();
        // The counters are opened at 1006 and 2006, one step past the last document added, so the
        // highest issued number has no document.
        QVERIFY(shop->open("1006", "2006"));
        addDocuments();
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
    }

    // Steps that load a document, from the document shown (or none).
    void stepsThatLoad_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("to");
        // An empty from means no show before the step, so << and >> are also checked starting with
        // no document loaded.
        QTest::newRow("<< with none shown") << ""
                                            << "<<"
                                            << "1001";
        QTest::newRow("<< from the last") << "1005"
                                          << "<<"
                                          << "1001";
        QTest::newRow("< onto an estimate") << "1003"
                                            << "<"
                                            << "1002";
        QTest::newRow("> onto an invoice") << "1002"
                                           << ">"
                                           << "1003";
        QTest::newRow(">> from the first") << "1001"
                                           << ">>"
                                           << "1005";
        // >> on the highest document does not stop with a notice; it loads 1005 again.
        QTest::newRow(">> on the highest reloads it") << "1005"
                                                      << ">>"
                                                      << "1005";
        QTest::newRow(">> with none shown") << ""
                                            << ">>"
                                            << "1005";
    }
    void stepsThatLoad()
    {
        QFETCH(QString, from);
        QFETCH(QString, button);
        QFETCH(QString, to);
        // With no document to start from, the step is pressed straight away on an empty window.
        if (!from.isEmpty())
            show(from);
        ScriptedMessageBox none;
        frmInvoiceHeader &w = shop->main();
        if (button == "<<")
            w.cmdFirstInvoice_Click();
        else if (button == "<")
            w.cmdPreviousInvoice_Click();
        else if (button == ">")
            w.cmdNextInvoice_Click();
        else
            w.cmdLastInvoice_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shown(), to);
        // Besides the number caption, a loading step must leave the document's frame and tab
        // control visible.
        QVERIFY(w.Frame8.visible());
        QVERIFY(w.SSTab1.visible());
    }

    // The first and last numbers are read once for a content of the file: a change made
    // between two steps, as another copy of the program on the file makes it, is followed.
    void endsFollowChangesBetweenSteps_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow(">> after a higher number is added") << ">>"
                                                           << "add 1099"
                                                           << "1005"
                                                           << "1099";
        // By text, "10000" sorts below "1005", because "1000" comes before "1005". Reaching 10000
        // therefore proves that >> picks the highest number by value.
        QTest::newRow(">> to a number higher by value, not by text") << ">>"
                                                                     << "add 10000"
                                                                     << "1005"
                                                                     << "10000";
        // With 1005 deleted and 1004 never added, the highest document left is 1003.
        QTest::newRow(">> after the last is deleted") << ">>"
                                                      << "delete 2005"
                                                      << "1005"
                                                      << "1003";
        QTest::newRow("<< after a lower number is added") << "<<"
                                                          << "add 999"
                                                          << "1001"
                                                          << "999";
        // Renumbering record 2001 to 1004 leaves 1002 as the lowest number. It also fills the gap
        // at 1004.
        QTest::newRow("<< after the first is renumbered") << "<<"
                                                          << "renumber 2001 1004"
                                                          << "1001"
                                                          << "1002";
        QTest::newRow("<< after the first is deleted") << "<<"
                                                       << "delete 2001"
                                                       << "1001"
                                                       << "1002";
        // The before column is unused for "<": the first press at 1001 is checked by its
        // beginning-of-file box instead.
        QTest::newRow("< at the first after a lower number is added") << "<"
                                                                      << "add 1000"
                                                                      << ""
                                                                      << "1000";
    }
    void endsFollowChangesBetweenSteps()
    {
        QFETCH(QString, button);
        QFETCH(QString, change);
        QFETCH(QString, before);
        QFETCH(QString, after);
        frmInvoiceHeader &w = shop->main();
        // Each step is pressed with no box expected, so any notice during a step fails the test.
        const auto step = [&] {
            ScriptedMessageBox none;
            if (button == "<<")
                w.cmdFirstInvoice_Click();
            else if (button == "<")
                w.cmdPreviousInvoice_Click();
            else
                w.cmdLastInvoice_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        };
        // Starting away from the target (1002 for >>, 1003 for the others) makes the first step
        // actually move. The second step, after the change, must then read the ends again rather
        // than reuse them.
        const QString from = button == ">>" ? "1002" : "1003";
        if (button == "<") {
            // "<" reads the first number to tell the beginning of the file: at 1001 it would
            // stop there, and goes on to 1000 once a lower number is on file.
            show("1001");
            ScriptedMessageBox boxes;
            boxes.expect("is the First record in the database.");
            w.cmdPreviousInvoice_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        } else {
            show(from);
            step();
            QCOMPARE(shown(), before);
        }

        // "add N" makes a work order with record "3" followed by N, so add 1099 makes record
        // 31099. "delete R" removes by record number. "renumber R N" gives record R the number N.
        const QStringList words = change.split(' ');
        if (words[0] == "add")
            QVERIFY(shop->addDocument("3" + words[1], words[1], "ORDER", "OPEN"));
        else if (words[0] == "delete")
            QVERIFY(shop->execute("Delete from InvoiceTable where InvoiceRecordNumber = ?",
                                  {words[1]}));
        else
            QVERIFY(shop->execute(
                "Update InvoiceTable set InvoiceNumber = ? where InvoiceRecordNumber = ?",
                {words[2], words[1]}));

        // The same starting document is shown again before the second step. For "<" it is 1001,
        // whose previous number is now the added 1000.
        show(button == "<" ? "1001" : from);
        step();
        QCOMPARE(shown(), after);
    }

    // A gap in the numbering ends in the loader's notice; the shown document stays.
    void stepIntoGap_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("next");
        QTest::addColumn<QString>("missing");
        QTest::newRow("> over a deleted number") << "1003" << true << "1004";
        QTest::newRow("< over a deleted number") << "1005" << false << "1004";
        // From 1005, > asks for 1006, the counter's last number, whose document was never added,
        // so it is a gap and not the end of the numbering.
        QTest::newRow("> from the highest when the last issued is gone")
            << "1005" << true << "1006";
    }
    void stepIntoGap()
    {
        QFETCH(QString, from);
        QFETCH(bool, next);
        QFETCH(QString, missing);
        show(from);
        ScriptedMessageBox boxes;
        // The loader's not-found notice must appear. The search dialog is then left open holding
        // the missing number, while the document shown stays put.
        boxes.expect("Invoice Number " + missing + " was not found.");
        if (next)
            shop->main().cmdNextInvoice_Click();
        else
            shop->main().cmdPreviousInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shown(), from);
        QVERIFY(form<DiaInvoiceSearch>().isVisible());
        QCOMPARE(form<DiaInvoiceSearch>().txtInvoiceSearch.text(), missing);
        QVERIFY(shop->main().Frame8.visible());
    }

    void beginningOfFile_data()
    {
        QTest::addColumn<bool>("first");
        QTest::newRow("<<") << true;
        QTest::newRow("<") << false;
    }
    void beginningOfFile()
    {
        QFETCH(bool, first);
        show("1001");
        ScriptedMessageBox boxes;
        // Both << and < from the lowest document give this same notice, titled Beginning of File
        // with the critical icon, and leave 1001 shown.
        boxes.expect("Work Order Number 1001 is the First record in the database.");
        if (first)
            shop->main().cmdFirstInvoice_Click();
        else
            shop->main().cmdPreviousInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Beginning of File");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        QCOMPARE(shown(), "1001");
    }

    // At the counter's last number > and >> offer a new work order; Yes makes one.
    void endOfNumbering_data()
    {
        QTest::addColumn<bool>("last");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("refused"); // the database refuses the new row
        QTest::newRow("> declined") << false << false << false;
        QTest::newRow(">> accepted") << true << true << false;
        QTest::newRow("> accepted, creation refused") << false << true << true;
    }
    void endOfNumbering()
    {
        QFETCH(bool, last);
        QFETCH(bool, accept);
        QFETCH(bool, refused);
        // Adding 1006 puts a document at the counter's last number, so > or >> from it reaches the
        // end of the numbering rather than a gap.
        QVERIFY(shop->addDocument("2006", "1006", "ORDER", "OPEN"));
        show("1006");
        if (refused)
            QVERIFY(shop->execute("Create trigger RefuseDocuments before insert on InvoiceTable "
                                  "begin select raise(abort, 'the table is locked'); end"));
        ScriptedMessageBox boxes;
        boxes.expect("Work Order Number 1006 is the last record in the database.\r\n\r\nDo you "
                     "want to create a New Work Order?",
                     accept ? Answer::Yes : Answer::No);
        // A creation that failed is never announced as made.
        if (refused)
            boxes.expect("The new Work Order could not be created");
        else if (accept)
            boxes.expect("A new Work Order 1007 has just been created.");
        if (last)
            shop->main().cmdLastInvoice_Click();
        else
            shop->main().cmdNextInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "End of File (Create New Work Order?)");
        // A declined offer stays on 1006, and an accepted one shows 1007, the number after the
        // counter's 1006. A refused creation leaves no document shown.
        QCOMPARE(shown(), refused ? "" : accept ? "1007" : "1006");
        // There are five documents before the press: the four from addDocuments plus 1006. There
        // are six only when a creation got through.
        QCOMPARE(shop->documentCount(), accept && !refused ? 6 : 5);
    }

    // Stepping leaves the document like any other way out: typed labour text is saved first.
    void steppingSavesUnsavedLabour_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("<<") << "<<";
        QTest::newRow("<") << "<";
        QTest::newRow(">") << ">";
        QTest::newRow(">>") << ">>";
    }
    void steppingSavesUnsavedLabour()
    {
        QFETCH(QString, button);
        show("1002");
        frmInvoiceHeader &w = shop->main();
        // The labour text is typed but not saved; only the step itself can store it.
        w.txtLabor.setText("Quoted two tyres");
        ScriptedMessageBox none;
        if (button == "<<")
            w.cmdFirstInvoice_Click();
        else if (button == "<")
            w.cmdPreviousInvoice_Click();
        else if (button == ">")
            w.cmdNextInvoice_Click();
        else
            w.cmdLastInvoice_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QVERIFY(shown() != "1002");
        // The labour text must be in record 2002's row even though the window has moved on to
        // another document.
        QCOMPARE(shop->stored("2002", "InvoiceLaborDescription"), "Quoted two tyres");
    }

    // The guard's save refused: stepping stays on the document, so the typed labour text
    // is still there to be saved again, not replaced by the next document's.
    void steppingAfterFailedGuardSaveKeepsLabour_data() { steppingSavesUnsavedLabour_data(); }
    void steppingAfterFailedGuardSaveKeepsLabour()
    {
        QFETCH(QString, button);
        show("1002");
        frmInvoiceHeader &w = shop->main();
        w.txtLabor.setText("Quoted two tyres");
        // Updates are refused, so the save made before leaving fails with its own box. The step
        // must then stop rather than load the next document over the typed text.
        QVERIFY(shop->refuseUpdates());
        ScriptedMessageBox boxes;
        boxes.expect("could not be saved");
        if (button == "<<")
            w.cmdFirstInvoice_Click();
        else if (button == "<")
            w.cmdPreviousInvoice_Click();
        else if (button == ">")
            w.cmdNextInvoice_Click();
        else
            w.cmdLastInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shown(), "1002");
        QCOMPARE(w.txtLabor.text(), "Quoted two tyres");
    }

    void noDocumentsAtAll()
    {
        // With every document deleted, >> finds no highest number. It ends in the not-found notice
        // for 0 and leaves nothing shown.
        QVERIFY(shop->execute("Delete from InvoiceTable"));
        ScriptedMessageBox boxes;
        boxes.expect("Invoice Number 0 was not found.");
        shop->main().cmdLastInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shown(), "");
    }

    // Started on a business database with documents, the program shows the document with
    // the highest number, its row saved with totals recomputed from its item lines.
    void startupShowsHighestDocumentWithRecomputedTotals()
    {
        // Forms are destroyed so that Timer1_Timer builds the document window afresh, as it does
        // at start-up.
        platform::destroyAllForms();
        // By text, 950 sorts above 1005, because "9" comes after "1". Start-up must still pick
        // 1005, the highest by value.
        QVERIFY(shop->addDocument("2010", "950", "ORDER", "OPEN")); // lower by value, not text
        // Record 2005 is made taxable at .065, with stale totals of 1.00 that start-up has to
        // replace with recomputed ones.
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceTaxableYesNo = 'Yes', "
                              "InvoiceTaxRate = '.065', InvoiceTotalParts = '1.00', "
                              "InvoiceTotal = '1.00', InvoiceBalance = '1.00' "
                              "where InvoiceRecordNumber = '2005'"));
        // The taxable line is qty 2 at cost 20.00 with 80.00 sold, and the non-taxable line is qty
        // 1 at cost 5.00 with 20.00 sold. Parts come to 100.00, tax is 80.00 × .065 = 5.20, and
        // the total is 105.20. Cost is 2 × 20 + 5 = 45.00, so gross profit is 55.00, which is
        // 55.00% of 100.00.
        QVERIFY(shop->addLine("8001", "2005", 2, "20.00", "80.00", "T"));
        QVERIFY(shop->addLine("8002", "2005", 1, "5.00", "20.00", "N/T"));
        // The payment is keyed by document number 1005, not by record. It leaves a balance of
        // 105.20 − 50.00 = 55.20, which must appear both in the row and on the window.
        QVERIFY(shop->addPayment("6001", "1005", "50.00"));

        ScriptedMessageBox none;
        form<frmMain>().Timer1_Timer();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        frmInvoiceHeader &w = shop->main();
        QVERIFY(w.isVisible());
        QCOMPARE(shown(), "1005");
        QCOMPARE(w.lblCurrentDatabase.caption(), "Shop");
        QCOMPARE(shop->stored("2005", "InvoiceTaxableItems"), "80.00");
        QCOMPARE(shop->stored("2005", "InvoiceNonTaxableItems"), "20.00");
        QCOMPARE(shop->stored("2005", "InvoiceTotalParts"), "100.00");
        QCOMPARE(shop->stored("2005", "InvoiceTaxAmount"), "5.20");
        QCOMPARE(shop->stored("2005", "InvoiceTotal"), "105.20");
        QCOMPARE(shop->stored("2005", "InvoiceCostOfSales"), "45.00");
        QCOMPARE(shop->stored("2005", "InvoiceGrossProfit"), "55.00");
        QCOMPARE(shop->stored("2005", "InvoiceGPPercent"), "55.00%");
        QCOMPARE(shop->stored("2005", "InvoiceBalance"), "55.20");
        QCOMPARE(w.lblBalanceDue.caption(), "55.20");
        QCOMPARE(w.lblTotalApplied.caption(), "50.00");
    }
};

QTEST_MAIN(tst_stepping)
#include "tst_stepping.moc"
