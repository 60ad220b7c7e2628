#include "vehicles/DiaOverrideVehicle.h"

#include "documents/documentsave.h"
#include "platform/messagebox.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "vehicles/frmEquipment.h"
#include "window/frmInvoiceHeader.h"

#include <QStyle>
#include <QWidget>

using namespace Qt::StringLiterals;
using platform::msgBox;

DiaOverrideVehicle::DiaOverrideVehicle()
{
    setCaption(u"Edit Vehicle Info"_s);
    setClientSize(9855, 4695);
    setWindowOptions(NoControlBox | NotInTaskbar);

    lblHeading.setFont(u"Arial"_s, 12, platform::Control::Bold | platform::Control::Italic);
    for (platform::Label *label :
         {&lblMake, &lblModel, &lblSerial, &lblUnitNumber, &lblHourMeter}) {
        label->setBorder(true);
        label->setUseMnemonic(false);
    }
    txtMake.setMaxLength(18);
    txtModel.setMaxLength(12);
    txtSerial.setMaxLength(18);
    txtUnitNumber.setMaxLength(14);
    txtHourMeter.setMaxLength(14);
    cmdClear.setToolTip(u"Clears the entry fields"_s);
    cmdReset.setToolTip(u"Resets the default entry fields"_s);
    cmdNewVehicle.setToolTip(u"Create a New vehicle"_s);
    lblNote.setForeColour(platform::colours::Red);
    lblNote.setWordWrap(true);
    lblNote.setUseMnemonic(false);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));

    cmdClear.onClick = [this] { cmdClear_Click(); };
    cmdReset.onClick = [this] { cmdReset_Click(); };
    cmdUpdate.onClick = [this] { cmdUpdate_Click(); };
    cmdNewVehicle.onClick = [this] { cmdNewVehicle_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    txtMake.onGotFocus = [this] { txtMake_GotFocus(); };
    txtModel.onGotFocus = [this] { txtModel_GotFocus(); };
    txtSerial.onGotFocus = [this] { txtSerial_GotFocus(); };
    txtUnitNumber.onGotFocus = [this] { txtUnitNumber_GotFocus(); };
    txtHourMeter.onGotFocus = [this] { txtHourMeter_GotFocus(); };
}

void DiaOverrideVehicle::Form_Load()
{
    showWorkOrderVehicle();
    cmdReset_Click();
}

void DiaOverrideVehicle::showWorkOrderVehicle()
{
    const frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    lblMake.setCaption(main.lblMake.caption());
    lblModel.setCaption(main.lblModel.caption());
    lblSerial.setCaption(main.lblSerial.caption());
    lblUnitNumber.setCaption(main.lblUnitNumber.caption());
    lblHourMeter.setCaption(main.lblHourMeter.caption());
}

bool DiaOverrideVehicle::workOrderCarriesShownVehicle(const QString &notDone,
                                                      const QString &notStored)
{
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    if (main.documentCarriesVehicle(
            main.txtEquipmentRecordNumber.text(),
            [&notDone](const QString &cause) {
                msgBox(notDone + u"\r\n\r\n"_s + cause, platform::IconCritical,
                       u"Database Error"_s);
            },
            main.vehicleChangedTeller(notStored)))
        return true;
    // What was typed stays for another try, over the work order's vehicle as now shown. A work
    // order closed meanwhile takes nothing from here any more.
    showWorkOrderVehicle();
    if (main.lblInvoiceStatus.caption() != qm::kStatusOpen)
        unload();
    return false;
}

void DiaOverrideVehicle::selectWhole(platform::TextBox &box)
{
    box.setSelStart(0);
    box.setSelLength(int(box.text().size()));
}

void DiaOverrideVehicle::txtMake_GotFocus()
{
    selectWhole(txtMake);
}

void DiaOverrideVehicle::txtModel_GotFocus()
{
    selectWhole(txtModel);
}

void DiaOverrideVehicle::txtSerial_GotFocus()
{
    selectWhole(txtSerial);
}

void DiaOverrideVehicle::txtUnitNumber_GotFocus()
{
    selectWhole(txtUnitNumber);
}

void DiaOverrideVehicle::txtHourMeter_GotFocus()
{
    selectWhole(txtHourMeter);
}

void DiaOverrideVehicle::cmdClear_Click()
{
    for (platform::TextBox *box : {&txtMake, &txtModel, &txtSerial, &txtUnitNumber, &txtHourMeter})
        box->setText(QString());
}

void DiaOverrideVehicle::cmdReset_Click()
{
    txtMake.setText(lblMake.caption());
    txtModel.setText(lblModel.caption());
    txtSerial.setText(lblSerial.caption());
    txtUnitNumber.setText(lblUnitNumber.caption());
    txtHourMeter.setText(lblHourMeter.caption());
}

void DiaOverrideVehicle::cmdMainMenu_Click()
{
    unload();
}

void DiaOverrideVehicle::cmdUpdate_Click()
{
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    if (main.txtInvoiceRecordNumber.text().isEmpty()) {
        msgBox(u"There is no current work order to save the vehicle information to."_s,
               platform::IconExclamation, u"No Work Order"_s);
        return;
    }
    if (msgBox(u"You are about to comit the current vehicle information to the Work Order.\r\n\r\n"
               "Do you wish to continue?"_s,
               platform::YesNoCancel | platform::IconExclamation,
               u"COMIT VEHICLE INFO TO THE WORK ORDER?"_s) != platform::Answer::Yes)
        return;
    // Written over the vehicle this dialog shows only: another computer may have put another
    // one on the work order since, or taken it off, also while the question waited.
    if (!workOrderCarriesShownVehicle(
            u"The vehicle information could not be saved to the work order."_s,
            u"Nothing typed was stored; it is still in Edit Vehicle Info."_s))
        return;
    const std::function<void()> sayNotStored =
        main.vehicleChangedTeller(u"The vehicle information typed was not stored."_s);
    main.txtEquipmentRecordNumber.setText(QString());
    main.lblMake.setCaption(txtMake.text());
    main.lblModel.setCaption(txtModel.text());
    main.lblSerial.setCaption(txtSerial.text());
    main.lblUnitNumber.setCaption(txtUnitNumber.text());
    main.lblHourMeter.setCaption(txtHourMeter.text());
    main.markWrittenTogether(qm::DocumentGroup::Vehicle);
    hide();
    main.cmdFakeUpdate_Click(sayNotStored);
    unload();
}

void DiaOverrideVehicle::cmdNewVehicle_Click()
{
    // The vehicle window's Save refuses an empty make (apostrophes taken out), but only after
    // the new row was made and numbered: refused here, nothing is made.
    if (qm::removeApostrophes(txtMake.text()).isEmpty()) {
        msgBox(u"You must enter at least a MAKE to save the record."_s, platform::IconExclamation,
               u"No Make"_s);
        txtMake.setFocus();
        return;
    }
    // So is a reading its Save cannot store as typed.
    if (const QString why = qm::typedFigureRefusal(txtHourMeter.text(), u"Current Odometer"_s,
                                                   qm::FigureKind::Number);
        !why.isEmpty()) {
        msgBox(why, platform::IconExclamation, u"Invalid Odometer"_s);
        txtHourMeter.setFocus();
        return;
    }
    if (msgBox(u"You are about to create a new vehicle using the information you have provided."
               "\r\n\r\nDo you wish to continue?"_s,
               platform::YesNoCancel | platform::IconExclamation,
               u"CREATE NEW VEHICLE?"_s) != platform::Answer::Yes)
        return;
    // The new vehicle takes the place of the one this dialog shows, and of no other: another
    // computer may have put another one on the work order since, or taken it off. Looked at
    // before anything is made.
    if (!workOrderCarriesShownVehicle(
            u"No new vehicle was made."_s,
            u"No new vehicle was made; what was typed is still in Edit Vehicle Info."_s))
        return;
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    // Its owner is the work order's bill-to as the work order's save will store it: another
    // computer may have applied another customer since the window showed it.
    const std::optional<QStringList> document = main.fieldTextsAsSaveWouldStore();
    if (!document)
        return;
    namespace T = qm::InvoiceTable;
    frmEquipment &vehicle = platform::form<frmEquipment>();
    vehicle.showModeless();
    vehicle.txtCameFrom.setText(u"frmInvoiceHeader"_s);
    // What was typed goes into the new vehicle for its first save; then the document takes
    // the vehicle. Another computer's lock anywhere after the vehicle was stored ends it all,
    // said once: the windows hold what could not be saved, ready for Save, and a New again
    // would only store a second vehicle.
    frmEquipment::NewVehicleFrom typed;
    typed.owner = document->value(qm::saveFieldIndex(T::InvoiceBillToCustomerRecordNumber));
    typed.ownerName = document->value(qm::saveFieldIndex(T::InvoiceBillToCustomerName));
    typed.typed = [&] {
        vehicle.txtEquipmentMake.setText(txtMake.text());
        vehicle.txtEquipmentModel.setText(txtModel.text());
        vehicle.txtEquipmentSerial.setText(txtSerial.text());
        vehicle.txtEquipmentUnit.setText(txtUnitNumber.text());
        vehicle.txtNewHourMeter.setText(txtHourMeter.text());
        vehicle.lblCustomerRecordNumber.setCaption(typed.owner);
        hide();
    };
    bool linked = false;
    const auto link = [&] {
        main.txtEquipmentRecordNumber.setText(vehicle.txtEquipmentRecordNumber.text());
        main.lblMake.setCaption(vehicle.txtEquipmentMake.text());
        main.lblModel.setCaption(vehicle.txtEquipmentModel.text());
        main.lblSerial.setCaption(vehicle.txtEquipmentSerial.text());
        main.lblUnitNumber.setCaption(vehicle.txtEquipmentUnit.text());
        main.lblHourMeter.setCaption(vehicle.txtNewHourMeter.text());
        main.markWrittenTogether(qm::DocumentGroup::Vehicle);
        linked = true;
    };
    typed.rest = [&] {
        link();
        // A vehicle put on the work order by another computer while this one was made stays:
        // the new vehicle is then on file only. So it is where the work order's save stores
        // nothing, which its box says.
        const QString onFileOnly = u"The new vehicle "_s + vehicle.txtEquipmentRecordNumber.text() +
                                   u" was stored on file only, not on this document."_s;
        return main.cmdFakeUpdate_Click(main.vehicleChangedTeller(onFileOnly), onFileOnly);
    };
    typed.restUnsaved = u"the work order's vehicle"_s;
    // A vehicle that could not be stored has said so; the document keeps its vehicle and the
    // dialog stays open with what was typed.
    const qm::NumberedRow added = vehicle.addNewVehicle(typed);
    if (!added.ok)
        return;
    // A lock that ended the New before the work order took the vehicle has said that its
    // vehicle is not saved: the window takes it all the same, for its Save, reading nothing.
    // Not a vehicle whose own save failed: that box is the last word, and the work order keeps
    // its vehicle.
    if (!linked && !added.readBack)
        link();
    unload();
}
