#pragma once

#include "platform/forms.h"

// "Edit Dates": changes the date opened, closed or paid in full of the document the work-order
// window shows, one date per "Save". Opened by the window's entry "Invoice (Edit Dates)" for a
// closed invoice; only hidden by its own return, so the pickers keep the dates last chosen
// until the run goes on in another business database, which discards it.
// A "Save" acts on that document whatever its status at the press (re-opened in the window
// meanwhile, say), and a date is only corrected, never set: nothing happens where the window
// shows no such date, and nothing is stored, with one box, where the document as stored at the
// write holds none (another computer re-opened it, which empties its close date).
//
//     platform::form<DiaEditDates>().openFor();   // the window's shown invoice
class DiaEditDates : public platform::Form
{
public:
    DiaEditDates();

    platform::Label lblTitleOpened{this, {120, 120, 3000, 375}, QStringLiteral("Date Opened")};
    platform::Label lblChangeFrom1{this, {3240, 60, 1815, 300}, QStringLiteral("Change From:")};
    platform::Label lblChangeTo1{this, {5160, 60, 1815, 300}, QStringLiteral("Change To:")};
    platform::Label lblInvoiceOpenDate{this, {3240, 420, 1815, 315}};
    platform::DatePicker DTPickerOpened{this, {5160, 420, 1815, 315}};
    platform::CommandButton cmdSaveNewOpenedDate{
        this, {7080, 360, 855, 435}, QStringLiteral("Save")};
    platform::Line Line1{this, 120, 1080, 8400, 1080};

    platform::Label lblTitleClosed{this, {120, 1440, 3000, 375}, QStringLiteral("Date Closed")};
    platform::Label lblChangeFrom2{this, {3240, 1260, 1815, 300}, QStringLiteral("Change From:")};
    platform::Label lblChangeTo2{this, {5160, 1260, 1815, 300}, QStringLiteral("Change To:")};
    platform::Label lblInvoiceClosedDate{this, {3240, 1620, 1815, 315}};
    platform::DatePicker DTPickerClosed{this, {5160, 1620, 1815, 315}};
    platform::CommandButton cmdSaveNewClosedDate{
        this, {7080, 1560, 855, 435}, QStringLiteral("Save")};
    platform::Line Line2{this, 120, 2280, 8400, 2280};

    platform::Label lblTitlePaid{this, {120, 2640, 3000, 375}, QStringLiteral("Date Paid in Full")};
    platform::Label lblChangeFrom3{this, {3240, 2460, 1815, 300}, QStringLiteral("Change From:")};
    platform::Label lblChangeTo3{this, {5160, 2460, 1815, 300}, QStringLiteral("Change To:")};
    platform::Label lblDatePaid{this, {3240, 2820, 1815, 315}};
    platform::DatePicker DTPickerPaid{this, {5160, 2820, 1815, 315}};
    platform::CommandButton cmdSaveNewPaidDate{
        this, {7080, 2760, 855, 435}, QStringLiteral("Save")};

    platform::CommandButton cmdMainMenu{this, {8040, 60, 495, 495}};

    // Shows the dialog for the invoice the work-order window shows now.
    void openFor();

    void cmdSaveNewOpenedDate_Click();
    void cmdSaveNewClosedDate_Click();
    void cmdSaveNewPaidDate_Click();
    void cmdMainMenu_Click();

    // The record number of the invoice whose dates the dialog shows.
    QString invoiceRecordNumber() const { return recordNumber_; }

protected:
    void Form_Load() override;

private:
    void copyDatesFromWindow();
    void saveDate(platform::Label &windowLabel, const char *column, platform::DatePicker &picker,
                  const platform::Label &title);

    QString recordNumber_;
};
