#pragma once

#include "platform/datagrid.h"
#include "platform/forms.h"
#include "window/showndocument.h"

// The picker "Customer Owned Vehicles": the vehicles of the work order's bill-to customer,
// and of its ship-to customer when that is another one. Select puts the chosen vehicle on the
// work order and saves it: the work order shown when it was opened, never another the
// work-order window shows by then. Only the work-order window's Find Vehicle opens it, while
// the document has a bill-to customer; every exit unloads it:
//
//     frmFindEquipmentForInvoice &picker = platform::form<frmFindEquipmentForInvoice>();
//     picker.lblEquipmentOwnedBy.setCaption(ownerNames);
//     picker.showModeless();
class frmFindEquipmentForInvoice : public platform::Form
{
public:
    frmFindEquipmentForInvoice();

    platform::Label lblTitle{
        this, {120, 120, 10935, 615}, QStringLiteral("Customer Owned Vehicles")};
    platform::Label lblOwnedByCaption{
        this, {120, 780, 10935, 255}, QStringLiteral("Vehicles owned by:")};
    platform::Label lblEquipmentOwnedBy{this, {120, 1080, 10935, 375}};
    platform::CommandButton cmdAllEquipement{
        this, {120, 1560, 1815, 495}, QStringLiteral("Search Vehicles")};
    platform::CommandButton cmdSelect{this, {4560, 1560, 2175, 495}, QStringLiteral("Select")};
    platform::CommandButton cmdMainMenu{this, {10440, 120, 615, 615}};
    platform::Adodc AdodcEquipment;
    platform::DataGrid DataGridEquipment{
        this, {120, 2160, 11055, 5655}, &AdodcEquipment, gridColumns()};

    // Both run the Select rule: the row's owner shown, Select enabled for a row with a key.
    void DataGridEquipment_RowColChange();
    void DataGridEquipment_Click();
    void DataGridEquipment_DblClick();
    void cmdSelect_Click();
    void cmdAllEquipement_Click();
    void cmdMainMenu_Click();

protected:
    void Form_Load() override;

private:
    static std::vector<platform::GridColumn> gridColumns();
    void showRowOwner();
    void selectRule();

    ShownDocument openedFor_;
};
