// Posting the catalogue window's item to an open document through the work-order window's
// own add-line operation: the list of open documents, choosing a target, the refusals and
// the line that comes of it.
#include "documents/DiaInvoiceSearch.h"
#include "items/frmParts.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::Answer;
using platform::form;

// Each test gets a fresh OpenBusiness from init, with document 2001 (number 999) showing in the
// work-order window. Cleanup destroys every form and the business, so neither rows nor windows
// carry over from one test to the next.
class tst_posting : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;

    // Counts by the invoice record number (for example "2002"), not by the document number shown
    // to the user ("1010").
    int lineCount(const QString &document)
    {
        return shop->count(
            "Select * from PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = ?",
            {document});
    }
    // The column name goes into the SQL text through %1, and only the document is bound. The tests
    // call this only after lineCount has shown exactly one row, so the value read belongs to that
    // row.
    QString lineValue(const QString &document, const QString &column)
    {
        return shop->value(QStringLiteral("Select %1 from PartsOnInvoiceTable where "
                                          "PartsOnInvoiceInvoiceRecordNumber = ?")
                               .arg(column),
                           {document});
    }
    // Copies the combo's display texts in list order, so the whole list can be compared at once.
    static QStringList entries(frmParts &w)
    {
        QStringList texts;
        for (int i = 0; i < w.cboWorkOrderToPostTo.listCount(); ++i)
            texts << w.cboWorkOrderToPostTo.list(i);
        return texts;
    }
    // The three-space suffix keeps a number from matching a longer one that starts with it: "101"
    // does not match "1010   SMITH", because a "0" follows. Returns -1 when no entry matches.
    static int entryOf(frmParts &w, const QString &number)
    {
        for (int i = 0; i < w.cboWorkOrderToPostTo.listCount(); ++i)
            if (w.cboWorkOrderToPostTo.list(i).startsWith(number + "   "))
                return i;
        return -1;
    }
    // The catalogue opened by the work-order window's item search, WIPER loaded.
    frmParts &catalogueFromWorkOrder()
    {
        // Nothing is expected, so the check below fails if opening the catalogue puts up any box.
        ScriptedMessageBox none;
        shop->main().cmdSearchForParts_Click();
        frmParts &w = form<frmParts>();
        // Typing the number loads the item; the check below confirms that WIPER became the loaded
        // item.
        w.txtSearchPartNumber.setText("WIPER");
        // QVERIFY2 and QCOMPARE return from the enclosing function on failure, and that only
        // compiles in a void function. The immediately called lambda lets this helper keep its
        // reference return: a failure is still recorded, and w is still returned.
        [&] {
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
            QCOMPARE(w.txtPartsPartNumber.text(), "WIPER");
        }();
        return w;
    }

private slots:
    void init()
    {
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
        // Four documents: 2001/999 and 2002/1010 are open orders for SMITH, 2003/1011 is an open
        // estimate for Acme, and 2004/1012 is a closed invoice for Acme. The catalogue item is
        // 7002 WIPER, with cost 3.00 and sell 12.50.
        QVERIFY(shop->addDocument("2001", "999", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerName", "SMITH"}}));
        QVERIFY(shop->addDocument("2002", "1010", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerName", "SMITH"}}));
        QVERIFY(shop->addDocument("2003", "1011", "ESTIMATE", "OPEN",
                                  {{"InvoiceBillToCustomerName", "Acme"}}));
        QVERIFY(shop->addDocument("2004", "1012", "INVOICE", "CLOSED",
                                  {{"InvoiceBillToCustomerName", "Acme"}}));
        QVERIFY(shop->addCatalogueItem("7002", "WIPER", "Wiper blade", "3.00", "12.50"));
        shop->rereadCounters();
        ScriptedMessageBox none;
        // Document 999 is showing before any catalogue opens. The refusal tests check that the
        // work-order window still shows it afterwards.
        shop->show("2001");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
    }

    void listHoldsTheOpenDocumentsByNameThenNumberText()
    {
        frmParts &w = catalogueFromWorkOrder();
        // The order is by customer name, then by number compared as text. "Acme" sorts before
        // "SMITH", and "1010" sorts before "999" because '1' < '9'. The closed invoice 1012 is
        // absent, and entry 0 carries record 2003 as its item data.
        QCOMPARE(entries(w), QStringList({"1011   Acme", "1010   SMITH", "999   SMITH"}));
        QCOMPARE(w.cboWorkOrderToPostTo.itemData(0), 2003);
        // Nothing is chosen, even though the catalogue was opened from document 999.
        QCOMPARE(w.cboWorkOrderToPostTo.listIndex(), -1);
        // The opener's target alone is not enough.
        ScriptedMessageBox boxes;
        boxes.expect("No Work-Order selected to post.");
        w.cmdPostToWorkOrder_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // This refusal uses the exclamation icon, and no line reaches the shown document 2001.
        QCOMPARE(boxes.shown().first().icon, int(platform::IconExclamation));
        QCOMPARE(lineCount("2001"), 0);
    }

    void choosingReadsTheTargetFromTheTable()
    {
        frmParts &w = catalogueFromWorkOrder();
        // The customer is renamed after the list was built. The caption "Acme Ltd" therefore
        // proves that choosing an entry reads the row again, instead of reusing the combo text
        // "1011   Acme".
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceBillToCustomerName = 'Acme Ltd' "
                              "where InvoiceRecordNumber = '2003'"));
        w.cboWorkOrderToPostTo.setListIndex(entryOf(w, "1011"));
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "2003");
        QCOMPARE(w.lblInvoiceNumberToPost.caption(), "1011");
        QCOMPARE(w.lblCustomerName.caption(), "Acme Ltd");
        QVERIFY(w.cmdViewWorkOrder.enabled());
        QCOMPARE(w.cmdViewWorkOrder.toolTip(), "View Work Order #1011");
    }

    void choosingAVanishedDocumentLeavesNoTarget()
    {
        frmParts &w = catalogueFromWorkOrder();
        // Record 2002 is deleted after the list was filled, so its entry still shows. Choosing it
        // clears both target fields, and posting then gets the same refusal as having no choice at
        // all.
        QVERIFY(shop->execute("Delete from InvoiceTable where InvoiceRecordNumber = '2002'"));
        w.cboWorkOrderToPostTo.setListIndex(entryOf(w, "1010"));
        QCOMPARE(w.lblInvoiceNumberToPost.caption(), "");
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "");
        ScriptedMessageBox boxes;
        boxes.expect("No Work-Order selected to post.");
        w.cmdPostToWorkOrder_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->count("Select * from PartsOnInvoiceTable"), 0);
    }

    // The total is storedQty times the 12.50 sell price: 2 gives 25.00, 1.5 gives 18.75, -2 on the
    // estimate gives -25.00, and "3 pcs" is read as its leading 3, giving 37.50.
    void postingAddsALine_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("storedQty");
        QTest::addColumn<QString>("total");
        QTest::newRow("shown document") << "999"
                                        << "2"
                                        << "2"
                                        << "25.00";
        QTest::newRow("another document") << "1010"
                                          << "1.5"
                                          << "1.5"
                                          << "18.75";
        QTest::newRow("an estimate, negative") << "1011"
                                               << "-2"
                                               << "-2"
                                               << "-25.00";
        QTest::newRow("text after the number") << "999"
                                               << "3 pcs"
                                               << "3"
                                               << "37.50";
    }
    void postingAddsALine()
    {
        QFETCH(QString, target);
        QFETCH(QString, qty);
        QFETCH(QString, storedQty);
        QFETCH(QString, total);
        frmParts &w = catalogueFromWorkOrder();
        w.cboWorkOrderToPostTo.setListIndex(entryOf(w, target));
        // The record number is read back from the form after choosing. For example, choosing
        // "1010" yields "2002", which is the key the line rows use.
        const QString document = w.txtInvoiceRecordNumber.text();
        w.txtQtyToPost.setText(qty);
        ScriptedMessageBox boxes;
        // The question quotes the quantity as read, not as typed, so "3 pcs" appears as "3". The
        // text ends with a space after the document number.
        boxes.expect("Are you sure you want to post " + storedQty +
                         " Each WIPER Wiper blade to "
                         "Work Order # " +
                         target + " ",
                     Answer::Yes);
        w.cmdPostToWorkOrder_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().first().title, "POST TO WORK ORDER?");
        QCOMPARE(lineCount(document), 1);
        QCOMPARE(lineValue(document, "PartsOnInvoicePartNumber"), "WIPER");
        QCOMPARE(lineValue(document, "PartsOnInvoiceQty"), storedQty);
        QCOMPARE(lineValue(document, "PartsOnInvoiceTotalSellPrice"), total);
        QCOMPARE(lineValue(document, "PartsOnInvoicePartRecordNumber"), "7002");
        // The quantity box is rewritten with the value as read.
        QCOMPARE(w.txtQtyToPost.text(), storedQty);
        frmInvoiceHeader &main = shop->main();
        // Posting brings the target into the work-order window; "1010" replaces "999". Both
        // windows stay visible, and DiaUpdated is loaded.
        QCOMPARE(main.lblInvoiceNumber.caption(), target);
        QVERIFY(main.isVisible());
        QVERIFY(w.isVisible());
        QVERIFY(platform::isLoaded<DiaUpdated>());
    }

    // answer is the reply to the confirmation. last is the box expected after it, where empty
    // means none. normalised is what the quantity box holds afterwards.
    void refusals_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("normalised");
        // Answering No posts nothing, but the box still shows "2.50" read as "2.5". The
        // confirmation comes before the quantity is judged: a zero, empty or non-numeric quantity
        // is refused only after Yes.
        QTest::newRow("No") << "2.50"
                            << "No"
                            << ""
                            << "2.5";
        QTest::newRow("zero") << "0"
                              << "Yes"
                              << "Please enter a valid Quantity of the Item # WIPER that you want "
                                 "to post to work order 1010   SMITH"
                              << "0";
        // The shorter expected texts depend on the same partial match that lets "Are you sure"
        // stand for the whole question.
        QTest::newRow("empty") << ""
                               << "Yes"
                               << "Please enter a valid Quantity"
                               << "0";
        QTest::newRow("abc") << "abc"
                             << "Yes"
                             << "Please enter a valid Quantity"
                             << "0";
    }
    void refusals()
    {
        QFETCH(QString, qty);
        QFETCH(QString, answer);
        QFETCH(QString, last);
        QFETCH(QString, normalised);
        frmParts &w = catalogueFromWorkOrder();
        w.cboWorkOrderToPostTo.setListIndex(entryOf(w, "1010"));
        w.txtQtyToPost.setText(qty);
        ScriptedMessageBox boxes;
        boxes.expect("Are you sure", answer == "Yes" ? Answer::Yes : Answer::No);
        if (!last.isEmpty())
            boxes.expect(last);
        w.cmdPostToWorkOrder_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(w.txtQtyToPost.text(), normalised);
        QCOMPARE(lineCount("2002"), 0);
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), "999"); // not brought in
    }

    void noItemLoadedIsRefused()
    {
        frmParts &w = catalogueFromWorkOrder();
        w.cboWorkOrderToPostTo.setListIndex(entryOf(w, "1010"));
        // With no item loaded, the refusal comes before any confirmation, so only one box is
        // expected.
        w.cmdClearResidual_Click();
        ScriptedMessageBox boxes;
        boxes.expect("No Item Number selected.");
        w.cmdPostToWorkOrder_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
    }

    void targetClosedSinceTheListIsRefusedWithoutUpdated()
    {
        frmParts &w = catalogueFromWorkOrder();
        w.cboWorkOrderToPostTo.setListIndex(entryOf(w, "1010"));
        // Record 2002 is closed after it was chosen, so the catalogue's own checks pass. The
        // refusal comes from the work-order window's add-line.
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceStatus = 'CLOSED', InvoiceType = "
                              "'INVOICE' where InvoiceRecordNumber = '2002'"));
        ScriptedMessageBox boxes;
        boxes.expect("Are you sure", Answer::Yes)
            .expect("You cannot post an item to a closed invoice.");
        w.cmdPostToWorkOrder_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(lineCount("2002"), 0);
        // The target is already brought into the work-order window before the add-line refuses.
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), "1010");
        // The add-line refused: the posting does not say "Updated".
        QVERIFY(!platform::isLoaded<DiaUpdated>());
    }

    void targetGoneNeverPostsToTheShownDocument()
    {
        frmParts &w = catalogueFromWorkOrder();
        w.cboWorkOrderToPostTo.setListIndex(entryOf(w, "1010"));
        // Record 2002 is renumbered to 5555, so looking up 1010 by number fails. No line is
        // written anywhere, including on the shown document 2001, and the work-order window keeps
        // showing 999.
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceNumber = '5555' where "
                              "InvoiceRecordNumber = '2002'"));
        ScriptedMessageBox boxes;
        boxes.expect("Are you sure", Answer::Yes).expect("Invoice Number 1010 was not found.");
        w.cmdPostToWorkOrder_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->count("Select * from PartsOnInvoiceTable"), 0);
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), "999");
        platform::form<DiaInvoiceSearch>().hide();
    }
};

// Builds the application and runs each private slot as a test, with init and cleanup around each
// one.
QTEST_MAIN(tst_posting)
#include "tst_posting.moc"
