#pragma once

#include "platform/forms.h"

// The modal dialog "Edit Vehicle Info": the vehicle text of the work order, with Update
// (typed text onto this document only, no vehicle record) and New (a new vehicle record made
// from the typed text, owned by the bill-to customer, put on the document). The work-order
// window's "Edit Vehicle Info ONLY on this Work Order" shows it while a document is shown;
// every exit unloads it, so each opening starts from the work order's values:
//
//     platform::form<DiaOverrideVehicle>().showModal();
class DiaOverrideVehicle : public platform::Form
{
public:
    DiaOverrideVehicle();

    platform::Label lblHeading{this,
                               {120, 120, 7575, 375},
                               QStringLiteral("Edit Vehicle Information  (on Work Order ONLY)")};

    platform::Frame Frame1{this,
                           {120, 600, 3855, 2295},
                           QStringLiteral("Existing Vehicle Info on the Current Work Order")};
    platform::Label Label1{&Frame1, {120, 330, 1095, 255}, QStringLiteral("&Year && Make")};
    platform::Label lblMake{&Frame1, {1260, 300, 2475, 285}};
    platform::Label Label2{&Frame1, {120, 690, 1095, 255}, QStringLiteral("Model")};
    platform::Label lblModel{&Frame1, {1260, 660, 2475, 285}};
    platform::Label Label3{&Frame1, {120, 1050, 1095, 255}, QStringLiteral("Serial or Vin")};
    platform::Label lblSerial{&Frame1, {1260, 1020, 2475, 285}};
    platform::Label Label4{&Frame1, {120, 1410, 1095, 255}, QStringLiteral("Unit #")};
    platform::Label lblUnitNumber{&Frame1, {1260, 1380, 2475, 285}};
    platform::Label Label5{&Frame1, {120, 1770, 1095, 255}, QStringLiteral("Odometer")};
    platform::Label lblHourMeter{&Frame1, {1260, 1740, 2475, 285}};

    platform::Frame Frame2{
        this,
        {4080, 600, 5655, 3975},
        QStringLiteral("Enter the information you want to appear on the Work Order")};
    platform::Label Label6{&Frame2, {120, 330, 1095, 255}, QStringLiteral("Year && Make")};
    platform::TextBox txtMake{&Frame2, {1260, 300, 2475, 285}};
    platform::Label Label7{&Frame2, {120, 690, 1095, 255}, QStringLiteral("Model")};
    platform::TextBox txtModel{&Frame2, {1260, 660, 2475, 285}};
    platform::Label Label8{&Frame2, {120, 1050, 1095, 255}, QStringLiteral("Serial or Vin")};
    platform::TextBox txtSerial{&Frame2, {1260, 1020, 2475, 285}};
    platform::Label Label9{&Frame2, {120, 1410, 1095, 255}, QStringLiteral("Unit #")};
    platform::TextBox txtUnitNumber{&Frame2, {1260, 1380, 2475, 285}};
    platform::Label Label10{&Frame2, {120, 1770, 1095, 255}, QStringLiteral("Odometer")};
    platform::TextBox txtHourMeter{&Frame2, {1260, 1740, 2475, 285}};
    platform::CommandButton cmdClear{&Frame2, {3900, 300, 1575, 375}, QStringLiteral("Clear")};
    platform::CommandButton cmdReset{&Frame2, {3900, 780, 1575, 375}, QStringLiteral("Reset")};
    platform::CommandButton cmdNewVehicle{&Frame2, {3900, 1260, 1575, 375}, QStringLiteral("New")};
    platform::CommandButton cmdUpdate{&Frame2, {3900, 1740, 1575, 735}, QStringLiteral("Update")};
    platform::Label lblNote{
        &Frame2,
        {120, 2640, 5415, 1215},
        QStringLiteral("NOTE:  By clicking ''Update'', the changes you make will only be made on "
                       "the Work Order.  No changes will be made to any existing vehicles on "
                       "file.")};

    platform::CommandButton cmdMainMenu{this, {9120, 60, 615, 495}};

    void cmdClear_Click();
    void cmdReset_Click();
    void cmdUpdate_Click();
    void cmdNewVehicle_Click();
    void cmdMainMenu_Click();
    void txtMake_GotFocus();
    void txtModel_GotFocus();
    void txtSerial_GotFocus();
    void txtUnitNumber_GotFocus();
    void txtHourMeter_GotFocus();

protected:
    void Form_Load() override;

private:
    static void selectWhole(platform::TextBox &box);
    // The work order's vehicle into the frame of the existing vehicle.
    void showWorkOrderVehicle();
    // Update's and New's look before they write: true while the work order as stored still
    // carries the vehicle this dialog shows (frmInvoiceHeader::documentCarriesVehicle). Where
    // another computer put another one on it, or took it off, one box says so (`notStored`:
    // what became of the action); where the database could not be read, `notDone` and the
    // cause. The dialog then stays open with what was typed, showing the work order's vehicle
    // as it is now, unless the work order was closed meanwhile.
    bool workOrderCarriesShownVehicle(const QString &notDone, const QString &notStored);
};
