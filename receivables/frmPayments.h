#pragma once

#include "platform/datagrid.h"
#include "platform/forms.h"
#include "platform/printerdialog.h"
#include "receivables/paymentstore.h"
#include "receivables/receivablesrules.h"

// "Accounts Receivable": the unpaid invoices of the work-order window's bill-to customer (or
// of all customers when it shows none) with the sum of their balances, the payments of the
// selected invoice, four orders, the printed statement and the way to a payment or to the
// payment history. The work-order window opens it (frmInvoiceHeader::mnuFileApplyPayment_Click):
//
//     frmPayments &receivables = platform::form<frmPayments>();
//     receivables.fillList(customerRecordNumber, qm::ReceivablesOrder::InvoiceNumber);
//     receivables.lblCustomer.setCaption(name);
//     receivables.cmdGetCustomerBalance_Click();
//     receivables.showModeless();
//
// Writing an invoice number into lblInvoiceNumberToPay selects it and fills the payment area.
class frmPayments : public platform::Form
{
public:
    frmPayments();

    platform::Frame Frame2{this, {240, 120, 10935, 7695}};
    platform::Label Label10{&Frame2, {120, 120, 4200, 555}, QStringLiteral("Accounts Receivable")};
    platform::CommandButton cmdPrint{&Frame2, {4500, 180, 735, 735}, QStringLiteral("Print")};
    platform::CommandButton cmdGetPaymentHistory{
        &Frame2, {5520, 180, 975, 855}, QStringLiteral("Payment History")};
    platform::OptionButton optSortByInvoiceNumber{
        &Frame2, {6720, 360, 3000, 255}, QStringLiteral("Sort By Invoice #")};
    platform::OptionButton optSortByDateClosed{
        &Frame2, {6720, 600, 3000, 255}, QStringLiteral("Sort By Date Closed (Aging)")};
    platform::OptionButton optSortByCustomer{
        &Frame2, {6720, 840, 3000, 255}, QStringLiteral("Sort By Customer")};
    platform::OptionButton optSortByBalanceDue{
        &Frame2, {6720, 1080, 3000, 255}, QStringLiteral("Sort By Balance Due")};
    platform::CommandButton cmdMainMenu{&Frame2, {9960, 240, 615, 615}};
    platform::Label lblCustomer{&Frame2, {120, 1320, 6495, 375}};
    platform::Adodc AdodcInvoice;
    platform::DataGrid DataGridInvoice{
        &Frame2, {120, 1740, 10455, 2835}, &AdodcInvoice, gridColumns()};
    platform::Label lblAccountBalance{&Frame2, {6000, 4560, 4575, 375}};
    platform::Label lblHelp{&Frame2,
                            {120, 5700, 4500, 255},
                            QStringLiteral("Click an Invoice to view the payments made.")};
    platform::Label Label1{
        &Frame2, {120, 6000, 3500, 315}, QStringLiteral("Payments Applied to Invoice #")};
    platform::Label lblInvoiceNumberToPay{&Frame2, {3660, 6000, 1155, 375}};
    platform::CommandButton cmdMakePayment{
        &Frame2, {4860, 5760, 1155, 555}, QStringLiteral("Create a Payment")};
    platform::ListBox lstPaymentsMade{&Frame2, {120, 6300, 5895, 1230}};
    platform::Frame FrameNone{&Frame2, {1080, 6720, 3375, 435}};
    platform::Label Label6{&FrameNone, {120, 60, 3135, 315}, QStringLiteral("No Payments Applied")};
    platform::Line Line1{&Frame2, 6240, 6480, 10560, 6480};
    platform::Label Label11{&Frame2, {6240, 6600, 1300, 255}, QStringLiteral("Invoice Total $")};
    platform::Label lblInvoiceTotal{&Frame2, {7560, 6600, 1215, 255}};
    platform::Label Label8{&Frame2, {6240, 6960, 1300, 255}, QStringLiteral("Total Applied $")};
    platform::Label lblTotalApplied{&Frame2, {7560, 6960, 1215, 255}};
    platform::Label Label9{&Frame2, {6240, 7320, 1300, 255}, QStringLiteral("Invoice Balance")};
    platform::Label lblInvoiceBalanceDue{&Frame2, {7560, 7320, 1215, 255}};
    // Never shown: the callable buttons.
    platform::CommandButton cmdGetCustomerBalance{&Frame2, {0, 0, 15, 15}};
    platform::CommandButton cmdPaymentsMade{&Frame2, {0, 0, 15, 15}};

    platform::PrinterDialog CommonDialog1;

    // The list of the unpaid invoices of one customer ("" for all customers) in an order, with
    // the option of that order marked. The sorts list the same customer again, so the caption
    // and the balance line set at the opening stay true. The row changes of the refill select
    // nothing. False when the invoices could not be read (the list is then empty).
    bool fillList(const QString &customerRecordNumber, qm::ReceivablesOrder order);
    // Says that the list could not be read, rather than show its empty sum as the balance.
    void reportUnreadableList();
    // The order of the marked option button: the order the list is in.
    qm::ReceivablesOrder chosenOrder() const;

    void cmdGetCustomerBalance_Click();
    void cmdPaymentsMade_Click();
    void lblInvoiceNumberToPay_Change();
    void optSortByInvoiceNumber_Click();
    void optSortByDateClosed_Click();
    void optSortByCustomer_Click();
    void optSortByBalanceDue_Click();
    void DataGridInvoice_RowColChange();
    void DataGridInvoice_Click();
    void DataGridInvoice_DblClick();
    void cmdMakePayment_Click();
    void cmdMainMenu_Click();
    void cmdPrint_Click();
    void cmdGetPaymentHistory_Click();

    // The statement's two halves: what it prints of the listed invoices, their payments read
    // in one query, and one copy's pages; false when the copy failed before its headings.
    QList<qm::StatementInvoice> readStatement() const;
    bool printStatement(const QList<qm::StatementInvoice> &invoices);

protected:
    void Form_Load() override;

private:
    static std::vector<platform::GridColumn> gridColumns();
    void sortBy(qm::ReceivablesOrder order);
    // Marks the option of an order without sorting again.
    void markOrder(qm::ReceivablesOrder order);
    void setPaymentAreaVisible(bool visible);
    // The invoice number of the list's current row into lblInvoiceNumberToPay.
    void selectCurrentRow();

    // While the list is refilled or moved by the statement, its row changes select nothing:
    // each selection reads an invoice's payments.
    bool walkingRows_ = false;
    // Whether the last payments list could read the payments.
    bool paymentsRead_ = false;
    // The bill-to customer whose invoices are listed ("" for all customers).
    QString listedCustomer_;
    bool markingOrder_ = false;
};
