// The work-order window's PM entries: Completed a PM Service and the vehicles-due search.
#include "platform/messagebox.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/vehiclerecords.h"
#include "window/frmInvoiceHeader.h"

using namespace Qt::StringLiterals;

void frmInvoiceHeader::cmdCompletePmService_Click()
{
    // The service is recorded on the vehicle the person pressed for, and only while the document
    // still carries it: another computer may have put another one on it since this window
    // showed it (which the save of typed text shows first), or while the question waits.
    const QString pressedFor = txtEquipmentRecordNumber.text();
    const std::function<void()> sayNoService =
        vehicleChangedTeller(u"No PM service was recorded."_s);
    if (platform::msgBox(u"You have indicated that a PM Service has been completed on this "
                         "vehicle.\r\n\r\nClick ''Ok'' to update this vehicles Next PM Service "
                         "Due Date.\r\nClick ''Cancel'' to Abort."_s,
                         platform::OkCancel | platform::IconExclamation,
                         u"UPDATE THE NEXT PM SERVICE DUE DATE?"_s) != platform::Answer::Ok)
        return;
    if (!typedTextSavedFirst())
        return;
    if (pressedFor.isEmpty())
        return;
    // The look that guards the vehicle's write below: nothing in between asks anything.
    if (!documentCarriesVehicle(
            pressedFor,
            [](const QString &cause) {
                platform::msgBox(u"The PM service could not be recorded.\r\n\r\n"_s + cause,
                                 platform::IconCritical, u"Database Error"_s);
            },
            sayNoService))
        return;
    const QString key = pressedFor;
    // Run on a blank vehicle window, the PM step would fail to save and still announce the
    // next service.
    std::optional<qm::VehicleRecord> record;
    if (frmEquipment::readVehicleOnFile(key, &record, u"its PM service cannot be recorded"_s) !=
        qm::VehicleRead::Found)
        return;
    // The vehicle window is reloaded for the service, with the vehicle just read (a second
    // read that failed would leave it showing another one, which the service would go to):
    // what was typed in it over this vehicle is put back once the service is stored.
    std::optional<frmEquipment::TypedOver> typed;
    if (platform::isLoaded<frmEquipment>())
        typed = platform::form<frmEquipment>().typedOver();
    frmEquipment &vehicle = showVehicleForEditing(*record);
    // The vehicle window is hidden again at once: after a refused save (no make, say) the
    // next service would be announced while nothing of it was stored.
    if (vehicle.completePmService()) {
        vehicle.tellNextPmService();
        frmEquipment::vehicleStoredElsewhere(key, typed);
    }
    vehicle.hide();
}
