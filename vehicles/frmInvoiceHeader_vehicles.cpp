// The vehicle block of the work-order window: finding a vehicle for the document, removing
// it, opening its record, entering a new odometer reading and typing vehicle text for this
// document only.
#include "window/frmInvoiceHeader.h"

#include "documents/documentmessages.h"
#include "documents/documentsave.h"
#include "platform/messagebox.h"
#include "shared/values.h"
#include "startup/DiaUpdated.h"
#include "vehicles/DiaOverrideVehicle.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/frmEquipmentSearch.h"
#include "vehicles/frmFindEquipmentForInvoice.h"
#include "vehicles/vehiclerecords.h"

using namespace Qt::StringLiterals;
using platform::msgBox;

namespace {

// A vehicle as a sentence names it: its make and model, else its record number; "" for none.
QString vehicleName(const QString &make, const QString &model, const QString &key)
{
    const QString name = (make + u' ' + model).trimmed();
    if (!name.isEmpty())
        return name;
    return key.isEmpty() ? QString() : u"vehicle "_s + key;
}

} // namespace

void frmInvoiceHeader::cmdFindEquipment_Click()
{
    // A save that failed has said so; the document then stays as typed.
    if (lblInvoiceStatus.caption() == qm::kStatusOpen && !saveShownDocument())
        return;
    const QString billTo = lblCustomerRecordNumber.caption();
    if (billTo.isEmpty()) {
        platform::form<frmEquipmentSearch>().showModeless();
        return;
    }
    // The picker is modeless and may still be open for the document shown before: a fresh
    // one lists the vehicles of this document's customers.
    platform::unload<frmFindEquipmentForInvoice>();
    frmFindEquipmentForInvoice &picker = platform::form<frmFindEquipmentForInvoice>();
    picker.lblEquipmentOwnedBy.setCaption(lblCustomerName.caption());
    const QString shipTo = txtCustomerAccountNumber.text();
    if (!shipTo.isEmpty() && shipTo != billTo)
        picker.lblEquipmentOwnedBy.setCaption(lblCustomerName.caption() + u"  OR  "_s +
                                              txtCustomerName.text());
    picker.showModeless();
}

void frmInvoiceHeader::cmdClearTruck_Click()
{
    if (txtInvoiceRecordNumber.text().isEmpty()) {
        msgBox(u"There is no current work order displayed to remove this vehicle from."_s,
               platform::OkOnly, u"No Current Work Order"_s);
        return;
    }
    const QString shown = txtEquipmentRecordNumber.text();
    if (shown.isEmpty())
        return;
    // Only the vehicle the person sees is taken off: another computer may have put another one
    // on the document since this window showed it, or while the question waits.
    const std::function<void()> sayNoneRemoved = vehicleChangedTeller(u"No vehicle was removed."_s);
    if (!documentCarriesVehicle(
            shown,
            [](const QString &cause) {
                msgBox(u"The vehicle could not be removed.\r\n\r\n"_s + cause,
                       platform::IconCritical, u"Database Error"_s);
            },
            sayNoneRemoved))
        return;
    if (msgBox(u"Are you sure you want to clear the current vehicle from this invoice?"_s,
               platform::YesNo | platform::IconCritical,
               u"Remove Vehicle From Invoice"_s) != platform::Answer::Yes)
        return;
    for (platform::Label *label : {&lblMake, &lblModel, &lblSerial, &lblUnitNumber, &lblHourMeter})
        label->setCaption(QString());
    txtEquipmentRecordNumber.setText(QString());
    markWrittenTogether(qm::DocumentGroup::Vehicle);
    saveShownDocument(nullptr, sayNoneRemoved);
}

void frmInvoiceHeader::cmdEditEquipment_Click()
{
    std::optional<qm::VehicleRecord> record;
    if (frmEquipment::readVehicleOnFile(txtEquipmentRecordNumber.text(), &record,
                                        qm::kVehicleCannotBeOpened) != qm::VehicleRead::Found)
        return;
    showVehicleForEditing(*record);
}

frmEquipment &frmInvoiceHeader::showVehicleForEditing(const qm::VehicleRecord &record)
{
    frmEquipment &vehicle = platform::form<frmEquipment>();
    vehicle.lblDaysLeft.setVisible(false);
    vehicle.loadVehicle(record);
    vehicle.showModeless();
    return vehicle;
}

void frmInvoiceHeader::cmdEditMeterOnly_Click()
{
    // The reading is asked for, and stored on the document, only while the document carries
    // the vehicle the person pressed for: another computer may have put another one on it
    // since this window showed it (which the save of typed text shows first), or take it off
    // while the reading is asked for.
    const QString pressedFor = txtEquipmentRecordNumber.text();
    const std::function<void()> sayNoReading =
        vehicleChangedTeller(u"No odometer reading was stored."_s);
    if (!typedTextSavedFirst())
        return;
    if (pressedFor.isEmpty())
        return;
    if (!documentCarriesVehicle(
            pressedFor,
            [](const QString &cause) {
                msgBox(u"The odometer reading could not be changed.\r\n\r\n"_s + cause,
                       platform::IconCritical, u"Database Error"_s);
            },
            sayNoReading))
        return;
    const QString key = pressedFor;
    // A reading asked for a vehicle that is gone could be stored nowhere but on the document.
    std::optional<qm::VehicleRecord> record;
    if (frmEquipment::readVehicleOnFile(
            key, &record, u"its odometer reading cannot be changed"_s) != qm::VehicleRead::Found)
        return;
    const QString previous = record->lastHourMeter;
    const QString current = record->currentHourMeter;

    const std::optional<QString> answer = platform::inputBox(
        u"Last Odometer Reading:      "_s + previous + u"\r\nCurrent Odometer Reading: "_s +
            current + u"\r\n"_s + QString(81, u'_') +
            u"\r\nEnter the ''New'' current Odometer Reading:"_s,
        u"CHANGE THE ODOMETER READING ON THIS VEHICLE"_s, QString());
    // Cut short by its leading number ("1,500" as 1), or too large for its number form (as 0,
    // which ends without a word), the answer would be stored as another reading.
    const QString why = qm::typedFigureRefusal(answer.value_or(QString()), u"Odometer Reading"_s,
                                               qm::FigureKind::Number);
    if (!why.isEmpty()) {
        msgBox(why, platform::IconExclamation, u"Invalid Odometer"_s);
        return;
    }
    const QString reading = qm::toNumberForm(answer.value_or(QString()));
    if (qm::readNumber(reading) == 0)
        return;
    const QString difference =
        qm::formatGeneralNumber(qm::readNumber(reading) - qm::readNumber(current));
    if (msgBox(u" Are you sure you want to change the Odometer from "_s + current + u" to "_s +
                   reading + u" ?\r\n\r\nThis will change the Odometer by "_s + difference,
               platform::YesNo | platform::IconQuestion,
               u"CHANGE Odometer Reading"_s) != platform::Answer::Yes)
        return;

    bool found = false;
    const QString error = qm::setCurrentReading(connectionString(), key, reading, &found);
    if (!error.isEmpty()) {
        msgBox(error + u"\r\n\r\nNothing was changed."_s, platform::IconCritical,
               u"Database Error"_s);
        return;
    }
    if (!found) { // deleted while the reading was asked for
        msgBox(qm::vehicleNotOnFileText(u"its odometer reading was not changed"_s),
               platform::IconCritical, qm::kVehicleNotOnFileTitle);
        return;
    }
    frmEquipment::vehicleStoredElsewhere(key);
    lblHourMeter.setCaption(reading);
    // The reading belongs with its vehicle: the block is stored whole, and not at all where
    // the document carries another vehicle by the write. The vehicle's own record keeps the
    // reading then, as it was entered for that vehicle from its own readings.
    markWrittenTogether(qm::DocumentGroup::Vehicle);
    // Whatever stops the document's save from here on, the vehicle's record holds the reading:
    // its one box says so, with why the document was not saved.
    const QString storedForVehicleOnly =
        u"The new reading "_s + reading + u" was stored for the "_s +
        vehicleName(record->make, record->model, key) + u" only, not on this document."_s;
    // A failed document save has said so; "Updated" would say otherwise.
    if (!txtInvoiceRecordNumber.text().isEmpty() &&
        !saveShownDocument(nullptr, vehicleChangedTeller(storedForVehicleOnly), {},
                           storedForVehicleOnly))
        return;
    DiaUpdated::flash();
}

bool frmInvoiceHeader::documentCarriesVehicle(
    const QString &pressedFor, const std::function<void(const QString &cause)> &sayNotDone,
    const std::function<void()> &sayVehicleChanged)
{
    // A save of typed text since the press has shown the document as stored.
    if (txtEquipmentRecordNumber.text() != pressedFor) {
        sayVehicleChanged();
        return false;
    }
    return documentStandsAsLoaded(sayNotDone, sayVehicleChanged);
}

std::function<void()> frmInvoiceHeader::vehicleChangedTeller(const QString &whatBecameOfIt)
{
    return [this, whatBecameOfIt, shownType = lblInvoiceType.caption(),
            shownNumber = lblInvoiceNumber.caption()] {
        const qm::MessageText message = qm::documentVehicleChangedElsewhereMessage(
            shownType, shownNumber,
            vehicleName(lblMake.caption(), lblModel.caption(), txtEquipmentRecordNumber.text()),
            whatBecameOfIt);
        msgBox(message.text, platform::IconExclamation, message.title);
    };
}

void frmInvoiceHeader::cmdOverrideVehicle_Click()
{
    if (txtInvoiceRecordNumber.text().isEmpty()) {
        msgBox(u"There is no current work order to save the vehicle information to."_s,
               platform::IconExclamation, u"No Work Order"_s);
        return;
    }
    // Each opening starts from the document's values.
    platform::unload<DiaOverrideVehicle>();
    platform::form<DiaOverrideVehicle>().showModal();
}
