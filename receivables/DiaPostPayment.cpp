/*
 * Runs the "Payments" dialog. The constructor lays out and styles the controls and wires their
 * events, and Form_Load sets today's date and the customer's name. cmdGetPayments_Click reads the
 * document's payments into the list through showPayments, which records whether that read worked.
 * txtPaymentAmount_Change previews the balance left by the typed amount. cmdAdd_Click first
 * compares the stored balance with the shown one, then checks the amount and reference and asks
 * its questions, and posts through the setup window's counter-numbered row. When the post is
 * refused because the balance moved, it goes to showChangedElsewhere, which redraws the document
 * as stored.
 */
#include "receivables/DiaPostPayment.h"

#include "documents/DiaInvoiceSearch.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/recordset.h"
#include "receivables/paymentstore.h"
#include "receivables/receivablesrules.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

using namespace Qt::StringLiterals;
using platform::msgBox;
namespace colours = platform::colours;

namespace {

const QString kArial = u"Arial"_s;
const QString kSansSerif = u"MS Sans Serif"_s;

// Read from the setup window at each call, so every read and post uses the connection text shown
// there at that moment.
QString connectionString()
{
    return platform::form<frmCustomSetup>().txtMyConnection.text();
}

} // namespace

DiaPostPayment::DiaPostPayment()
{
    setCaption(u"Payments"_s);
    setClientSize(5100, 7470);
    moveTo(2970, 720);
    setWindowOptions(NoControlBox | NoMinimizeButton | NoMaximizeButton | NotInTaskbar);

    for (platform::Label *label :
         {&Label18, &Label5, &Label11, &Label8, &Label9, &Label1, &lblCreateNewPayment, &Label7,
          &Label3, &Label2, &Label4, &lblIfPosted, &lblCustomerRecordNumber,
          &lblInvoiceRecordNumberToPay, &lblInvoiceNumberToPay})
        label->setTransparent(true);
    Label18.setFont(kArial, 21.75, platform::Control::Italic);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    cmdMainMenu.setToolTip(u"Return"_s);
    lblCustomerRecordNumber.setForeColour(colours::DarkRed);
    // The two record-number labels and the Payments button stay hidden. The button is still
    // pressed from code: by the work-order window when it opens the dialog, and by the post's
    // relist callback.
    lblCustomerRecordNumber.setVisible(false);
    lblInvoiceRecordNumberToPay.setVisible(false);
    cmdGetPayments.setVisible(false);
    Label5.setFont(kArial, 11.25, platform::Control::Bold);
    lblInvoiceNumberToPay.setFont(kArial, 11.25, platform::Control::Bold);
    lblInvoiceNumberToPay.setForeColour(colours::DarkRed);
    lblInvoiceNumberToPay.setBorder(true);
    lblInvoiceNumberToPay.setUseMnemonic(false);
    // The red "No Payments Applied" frame lies over the middle of the payments list. It stays
    // hidden until showPayments finds the list empty.
    FrameNone.setBackColour(colours::Red);
    FrameNone.setBorder(false);
    FrameNone.setVisible(false);
    Label6.setAlignment(Qt::AlignCenter);
    Label6.setFont(kArial, 12, platform::Control::Bold);
    Label6.setForeColour(colours::WindowBackground);
    Label6.setTransparent(true);
    for (platform::Label *amount : {&lblInvoiceTotal, &lblTotalApplied, &lblInvoiceBalanceDue}) {
        amount->setBorder(true);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setFont(kSansSerif, 8.25, platform::Control::Bold);
    }
    lblInvoiceBalanceDue.setForeColour(colours::DarkRed);
    cmdViewAccountsReceivable.setFont(kSansSerif, 8.25, platform::Control::Bold);
    for (platform::Label *heading : {&Label1, &lblCreateNewPayment}) {
        heading->setAlignment(Qt::AlignCenter);
        heading->setFont(kArial, 12, platform::Control::Bold);
        heading->setUseMnemonic(false);
    }
    for (platform::Label *caption : {&Label7, &Label3, &Label2, &Label4})
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // One line each: the captions keep their places whatever the face's width.
    for (platform::Label *caption :
         {&Label11, &Label8, &Label9, &Label7, &Label3, &Label2, &Label4})
        caption->setWordWrap(false);
    Label3.setUseMnemonic(false);
    txtPaymentMethod.setFont(kSansSerif, 8.25, platform::Control::Bold);
    cboPaymentMethod.setFont(kSansSerif, 8.25, platform::Control::Bold);
    // The payment types come from the receivables rules. "Check" is preselected, and because the
    // combo is a drop-down combo its text can also be typed.
    for (const QString &type : qm::paymentTypes())
        cboPaymentMethod.addItem(type);
    cboPaymentMethod.setText(u"Check"_s);
    txtPaymentAmount.setFont(kSansSerif, 8.25, platform::Control::Bold);
    cmdAdd.setPicture(platform::standardPicture(QStyle::SP_DialogApplyButton));
    lblIfPosted.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblIfPosted.setFont(kSansSerif, 9.75, platform::Control::Bold);
    lblIfPosted.setForeColour(colours::DarkRed);
    lblIfPosted.setBorder(true);
    lblIfPosted.setAutoSize(true);

    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    cmdGetPayments.onClick = [this] { cmdGetPayments_Click(); };
    cmdViewAccountsReceivable.onClick = [this] { cmdViewAccountsReceivable_Click(); };
    txtPaymentAmount.onChange = [this] { txtPaymentAmount_Change(); };
    cmdAdd.onClick = [this] { cmdAdd_Click(); };
}

void DiaPostPayment::Form_Load()
{
    DTPickerDateOfPayment.setValue(platform::today());
    lblInvoiceNumberToPay.setBorder(false);
    lblIfPosted.setBorder(false);
    // The heading under "Create a Payment received by" takes the customer name from the work-order
    // window, not from this dialog's customer record number.
    lblCreateNewPayment.setCaption(platform::form<frmInvoiceHeader>().lblCustomerName.caption());
}

void DiaPostPayment::cmdGetPayments_Click()
{
    QString error;
    // A failed read gives no list. showPayments then shows an empty list and clears
    // paymentsListed, which cmdMakeAPayment_Click checks before it shows the dialog.
    const auto payments =
        qm::readPaymentsOf(connectionString(), lblInvoiceNumberToPay.caption(), &error);
    showPayments(payments.value_or(QList<qm::PaymentRow>{}), payments.has_value());
}

void DiaPostPayment::showPayments(const QList<qm::PaymentRow> &payments, bool read)
{
    lstPaymentsMade.clear();
    // The flag is set before the list fills, so it reflects this read even when the list ends up
    // empty.
    paymentsListed_ = read;
    const qm::PaymentListing listing = qm::listPayments(payments);
    for (const QString &line : listing.lines)
        lstPaymentsMade.addItem(line);
    // The total applied changes only on a successful read. An unreadable list would otherwise
    // replace the document's total with the empty listing's total.
    if (read)
        lblTotalApplied.setCaption(listing.totalApplied);
    // The empty-list frame shows after any listing that adds no lines, whether the read failed or
    // the document has no payments.
    FrameNone.setVisible(lstPaymentsMade.listCount() == 0);
}

bool DiaPostPayment::storedBalanceShown()
{
    const std::optional<qm::StoredBalance> stored =
        qm::readStoredBalance(connectionString(), lblInvoiceNumberToPay.caption());
    // A document that cannot be read now, or is gone, is left to the post, which says so.
    if (!stored || !stored->found ||
        qm::isBalanceShown(lblInvoiceBalanceDue.caption(), stored->balance))
        return true;
    // Only a document that was read, was found and has a stored balance different from the shown
    // one gets here. The post is then stopped before any question is asked.
    showChangedElsewhere(*stored);
    return false;
}

void DiaPostPayment::showChangedElsewhere(const qm::StoredBalance &stored)
{
    // The dialog shows the document as stored, and keeps what was typed, so that the person
    // decides again from the balance it now has.
    lblInvoiceTotal.setCaption(stored.total);
    showPayments(stored.payments, true);
    lblInvoiceBalanceDue.setCaption(stored.balance);
    // The typed amount is kept, but the balance under it has just changed, so the preview is
    // worked out again against the stored balance.
    txtPaymentAmount_Change();
    msgBox(u"The balance of Invoice # "_s + lblInvoiceNumberToPay.caption() + u" is now $"_s +
               stored.balance +
               u": another computer has posted a payment or changed the invoice since this "
               "window showed it.\r\n\r\nNothing was posted.  The window now shows the invoice "
               "as it is; please check the amount against the balance due and post again."_s,
           platform::IconExclamation, u"Changed on Another Computer"_s);
    txtPaymentAmount.setFocus();
}

void DiaPostPayment::txtPaymentAmount_Change()
{
    const qm::BalancePreview preview =
        qm::balancePreview(lblInvoiceBalanceDue.caption(), txtPaymentAmount.text());
    txtPaymentAmount.setFontBold(preview.amountBold);
    lblIfPosted.setCaption(preview.caption);
    lblIfPosted.setForeColour(preview.colour);
    // Sized to its text, the preview grows to the left so that it stays inside the dialog.
    lblIfPosted.setLeft(std::min(3420, clientWidth() - 60 - lblIfPosted.width()));
}

// The checks run in a fixed order: the stored balance, a zero-balance question, the amount, the
// reference, a question about a partial amount, and finally the post. Each failure returns and
// keeps everything that was typed.
void DiaPostPayment::cmdAdd_Click()
{
    // Another computer may have posted to the document since this dialog showed it: the
    // questions are asked of the balance stored now.
    if (!storedBalanceShown())
        return;

    // This is taken after the stored-balance check, so it equals the stored balance at that
    // moment. The post receives it as shownBalance and refuses if the stored balance has moved
    // again.
    const QString shownBalance = lblInvoiceBalanceDue.caption();
    if (qm::isZeroBalance(shownBalance) &&
        msgBox(u"The current balance is $"_s + shownBalance +
                   u".  Are you sure you want to create a payment against this invoice?"_s,
               platform::YesNo | platform::IconCritical,
               u"Create a new payment against a zero balance invoice?"_s) != platform::Answer::Yes)
        return;

    // The amount is read whole: its leading number alone would take "1,500.00" for 1.00 and
    // "$66.50" for nothing.
    const std::optional<QString> amount = qm::normalisedAmount(txtPaymentAmount.text());
    if (!amount) {
        msgBox(u"You did not specify a valid payment amount."_s, platform::OkOnly,
               u"Invalid Payment Amount"_s);
        txtPaymentAmount.setFocus();
        return;
    }
    // The box is rewritten with the normalised text. The settle check, the question and the stored
    // payment then all use the same amount.
    txtPaymentAmount.setText(*amount);

    // The reference number is required; the payment type from the combo is not checked here.
    if (txtPaymentMethod.text().isEmpty()) {
        msgBox(u"You did not specify a payment number, such as a check number or reference "
               "number for the payment received."_s,
               platform::OkOnly, u"Invalid Payment Method"_s);
        txtPaymentMethod.setFocus();
        return;
    }

    // An amount that does not bring total minus applied to zero needs a Yes. Any other answer
    // stops the post.
    if (!qm::settlesTotal(lblInvoiceTotal.caption(), lblTotalApplied.caption(),
                          txtPaymentAmount.text()) &&
        msgBox(u"The payment amount will not bring the invoice balance to zero (0.00)\r\n\r\n"
               "Are you sure you want to post this amount $"_s +
                   txtPaymentAmount.text() + u" ?"_s,
               platform::YesNo | platform::IconCritical,
               u"Balance will not be zero"_s) != platform::Answer::Yes)
        return;

    frmCustomSetup &setup = platform::form<frmCustomSetup>();
    qm::NewPayment payment;
    payment.invoiceNumber = lblInvoiceNumberToPay.caption();
    payment.invoiceRecordNumber = lblInvoiceRecordNumberToPay.caption();
    payment.amount = txtPaymentAmount.text();
    payment.date = DTPickerDateOfPayment.value();
    payment.method = cboPaymentMethod.text();
    payment.checkNumber = txtPaymentMethod.text();
    payment.shownBalance = shownBalance;

    // The payment, its key from the stored counter and the document's new balance are
    // stored together or not at all, and only while the stored balance is still the one the
    // questions were asked of; a refused post says so and keeps the dialog with what was
    // typed.
    qm::PostResult posted;
    // Both closing callbacks call sayPaidInFull, and this flag makes the paid-in-full message show
    // at most once per post.
    bool paidInFullSaid = false;
    const auto sayPaidInFull = [&] {
        // There is nothing to say unless the post set a date paid, that is, unless it cleared the
        // balance.
        if (!posted.datePaid || paidInFullSaid)
            return;
        paidInFullSaid = true;
        msgBox(u"Invoice # "_s + payment.invoiceNumber +
                   u" has been paid in full and will be posted off Accounts Recievable."_s,
               platform::IconInformation, u"Paid in Full"_s);
    };
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    // The work order shows the balance and payments as posted, so the next payment starts from
    // them.
    const auto showPosted = [&] {
        main.lblBalanceDue.setCaption(posted.balance);
        main.lblTotalApplied.setCaption(posted.totalApplied);
        if (posted.datePaid)
            main.lblDatePaid.setCaption(qm::formatShortDate(payment.date));
    };
    // One key is drawn from the payments counter, and the lambda posts with it on the connection
    // it is given. Its result, and the error it copies out, decide whether the row is kept. The
    // callbacks that follow build the row's description (for example "Payment 57 of $100.00 on
    // invoice # 1001"), relist the payments, and close the dialog in one of two ways. The first
    // way only updates the work-order window's labels. The second reloads the document through the
    // invoice search. addNumberedRow decides which of them run.
    const qm::NumberedRow added = setup.addNumberedRow(
        {qm::Counter::Payments},
        [&](platform::Connection &connection, const QStringList &keys, QString *error) {
            // Only one counter was asked for, so keys holds a single key.
            payment.key = keys.at(0);
            // posted is captured by reference, so after the call its changed and stored fields
            // tell the code below why a refused post was refused.
            posted = qm::postPayment(connection, payment);
            *error = posted.error;
            return posted.ok;
        },
        {[&payment](const QStringList &keys) {
             return u"Payment "_s + keys.at(0) + u" of $"_s + payment.amount + u" on invoice # "_s +
                    payment.invoiceNumber;
         },
         [this](const QStringList &) { cmdGetPayments_Click(); },
         [&](const QStringList &) {
             sayPaidInFull();
             hide();
             showPosted();
         },
         {[&](const QStringList &) {
             sayPaidInFull();
             hide();
             DiaInvoiceSearch &search = platform::form<DiaInvoiceSearch>();
             search.txtInvoiceSearch.setText(payment.invoiceNumber);
             // A load that failed has said so; the invoice it leaves shown, the one paid, shows
             // the balance as posted all the same.
             if (search.retrieve() != DiaInvoiceSearch::Outcome::Shown &&
                 main.txtInvoiceRecordNumber.text() == payment.invoiceRecordNumber)
                 showPosted();
         }}});
    // A refusal caused by a moved balance redraws the stored document instead of reporting a
    // database error, and the dialog stays open.
    if (!added.ok && posted.changed) {
        showChangedElsewhere(posted.stored);
        return;
    }
    if (!added.ok) {
        msgBox(u"The payment was not posted: "_s + added.error, platform::IconCritical,
               u"Database Error"_s);
        return;
    }
    // After a successful post the work-order window moves to the same tab that
    // cmdMakeAPayment_Click selects. Unloading the dialog means the next opening starts fresh.
    main.SSTab1.setTab(3);
    platform::unload<DiaPostPayment>();
}

void DiaPostPayment::cmdMainMenu_Click()
{
    // Unloading discards what was typed, and cmdMakeAPayment_Click builds a fresh dialog each time
    // anyway.
    platform::unload<DiaPostPayment>();
}

void DiaPostPayment::cmdViewAccountsReceivable_Click()
{
    // The dialog is hidden before the receivables window opens and is unloaded afterwards, even
    // when the work-order window does not open that window.
    hide();
    platform::form<frmInvoiceHeader>().mnuFileApplyPayment_Click();
    platform::unload<DiaPostPayment>();
}
