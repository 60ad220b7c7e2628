/*
 * Declares the estimates window's controls at fixed positions, along with its event members.
 * Hidden labels carry the customer filter that the fill reads, and a hidden button carries the
 * fill itself. The header labels and separator lines line up as columns over one list box. The
 * handlers, the constructor and Form_Load are defined in frmEstimates.cpp.
 */
#pragma once

#include "platform/forms.h"

// "Estimates": the estimates of all customers, or of the bill-to customer the work-order
// window shows, and the way to open one there. The work-order window's entry
// "Estimates (...)" sets the filter labels, fills the list and shows the window.
class frmEstimates : public platform::Form
{
public:
    frmEstimates();

    platform::Label lblTitle{this, {120, 60, 2535, 555}, QStringLiteral("Estimates")};
    platform::Label lblSearchHeader{this, {2760, 60, 7095, 555}, QStringLiteral("All Customers")};
    // Hidden; its caption is the customer record number that cmdGetEstimates_Click passes to
    // listEstimates.
    platform::Label lblCustomerRecordNumber{this, {120, 60, 255, 255}};
    platform::Label lblCustomerAccountNumber{this, {120, 60, 255, 255}};

    platform::Label lblHeadDate{this, {120, 720, 1815, 255}, QStringLiteral("Date Opened")};
    platform::Label lblHeadType{this, {2040, 720, 1695, 255}, QStringLiteral("Type")};
    platform::Label lblHeadNumber{this, {3960, 720, 795, 255}, QStringLiteral("Est #")};
    platform::Label lblHeadAmount{this, {4920, 720, 855, 255}, QStringLiteral("Amount")};
    platform::Label lblHeadCustomer{this, {5880, 720, 4695, 255}, QStringLiteral("Customer")};
    // The separators stand between the heading columns. For example, Line1 at 1980 falls between
    // Date (120 plus 1815 gives 1935) and Type (starting at 2040).
    platform::Line Line1{this, 1980, 720, 1980, 6120};
    platform::Line Line2{this, 3780, 720, 3780, 6120};
    platform::Line Line3{this, 4800, 720, 4800, 6120};
    platform::Line Line4{this, 5820, 720, 5820, 6120};

    platform::ListBox lstEstimates{this, {120, 1020, 10515, 5100}};

    platform::Label lblNote1{
        this,
        {120, 6240, 8295, 495},
        QStringLiteral("Estimates have no effect on Sales or Tax Reports, and they don't show up "
                       "in WIP, Invoice Register, or Accts Receivable.")};
    platform::Label lblNote2{this,
                             {120, 6780, 8295, 255},
                             QStringLiteral("You can convert an Estimate into a Work Order in "
                                            "the file menu on the main Invoice window.")};

    platform::CommandButton cmdSelect{
        this, {8520, 6240, 2115, 675}, QStringLiteral("Retrieve Estimate")};
    // Hidden under the title, in the same spot as the filter labels; only code calls its click.
    platform::CommandButton cmdGetEstimates{
        this, {120, 60, 255, 255}, QStringLiteral("GetEstimates")};
    // Its back-arrow picture and tooltip are set in the constructor.
    platform::CommandButton cmdMainMenu{this, {10140, 60, 495, 495}};

    void cmdGetEstimates_Click();
    void lstEstimates_Click();
    void lstEstimates_DblClick();
    void cmdSelect_Click();
    void cmdMainMenu_Click();

protected:
    // Widens the window to the work-order window's client width and moves it over that window.
    void Form_Load() override;
};
