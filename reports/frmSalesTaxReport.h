#pragma once

#include "platform/forms.h"
#include "platform/menus.h"
#include "platform/printerdialog.h"

// "Sales Tax Report": the closed invoices of a date range grouped by tax location code, with
// a Sub Total after each group and the grand totals; the invoices listed can be opened,
// printed, or purged from the database.
class frmSalesTaxReport : public platform::Form
{
public:
    frmSalesTaxReport();

    platform::MenuItem mnuFilePurger{this, QStringLiteral("File")};
    platform::MenuItem mnuFilePurge{&mnuFilePurger, QStringLiteral("Purge (Delete)")};

    platform::Label Label1{this, {120, 120, 3735, 495}, QStringLiteral("Sales Tax Report")};
    platform::Frame FrameDates{this, {3960, 0, 4455, 735}};
    platform::Label Label6{&FrameDates, {120, 120, 1575, 255}, QStringLiteral("From")};
    platform::DatePicker DTPickerFromDate{&FrameDates, {120, 360, 1575, 285}};
    platform::Label Label2{&FrameDates, {1800, 120, 1575, 255}, QStringLiteral("To")};
    platform::DatePicker DTPickerToDate{&FrameDates, {1800, 360, 1575, 285}};
    platform::CommandButton cmdGo{&FrameDates, {3600, 240, 615, 375}, QStringLiteral("Go")};
    platform::CommandButton cmdPrint{this, {9000, 120, 735, 735}, QStringLiteral("Print")};
    platform::CommandButton cmdMainMenu{this, {10560, 120, 615, 615}};
    platform::CommandButton cmdSelect{
        this, {1920, 720, 1095, 615}, QStringLiteral("Retrieve Invoice")};
    platform::Label lblSearchHeader{this, {3960, 960, 7215, 375}};

    platform::Label Label3{this, {240, 1560, 1575, 255}, QStringLiteral("Date of Sale")};
    platform::Label Label4{this, {2040, 1440, 915, 435}, QStringLiteral("Invoice Number")};
    platform::Label Label5{this, {3120, 1440, 915, 435}, QStringLiteral("Sales Total")};
    platform::Label Label7{this, {4200, 1440, 555, 435}, QStringLiteral("Tax Code")};
    platform::Label Label8{this, {4920, 1440, 795, 435}, QStringLiteral("Local Tax")};
    platform::Label Label9{this, {5880, 1440, 795, 435}, QStringLiteral("State Tax")};
    platform::Label Label10{this, {6960, 1440, 675, 435}, QStringLiteral("Total Tax")};
    platform::Label Label11{this, {8280, 1560, 1575, 255}, QStringLiteral("Customer")};
    platform::Frame Frame8{this, {120, 1320, 11055, 135}};
    // Thin frames standing as the rules between the column heads.
    platform::Frame Frame1{this, {120, 1320, 15, 5595}};
    platform::Frame Frame2{this, {1920, 1320, 15, 5595}};
    platform::Frame Frame3{this, {3000, 1320, 15, 5595}};
    platform::Frame Frame4{this, {4080, 1320, 15, 5595}};
    platform::Frame Frame5{this, {4800, 1320, 15, 5595}};
    platform::Frame Frame6{this, {5760, 1320, 15, 5595}};
    platform::Frame Frame7{this, {6720, 1320, 15, 5595}};
    platform::Frame Frame9{this, {7680, 1320, 15, 5595}};
    platform::Frame Frame10{this, {11160, 1320, 15, 5595}};

    platform::ListBox lstTaxes{this, {120, 1920, 10935, 4860}};
    platform::Line Line1{this, 120, 6900, 11160, 6900};
    platform::Label Label13{
        this, {180, 6960, 1395, 375}, QStringLiteral("Invoices with are  non-taxable")};
    platform::Label Label14{this, {1440, 6960, 255, 375}, QStringLiteral("*")};
    platform::Label Label12{this, {1800, 7020, 1095, 255}, QStringLiteral("Grand Total")};
    platform::Label lblInvoiceGrandTotal{this, {3000, 7020, 1515, 255}, QStringLiteral("0.00")};
    platform::Label lblLocalTaxGrandTotal{this, {4800, 7020, 975, 255}, QStringLiteral("0.00")};
    platform::Label lblStateTaxGrandTotal{this, {5760, 7020, 975, 255}, QStringLiteral("0.00")};
    platform::Label lblGrandTotalTax{this, {6720, 7020, 1815, 255}, QStringLiteral("0.00")};

    platform::PrinterDialog CommonDialog1;

    void cmdGo_Click();
    void lstTaxes_Click();
    void lstTaxes_DblClick();
    void cmdSelect_Click();
    void cmdMainMenu_Click();
    void cmdPrint_Click();
    void mnuFilePurge_Click();

protected:
    void Form_Load() override;

private:
    // Go; false when the invoices could not be read (the user was told).
    bool retrieve();

    // The range the list was read for; the date pickers may have moved on since.
    QDate listedFrom;
    QDate listedTo;
};
