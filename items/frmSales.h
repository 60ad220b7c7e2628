#pragma once

#include "platform/datagrid.h"
#include "platform/forms.h"

// "Item Sales": every item line of one item number over all documents, highest document
// number first, with the overall sales, cost, gross profit and GP percent. A line's document
// opens in the work-order window. The catalogue window fills and shows it:
//
//     frmSales &sales = platform::form<frmSales>();
//     sales.txtPartNumberToSearch.setText(number);
//     sales.cmdGetPartNumberSales_Click();
//     sales.showModeless();
class frmSales : public platform::Form
{
public:
    frmSales();

    platform::Label Label1{this, {240, 120, 3255, 555}, QStringLiteral("Item Sales")};
    platform::Label Label2{this,
                           {3720, 240, 5535, 255},
                           QStringLiteral("Includes all Work Orders, Invoices, and Estimates")};
    platform::CommandButton cmdMainMenu{this, {10560, 120, 615, 615}};
    platform::Label lblSalesTitle{this, {240, 840, 10935, 315}};
    platform::Adodc AdodcPartsOnInvoice;
    platform::DataGrid DataGridPartsOnInvoice{
        this, {240, 1320, 10935, 4575}, &AdodcPartsOnInvoice, gridColumns()};
    platform::CommandButton cmdGo{this, {240, 6120, 4455, 495}, QStringLiteral("Retrieve")};
    platform::Label Label3{this, {6600, 6060, 2175, 255}, QStringLiteral("Overall Parts Sales")};
    platform::Label lblOveralPartsTotal{this, {8880, 6060, 1575, 255}, QStringLiteral("0.00")};
    platform::Label Label4{this, {6600, 6360, 2175, 255}, QStringLiteral("Overall Parts Cost")};
    platform::Label lblOveralPartsCost{this, {8880, 6360, 1575, 255}, QStringLiteral("0.00")};
    platform::Label Label5{this, {6600, 6660, 2175, 255}, QStringLiteral("Overall Gross Profit")};
    platform::Label lblOveralPartsGrossProfit{
        this, {8880, 6660, 1575, 255}, QStringLiteral("0.00")};
    platform::Label Label6{this, {6600, 6960, 2175, 255}, QStringLiteral("Overall GP")};
    platform::Label lblOverallGPPercent{this, {8880, 6960, 1575, 255}, QStringLiteral("0.00")};
    platform::TextBox txtPartNumberToSearch{this, {0, 0, 15, 15}};
    platform::CommandButton cmdGetPartNumberSales{
        this, {0, 0, 15, 15}, QStringLiteral("Get Part # Sales")};

    void cmdGetPartNumberSales_Click();
    void DataGridPartsOnInvoice_DblClick();
    void DataGridPartsOnInvoice_RowColChange();
    void cmdGo_Click();
    void cmdMainMenu_Click();

protected:
    void Form_Load() override;

private:
    static std::vector<platform::GridColumn> gridColumns();
    // Opens the current line's document in the work-order window. Stayed: that window kept
    // its document, because comments typed there could not be saved (it has said so).
    enum class Opening { NoDocument, Shown, Stayed };
    Opening openCurrentDocument();
};
