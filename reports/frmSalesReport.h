/*
 * Declares the Sales window as a form whose controls are members, each built with its parent and
 * rectangle, so the whole layout is fixed when the form is constructed. The top row holds the
 * title, the search header, Print and the way back. Below it, ruled column heads sit over the
 * LstSales list. FrameTotals holds the date range, the Retrieve Sales button and the total,
 * average and overall figures. reports::openSalesReport fills the search header and the two
 * customer-number labels before it shows the window. The public handlers are the entries for the
 * buttons and the list, and retrieve is the step behind Retrieve Sales.
 */
#pragma once

#include "platform/forms.h"
#include "platform/printerdialog.h"

// "Sales": the invoices closed in a date range, of all customers or of the bill-to customer
// of the work-order window, with the range's totals and the averages per ticket.
class frmSalesReport : public platform::Form
{
public:
    frmSalesReport();

    platform::Label lblTitle{this, {120, 120, 1335, 555}, QStringLiteral("Sales")};
    platform::Label lblSearchHeader{this, {1500, 120, 7695, 555}};
    // Shares its rectangle with lblCustomerRecordNumber. reports::openSalesReport copies the
    // work-order window's account and record numbers into this pair. When either of them is empty
    // there, the search header reads All Customers instead of the customer's name.
    platform::Label lblCustomerAccountNumber{this, {120, 720, 255, 255}};
    platform::Label lblCustomerRecordNumber{this, {120, 720, 255, 255}};
    platform::CommandButton cmdPrint{this, {9360, 120, 735, 735}, QStringLiteral("Print")};
    platform::CommandButton cmdMainMenu{this, {10440, 120, 615, 615}};

    platform::Line LineTop{this, 120, 1080, 7680, 1080};
    // The bars between the columns; the list covers them below its top.
    platform::Line ColumnBar1{this, 120, 1080, 120, 7800};
    platform::Line ColumnBar2{this, 1920, 1080, 1920, 7800};
    platform::Line ColumnBar3{this, 3000, 1080, 3000, 7800};
    platform::Line ColumnBar4{this, 3960, 1080, 3960, 7800};
    platform::Line ColumnBar5{this, 4920, 1080, 4920, 7800};
    platform::Line ColumnBar6{this, 5880, 1080, 5880, 7800};
    platform::Line ColumnBar7{this, 6840, 1080, 6840, 7800};
    platform::Line ColumnBar8{this, 7680, 1080, 7680, 7800};
    // Each heading label starts 120 right of the bar before it, e.g. the bar at 1920 and Invoice
    // Number at 2040. GP Percent is the exception: it starts on its bar at 5880. Moving a bar
    // therefore means moving the heading beside it.
    platform::Label lblHeadDate{this, {240, 1200, 1575, 255}, QStringLiteral("Sale Date")};
    platform::Label lblHeadNumber{this, {2040, 1200, 915, 435}, QStringLiteral("Invoice Number")};
    platform::Label lblHeadSales{this, {3120, 1200, 795, 435}, QStringLiteral("Sales Total")};
    platform::Label lblHeadCost{this, {4080, 1200, 795, 435}, QStringLiteral("Cost of Sales")};
    platform::Label lblHeadProfit{this, {5040, 1200, 795, 435}, QStringLiteral("Gross Profit")};
    platform::Label lblHeadPercent{this, {5880, 1200, 915, 435}, QStringLiteral("GP Percent")};
    platform::Label lblHeadCustomer{this, {6960, 1200, 675, 255}, QStringLiteral("Cust")};
    // Starts at 1680, below the two-line headings that end at 1635. It stops at 7740, just above
    // LineBottom at 7800, and its right edge at 7695 meets the last bar at 7680.
    platform::ListBox LstSales{this, {120, 1680, 7575, 6060}};
    platform::Line LineBottom{this, 120, 7800, 7680, 7800};

    // Placed at 7920, right of the list's edge at 7695. The controls inside are laid out in the
    // frame's own coordinates, 120 to 3135 across its 3255 width.
    platform::Frame FrameTotals{
        this, {7920, 960, 3255, 6495}, QStringLiteral("Date Filtered Totals")};
    platform::Label lblFrom{&FrameTotals, {120, 360, 1455, 255}, QStringLiteral("From")};
    platform::Label lblTo{&FrameTotals, {1680, 360, 1455, 255}, QStringLiteral("To")};
    platform::DatePicker DTPickerFromDate{&FrameTotals, {120, 600, 1455, 315}};
    platform::DatePicker DTPickerToDate{&FrameTotals, {1680, 600, 1455, 315}};
    platform::CommandButton cmdGo{
        &FrameTotals, {120, 1200, 2895, 495}, QStringLiteral("Retrieve Sales")};
    platform::Label lblTaxable{
        &FrameTotals, {120, 2040, 1635, 255}, QStringLiteral("Taxable Items")};
    platform::Label lblTaxableSales2{&FrameTotals, {1800, 2040, 1335, 285}};
    platform::Label lblNonTaxable{
        &FrameTotals, {120, 2400, 1635, 255}, QStringLiteral("Non-Taxable Items")};
    platform::Label lblNonTaxableSales2{&FrameTotals, {1800, 2400, 1335, 285}};
    platform::Label lblSalesTotal{
        &FrameTotals, {120, 2880, 1635, 255}, QStringLiteral("Sales Total")};
    platform::Label lblTotalSales2{&FrameTotals, {1800, 2880, 1335, 285}};
    platform::Label lblAverage{
        &FrameTotals, {120, 3480, 2895, 300}, QStringLiteral("Average Per Ticket")};
    platform::Label lblAvgCost{
        &FrameTotals, {120, 3840, 1635, 255}, QStringLiteral("Avg Cost of Sales")};
    platform::Label lblAvgCostOfSales{&FrameTotals, {1800, 3840, 1335, 285}};
    platform::Label lblAvgProfit{
        &FrameTotals, {120, 4200, 1635, 255}, QStringLiteral("Avg Gross Profit")};
    platform::Label lblAvgGrossProfit{&FrameTotals, {1800, 4200, 1335, 285}};
    platform::Label lblOverall{&FrameTotals, {120, 5280, 2895, 300}, QStringLiteral("Overall")};
    platform::Label lblOverallCost{
        &FrameTotals, {120, 5640, 1635, 255}, QStringLiteral("Overall Cost of Sales")};
    platform::Label lblOverallCostOfSales{&FrameTotals, {1800, 5640, 1335, 285}};
    platform::Label lblOverallProfit{
        &FrameTotals, {120, 6000, 1635, 255}, QStringLiteral("Overall Gross Profit")};
    platform::Label lblOverallGrossProfit{&FrameTotals, {1800, 6000, 1335, 285}};

    // The printer dialog of the kind qm::askCopies takes: it presets the dialog to one copy and
    // returns the count chosen.
    platform::PrinterDialog CommonDialog1;

    void cmdGo_Click();
    void LstSales_DblClick();
    void cmdMainMenu_Click();
    void cmdPrint_Click();

protected:
    void Form_Load() override;

private:
    // Retrieve Sales; false when the documents could not be read (the user was told).
    bool retrieve();
};
