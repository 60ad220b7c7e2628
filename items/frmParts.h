#pragma once

#include "platform/datagrid.h"
#include "platform/forms.h"
#include "platform/printerdialog.h"
#include "shared/recordmerge.h"

// "Search Items": the item catalogue. A grid of the items narrowed by a part of the
// description or of the item number; the current row's item in edit boxes, written back by
// Update Item; the item editor (Add or Edit Items), Item Sales, Delete Item and the printed
// item list; and the posting area that puts the loaded item on an open work order through
// the work-order window's own add-line operation.
//
// The work-order window opens it through its item search (which presets the posting target
// with its document) and its menus; other windows call its hidden buttons as routines:
//
//     frmParts &parts = platform::form<frmParts>();   // loads it unseen when needed
//     parts.cmdRefresh_Click();                        // whole catalogue
//     parts.txtPartsPartRecordNumber.setText(key);
//     parts.cmdFindPart_Click();                       // that item into the edit boxes
//     parts.cmdPrint_Click();                          // the item list of the grid's rows
class frmParts : public platform::Form
{
public:
    frmParts();

    platform::Label Label1{this, {120, 60, 3255, 555}, QStringLiteral("Search Items")};
    platform::CommandButton cmdAdd{
        this, {3600, 120, 1455, 495}, QStringLiteral("Add or Edit Items")};
    platform::CommandButton cmdSales{this, {5160, 120, 1215, 495}, QStringLiteral("Item Sales")};
    platform::CommandButton cmdDelete{this, {6480, 120, 1215, 495}, QStringLiteral("Delete Item")};
    platform::CommandButton cmdPrint{
        this, {7800, 120, 1455, 495}, QStringLiteral("Print Item List")};
    platform::CommandButton cmdMainMenu{this, {10560, 120, 615, 615}};
    platform::CommandButton cmdRefresh{this, {0, 0, 15, 15}, QStringLiteral("Refresh Items")};
    platform::CommandButton cmdFindPart{this, {0, 0, 15, 15}, QStringLiteral("Find")};
    platform::CommandButton cmdClearResidual{
        this, {0, 0, 15, 15}, QStringLiteral("Clear Residual")};

    platform::Label Label2{this, {240, 780, 1500, 255}, QStringLiteral("Search")};
    platform::Label Label3{this, {240, 1020, 2500, 255}, QStringLiteral("Item &Description")};
    platform::TextBox txtSearchDescription{this, {240, 1260, 3615, 285}};
    platform::Label Label4{this, {4080, 780, 1500, 255}, QStringLiteral("Search")};
    platform::Label Label5{this, {4080, 1020, 2000, 255}, QStringLiteral("Item &Number")};
    platform::TextBox txtSearchPartNumber{this, {4080, 1260, 1935, 285}};

    platform::Frame Frame3{this, {0, 1680, 11400, 6285}};
    platform::Label Label6{&Frame3, {6195, 0, 1300, 255}, QStringLiteral("Cost")};
    platform::Label Label7{&Frame3, {7495, 0, 1500, 255}, QStringLiteral("Mark-Up")};
    platform::Label Label8{&Frame3, {8995, 0, 1800, 255}, QStringLiteral("Sell Rate")};
    platform::Adodc AdodcPartsWarehouse;
    platform::DataGrid DataGridPartsWarehouse{
        &Frame3, {240, 240, 10695, 3255}, &AdodcPartsWarehouse, gridColumns()};

    // The lower band: the loaded item's edit boxes at the left, the posting area at the right.
    platform::Frame Frame2{
        &Frame3, {240, 3600, 10695, 1995}, QStringLiteral("Post to an OPEN Work Order")};
    platform::Label lblPartNumber{&Frame2, {120, 60, 1935, 255}, QStringLiteral("Item Number")};
    platform::TextBox txtPartsPartNumber{&Frame2, {120, 300, 1935, 285}};
    platform::Label Label11{&Frame2, {2160, 60, 1500, 255}, QStringLiteral("Description")};
    platform::TextBox txtPartsPartDescription{&Frame2, {2160, 300, 3615, 285}};
    platform::Label Label12{&Frame2, {120, 660, 1095, 255}, QStringLiteral("Cost")};
    platform::TextBox txtPartsPartCost{&Frame2, {120, 900, 1095, 285}};
    platform::Label Label13{&Frame2, {1320, 660, 855, 255}, QStringLiteral("Mark-Up")};
    platform::TextBox txtPartsPartMarkUp{&Frame2, {1320, 900, 855, 285}};
    platform::Label Label14{&Frame2, {1320, 1185, 855, 195}, QStringLiteral("ex  1.5")};
    platform::Label Label15{&Frame2, {2280, 660, 1095, 255}, QStringLiteral("Sell Rate")};
    platform::TextBox txtPartsPartSellPrice{&Frame2, {2280, 900, 1095, 285}};
    platform::CommandButton cmdSave{&Frame2, {3600, 780, 1335, 495}, QStringLiteral("Update Item")};
    platform::Label Label16{&Frame2, {120, 1380, 1095, 255}, QStringLiteral("Item Notes")};
    platform::TextBox txtPartsPartNotes{&Frame2,
                                        {1200, 1380, 4575, 555},
                                        platform::TextBox::MultiLine,
                                        platform::TextBox::Vertical};
    platform::TextBox txtPartsPartRecordNumber{&Frame2, {0, 0, 15, 15}};
    platform::TextBox txtCameFrom{&Frame2, {0, 0, 15, 15}};

    platform::Frame Frame4{&Frame2, {5940, 60, 4695, 1815}};
    platform::Label lblWorkOrderToPost{&Frame4,
                                       {120, 180, 4515, 435},
                                       QStringLiteral("&Select a Work Order from the list below.")};
    platform::Label Label10{
        &Frame4, {120, 780, 2235, 255}, QStringLiteral("List of ''Open'' Work Orders")};
    platform::ComboBox cboWorkOrderToPostTo{
        &Frame4, {120, 1020, 3015, 315}, platform::ComboBox::DropDownList};
    platform::Label Label9{&Frame4, {3120, 780, 675, 255}, QStringLiteral("Post Qty")};
    platform::TextBox txtQtyToPost{&Frame4, {3240, 1020, 495, 285}};
    platform::CommandButton cmdPostToWorkOrder{
        &Frame4, {3900, 840, 735, 735}, QStringLiteral("Post to Work Order")};
    platform::Label lblInvoiceNumberToPost{&Frame4, {180, 1440, 1455, 255}};
    platform::Label lblCustomerName{&Frame4, {1680, 1440, 2055, 255}};
    platform::TextBox txtInvoiceRecordNumber{&Frame4, {0, 120, 15, 15}};
    platform::CommandButton cmdViewWorkOrder{
        &Frame4, {3300, 120, 495, 495}, QStringLiteral("View Selected Work Order")};

    platform::PrinterDialog CommonDialog1;

    // Callable buttons.
    void cmdRefresh_Click();
    void cmdClearResidual_Click();
    void cmdFindPart_Click();
    // The seven edit boxes from an item's values in the order of its row (record number, item
    // number, description, cost, mark-up, sell price, notes; a missing one empty): the item is
    // shown, and Update Item stores what is changed from here.
    void showItem(const QStringList &values);
    // The existence mark and the buttons that need an item on file.
    void showOnFile(bool onFile);
    // An item stored whose reading another computer's lock stopped (values as showItem takes
    // them), listed where the whole catalogue's order puts it, unless the list holds it.
    void listUnreadItem(const QStringList &values);

    void txtSearchDescription_Change();
    void txtSearchPartNumber_Change();
    void DataGridPartsWarehouse_RowColChange();
    void txtPartsPartNumber_Change();
    void cmdSave_Click();
    void cmdAdd_Click();
    void cmdMainMenu_Click();
    void cmdPrint_Click();
    void cmdSales_Click();
    void cmdDelete_Click();

    // The posting area.
    void cboWorkOrderToPostTo_Click();
    void cboWorkOrderToPostTo_Change();
    void lblInvoiceNumberToPost_Change();
    void cmdPostToWorkOrder_Click();

    void txtPartsPartDescription_GotFocus();
    void txtPartsPartCost_GotFocus();
    void txtPartsPartMarkUp_GotFocus();
    void txtPartsPartSellPrice_GotFocus();
    void txtQtyToPost_GotFocus();

protected:
    void Form_Load() override;

private:
    static std::vector<platform::GridColumn> gridColumns();
    QString connectionString() const;
    void fillGrid(const QString &sql, const QVariantList &values = {});
    // False when the database could not be read (the setup window is then shown).
    bool fillWorkOrderList();
    // Moves the grid to the row of this item key; false when it is not listed.
    bool moveGridTo(const QString &key);

    // While the printout walks the grid, its rows are not loaded one by one.
    bool walkingRows_ = false;
    // The loaded item as its showing left the edit boxes.
    qm::ShownRecord shown_;
};
