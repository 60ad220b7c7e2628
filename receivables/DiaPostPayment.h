#pragma once

#include "platform/forms.h"

#include <QList>

namespace qm {
struct PaymentRow;
struct StoredBalance;
} // namespace qm

// "Payments": posts a payment against the document of the work-order window. The window's
// payments button opens it (frmInvoiceHeader::cmdMakeAPayment_Click), which copies the
// document's fields in, lists its payments and shows it modal. A post stores the payment
// with the document's new balance, advances the payment counter, reloads the document into
// the work-order window and unloads the dialog. A post on a balance that another computer has
// changed since the dialog showed it stores nothing, says so, and shows the document as stored.
// The payment is filed under the customer the document bills as stored at the post, not the one
// the dialog was opened with (lblCustomerRecordNumber).
class DiaPostPayment : public platform::Form
{
public:
    DiaPostPayment();

    platform::Label Label18{this, {120, 60, 3675, 495}, QStringLiteral("Payments")};
    platform::CommandButton cmdMainMenu{this, {4320, 60, 615, 615}};
    platform::Label lblCustomerRecordNumber{
        this, {60, 480, 2295, 255}, QStringLiteral("CustRecordNumber")};
    platform::Label lblInvoiceRecordNumberToPay{
        this, {1620, 480, 1275, 195}, QStringLiteral("InvoiceRecordNumberToPay")};
    platform::CommandButton cmdGetPayments{this, {3000, 420, 915, 315}, QStringLiteral("Payments")};
    platform::Label Label5{
        this, {420, 900, 3090, 315}, QStringLiteral("Payments made on Invoice #")};
    platform::Label lblInvoiceNumberToPay{this, {3480, 900, 1575, 375}};
    platform::ListBox lstPaymentsMade{this, {420, 1260, 4215, 1620}};
    platform::Frame FrameNone{this, {840, 1860, 3375, 435}};
    platform::Label Label6{&FrameNone, {120, 60, 3135, 315}, QStringLiteral("No Payments Applied")};
    platform::Label Label11{this, {420, 2940, 1095, 255}, QStringLiteral("Invoice Total $")};
    platform::Label lblInvoiceTotal{this, {420, 3180, 1035, 255}, QStringLiteral("0.00")};
    platform::Label Label8{this, {1980, 2940, 1095, 255}, QStringLiteral("Total Applied $")};
    platform::Label lblTotalApplied{this, {2040, 3180, 1035, 255}, QStringLiteral("0.00")};
    platform::Label Label9{this, {3600, 2940, 1335, 255}, QStringLiteral("Balance Due $")};
    platform::Label lblInvoiceBalanceDue{this, {3600, 3180, 1035, 255}, QStringLiteral("0.00")};
    platform::CommandButton cmdViewAccountsReceivable{
        this,
        {60, 3540, 4935, 435},
        QStringLiteral("View Customer's Account Balance  (Acc's Receivable)")};
    platform::Line Line1{this, 60, 4080, 4980, 4080};
    platform::Label Label1{
        this, {120, 4260, 4815, 315}, QStringLiteral("Create a Payment received by")};
    platform::Label lblCreateNewPayment{this, {120, 4560, 4815, 315}, QStringLiteral("Customer")};
    platform::Label Label7{this, {480, 4980, 1785, 255}, QStringLiteral("Date Payment Received")};
    platform::DatePicker DTPickerDateOfPayment{this, {2340, 4980, 1395, 300}};
    platform::Label Label3{this, {420, 5280, 1815, 255}, QStringLiteral("Check or  Reference #")};
    platform::TextBox txtPaymentMethod{this, {2340, 5280, 2115, 285}};
    platform::Label Label2{this, {1140, 5580, 1095, 255}, QStringLiteral("Payment Type")};
    platform::ComboBox cboPaymentMethod{
        this, {2340, 5580, 2175, 315}, platform::ComboBox::DropDownCombo, true};
    platform::Label Label4{this, {780, 6180, 1455, 255}, QStringLiteral("Payment Amount $")};
    platform::TextBox txtPaymentAmount{this, {2340, 6180, 1215, 285}};
    platform::CommandButton cmdAdd{this, {3780, 6180, 735, 735}, QStringLiteral("Post")};
    platform::Label lblIfPosted{this, {3420, 6600, 1500, 255}};

    void cmdGetPayments_Click();
    // Whether the last listing could read the payments.
    bool paymentsListed() const { return paymentsListed_; }
    void txtPaymentAmount_Change();
    void cmdAdd_Click();
    void cmdMainMenu_Click();
    void cmdViewAccountsReceivable_Click();

protected:
    void Form_Load() override;

private:
    void showPayments(const QList<qm::PaymentRow> &payments, bool read);
    // Whether the balance shown is still the stored one; when it is not, says so and shows the
    // document as stored.
    bool storedBalanceShown();
    void showChangedElsewhere(const qm::StoredBalance &stored);

    bool paymentsListed_ = false;
};
