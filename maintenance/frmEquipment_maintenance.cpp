// The PM procedures of the vehicle window: the PM computation, PM Service Completed and the
// PM work order.
#include "maintenance/pmschedule.h"
#include "maintenance/pmworkorder.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "shared/values.h"
#include "vehicles/frmEquipment.h"

using namespace Qt::StringLiterals;

void frmEquipment::cmdCalcDayValue_Click()
{
    const QString interval = cboEquipmentServiceInterval.text();
    const qm::PmState pm = qm::pmState(
        {interval, cboEquipmentServiceIntervalTime.text(), txtNewHourMeter.text(),
         txtOldHourMeter.text(), DTPickerEquipmentLastServiceDate.value(), platform::today()});
    txtDayValue.setText(pm.dayValue);
    for (platform::Control *calendarOnly : std::initializer_list<platform::Control *>{
             &Label2, &lblDateDue, &lblLastServiceCaption, &DTPickerEquipmentLastServiceDate})
        calendarOnly->setVisible(!pm.meter);
    if (!pm.meter && pm.dueDate.isValid()) {
        // A meter unit leaves the next PM date as loaded, so the save writes it back.
        DTPickerDateDue.setValue(pm.dueDate);
        DTPickerEquipmentNextServiceDate.setValue(pm.dueDate);
    }
    if (!pm.meter)
        lblDateDue.setCaption(qm::formatShortDate(pm.dueDate));
    lblDaysLeft.setCaption(pm.daysLeftCaption);
    lblDueForService.setVisible(pm.due);
    imgDueForService.setVisible(pm.due);
    lblDaysLeft.setVisible(!pm.due);
    if (!pm.scheduled) {
        lblDueForService.setVisible(false);
        imgDueForService.setVisible(false);
        lblDateDue.setVisible(false);
    }
}

void frmEquipment::cmdConvertHourMeter_Click()
{
    // The next service is announced only once the service is stored. After a refused save the
    // window keeps the service entered, for a Save once the refusal is mended, and the save's
    // own box is the last word.
    if (completePmService())
        tellNextPmService();
}

bool frmEquipment::completePmService()
{
    txtOldHourMeter.setText(txtNewHourMeter.text());
    txtNewHourMeter.setFocus();
    txtNewHourMeter.selectAll();
    DTPickerEquipmentLastServiceDate.setValue(platform::today());
    // The service is stored as entered here, both boxes of it, whatever another computer
    // stored in them meanwhile; the Save records it at the current reading as stored at the
    // write, unless one was typed here.
    shown_.markWrittenTogether(qm::VehicleGroup::PmService);
    return saveShownVehicle();
}

void frmEquipment::tellNextPmService()
{
    const QString message = Label2.visible() && lblDateDue.visible()
                                ? u"Next PM Service is due on: "_s + lblDateDue.caption()
                                : lblDaysLeft.caption();
    platform::msgBox(message, platform::OkOnly, u"Next PM Service"_s);
}

void frmEquipment::cmdOpenPMWorkOrder_Click()
{
    openPmWorkOrder(*this);
}
