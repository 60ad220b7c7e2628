#pragma once

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/printerdialog.h"

// The PM due list window "Search Vehicles Coming Due for Service": lists the vehicles due,
// over-due or coming due within a count of units (Show) or those without a PM schedule,
// opens a row's vehicle in the vehicle window, prints the list, and opens PM work orders for
// the rows, one or a batch. It is created on first use and stays loaded, leaving only hides
// it, until the run goes on in another business database, which discards it.
//
//     platform::form<frmEquipmentDue>().showModeless();          // the Search menu entry
//     bool batch = platform::form<frmEquipmentDue>().txtPrintAll.text() == "Yes";
class frmEquipmentDue : public platform::Form
{
public:
    frmEquipmentDue();

    platform::Label lblTitle{
        this, {120, 180, 8115, 615}, QStringLiteral("Search Vehicles Coming Due for Service")};
    platform::Label lblPrompt{this,
                              {2460, 1260, 3675, 495},
                              QStringLiteral("Show all of the Vehicles that are due for PM "
                                             "Service between NOW and  the next")};
    platform::ComboBox cboEquipmentServiceInterval{this, {6000, 1320, 735, 315}};
    platform::ComboBox cboEquipmentServiceIntervalTime{
        this, {6840, 1320, 1335, 315}, platform::ComboBox::DropDownList};
    platform::CommandButton cmdGo{this, {8280, 1320, 855, 375}, QStringLiteral("Show")};
    platform::Label lblHelp{this, {120, 900, 2295, 255}};
    platform::CommandButton cmdSelectAll{
        this, {120, 2280, 1155, 375}, QStringLiteral("Select All")};
    platform::CommandButton cmdUnSelectAll{
        this, {1560, 2280, 1155, 375}, QStringLiteral("Un-Select All")};
    platform::ListBox lstEquipmentDue{
        this, {120, 2760, 9015, 4680}, false, platform::ListBox::MultiSimple};
    platform::CommandButton cmdRefresh{this, {9360, 120, 735, 735}, QStringLiteral("Refresh")};
    platform::CommandButton cmdMainMenu{this, {10560, 120, 615, 615}};
    platform::CommandButton cmdEquipment{
        this, {9360, 1680, 1815, 975}, QStringLiteral("View or Edit Selected Vehicle")};
    platform::CommandButton cmdPrint{this, {9360, 2760, 1815, 1095}, QStringLiteral("Print List")};
    platform::CommandButton cmdOpenPMWorkOrder{
        this, {9360, 4020, 1815, 1095}, QStringLiteral("Open a New PM Work Order")};
    platform::CommandButton cmdOpenAndPrintAll{
        this, {9360, 5280, 1815, 1215}, QStringLiteral("Open a group of New PM Work Orders")};
    platform::CommandButton cmdListNoPmEquipment{
        this, {9360, 6660, 1815, 795}, QStringLiteral("List all Vehicles NOT scheduled for PM's")};
    platform::CommandButton cmdOpenAndPrint{
        this, {120, 7500, 1815, 375}, QStringLiteral("Open a New PM Work Order and Print it")};
    platform::TextBox txtPrintAll{this, {2040, 7500, 615, 285}};
    platform::PrinterDialog CommonDialog1;

    // Working fields of Show.
    platform::Frame Frame1{this, {2760, 7440, 6255, 495}};
    platform::Label lblTodaysDate{&Frame1, {0, 0, 1215, 255}, QStringLiteral("Today's Date")};
    platform::DatePicker DTPickerTodaysDate{&Frame1, {0, 240, 1215, 255}};
    platform::Label lblEndSearchDate{
        &Frame1, {1560, 0, 1215, 255}, QStringLiteral("End Date Search")};
    platform::DatePicker DTPickerEndSearchDate{&Frame1, {1560, 240, 1215, 255}};
    platform::Label lblNextServiceDate{
        &Frame1, {3120, 0, 1215, 255}, QStringLiteral("Next Service Due")};
    platform::DatePicker DTPickerNextServiceDate{&Frame1, {3120, 240, 1215, 255}};
    platform::Label lblLastServiceDate{
        &Frame1, {4680, 0, 1215, 255}, QStringLiteral("Last Serviced")};
    platform::DatePicker DTPickerLastServiceDate{&Frame1, {4680, 240, 1215, 255}};

    void cmdGo_Click();
    void cmdListNoPmEquipment_Click();
    void cmdRefresh_Click();
    void cmdSelectAll_Click();
    void cmdUnSelectAll_Click();
    void lstEquipmentDue_Click();
    void lblHelp_Change();
    void lstEquipmentDue_DblClick();
    void cmdEquipment_Click();
    void cmdMainMenu_Click();
    void cmdPrint_Click();
    void cmdOpenPMWorkOrder_Click();
    void cmdOpenAndPrintAll_Click();
    void cmdOpenAndPrint_Click();

protected:
    void Form_Load() override;

private:
    enum class RowVehicle { Loaded, Gone, NotLoaded };
    // The current row's vehicle into the vehicle window, shown, this window hidden. A vehicle
    // no longer on file opens nothing and gives Gone, said with the consequence (an empty one:
    // the caller says it). NotLoaded: no current row, or the vehicles could not be read.
    RowVehicle loadCurrentVehicle(const QString &consequence);
    // Says that a row's vehicle is no longer on file, so it got no work order.
    void tellVehicleGone(int row);
    enum class RowResult { Made, PassedOver, Failed };
    // The per-row step of the batch.
    RowResult openAndPrintCurrentRow();
};
