#pragma once

#include "customers/customerrecords.h"
#include "platform/fieldcontrol.h"
#include "platform/forms.h"
#include "platform/printerdialog.h"
#include "shared/recordmerge.h"

#include <QList>
#include <QStringList>

namespace qm {
// The groups of the customer's boxes that one action fills together (qm::FieldGroups bits): a
// tax rate posted from the tax-rate window fills the six tax boxes, Copy the nine ship-to boxes.
namespace CustomerGroup {
inline constexpr FieldGroups TaxRate = 1u << 0;
inline constexpr FieldGroups ShipTo = 1u << 1;
} // namespace CustomerGroup
} // namespace qm

// The customer window "Setup Customers": the list of customers with its search, and the
// shown customer's tax data, private reminder, bill-to and ship-to blocks. New, Save and
// Delete work on the boxes; Print prints the customer list.
//
// Other windows reach it through its members:
//
//     frmCustomerSetup &customers = platform::form<frmCustomerSetup>();
//     customers.showModeless();
//     customers.cmdGetCustomerData_Click();   // "Setup - Customers": the full list, no customer
//     customers.cmdPrint_Click();             // "Customer List"
//
// The customer search window's New sets txtCameFrom to "frmCustomerSearch" before
// cmdAdd_Click, so the return button leads back there. The tax-rate window posts a rate by
// writing the six tax controls, marking them written together and running cmdSave_Click:
//
//     customers.markWrittenTogether(qm::CustomerGroup::TaxRate);
//
// Save stores the boxes changed since the customer was shown (and the groups an action wrote),
// over the row as it stands at the write: what another computer stored meanwhile in the other
// columns stays.
class frmCustomerSetup : public platform::Form
{
public:
    frmCustomerSetup();

    // Search and list.
    platform::Label lblSearch{this, {120, 240, 5175, 255}, QStringLiteral("Search for Customers")};
    platform::TextBox txtSearchCustomer{this, {120, 480, 5175, 315}};
    platform::ListBox lstCustomers{this, {120, 840, 5175, 3375}, true};

    // Tax information of the shown customer.
    platform::Frame Frame3{
        this, {5460, 120, 4230, 4095}, QStringLiteral("CustomerTax Information")};
    platform::Label lblTaxStateCaption{&Frame3, {120, 300, 1455, 255}, QStringLiteral("State")};
    platform::TextBox txtTaxState{&Frame3, {1620, 270, 615, 285}};
    platform::Label lblTotalTaxRateCaption{
        &Frame3, {120, 600, 1455, 255}, QStringLiteral("Tax Rate")};
    platform::TextBox txtTotalTaxRate{&Frame3, {1620, 570, 975, 285}};
    platform::Label lblTaxLocationCodeCaption{
        &Frame3, {120, 900, 1455, 255}, QStringLiteral("Location Code")};
    platform::Label lblTaxLocationCode{&Frame3, {1620, 870, 975, 285}};
    platform::Label lblLocalTaxRateCaption{
        &Frame3, {120, 1200, 1455, 255}, QStringLiteral("Local Tax Rate")};
    platform::TextBox txtLocalTaxRate{&Frame3, {1620, 1170, 975, 285}};
    platform::Label lblStateTaxRateCaption{
        &Frame3, {120, 1500, 1455, 255}, QStringLiteral("State Tax Rate")};
    platform::TextBox txtStateTaxRate{&Frame3, {1620, 1470, 975, 285}};
    platform::CommandButton cmdEditTax{&Frame3, {2760, 270, 1215, 735}};
    platform::Label lblTaxableCaption{&Frame3, {120, 1860, 1455, 255}, QStringLiteral("Taxable?")};
    platform::TextBox txtCustomerDefaultTaxableYesNo{&Frame3, {1620, 1830, 615, 285}};
    platform::CommandButton cmdDefaultTaxableYes{
        &Frame3, {2340, 1830, 615, 285}, QStringLiteral("Yes")};
    platform::CommandButton cmdDefaultTaxableNo{
        &Frame3, {3000, 1830, 615, 285}, QStringLiteral("No")};
    platform::Label lblExemptNumberCaption{
        &Frame3, {120, 2190, 1455, 255}, QStringLiteral("Tax Exempt #")};
    platform::TextBox txtCustomerSalesTaxExemptNumber{&Frame3, {1620, 2160, 2295, 285}};
    platform::Label lblExemptStateCaption{
        &Frame3, {120, 2520, 1455, 255}, QStringLiteral("Tax Exempt State")};
    platform::TextBox txtCustomerSalesTaxExemptState{&Frame3, {1620, 2490, 615, 285}};
    platform::Label lblMiscCaption{
        &Frame3,
        {120, 2850, 4035, 255},
        QStringLiteral("Private Comments (reminder upon work order creation)")};
    platform::TextBox txtMiscCustomerInformation{
        &Frame3, {120, 3090, 3855, 915}, platform::TextBox::MultiLine, platform::TextBox::Vertical};
    platform::TextBox txtSalesTaxRecordNumber{&Frame3, {3600, 1470, 375, 285}};
    platform::Label lblCustomerBalanceDue{&Frame3, {3600, 1170, 375, 285}};

    // Bill-to and ship-to blocks.
    platform::Frame Frame1{this, {60, 4560, 9495, 3255}, QStringLiteral("Customer Info")};
    platform::Label lblAccountCaption{&Frame1, {120, 240, 1095, 255}, QStringLiteral("Account #")};
    platform::TextBox txtCustomerAccountNumber{&Frame1, {1260, 210, 1335, 285}};
    platform::Label lblBillTo{&Frame1, {120, 540, 1095, 255}, QStringLiteral("Bill To:")};
    platform::Label lblNameCaption{&Frame1, {120, 840, 1095, 255}, QStringLiteral("Cust Name")};
    platform::TextBox txtCustomerName{&Frame1, {1260, 810, 3135, 285}};
    platform::Label lblAddress1Caption{
        &Frame1, {120, 1140, 1095, 255}, QStringLiteral("Address 1")};
    platform::TextBox txtCustomerAddress1{&Frame1, {1260, 1110, 3135, 285}};
    platform::Label lblAddress2Caption{
        &Frame1, {120, 1440, 1095, 255}, QStringLiteral("Address 2")};
    platform::TextBox txtCustomerAddress2{&Frame1, {1260, 1410, 3135, 285}};
    platform::Label lblCityCaption{&Frame1, {120, 1740, 1095, 255}, QStringLiteral("City,St,Zip")};
    platform::TextBox txtCustomerCity{&Frame1, {1260, 1710, 1575, 285}};
    platform::TextBox txtCustomerState{&Frame1, {2880, 1710, 495, 285}};
    platform::TextBox txtCustomerZip{&Frame1, {3420, 1710, 975, 285}};
    platform::Label lblPhoneCaption{&Frame1, {120, 2040, 1095, 255}, QStringLiteral("Phone/Fax")};
    platform::TextBox txtCustomerPhoneNumber{&Frame1, {1260, 2010, 1545, 285}};
    platform::TextBox txtCustomerFaxNumber{&Frame1, {2850, 2010, 1545, 285}};
    platform::Label lblContactCaption{&Frame1, {120, 2340, 1095, 255}, QStringLiteral("Contact")};
    platform::TextBox txtCustomerContactName{&Frame1, {1260, 2310, 3135, 285}};
    platform::CommandButton cmdCopy{&Frame1, {4440, 1410, 675, 375}, QStringLiteral("Copy -->")};
    platform::Label lblShipTo{&Frame1, {5100, 540, 1095, 255}, QStringLiteral("Ship To:")};
    platform::TextBox txtCustomerNameShip{&Frame1, {5100, 810, 4275, 285}};
    platform::TextBox txtCustomerAddress1Ship{&Frame1, {5100, 1110, 4275, 285}};
    platform::TextBox txtCustomerAddress2Ship{&Frame1, {5100, 1410, 4275, 285}};
    platform::TextBox txtCustomerCityShip{&Frame1, {5100, 1710, 2235, 285}};
    platform::TextBox txtCustomerStateShip{&Frame1, {7380, 1710, 615, 285}};
    platform::TextBox txtCustomerZipShip{&Frame1, {8040, 1710, 1335, 285}};
    platform::TextBox txtCustomerPhoneNumberShip{&Frame1, {5100, 2010, 2115, 285}};
    platform::TextBox txtCustomerFaxNumberShip{&Frame1, {7260, 2010, 2115, 285}};
    platform::TextBox txtCustomerContactNameShip{&Frame1, {5100, 2310, 4275, 285}};

    // Buttons.
    platform::Frame Frame5{this, {9720, 120, 1455, 7695}, QStringLiteral("Controls")};
    platform::CommandButton cmdMainMenu{&Frame5, {120, 240, 1215, 1095}};
    platform::CommandButton cmdSave{&Frame5, {120, 1560, 1215, 1095}, QStringLiteral("Save")};
    platform::CommandButton cmdAdd{&Frame5, {120, 2880, 1215, 1095}, QStringLiteral("New")};
    platform::CommandButton cmdPrint{&Frame5, {120, 4200, 1215, 1095}, QStringLiteral("Print")};
    platform::CommandButton cmdDelete{&Frame5, {120, 6360, 1215, 1095}, QStringLiteral("Delete")};

    // Hidden routines and keys.
    platform::CommandButton cmdGetCustomerData{this, {0, 0, 15, 15}, QStringLiteral("Refresh")};
    platform::CommandButton cmdClearResidual{
        this, {0, 0, 15, 15}, QStringLiteral("Clear Residual")};
    platform::CommandButton cmdFindCustomer{this, {0, 0, 15, 15}, QStringLiteral("Find")};
    platform::CommandButton cmdCustEquipment{this, {0, 0, 15, 15}};
    platform::TextBox txtLastRecordViewed{this, {0, 0, 15, 15}};
    platform::TextBox txtCustomerRecordNumber{this, {0, 0, 15, 15}};
    platform::TextBox txtCameFrom{this, {0, 0, 15, 15}};

    platform::PrinterDialog CommonDialog1;

    // New, Save, Delete.
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    // The customer list printout.
    void cmdPrint_Click();

    void cmdGetCustomerData_Click();
    void cmdClearResidual_Click();
    void cmdFindCustomer_Click();
    void txtSearchCustomer_Change();
    void lstCustomers_Click();
    void lstCustomers_DblClick();
    void cmdCustEquipment_Click();
    void cmdCopy_Click();
    void cmdDefaultTaxableYes_Click();
    void cmdDefaultTaxableNo_Click();
    void cmdEditTax_Click();
    void cmdMainMenu_Click();
    void txtCustomerRecordNumber_Change();
    void txtCustomerName_Change();

    // An action of another window has filled these groups of boxes together.
    void markWrittenTogether(qm::FieldGroups groups) { shown_.markWrittenTogether(groups); }

    // One box of the shown customer: the column it holds, the group of boxes an action fills
    // with it, and whether Save writes it (the balance is only shown).
    struct CustomerField
    {
        const char *column;
        platform::FieldControl<frmCustomerSetup> control;
        qm::FieldGroups group = 0;
        bool saved = true;
    };
    // In the order a load fills them.
    static const QList<CustomerField> &customerFields();
    // The texts a load shows in the boxes for a row, in the order of customerFields().
    static QStringList shownTexts(const qm::CustomerFields &row);

protected:
    void Form_Load() override;

private:
    QString connectionString() const;
    void fillList(const QString &searchText, bool search);
    void loadCustomer(const QString &recordNumber);
    // Every box from the columns (a column missing is shown empty).
    void showCustomer(const qm::CustomerFields &fields);
    QStringList fieldTexts() const;

    // The customer as it was last shown, for the save.
    qm::ShownRecord shown_;
};
