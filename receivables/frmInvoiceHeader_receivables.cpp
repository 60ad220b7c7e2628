// The work-order window's ways into the accounts receivable: the receivables window, the
// payment dialog and the payment history.
#include "window/frmInvoiceHeader.h"

#include "documents/documentmessages.h"
#include "platform/messagebox.h"
#include "platform/recordset.h"
#include "receivables/DiaPostPayment.h"
#include "receivables/frmPaymentHistory.h"
#include "receivables/frmPayments.h"
#include "shared/values.h"
#include "startup/failedread.h"
#include "startup/frmCustomSetup.h"

using namespace Qt::StringLiterals;

void frmInvoiceHeader::mnuFileApplyPayment_Click()
{
    if (!typedTextSavedFirst())
        return;
    frmPayments &receivables = platform::form<frmPayments>();
    // A list that cannot be read would show a balance of nothing owed: say so instead.
    if (!receivables.fillList(lblCustomerRecordNumber.caption(),
                              qm::ReceivablesOrder::InvoiceNumber)) {
        receivables.hide();
        receivables.reportUnreadableList();
        return;
    }
    const QString name = lblCustomerName.caption();
    receivables.lblCustomer.setCaption(name.isEmpty() ? u"All Customers"_s : name);
    receivables.cmdGetCustomerBalance_Click();
    receivables.showModeless();
}

void frmInvoiceHeader::cmdMakeAPayment_Click()
{
    if (lblInvoiceType.caption() == qm::kTypeEstimate) {
        if (platform::msgBox(u"You cannot apply a payment to an Estimate.\r\n\r\nPayments can only "
                             "be applied to Work Orders and Invoices.  Would you like to convert "
                             "this Estimate into a Work Order now?"_s,
                             platform::YesNo | platform::IconCritical,
                             u"Payment cannot be made on an Estimate"_s) == platform::Answer::Yes)
            mnuFileConvertEstimateToWorkOrder_Click();
        return;
    }
    if (!typedTextSavedFirst())
        return;

    // Each opening starts from a fresh dialog.
    platform::unload<DiaPostPayment>();
    DiaPostPayment &dialog = platform::form<DiaPostPayment>();
    dialog.lblCustomerRecordNumber.setCaption(lblCustomerRecordNumber.caption());
    dialog.lblInvoiceNumberToPay.setCaption(lblInvoiceNumber.caption());
    dialog.lblInvoiceRecordNumberToPay.setCaption(txtInvoiceRecordNumber.text());
    dialog.lblInvoiceTotal.setCaption(lblInvoiceAmount.caption());
    dialog.lblTotalApplied.setCaption(lblTotalApplied.caption());
    dialog.lblInvoiceBalanceDue.setCaption(lblBalanceDue.caption());

    // A payment taken without seeing the payments already made could settle a paid
    // document twice: an unreadable database brings up the setup window instead (a busy one
    // only needs another try).
    dialog.cmdGetPayments_Click();
    if (!dialog.paymentsListed()) {
        platform::unload<DiaPostPayment>();
        qm::answerFailedRead(qm::ConnectionFault::SayAndShowSetupWindow);
        return;
    }
    SSTab1.setTab(3);
    dialog.showModal();
}

void frmInvoiceHeader::cmdPaymentHistory_Click()
{
    if (!typedTextSavedFirst())
        return;
    const QString customer = lblCustomerRecordNumber.caption();
    if (customer.isEmpty()) {
        platform::msgBox(u"Please select a customer to inquire about payment history"_s,
                         platform::OkOnly, QString());
        cmdFindBillToCustomer_Click();
        return;
    }
    frmPaymentHistory &history = platform::form<frmPaymentHistory>();
    const int payments = history.listPaymentsOf(customer);
    // A history still shown for the customer before would now list nothing under that
    // customer's name.
    if (payments < 1)
        history.hide();
    if (payments < 0) {
        const qm::MessageText message =
            qm::databaseReadErrorMessage(platform::form<frmCustomSetup>().txtMyConnection.text());
        platform::msgBox(message.text, platform::IconCritical, message.title);
        return;
    }
    if (payments < 1) {
        platform::msgBox(u"There is no Payment History for this customer."_s,
                         platform::IconExclamation, u"No Payment History"_s);
        return;
    }
    history.showModeless();
    history.lblHelp.setCaption(lblCustomerName.caption());
}
