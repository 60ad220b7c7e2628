/*
 * Drives the payment dialog through the invoice window's make-a-payment button, against a fresh
 * business for each test, and checks what it shows and what a post stores. init fixes the clock
 * and puts the payment counter at 6001, so dialog dates and new keys are predictable.
 * ScriptedMessageBox lists the boxes each step must raise and the answers to give.
 * ModalShowRecorder hands the dialog to a lambda when it is shown modally, so most tests act
 * inside it there. counterPosts stands in for a second computer, posting through the same storage
 * routines on the shop's connection.
 */
#include "platform/recordset.h"
#include "receivables/DiaPostPayment.h"
#include "receivables/frmPayments.h"
#include "receivables/paymentstore.h"
#include "shared/counters.h"
#include "startup/DiaUpdated.h"
#include "tests/receivables/receivablesfixture.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"

#include <QApplication>
#include <QTest>

using platform::Answer;
using platform::form;
using platform::isLoaded;

// The payment dialog: opening it from the work-order window, the preview, and the post with
// its questions, its stored row, balance, date paid and counter.
class tst_postpayment : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReceivablesBusiness> shop;
    // Every date the window and the dialog read comes from this clock. cleanup resets it only
    // after the business and its windows are gone.
    std::unique_ptr<testsupport::FixedClock> clock;

    // Invoice 1001 of Acme for 100.00, with an earlier payment of `paid`, shown in the window.
    void showInvoice(const QString &paid = QString(), const QString &customer = "4001")
    {
        // An empty customer also leaves the name empty; documentWithoutCustomerTakesAPayment
        // relies on this.
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED", customer,
                                  customer.isEmpty() ? QString() : "Acme", "100.00"));
        // The earlier payment uses key 5001, below the counter, so it never collides with the 6001
        // that a post takes.
        if (!paid.isEmpty())
            QVERIFY(shop->addPayment("5001", customer, "1001", "2001", paid));
        // With nothing expected, any box raised while the document is shown is reported as a
        // problem.
        ScriptedMessageBox none;
        shop->show("2001");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }

    // The counter's copy of the program posts `amount` on 1001 through its own dialog, decided
    // on the balance it showed: on its own connection, by the routines the dialog's post runs.
    bool counterPosts(const QString &amount, const QString &shownBalance)
    {
        qm::NewPayment payment;
        payment.invoiceNumber = "1001";
        payment.invoiceRecordNumber = "2001";
        payment.amount = amount;
        payment.date = QDate(2026, 3, 12);
        payment.method = "Cash";
        payment.checkNumber = "C1";
        // This is the balance the counter's own dialog showed. The post is decided on it, so a
        // value that differs from the stored balance is how a stale dialog is detected.
        payment.shownBalance = shownBalance;
        // addNumberedRow takes the next Payments key and runs the lambda with it on a connection.
        // A false return, with its error, means the row was not added, and added.ok reports that.
        const qm::NumberedRow added = qm::addNumberedRow(
            shop->connection, {qm::Counter::Payments},
            [&](platform::Connection &connection, const QStringList &keys, QString *error) {
                // The key handed in becomes the payment's record number, so the counter's first
                // post stores 6001.
                payment.key = keys.at(0);
                const qm::PostResult posted = qm::postPayment(connection, payment);
                *error = posted.error;
                return posted.ok;
            });
        return added.ok;
    }

    // What the dialog shows of the document and of the amount typed.
    static QStringList shownIn(DiaPostPayment &dialog)
    {
        // The order is fixed, because tests compare the whole list: the three amounts, banner
        // visibility, the typed amount, its boldness, the preview text and colour, then every
        // listed payment.
        QStringList shown{dialog.lblInvoiceTotal.caption(),
                          dialog.lblTotalApplied.caption(),
                          dialog.lblInvoiceBalanceDue.caption(),
                          QString::number(dialog.FrameNone.visible()),
                          dialog.txtPaymentAmount.text(),
                          QString::number(dialog.txtPaymentAmount.fontBold()),
                          dialog.lblIfPosted.caption(),
                          QString::number(dialog.lblIfPosted.foreColour())};
        for (int i = 0; i < dialog.lstPaymentsMade.listCount(); ++i)
            shown << dialog.lstPaymentsMade.list(i);
        return shown;
    }

    QString storedPosting()
    {
        // Joins payment count, stored balance, date paid and both counter values into one
        // pipe-separated string, such as "1|7.35||6001|6002". A whole posting can then be compared
        // before and after in one step.
        return QString::number(shop->payments("1001")) + '|' +
               shop->stored("2001", "InvoiceBalance") + '|' +
               shop->stored("2001", "InvoiceDatePaid") + '|' +
               shop->value("Select LastPaymentsRec || '|' || NextPaymentsRec from "
                           "CustomSetupTable");
    }

private slots:
    void init()
    {
        // The dialog's payment date defaults to this clock's day, which
        // openingShowsTheDocumentAndItsPayments checks.
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        shop = std::make_unique<ReceivablesBusiness>();
        QVERIFY(shop->open());
        // Sets last to 6000 and next to 6001, so the first post stores 6001 and leaves the counter
        // at 6001/6002.
        shop->setPaymentCounter(6001);
    }
    void cleanup()
    {
        // The business goes first; its destructor destroys every window while the clock still
        // exists.
        shop.reset();
        clock.reset();
    }

    void estimateTakesNoPayment_data()
    {
        QTest::addColumn<bool>("convert");
        QTest::newRow("no") << false;
        QTest::newRow("yes, then no to the conversion") << true;
    }
    // An estimate's payment is refused with a Yes/No box. Yes offers a conversion to a work order,
    // and declining that as well leaves the document an estimate and never shows the dialog.
    void estimateTakesNoPayment()
    {
        QFETCH(bool, convert);
        QVERIFY(shop->addDocument("2001", "1001", "ESTIMATE", "OPEN", "4001", "Acme", "100.00"));
        {
            ScriptedMessageBox none;
            shop->show("2001");
        }
        ScriptedMessageBox boxes;
        boxes.expect("You cannot apply a payment to an Estimate.",
                     convert ? Answer::Yes : Answer::No);
        if (convert)
            boxes.expect("will be converted into a Work Order", Answer::No);
        // Without a lambda the recorder only notes which forms were shown.
        ModalShowRecorder modal;
        shop->main().cmdMakeAPayment_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, QString("Payment cannot be made on an Estimate"));
        QCOMPARE(boxes.shown().at(0).buttons, int(platform::YesNo));
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        QVERIFY(!modal.wasShown<DiaPostPayment>());
        QCOMPARE(shop->stored("2001", "InvoiceType"), QString("ESTIMATE"));
    }

    void openingShowsTheDocumentAndItsPayments()
    {
        showInvoice("30.00");
        frmInvoiceHeader &main = shop->main();
        // Starting on tab 0 makes the later check that the window is on tab 3 prove that the
        // button moved it there.
        main.SSTab1.setTab(0);
        QStringList seen;
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            seen << dialog.lblInvoiceNumberToPay.caption() << dialog.lblInvoiceTotal.caption()
                 << dialog.lblTotalApplied.caption() << dialog.lblInvoiceBalanceDue.caption()
                 << dialog.lblCreateNewPayment.caption() << dialog.lblCustomerRecordNumber.caption()
                 << dialog.lblInvoiceRecordNumberToPay.caption()
                 << QString::number(dialog.lstPaymentsMade.listCount())
                 << dialog.lstPaymentsMade.list(0) << QString::number(dialog.FrameNone.visible())
                 << dialog.cboPaymentMethod.text()
                 << dialog.DTPickerDateOfPayment.value().toString(Qt::ISODate)
                 << QString::number(main.SSTab1.tab());
            // Typing 70 against 70.00 due makes the preview zero, which the dialog shows bold and
            // green.
            dialog.txtPaymentAmount.setText("70");
            seen << dialog.lblIfPosted.caption()
                 << QString::number(dialog.txtPaymentAmount.fontBold())
                 << QString::number(dialog.lblIfPosted.foreColour());
            // Closing with the return button must leave the stored payment count and the counter
            // unchanged.
            dialog.cmdMainMenu_Click();
        });
        main.cmdMakeAPayment_Click();
        QVERIFY(modal.wasShown<DiaPostPayment>());
        // A listed payment reads date, amount, "Applied", method and reference, separated by
        // double spaces.
        QCOMPARE(seen, QStringList({"1001", "100.00", "30.00", "70.00", "Acme", "4001", "2001", "1",
                                    "3/2/2026  $30.00  Applied Check  100", "0", "Check",
                                    "2026-03-14", "3", "Balance will be... $0.00", "1",
                                    QString::number(platform::colours::Green)}));
        // The return button stores nothing.
        QCOMPARE(shop->payments("1001"), 1);
        QCOMPARE(shop->nextPaymentKey(), QString("6001"));
    }

    void documentWithoutPaymentsShowsTheBanner()
    {
        // With no payments, the FrameNone banner shows and the applied total reads 0.00.
        showInvoice();
        bool banner = false;
        QString applied;
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            banner = dialog.FrameNone.visible();
            applied = dialog.lblTotalApplied.caption();
            dialog.cmdMainMenu_Click();
        });
        shop->main().cmdMakeAPayment_Click();
        QVERIFY(banner);
        QCOMPARE(applied, QString("0.00"));
    }

    void unsavedCommentsAreSavedBeforeTheDialog()
    {
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN", "4001", "Acme", "100.00"));
        {
            ScriptedMessageBox none;
            shop->show("2001");
        }
        // Text typed into the window but not saved must reach the database before the dialog
        // opens; the stored column checks this.
        shop->main().txtLabor.setText("Replaced the brake pads");
        ScriptedMessageBox none;
        ModalShowRecorder modal([](platform::Form &shown) {
            static_cast<DiaPostPayment &>(shown).cmdMainMenu_Click();
        });
        shop->main().cmdMakeAPayment_Click();
        QCOMPARE(shop->stored("2001", "InvoiceLaborDescription"),
                 QString("Replaced the brake pads"));
        QVERIFY(modal.wasShown<DiaPostPayment>());
    }

    void post_data()
    {
        // Balance is 100 minus the earlier payment minus the typed one: 100 − 40 − 60 = 0.00
        // settles, 100 − 150 = −50.00 is a credit, and a −25 refund after 40 gives 100 − 40 + 25 =
        // 85.00. Only a result of zero skips the settlement question and shows Paid in Full.
        QTest::addColumn<QString>("earlier"); // an earlier payment, "" none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("asksSettlement");
        QTest::addColumn<QString>("storedAmount");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("paidInFull");
        QTest::newRow("whole balance") << ""
                                       << "100"
                                       << "Cash" << false << "100.00"
                                       << "0.00" << true;
        QTest::newRow("rest after earlier") << "40.00"
                                            << "60.00"
                                            << "Check" << false << "60.00"
                                            << "0.00" << true;
        QTest::newRow("part") << ""
                              << "25.5"
                              << "Check" << true << "25.50"
                              << "74.50" << false;
        QTest::newRow("over is a credit") << ""
                                          << "150"
                                          << "Check" << true << "150.00"
                                          << "-50.00" << false;
        // The comma is stripped before storing, so 1,250.00 is stored as 1250.00 and the balance
        // becomes 100 − 1250 = −1150.00.
        QTest::newRow("thousands comma") << ""
                                         << "1,250.00"
                                         << "Check" << true << "1250.00"
                                         << "-1150.00" << false;
        QTest::newRow("dollar sign") << ""
                                     << "$50"
                                     << "Check" << true << "50.00"
                                     << "50.00" << false;
        QTest::newRow("refund") << "40.00"
                                << "-25"
                                << "Refund (credit)" << true << "-25.00"
                                << "85.00" << false;
        // A method typed in rather than picked from the list is stored exactly as typed.
        QTest::newRow("typed type") << ""
                                    << "10"
                                    << "Barter" << true << "10.00"
                                    << "90.00" << false;
    }
    void post()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, typed);
        QFETCH(QString, method);
        QFETCH(bool, asksSettlement);
        QFETCH(QString, storedAmount);
        QFETCH(QString, balance);
        QFETCH(bool, paidInFull);
        showInvoice(earlier);

        ScriptedMessageBox boxes;
        // The settlement question comes before the paid-in-full notice, so the notice sits at
        // index 1 of shown() when both appear.
        if (asksSettlement)
            boxes.expect("The payment amount will not bring the invoice balance to zero (0.00)\r\n"
                         "\r\nAre you sure you want to post this amount $" +
                             storedAmount + " ?",
                         Answer::Yes);
        if (paidInFull)
            boxes.expect("Invoice # 1001 has been paid in full and will be posted off Accounts "
                         "Recievable.");
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            dialog.DTPickerDateOfPayment.setValue(QDate(2026, 3, 10));
            // This box takes the check or reference number, which is stored as
            // CheckOrPaymentNumber.
            dialog.txtPaymentMethod.setText("1042");
            dialog.cboPaymentMethod.setText(method);
            dialog.txtPaymentAmount.setText(typed);
            dialog.cmdAdd_Click();
        });
        shop->main().cmdMakeAPayment_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        if (paidInFull) {
            const auto &paid = boxes.shown().at(asksSettlement ? 1 : 0);
            QCOMPARE(paid.title, QString("Paid in Full"));
            QCOMPARE(paid.icon, int(platform::IconInformation));
        }

        // 6001 is the counter value set in init, so the post took exactly that key.
        QCOMPARE(shop->value("Select PaymentAmount from CustomerInvoicePaymentTable where "
                             "CustomerInvoicePaymentRecordNumber = '6001'"),
                 storedAmount);
        QCOMPARE(shop->value("Select CustomerRecordNumber || '|' || InvoiceNumberToPay || '|' || "
                             "InvoiceRecordToPay || '|' || PaymentDate || '|' || PaymentMethod || "
                             "'|' || CheckOrPaymentNumber from CustomerInvoicePaymentTable where "
                             "CustomerInvoicePaymentRecordNumber = '6001'"),
                 "4001|1001|2001|2026-03-10|" + method + "|1042");
        QCOMPARE(shop->stored("2001", "InvoiceBalance"), balance);
        // Date paid takes the dialog's payment date, and only when the balance reaches 0.00;
        // otherwise the column stays empty.
        QCOMPARE(shop->stored("2001", "InvoiceDatePaid"),
                 paidInFull ? QString("2026-03-10") : QString(""));
        // One post moves the counter by one: next becomes 6002 and last becomes 6001.
        QCOMPARE(shop->nextPaymentKey(), QString("6002"));
        QCOMPARE(shop->value("Select LastPaymentsRec from CustomSetupTable"), QString("6001"));
        // The window shows the reloaded document on its Preview tab.
        frmInvoiceHeader &main = shop->main();
        QCOMPARE(main.lblBalanceDue.caption(), balance);
        // After a post the window reloads the document and shows it on tab 3.
        QCOMPARE(main.SSTab1.tab(), 3);
        // Either way the dialog is gone: unloaded, or loaded but hidden.
        QVERIFY(!isLoaded<DiaPostPayment>() || !form<DiaPostPayment>().isVisible());
        // A post reports only a settling payment: no "Updated" flash.
        QVERIFY(!isLoaded<DiaUpdated>());
    }

    // The dialog opens in its date box; Tab goes on to "Check or Reference #" as from any other
    // box, so the check number typed next never changes the payment date.
    void tabFromTheDateBoxNeverChangesTheDate()
    {
        showInvoice();
        ScriptedMessageBox boxes;
        boxes.expect("Are you sure you want to post this amount $10.00 ?", Answer::Yes);
        QString openedIn;
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            // The dialog must be the active window for key events sent to the focus widget to
            // reach its boxes.
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            if (dialog.DTPickerDateOfPayment.hasFocus())
                openedIn = "date";
            // Tab leaves the date box for the reference (57), then goes to the method (R), then
            // the amount (10), then to Post, which Space presses.
            QTestEventList keys;
            keys.addKeyClick(Qt::Key_Tab);
            keys.addKeyClicks("57");
            keys.addKeyClick(Qt::Key_Tab);
            keys.addKeyClicks("R");
            keys.addKeyClick(Qt::Key_Tab);
            keys.addKeyClicks("10");
            keys.addKeyClick(Qt::Key_Tab);
            keys.addKeyClick(Qt::Key_Space); // Post
            // Each key goes to whichever widget has focus at that moment, so focus moves between
            // keys as it would for a user.
            for (QTestEvent *key : keys)
                key->simulate(QApplication::focusWidget());
        });
        shop->main().cmdMakeAPayment_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(openedIn, QString("date"));
        // The payment date is still the clock's day, so neither the Tab nor the 57 typed next
        // reached the date box.
        QCOMPARE(shop->value("Select PaymentAmount || '|' || PaymentDate || '|' || PaymentMethod "
                             "|| '|' || CheckOrPaymentNumber from CustomerInvoicePaymentTable"),
                 QString("10.00|2026-03-14|R|57"));
        QCOMPARE(shop->stored("2001", "InvoiceBalance"), QString("90.00"));
        QCOMPARE(shop->stored("2001", "InvoiceDatePaid"), QString(""));
    }

    void refusalsStoreNothing_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("amountAfter");
        QTest::newRow("settlement no") << ""
                                       << "10"
                                       << "1042"
                                       << "will not bring the invoice"
                                       << "10.00";
        // The earlier 100.00 leaves a zero balance, so the first question is the zero-balance one.
        // The amount keeps "5" as typed here but reads 10.00 and 1000.00 in the other rows, so
        // this question comes before the amount is reformatted.
        QTest::newRow("zero balance no") << "100.00"
                                         << "5"
                                         << "1042"
                                         << "The current balance is $0.00.  Are you sure"
                                         << "5";
        QTest::newRow("no reference") << ""
                                      << "1,000"
                                      << ""
                                      << "You did not specify a payment number"
                                      << "1000.00";
    }
    void refusalsStoreNothing()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, typed);
        QFETCH(QString, reference);
        QFETCH(QString, question);
        QFETCH(QString, amountAfter);
        showInvoice(earlier);
        const int before = shop->payments("1001");
        ScriptedMessageBox boxes;
        // A missing reference gets only an OK notice; every other row answers its question No.
        boxes.expect(question, reference.isEmpty() ? Answer::Ok : Answer::No);
        bool stillThere = false;
        QString amount;
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            dialog.txtPaymentMethod.setText(reference);
            dialog.txtPaymentAmount.setText(typed);
            dialog.cmdAdd_Click();
            stillThere = dialog.isVisible();
            amount = dialog.txtPaymentAmount.text();
            dialog.cmdMainMenu_Click();
        });
        shop->main().cmdMakeAPayment_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        if (reference.isEmpty()) {
            QCOMPARE(boxes.shown().at(0).title, QString("Invalid Payment Method"));
            // An icon of 0 means the notice has no icon.
            QCOMPARE(boxes.shown().at(0).icon, 0);
        }
        QVERIFY(stillThere);
        QCOMPARE(amount, amountAfter);
        QCOMPARE(shop->payments("1001"), before);
        // A refusal takes no key, so the counter still offers 6001.
        QCOMPARE(shop->nextPaymentKey(), QString("6001"));
    }

    // The amount typed key by key into its box, then Post clicked: an amount the way the
    // program shows money is posted whole; anything else, nothing included, is refused with
    // the focus back in the amount box, and nothing is posted.
    void amountIsPostedAsTypedOrRefused_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty expected amount marks a row as refused. In those rows the balance stays 100.00
        // and the text typed stays in the box.
        QTest::addColumn<QString>("storedAmount"); // "" refused
        QTest::addColumn<QString>("balance");
        QTest::newRow("thousands comma") << "1,500.00"
                                         << "1500.00"
                                         << "-1400.00";
        QTest::newRow("dollar sign") << "$66.50"
                                     << "66.50"
                                     << "33.50";
        // $100.00 settles the 100.00 exactly, so no confirmation is asked, only the paid-in-full
        // notice.
        QTest::newRow("as the program shows it") << "$100.00"
                                                 << "100.00"
                                                 << "0.00";
        QTest::newRow("empty") << ""
                               << ""
                               << "100.00";
        QTest::newRow("letters") << "abc"
                                 << ""
                                 << "100.00";
        QTest::newRow("letters after") << "66.50x"
                                       << ""
                                       << "100.00";
        QTest::newRow("comma out of place") << "1,50"
                                            << ""
                                            << "100.00";
    }
    void amountIsPostedAsTypedOrRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, storedAmount);
        QFETCH(QString, balance);
        const bool refused = storedAmount.isEmpty();
        showInvoice();
        ScriptedMessageBox boxes;
        // A refusal shows the invalid-amount notice. Otherwise a non-zero result asks for
        // confirmation, and a zero result shows only the paid-in-full notice.
        if (refused)
            boxes.expect("You did not specify a valid payment amount.");
        else if (balance != "0.00")
            boxes.expect("Are you sure you want to post this amount $" + storedAmount + " ?",
                         Answer::Yes);
        else
            boxes.expect("has been paid in full");
        bool stillThere = false;
        bool focusInAmount = false;
        QString amountAfter;
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            // Showing the dialog modelessly and activating it lets QTest's key clicks and mouse
            // click go through the real widgets, not through setters.
            dialog.showModeless();
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            dialog.txtPaymentMethod.setFocus();
            QTest::keyClicks(dialog.txtPaymentMethod.widget(), "1042");
            dialog.txtPaymentAmount.setFocus();
            QTest::keyClicks(dialog.txtPaymentAmount.widget(), typed);
            QTest::mouseClick(dialog.cmdAdd.widget(), Qt::LeftButton);
            // An accepted post closes the dialog, so only a refusal leaves it to inspect and
            // close.
            if (!refused)
                return;
            stillThere = dialog.isVisible();
            focusInAmount = dialog.txtPaymentAmount.hasFocus();
            amountAfter = dialog.txtPaymentAmount.text();
            dialog.cmdMainMenu_Click();
        });
        shop->main().cmdMakeAPayment_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->stored("2001", "InvoiceBalance"), balance);
        if (!refused) {
            QCOMPARE(shop->value("Select PaymentAmount from CustomerInvoicePaymentTable"),
                     storedAmount);
            QCOMPARE(shop->nextPaymentKey(), QString("6002"));
            return;
        }
        const auto &message = boxes.shown().at(0);
        QCOMPARE(message.title, QString("Invalid Payment Amount"));
        QCOMPARE(message.buttons, int(platform::OkOnly));
        QCOMPARE(message.icon, 0);
        QVERIFY(stillThere);
        QVERIFY(focusInAmount);
        // The refused text is left exactly as typed, with no reformatting.
        QCOMPARE(amountAfter, typed);
        QCOMPARE(shop->payments("1001"), 0);
        QCOMPARE(shop->nextPaymentKey(), QString("6001"));
    }

    // The payment row and the document's balance are written together: a document row the
    // database will not rewrite, or one deleted while the dialog was open, leaves no payment
    // behind, and the counter stays.
    void paymentIsNeverStoredWithoutItsBalance_data()
    {
        // The trigger aborts every update of InvoiceTable, so writing the balance fails. The
        // delete instead removes the row the balance belongs to.
        QTest::addColumn<QString>("sql");
        QTest::newRow("row refuses the balance")
            << "Create trigger RefuseInvoiceUpdates before update on InvoiceTable begin select "
               "raise(abort, 'the row is locked'); end";
        QTest::newRow("document gone") << "Delete from InvoiceTable where InvoiceNumber = '1001'";
    }
    void paymentIsNeverStoredWithoutItsBalance()
    {
        QFETCH(QString, sql);
        showInvoice();
        ScriptedMessageBox boxes;
        boxes.expect("The payment was not posted");
        bool stillThere = false;
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            // The SQL runs inside the dialog, after it has opened on the document, so the failure
            // meets a dialog that still shows the old data.
            QVERIFY(shop->execute(sql));
            dialog.txtPaymentMethod.setText("1042");
            dialog.txtPaymentAmount.setText("100");
            dialog.cmdAdd_Click();
            // The dialog stays open, with the amount already reformatted to 100.00.
            stillThere = dialog.isVisible() && dialog.txtPaymentAmount.text() == "100.00";
            dialog.cmdMainMenu_Click();
        });
        shop->main().cmdMakeAPayment_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, QString("Database Error"));
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        QVERIFY(stillThere);
        QCOMPARE(shop->payments("1001"), 0);
        QCOMPARE(shop->nextPaymentKey(), QString("6001"));
        // Last stays 6000, so the failed post used no key from the counter.
        QCOMPARE(shop->value("Select LastPaymentsRec from CustomSetupTable"), QString("6000"));
    }

    // A document already paid: the zero-balance question comes first; posting nothing
    // settles it again and dates it again, a refund leaves the date it was paid on.
    void paidDocumentAsksFirst_data()
    {
        // Typing 0 on a zero balance leaves 0.00, so it counts as settling and moves date paid to
        // the dialog's date. A −25 refund raises the balance to 25.00 and keeps the earlier date
        // paid.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asksSettlement");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("datePaid");
        QTest::newRow("nothing again") << "0" << false << "0.00"
                                       << "2026-03-10";
        QTest::newRow("refund") << "-25" << true << "25.00"
                                << "2026-01-05";
    }
    void paidDocumentAsksFirst()
    {
        QFETCH(QString, typed);
        QFETCH(bool, asksSettlement);
        QFETCH(QString, balance);
        QFETCH(QString, datePaid);
        showInvoice("100.00");
        // Date paid is set after the earlier payment, and the document is shown again so the
        // window reads it.
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceDatePaid = '2026-01-05'"));
        {
            ScriptedMessageBox none;
            shop->show("2001");
        }
        ScriptedMessageBox boxes;
        boxes.expect("The current balance is $0.00.  Are you sure you want to create a payment "
                     "against this invoice?",
                     Answer::Yes);
        if (asksSettlement)
            boxes.expect("will not bring the invoice balance to zero", Answer::Yes);
        else
            boxes.expect("has been paid in full");
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            dialog.DTPickerDateOfPayment.setValue(QDate(2026, 3, 10));
            dialog.txtPaymentMethod.setText("R7");
            dialog.txtPaymentAmount.setText(typed);
            dialog.cmdAdd_Click();
        });
        shop->main().cmdMakeAPayment_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title,
                 QString("Create a new payment against a zero balance invoice?"));
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        // Two payments: the earlier one and the new one.
        QCOMPARE(shop->payments("1001"), 2);
        QCOMPARE(shop->stored("2001", "InvoiceBalance"), balance);
        QCOMPARE(shop->stored("2001", "InvoiceDatePaid"), datePaid);
    }

    // Two computers with the payment dialog open on invoice 1001 (17.35 due): the counter posts
    // first, before the bay presses Post or while the bay answers a question. The bay's post
    // stores nothing and says so; its dialog then shows the balance stored, and posting again
    // asks what a dialog opened now would ask. The date paid is set, and "Paid in Full" said,
    // only by the post that brings the stored balance to 0.00.
    void postOnABalanceChangedElsewhereStoresNothing_data()
    {
        // Each row starts from 17.35 due. When the counter posts 10.00, the stored balance is
        // 7.35, and the bay's 7.35 is refused with that balance shown. Posting again then settles
        // to 0.00, dated on the clock's day, with Paid in Full. When the counter pays 17.35 first,
        // its own date is stored, and the bay's retry asks the zero-balance question and then the
        // settlement question, leaving a credit.
        QTest::addColumn<QString>("counter"); // the counter's payment
        QTest::addColumn<bool>("whileAsked"); // posted while the bay's question is shown
        QTest::addColumn<QString>("typed");   // the bay's amount
        QTest::addColumn<QString>("applied"); // shown after the bay is told
        QTest::addColumn<QString>("balance"); // shown after the bay is told
        QTest::addColumn<QString>("left");    // the preview's balance then
        QTest::addColumn<QStringList>("askedAgain");
        QTest::addColumn<QString>("balanceAfter");
        QTest::addColumn<QString>("datePaid");

        const QString zero = "The current balance is $0.00.  Are you sure you want to create a "
                             "payment against this invoice?";
        const auto notZero = [](const QString &amount) {
            return "The payment amount will not bring the invoice balance to zero (0.00)\r\n\r\n"
                   "Are you sure you want to post this amount $" +
                   amount + " ?";
        };
        const QString paid = "Invoice # 1001 has been paid in full and will be posted off "
                             "Accounts Recievable.";
        QTest::newRow("10.00 then 7.35") << "10.00" << false << "7.35"
                                         << "10.00"
                                         << "7.35"
                                         << "0.00" << QStringList{paid} << "0.00"
                                         << "2026-03-14";
        QTest::newRow("10.00 while 7.35 is asked") << "10.00" << true << "7.35"
                                                   << "10.00"
                                                   << "7.35"
                                                   << "0.00" << QStringList{paid} << "0.00"
                                                   << "2026-03-14";
        QTest::newRow("17.35 and 17.35")
            << "17.35" << false << "17.35"
            << "17.35"
            << "0.00"
            << "-17.35" << QStringList{zero, notZero("17.35")} << "-17.35"
            << "2026-03-12";
        QTest::newRow("17.35 while 7.35 is asked")
            << "17.35" << true << "7.35"
            << "17.35"
            << "0.00"
            << "-7.35" << QStringList{zero, notZero("7.35")} << "-7.35"
            << "2026-03-12";
        // 17.35 − 5.00 = 12.35, then 12.35 − 7.35 = 5.00, so neither post settles and no date paid
        // is ever set.
        QTest::newRow("5.00 then 7.35") << "5.00" << false << "7.35"
                                        << "5.00"
                                        << "12.35"
                                        << "5.00" << QStringList{notZero("7.35")} << "5.00"
                                        << "";
    }
    void postOnABalanceChangedElsewhereStoresNothing()
    {
        QFETCH(QString, counter);
        QFETCH(bool, whileAsked);
        QFETCH(QString, typed);
        QFETCH(QString, applied);
        QFETCH(QString, balance);
        QFETCH(QString, left);
        QFETCH(QStringList, askedAgain);
        QFETCH(QString, balanceAfter);
        QFETCH(QString, datePaid);
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED", "4001", "Acme", "17.35"));
        {
            ScriptedMessageBox none;
            shop->show("2001");
        }

        // Both dialogs show 17.35 due.
        ModalShowRecorder modal([](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            // The lambda only shows and activates the dialog and returns, so the test keeps
            // working it afterwards through form<DiaPostPayment>().
            dialog.showModeless();
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
        });
        shop->main().cmdMakeAPayment_Click();
        QVERIFY(modal.wasShown<DiaPostPayment>());
        DiaPostPayment &dialog = form<DiaPostPayment>();
        QCOMPARE(dialog.lblInvoiceBalanceDue.caption(), QString("17.35"));
        dialog.txtPaymentMethod.setFocus();
        QTest::keyClicks(dialog.txtPaymentMethod.widget(), "1042");
        dialog.txtPaymentAmount.setFocus();
        QTest::keyClicks(dialog.txtPaymentAmount.widget(), typed);

        // The counter's dialog saw 17.35, which matches the stored balance at that moment, so its
        // post goes through.
        const auto counterPostsNow = [&] { QVERIFY(counterPosts(counter, "17.35")); };
        QString storedByCounter;
        {
            ScriptedMessageBox boxes;
            // With whileAsked, the counter posts from the callback of the bay's confirmation box.
            // The bay must still notice the change after that box is answered Yes.
            if (whileAsked)
                boxes.expect("Are you sure you want to post this amount $" + typed + " ?",
                             Answer::Yes, [&] {
                                 counterPostsNow();
                                 storedByCounter = storedPosting();
                             });
            else {
                counterPostsNow();
                storedByCounter = storedPosting();
            }
            // The notice quotes the balance now stored, not the one the bay's dialog opened with.
            boxes.expect("The balance of Invoice # 1001 is now $" + balance +
                         ": another computer has posted a payment");
            QTest::mouseClick(dialog.cmdAdd.widget(), Qt::LeftButton);
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            const platform::MessageRequest &told = boxes.shown().last();
            QCOMPARE(told.title, QString("Changed on Another Computer"));
            QCOMPARE(told.icon, int(platform::IconExclamation));
            QCOMPARE(told.buttons, int(platform::OkOnly));
            QVERIFY(told.text.contains("Nothing was posted."));
        }

        // Nothing of the bay's post was stored: no row, no balance, no date, no number used.
        QCOMPARE(storedPosting(), storedByCounter);
        // The counter's post alone: one payment, with the balance left after it.
        QCOMPARE(storedByCounter.section('|', 0, 1), "1|" + balance);
        // From section 2 on come the date paid, then the last and next counter values. A date
        // appears only when the counter's own post settled the document.
        QCOMPARE(storedByCounter.section('|', 2),
                 QString(counter == "17.35" ? "2026-03-12" : "") + "|6001|6002");

        // The dialog stays, with what was typed, and shows the document as stored.
        QVERIFY(dialog.isVisible());
        // Focus returns to the amount box, so the user can correct the amount and post again.
        QVERIFY(dialog.txtPaymentAmount.hasFocus());
        // The dialog reloads the document: total, applied equal to the counter's amount, the new
        // balance, banner hidden, and the typed amount kept. The preview is bold and green only
        // when it reaches zero and dark red otherwise, and the counter's payment is now listed.
        QCOMPARE(shownIn(dialog),
                 QStringList({"17.35", applied, balance, "0", typed,
                              QString::number(left == "0.00"), "Balance will be... $" + left,
                              QString::number(left == "0.00" ? platform::colours::Green
                                                             : platform::colours::DarkRed),
                              "3/12/2026  $" + counter + "  Applied Cash  C1"}));

        // Posting again asks what a dialog opened on the stored balance asks.
        ScriptedMessageBox again;
        // Paid-in-full notices are answered Ok and questions Yes.
        for (const QString &box : askedAgain)
            again.expect(box, box.contains("paid in full") ? Answer::Ok : Answer::Yes);
        QTest::mouseClick(dialog.cmdAdd.widget(), Qt::LeftButton);
        QVERIFY2(again.allShown(), qPrintable(again.problems()));
        // The retry takes 6002 and moves the counter to 6003.
        QCOMPARE(storedPosting(), "2|" + balanceAfter + '|' + datePaid + "|6002|6003");
        // The bay never touched its date box, so its payment carries the clock's day.
        QCOMPARE(shop->value("Select PaymentAmount || '|' || PaymentDate from "
                             "CustomerInvoicePaymentTable where "
                             "CustomerInvoicePaymentRecordNumber = '6002'"),
                 typed + "|2026-03-14");
        QVERIFY(!isLoaded<DiaPostPayment>() || !form<DiaPostPayment>().isVisible());
        QCOMPARE(shop->main().lblBalanceDue.caption(), balanceAfter);
        QCOMPARE(shop->nextPaymentKey(), QString("6003"));
    }

    // The receivables button leaves the dialog for the customer's receivables, storing nothing.
    void receivablesButtonOpensTheCustomersList()
    {
        // The typed reference and amount are left unposted; the receivables button posts nothing.
        showInvoice("40.00");
        ScriptedMessageBox none;
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            dialog.txtPaymentMethod.setText("1042");
            dialog.txtPaymentAmount.setText("60");
            dialog.cmdViewAccountsReceivable_Click();
        });
        shop->main().cmdMakeAPayment_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // The dialog is unloaded, not hidden, and the receivables window opens on this customer
        // with its one document.
        QVERIFY(!isLoaded<DiaPostPayment>());
        QVERIFY(isLoaded<frmPayments>());
        frmPayments &receivables = form<frmPayments>();
        QVERIFY(receivables.isVisible());
        QCOMPARE(receivables.lblCustomer.caption(), QString("Acme"));
        QCOMPARE(receivables.AdodcInvoice.recordCount(), 1);
        QCOMPARE(shop->payments("1001"), 1);
        QCOMPARE(shop->nextPaymentKey(), QString("6001"));
    }

    void documentWithoutCustomerTakesAPayment()
    {
        // Both the earlier payment and the customer are left empty.
        showInvoice(QString(), QString());
        ScriptedMessageBox boxes;
        boxes.expect("has been paid in full");
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            // A single space is accepted as a reference rather than refused as missing.
            dialog.txtPaymentMethod.setText(" ");
            dialog.txtPaymentAmount.setText("100.00");
            dialog.cmdAdd_Click();
        });
        shop->main().cmdMakeAPayment_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // SQLite's || yields NULL if any part is NULL, so getting "| |" shows the customer is
        // stored as empty text and the one-space reference is kept as it was.
        QCOMPARE(
            shop->value("Select CustomerRecordNumber || '|' || CheckOrPaymentNumber || '|' from "
                        "CustomerInvoicePaymentTable where InvoiceNumberToPay = '1001'"),
            QString("| |"));
        QCOMPARE(shop->stored("2001", "InvoiceBalance"), QString("0.00"));
    }
};

// QTEST_MAIN builds the QApplication that the dialogs' widgets and the simulated events need.
QTEST_MAIN(tst_postpayment)
#include "tst_postpayment.moc"
