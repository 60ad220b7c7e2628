// Stand-ins for the windows of subsystems that are not built yet. Each entry names the
// window it will open; it shows a notice and changes nothing meanwhile.
#include "window/frmInvoiceHeader_standins.h"

#include "platform/messagebox.h"
#include "window/frmInvoiceHeader.h"

using namespace Qt::StringLiterals;

namespace standins {

void notAvailable(const QString &what)
{
    platform::msgBox(what + u" is not available in this version yet."_s, platform::OkOnly,
                     u"Not Available"_s);
}

} // namespace standins

// Vehicles (frmEquipment, frmEquipmentSearch, frmFindEquipmentForInvoice, DiaOverrideVehicle).
void frmInvoiceHeader::cmdFindEquipment_Click()
{
    if (!unsavedLabourGuard())
        return;
    standins::notAvailable(u"Finding a vehicle"_s);
}

void frmInvoiceHeader::cmdEditEquipment_Click()
{
    standins::notAvailable(u"Editing a vehicle"_s);
}

void frmInvoiceHeader::cmdEditMeterOnly_Click()
{
    standins::notAvailable(u"Editing the odometer"_s);
}

void frmInvoiceHeader::cmdClearTruck_Click()
{
    if (txtInvoiceRecordNumber.text().isEmpty()) {
        platform::msgBox(u"There is no current work order displayed to remove this vehicle from."_s,
                         platform::OkOnly, u"No Current Work Order"_s);
        return;
    }
    standins::notAvailable(u"Removing a vehicle"_s);
}

void frmInvoiceHeader::cmdOverrideVehicle_Click()
{
    if (txtInvoiceRecordNumber.text().isEmpty()) {
        platform::msgBox(u"There is no current work order to save the vehicle information to."_s,
                         platform::OkOnly, u"No Work Order"_s);
        return;
    }
    standins::notAvailable(u"Editing the vehicle on this work order"_s);
}

void frmInvoiceHeader::cmdCompletePmService_Click()
{
    standins::notAvailable(u"Completing a PM service"_s);
}
