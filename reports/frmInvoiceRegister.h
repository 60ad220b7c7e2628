#pragma once

#include "platform/datagrid.h"
#include "platform/forms.h"
#include "platform/printerdialog.h"

// The invoice register (closed invoices) and the work in process (open work orders) of the
// bill-to customer and vehicle the work-order window shows, or of all customers. The
// work-order window's File menu opens it (reports/reportopeners.h): it sets the mode in
// txtInvoiceStatus and the texts, fills the list and shows the window.
class frmInvoiceRegister : public platform::Form
{
public:
    frmInvoiceRegister();

    platform::Label lableTitleHeader{
        this, {120, 240, 6735, 495}, QStringLiteral("Invoice Register")};
    platform::CommandButton cmdGo{this, {4680, 240, 4455, 495}, QStringLiteral("Retrieve")};
    platform::CommandButton cmdPrint{this, {9480, 120, 735, 735}, QStringLiteral("Print")};
    platform::CommandButton cmdMainMenu{this, {10560, 120, 615, 615}};
    platform::Label lblHeader{this, {120, 960, 9060, 810}, QStringLiteral("Title")};
    platform::Frame Frame1{this, {9480, 960, 1695, 855}, QStringLiteral("Sort")};
    platform::OptionButton optSortByCustomer{
        &Frame1, {120, 240, 1335, 195}, QStringLiteral("by Customer")};
    platform::OptionButton optSortByInvoice{
        &Frame1, {120, 480, 1335, 195}, QStringLiteral("by Invoice #")};
    platform::Adodc AdodcRegister;
    platform::DataGrid DataGridRegister;
    // As wide as the grid and right-aligned, so a long customer name grows it leftwards.
    platform::Label lblTotalInProcess{this, {120, 7560, 11055, 300}, QStringLiteral("0.00")};
    platform::TextBox txtInvoiceStatus{this, {7320, 960, 1695, 285}};
    platform::CommandButton cmdOpen{this, {0, 0, 100, 100}, QStringLiteral("Open")};
    platform::CommandButton cmdClosed{this, {0, 0, 100, 100}, QStringLiteral("Closed")};
    platform::PrinterDialog CommonDialog1;

    void cmdClosed_Click();
    void cmdOpen_Click();
    void optSortByCustomer_Click();
    void optSortByInvoice_Click();
    void DataGridRegister_RowColChange();
    void DataGridRegister_Click();
    void DataGridRegister_DblClick();
    void cmdGo_Click();
    void cmdMainMenu_Click();
    void cmdPrint_Click();

protected:
    void Form_Load() override;

private:
    // Fills the list of the current mode, by customer or by number.
    void fill(bool byNumber);

    // The last fill could not read the documents: the list and its total are empty for want
    // of a read, not for want of documents, and are not printed as a register.
    bool listUnread_ = false;
};
