#pragma once

#include "platform/datagrid.h"
#include "platform/forms.h"

#include <optional>

class frmInvoiceHeader;

// The customer search "Apply Customer": a grid of the customers, narrowed by a part of the
// name, from which one is applied to the work-order window's document as its bill-to
// customer (bill-to, ship-to, tax data, private reminder) or as its ship-to customer (the
// ship-to block, tax data, private reminder). The work-order window's finders open it:
//
//     frmCustomerSearch::openForBillTo();   // "Find Bill To Customer"
//     frmCustomerSearch::openForShipTo();   // "Find Ship To Customer"
//
// It is unloaded whenever the user leaves it. It applies to the document the work-order
// window shows when Select is pressed; when that is not the one the "CHANGE BILL TO INFO"
// question was answered for (the person moved on meanwhile), the question is asked again.
class frmCustomerSearch : public platform::Form
{
public:
    frmCustomerSearch();

    // The work-order window's two finders: their questions, then the window shown in the
    // mode, with the Select caption set from the shown document's status.
    static void openForBillTo();
    static void openForShipTo();

    platform::Label Label3{this, {240, 240, 3975, 495}, QStringLiteral("Apply Customer")};
    platform::CommandButton cmdAdd{this, {4560, 120, 735, 735}, QStringLiteral("New")};
    platform::CommandButton cmdSelect{
        this, {6720, 240, 2175, 495}, QStringLiteral("Apply to Work Order")};
    platform::CommandButton cmdMainMenu{this, {10560, 120, 615, 615}};
    platform::Label Label1{this, {1440, 960, 2055, 255}, QStringLiteral("Search Customer Name")};
    platform::TextBox txtSearchCustomerName{this, {1440, 1200, 2895, 285}};
    platform::TextBox txtCameFrom{this, {0, 0, 15, 15}};
    platform::Adodc AdodcCustomer;
    platform::DataGrid DataGridCustomer{
        this, {120, 1800, 11055, 5895}, &AdodcCustomer, gridColumns()};

    void txtSearchCustomerName_Change();
    // The grid's notification that enables Select (a click on a row).
    void DataGridCustomer_Click();
    void DataGridCustomer_DblClick();
    void cmdSelect_Click();
    void cmdAdd_Click();
    void cmdMainMenu_Click();

protected:
    void Form_Load() override;

private:
    static std::vector<platform::GridColumn> gridColumns();
    void setSelectCaptionFor(const QString &status);
    // The bill-to customer (its record number) that applying one to the shown document would
    // replace: "" for none, or where the document is not open (nothing is asked then). Taken
    // as the document's save would store it (frmInvoiceHeader::fieldTextsAsSaveWouldStore):
    // another computer may have applied one to a document this window shows without. None when
    // the document could not be read (said so).
    static std::optional<QString> billToReplaced(frmInvoiceHeader &document);
    // Asks "CHANGE BILL TO INFO"; false when the person cancelled.
    static bool billToChangeConfirmed();

    // The record number of the document the bill-to question was answered for (or that
    // needed none) when the bill-to finder opened the window; none for a window opened
    // otherwise. And the bill-to customer it would have replaced then: one another computer
    // applied since is asked about again.
    std::optional<QString> billToAnsweredFor_;
    QString billToAnsweredOver_;
};
