#pragma once

#include "platform/datagrid.h"
#include "platform/forms.h"

// "Payment History": every payment of the work-order window's bill-to customer, highest
// document number first; opens the document a payment belongs to. The work-order window's
// frmInvoiceHeader::cmdPaymentHistory_Click opens it:
//
//     frmPaymentHistory &history = platform::form<frmPaymentHistory>();
//     if (history.listPaymentsOf(customerRecordNumber) > 0) history.showModeless();
class frmPaymentHistory : public platform::Form
{
public:
    frmPaymentHistory();

    platform::Label lblPartsOnInvoiceHeader{
        this, {900, 120, 3900, 555}, QStringLiteral("Payment History")};
    platform::CommandButton cmdGo{this, {4920, 240, 4455, 495}, QStringLiteral("Retrieve")};
    platform::CommandButton cmdMainMenu{this, {10560, 240, 615, 615}};
    platform::Label lblHelp{this, {900, 840, 10335, 375}};
    platform::Adodc AdodcPaymentHistory;
    platform::DataGrid DataGrid1{
        this, {900, 1320, 9375, 6015}, &AdodcPaymentHistory, gridColumns()};

    // Lists the customer's payments; the number of rows listed, -1 when they cannot be read.
    int listPaymentsOf(const QString &customerRecordNumber);

    void DataGrid1_RowColChange();
    void DataGrid1_Click();
    void DataGrid1_DblClick();
    void cmdGo_Click();
    void cmdMainMenu_Click();

protected:
    void Form_Load() override;

private:
    static std::vector<platform::GridColumn> gridColumns();
    // The refill's own row change names no document: the button reads "Retrieve" until
    // the user moves in the list.
    bool listing_ = false;
};
