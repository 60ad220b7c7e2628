// The work-order window's PM entries: Completed a PM Service and the vehicles-due search.
#include "platform/messagebox.h"
#include "vehicles/frmEquipment.h"
#include "window/frmInvoiceHeader.h"

using namespace Qt::StringLiterals;

void frmInvoiceHeader::cmdCompletePmService_Click()
{
    if (platform::msgBox(u"You have indicated that a PM Service has been completed on this "
                         "vehicle.\r\n\r\nClick ''Ok'' to update this vehicles Next PM Service "
                         "Due Date.\r\nClick ''Cancel'' to Abort."_s,
                         platform::OkCancel | platform::IconExclamation,
                         u"UPDATE THE NEXT PM SERVICE DUE DATE?"_s) != platform::Answer::Ok)
        return;
    if (!unsavedLabourGuard())
        return;
    if (txtEquipmentRecordNumber.text().isEmpty())
        return;
    cmdEditEquipment_Click();
    frmEquipment &vehicle = platform::form<frmEquipment>();
    vehicle.cmdConvertHourMeter_Click();
    vehicle.hide();
}
