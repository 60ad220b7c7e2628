#pragma once

#include "platform/datagrid.h"
#include "platform/forms.h"
#include "shared/counters.h"
#include "vehicles/vehiclerecords.h"
#include "vehicles/vehiclesave.h"

// The vehicle window "Setup Vehicle": one vehicle of EquipmentTable for editing, with its PM
// schedule and its owner. New, Save and Delete work on the boxes; the return button goes back
// to the window that txtCameFrom names ("frmInvoiceHeader", "frmEquipmentSearch", ...).
//
// Other windows open a vehicle in it by the vehicle-load protocol, after the check that the
// vehicle is still on file:
//
//     std::optional<qm::VehicleRecord> record;
//     if (frmEquipment::readVehicleOnFile(key, &record, qm::kVehicleCannotBeOpened) !=
//         qm::VehicleRead::Found)
//         return;                             // the person has been told
//     frmEquipment &vehicle = platform::form<frmEquipment>();
//     vehicle.loadVehicle(*record);           // emptied, shown, ready, its PM state worked out
//     vehicle.showModeless();
//     vehicle.txtCameFrom.setText("frmEquipmentSearch");
//
// and create one with cmdAdd_Click() (which stores the row, loads it, saves it and advances
// the vehicle counter) followed, when they typed values for it, by cmdSave_Click().
class frmEquipment : public platform::Form
{
public:
    frmEquipment();

    // ---- Frame1 "Vehicle Info" ------------------------------------------------------------
    platform::Frame Frame1{this, {120, 120, 5535, 5055}, QStringLiteral("Vehicle Info")};
    platform::Label lblMakeHeading{
        &Frame1, {1440, 240, 2895, 255}, QStringLiteral("Year && Make of Vehicle")};
    platform::Label lblMakeCaption{&Frame1, {120, 510, 1215, 255}, QStringLiteral("Year && Make")};
    platform::TextBox txtEquipmentMake{&Frame1, {1440, 480, 2895, 285}};
    platform::Label lblModelCaption{&Frame1, {120, 810, 1215, 255}, QStringLiteral("Model")};
    platform::TextBox txtEquipmentModel{&Frame1, {1440, 780, 2895, 285}};
    platform::Label lblSerialCaption{
        &Frame1, {120, 1110, 1215, 255}, QStringLiteral("Serial or Vin")};
    platform::TextBox txtEquipmentSerial{&Frame1, {1440, 1080, 2895, 285}};
    platform::Label lblUnitCaption{&Frame1, {120, 1410, 1215, 255}, QStringLiteral("Cust Unit #")};
    platform::TextBox txtEquipmentUnit{&Frame1, {1440, 1380, 2895, 285}};
    platform::Label lblEngineCaption{&Frame1, {120, 1710, 1215, 255}, QStringLiteral("Engine")};
    platform::TextBox txtEquipmentEngine{&Frame1, {1440, 1680, 3975, 285}};
    platform::Label lblMastCaption{&Frame1, {120, 2010, 1215, 255}, QStringLiteral("Options")};
    platform::TextBox txtEquipmentMast{&Frame1, {1440, 1980, 3975, 285}};
    platform::Label lblAttachmentsCaption{
        &Frame1, {120, 2310, 1215, 255}, QStringLiteral("Options")};
    platform::TextBox txtEquipmentAttachments{&Frame1, {1440, 2280, 3975, 285}};
    platform::Label lblCommonPartsCaption{
        &Frame1,
        {120, 2640, 5295, 255},
        QStringLiteral("Common parts or tools required for scheduled maintenace")};
    platform::TextBox txtEquipmentCommonParts{&Frame1,
                                              {120, 2880, 5295, 1455},
                                              platform::TextBox::MultiLine,
                                              platform::TextBox::Vertical};
    platform::Label lblCommonPartsNote{
        &Frame1,
        {120, 4350, 4095, 435},
        QStringLiteral("Common parts/tools will print in the misc-comment section on a PM work "
                       "order only")};
    platform::CommandButton cmdOpenPMWorkOrder{
        &Frame1, {4440, 240, 975, 1095}, QStringLiteral("Open PM Work Order")};
    platform::Adodc AdodcTruckParts;
    platform::DataGrid DataGridTruckParts{&Frame1, {4320, 4320, 1095, 615}, &AdodcTruckParts};

    // ---- Frame2 "Vehicle Maintenance Schedule (PM Service)" ------------------------------
    platform::Frame Frame2{
        this, {5760, 120, 5535, 3495}, QStringLiteral("Vehicle Maintenance Schedule (PM Service)")};
    platform::Label lblNewHourMeterCaption{
        &Frame2, {120, 330, 1935, 255}, QStringLiteral("&Current  Odometer")};
    platform::TextBox txtNewHourMeter{&Frame2, {2160, 300, 1335, 285}};
    platform::Label lblOldHourMeterCaption{
        &Frame2, {120, 630, 1935, 255}, QStringLiteral("&Previous Odometer")};
    platform::TextBox txtOldHourMeter{&Frame2, {2160, 600, 1335, 285}};
    platform::CommandButton cmdConvertHourMeter{
        &Frame2, {3720, 300, 1695, 615}, QStringLiteral("PM Service Completed")};
    platform::Label lblLastServiceCaption{
        &Frame2, {120, 1050, 2010, 255}, QStringLiteral("&Last PM Service performed")};
    platform::DatePicker DTPickerEquipmentLastServiceDate{&Frame2, {2160, 1020, 1335, 285}};
    platform::Label lblIntervalCaption{
        &Frame2, {120, 1410, 1935, 255}, QStringLiteral("PM &Interval")};
    platform::ComboBox cboEquipmentServiceInterval{&Frame2, {2160, 1380, 735, 315}};
    platform::ComboBox cboEquipmentServiceIntervalTime{&Frame2, {2940, 1380, 1215, 315}};
    platform::DatePicker DTPickerEquipmentNextServiceDate{&Frame2, {4200, 1380, 1215, 285}};
    platform::Label Label2{
        &Frame2, {120, 1830, 2295, 255}, QStringLiteral("&Next PM Service is due on")};
    platform::Label lblDateDue{&Frame2, {2460, 1830, 1335, 255}};
    platform::Label lblDaysLeft{&Frame2, {120, 2190, 5295, 255}};
    platform::Label lblDueForService{
        &Frame2, {960, 2520, 4455, 495}, QStringLiteral("Due for PM Service")};
    platform::Image imgDueForService{&Frame2, {120, 2520, 735, 735}};
    platform::TextBox txtCameFrom{&Frame2, {120, 3120, 615, 285}};
    platform::CommandButton cmdCalcDayValue{&Frame2, {780, 3120, 615, 285}, QStringLiteral("Calc")};
    platform::TextBox txtDayValue{&Frame2, {1440, 3120, 615, 285}};
    platform::DatePicker DTPickerDateDue{&Frame2, {2100, 3120, 1215, 285}};

    // ---- Frame3 "Vehicle Owner Info" -------------------------------------------------------
    platform::Frame Frame3{this, {5760, 3720, 5535, 3495}, QStringLiteral("Vehicle Owner Info")};
    platform::Label lblSearchCustomerCaption{
        &Frame3, {120, 270, 1335, 255}, QStringLiteral("Search Customer")};
    platform::TextBox txtSearchCustomer{&Frame3, {1440, 240, 1575, 285}};
    platform::ComboBox cboEquipmentOwnedBy{
        &Frame3, {3060, 240, 2355, 315}, platform::ComboBox::DropDownList, true};
    platform::Label lblCustomerRecordNumber{&Frame3, {120, 600, 1335, 255}};
    platform::Label lblAccountCaption{
        &Frame3, {120, 660, 3135, 255}, QStringLiteral("Vehicle is owned by Customer Account #")};
    platform::Label lblCustomerAccountNumber{&Frame3, {3300, 660, 2115, 255}};
    platform::Label lblCustomerName{&Frame3, {120, 960, 5295, 255}};
    platform::Label lblCustomerAddress1{&Frame3, {120, 1230, 5295, 255}};
    platform::Label lblCustomerAddress2{&Frame3, {120, 1500, 5295, 255}};
    platform::Label lblCustomerCity{&Frame3, {120, 1770, 2535, 255}};
    platform::Label lblCustomerState{&Frame3, {2700, 1770, 615, 255}};
    platform::Label lblCustomerZip{&Frame3, {3360, 1770, 1335, 255}};
    platform::Label lblCustomerPhone{&Frame3, {120, 2040, 2535, 255}};
    platform::Label lblCustomerFax{&Frame3, {2700, 2040, 2535, 255}};
    platform::Label lblCustomerContact{&Frame3, {120, 2310, 5295, 255}};
    platform::CommandButton cmdRemoveCustomerFromEquipment{
        &Frame3, {3900, 2760, 1515, 495}, QStringLiteral("Clear Customer")};
    platform::CommandButton cmdClearCustomerInfo{
        &Frame3, {120, 2760, 1515, 495}, QStringLiteral("Clear Customer")};

    // ---- Frame4 "Control Panel" -----------------------------------------------------------
    platform::Frame Frame4{this, {120, 5280, 5535, 1935}, QStringLiteral("Control Panel")};
    platform::CommandButton cmdSave{&Frame4, {240, 360, 1095, 1095}, QStringLiteral("Save")};
    platform::CommandButton cmdAdd{&Frame4, {1560, 360, 1095, 1095}, QStringLiteral("New")};
    platform::CommandButton cmdDelete{&Frame4, {2880, 360, 1095, 1095}, QStringLiteral("Delete")};
    platform::TextBox txtEquipmentRecordNumber{&Frame4, {4200, 360, 1095, 285}};
    platform::TextBox txtLastRecordViewed{&Frame4, {4200, 720, 1095, 285}};
    platform::CommandButton cmdClearResidual{
        &Frame4, {4200, 1080, 1095, 255}, QStringLiteral("Clear Residual")};
    platform::CommandButton cmdFindEquipment{
        &Frame4, {4200, 1380, 1095, 255}, QStringLiteral("Find")};

    platform::CommandButton cmdMainMenu{this, {10560, 7320, 615, 615}};

    // The check every window passes before it opens or changes a vehicle by its record
    // number: Found with the row, or else nothing is done and the person has been told. A
    // failed read is answered by qm::answerFailedRead: a busy database said, one that cannot
    // be opened the setup window. A vehicle no longer on file (deleted since a document
    // carried it or a list read it) is said under "Vehicle Not on File" with the consequence,
    // what therefore cannot be done; an empty consequence leaves the saying to the caller. A
    // blank vehicle window opened instead would stand, ready to save, for a vehicle that is
    // gone.
    static qm::VehicleRead readVehicleOnFile(const QString &key,
                                             std::optional<qm::VehicleRecord> *vehicle,
                                             const QString &consequence);
    // The vehicle-load protocol's steps in this window: Clear Residual, the row shown, Save,
    // Delete and the frames enabled, the PM computation, and the showing remembered for Save.
    void loadVehicle(const qm::VehicleRecord &vehicle);
    // Copies a vehicle row into the boxes in the column-to-control order (record number
    // first, owner last); the owner's name copy is not shown, the owner labels come from the
    // customer row. A date the row lacks leaves its picker as it is.
    void showVehicle(const qm::VehicleRecord &vehicle);
    // Save, Delete and the four frames, as every loader leaves them.
    void enableForVehicle();
    // The row showVehicle() was given is shown whole (PM state and owner included): a Save
    // stores over what another computer stores meanwhile only the fields changed from here.
    void rememberShown();
    // The texts of the fields a Save writes (qm::vehicleFields), as the boxes hold them now.
    QStringList vehicleFieldTexts() const;
    // The texts of the fields as a Save would store them over the row as stored now: those
    // changed here since the showing as the boxes hold them, the others as stored now. Without
    // a showing of this vehicle, the boxes' texts.
    QStringList fieldTextsOver(const qm::VehicleRecord &storedNow) const;

    // What was typed here over the vehicle shown: the fields changed since the showing, with
    // their texts, and the groups of fields written together since. Nothing without a showing.
    struct TypedOver
    {
        QString recordNumber;
        QList<std::pair<qsizetype, QString>> fields;
        qm::FieldGroups written = 0;
    };
    TypedOver typedOver() const;
    // After another window stored the vehicle with this record number (Edit Odometer, a PM
    // service from the work order), a vehicle window showing it shows the row as stored now,
    // with what was typed in it kept over it (`typed`, taken before that window reloaded this
    // one; otherwise what it holds now), and takes the row as its new showing, so that what was
    // typed stays its change for Save. Nothing when no vehicle window shows that vehicle, or the
    // row cannot be read; it says nothing.
    static void vehicleStoredElsewhere(const QString &key,
                                       const std::optional<TypedOver> &typed = std::nullopt);

    void cmdClearResidual_Click();
    void cmdFindEquipment_Click();
    void cmdAdd_Click();
    // What a New made from another window adds to this window's own (Edit Vehicle Info's New).
    struct NewVehicleFrom
    {
        // Puts what was typed there into the boxes, for the vehicle's first save. A lock that
        // stops that save says these details were not saved: the window holds them for Save.
        std::function<void()> typed;
        // The rest of the operation after that save, run only where the save stored the
        // vehicle (a save that failed has said so, and is the operation's last word); false
        // when it stored nothing.
        std::function<bool()> rest;
        // What a lock that stops `rest` (or the save before it) leaves unsaved.
        QString restUnsaved;
        // The owner `typed` gives the vehicle, and the name the other window shows for it: its
        // customer is looked up inside the new row's write, and one no longer on file makes
        // nothing (said once, by that name).
        QString owner;
        QString ownerName;
    };
    // New's work: the new row stored, shown (read back, or as written) and saved with its PM
    // dates. Not ok when nothing was stored (a failure has said why); readBack false when
    // another computer's lock ended the operation (said once, with what it left unsaved).
    qm::NumberedRow addNewVehicle(const NewVehicleFrom &from = {});
    void cmdSave_Click();
    // Save's work: true when the row was written (a refusal or failure has said why).
    bool saveShownVehicle();
    void cmdDelete_Click();
    void cmdMainMenu_Click();
    void txtEquipmentRecordNumber_Change();

    // The PM procedures placed on this window.
    void cmdCalcDayValue_Click();
    void cmdConvertHourMeter_Click();
    // PM Service Completed's steps without its notice: the previous reading takes the current
    // one, the last PM date today, and the vehicle is saved; true when it was. The service is
    // stored at the current reading the vehicle has at the write, unless one was typed here.
    bool completePmService();
    // The "Next PM Service" notice: the next due date or the units left, as last computed.
    void tellNextPmService();
    void cmdOpenPMWorkOrder_Click();

    // The owner frame.
    void cmdClearCustomerInfo_Click();
    void cboEquipmentOwnedBy_Click();
    void lblCustomerRecordNumber_Change();
    void txtSearchCustomer_Change();
    void cmdRemoveCustomerFromEquipment_Click();

protected:
    void Form_Load() override;

private:
    QString connectionString() const;
    void clearOwnerLabels();
    std::vector<platform::Label *> ownerLabels();
    // The owner labels from the owner's customer row (emptied first); says nothing.
    qm::OwnerRead showOwner();
    // Save's read of an owner whose name is not shown: false, after its one box, when it
    // cannot be read (Save then stores nothing).
    bool ownerReadForSave();
    // Save's texts (`shown`) and the showing take the owner's name that Save has just read.
    void ownerNameRead(QStringList *shown);
    // After a Save: the row as stored shown over the boxes, and remembered as the showing.
    void showStored(const qm::VehicleRecord &stored);
    // Save's rule over the row as stored now for the fields' texts `shown`.
    QStringList mergedOver(const QStringList &shown, const qm::VehicleRecord &storedNow) const;
    // The fields' texts as the last showing left them, the groups written together since, and
    // the row that showing was made from as texts: the loaders' PM computation and owner
    // lookup make the boxes differ from the row, so each is compared with its own.
    qm::ShownRecord shown_;
    QStringList storedAtShowing_;
};
