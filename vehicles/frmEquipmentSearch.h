#pragma once

#include "platform/datagrid.h"
#include "platform/forms.h"
#include "platform/printerdialog.h"
#include "vehicles/vehiclerecords.h"

// The vehicle search "Search for Vehicles": a grid of EquipmentTable narrowed by a contains
// search on make, model, serial, owner name or unit number. On the grid's current row it
// opens the vehicle in the vehicle window, deletes it or posts it onto the work-order
// window's vehicle block; New Vehicle starts a vehicle, Print prints the vehicle list of the
// grid's current query. It is created on first use and only ever hidden, so the next opening
// shows the search the user left, unless the opener refreshes it first:
//
//     frmEquipmentSearch &search = platform::form<frmEquipmentSearch>();
//     search.cmdGetCustomerData_Click();   // every vehicle, empty search box, row buttons off
//     search.showModeless();
//     search.cmdPrint_Click();             // the vehicle list
//
// A hidden panel (Frame1) holds the vehicles of the customer the customer window last asked
// about (lstEquipment, filled by that window after cmdClearResidual_Click) and the tag of
// the window that opened the search (txtUserCameFromPage); the user never sees it.
class frmEquipmentSearch : public platform::Form
{
public:
    frmEquipmentSearch();

    platform::Label Label4{this, {120, 240, 2295, 975}, QStringLiteral("Search for Vehicles")};
    platform::Frame Frame3{this, {240, 120, 10935, 7575}, QStringLiteral("Search")};

    platform::Frame Frame5{&Frame3, {2640, 240, 2655, 2295}, QStringLiteral("Search By")};
    platform::OptionButton optSearchMake{&Frame5, {600, 240, 1815, 255}, QStringLiteral("Make")};
    platform::OptionButton optSearchModel{&Frame5, {600, 480, 1815, 255}, QStringLiteral("Model")};
    platform::OptionButton optSearchSerial{
        &Frame5, {600, 720, 1815, 255}, QStringLiteral("Serial")};
    platform::OptionButton optSearchCustomer{
        &Frame5, {600, 960, 1815, 255}, QStringLiteral("Customer")};
    platform::OptionButton optSearchUnit{
        &Frame5, {600, 1200, 1815, 255}, QStringLiteral("Unit Number")};
    platform::Label lblSearchType{&Frame5, {600, 1560, 1815, 255}, QStringLiteral("Search Make")};
    platform::TextBox txtSearchEquipment{&Frame5, {600, 1800, 1815, 285}};

    platform::CommandButton cmdNewEquipment{
        &Frame3, {5520, 240, 735, 915}, QStringLiteral("New Vehicle")};
    platform::CommandButton cmdPostTruck{
        &Frame3, {5520, 1440, 735, 915}, QStringLiteral("Post Vehicle")};
    platform::CommandButton cmdPrint{&Frame3, {6600, 240, 735, 915}, QStringLiteral("Print")};
    platform::CommandButton cmdDelete{
        &Frame3, {7560, 240, 735, 915}, QStringLiteral("Delete Vehicle")};
    platform::CommandButton cmdEquipment{
        &Frame3, {8520, 240, 735, 915}, QStringLiteral("Edit Vehicle")};
    platform::CommandButton cmdMainMenu{&Frame3, {10200, 240, 615, 615}};

    platform::Adodc AdodcEquipment;
    platform::DataGrid DataGridEquipment{
        &Frame3, {120, 3120, 10695, 4095}, &AdodcEquipment, gridColumns()};
    platform::TextBox txtEquipRec{&Frame3, {0, 0, 15, 15}};
    platform::CommandButton cmdGetCustomerData{&Frame3, {0, 0, 15, 15}, QStringLiteral("Refresh")};
    platform::PrinterDialog CommonDialog1;

    // ---- the hidden panel -------------------------------------------------------------------
    platform::Frame Frame1{&Frame3, {120, 240, 2415, 2775}};
    platform::ListBox lstEquipment{&Frame1, {0, 0, 2415, 615}, true};
    platform::TextBox txtUserCameFromPage{&Frame1, {0, 660, 615, 285}};
    platform::TextBox txtEquipmentRecordNumber{&Frame1, {660, 660, 615, 285}};
    platform::TextBox txtEquipmentMake{&Frame1, {1320, 660, 615, 285}};
    platform::TextBox txtEquipmentModel{&Frame1, {0, 960, 615, 285}};
    platform::TextBox txtEquipmentSerial{&Frame1, {660, 960, 615, 285}};
    platform::TextBox txtEquipmentUnit{&Frame1, {1320, 960, 615, 285}};
    platform::TextBox txtEquipmentEngine{&Frame1, {0, 1260, 615, 285}};
    platform::TextBox txtEquipmentMast{
        &Frame1, {660, 1260, 615, 285}, platform::TextBox::MultiLine};
    platform::TextBox txtEquipmentAttachments{
        &Frame1, {1320, 1260, 615, 285}, platform::TextBox::MultiLine};
    platform::TextBox txtEquipmentCommonParts{
        &Frame1, {0, 1560, 615, 285}, platform::TextBox::MultiLine};
    platform::Label lblCustomerRecordNumber{
        &Frame1, {660, 1560, 1335, 255}, QStringLiteral("CustRecordNumber")};
    platform::Label lblCustomerAccountNumber{&Frame1, {0, 1860, 615, 255}};
    platform::Label lblCustomerName{&Frame1, {660, 1860, 615, 255}};
    platform::Label lblCustomerAddress1{&Frame1, {1320, 1860, 615, 255}};
    platform::Label lblCustomerAddress2{&Frame1, {0, 2130, 615, 255}};
    platform::Label lblCustomerCityStateZip{&Frame1, {660, 2130, 615, 255}};
    platform::Label lblCustomerPhoneFax{&Frame1, {1320, 2130, 615, 255}};
    platform::Label lblCustomerContact{&Frame1, {0, 2400, 615, 255}};
    platform::Frame fraNextPmService{
        &Frame1, {660, 2400, 1695, 375}, QStringLiteral("Next PM Service")};
    platform::Label lblDaysLeft{
        &fraNextPmService, {60, 120, 735, 255}, QStringLiteral("Days Left")};
    platform::Label lblWarning{
        &fraNextPmService, {840, 120, 795, 255}, QStringLiteral("Due for PM Service")};
    platform::CommandButton cmdViewCustomer{
        &Frame1, {1980, 1560, 435, 255}, QStringLiteral("Edit Customer")};
    platform::CommandButton cmdClearResidual{
        &Frame1, {1980, 1860, 435, 255}, QStringLiteral("Clear Residual")};

    // The selected search key.
    qm::VehicleSearchKey searchKey() const;

    void cmdGetCustomerData_Click();
    void optSearchMake_Click();
    void optSearchModel_Click();
    void optSearchSerial_Click();
    void optSearchCustomer_Click();
    void optSearchUnit_Click();
    void txtSearchEquipment_Change();
    void txtEquipRec_Change();
    void DataGridEquipment_RowColChange();
    void DataGridEquipment_Click();
    void DataGridEquipment_DblClick();
    void cmdEquipment_Click();
    void cmdNewEquipment_Click();
    void cmdDelete_Click();
    void cmdPostTruck_Click();
    void cmdMainMenu_Click();
    // The vehicle list printout.
    void cmdPrint_Click();

    void cmdClearResidual_Click();
    void lblCustomerRecordNumber_Change();

protected:
    void Form_Load() override;

private:
    static std::vector<platform::GridColumn> gridColumns();
    QString connectionString() const;
    void runQuery(const qm::VehicleQuery &query);
    void switchKey(const QString &label);
    void setRowButtonsEnabled(bool enabled);
    void enablingRule();
};
