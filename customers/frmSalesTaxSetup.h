#pragma once

#include "customers/customerrecords.h"
#include "platform/fieldcontrol.h"
#include "platform/forms.h"
#include "shared/recordmerge.h"
#include "window/showndocument.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// The tax-rate window "Setup Sales Tax Rates": the list of rates, New, Save and Delete, and
// the postings of the loaded rate to a customer, to the open document or as the company
// default. The window that opens it picks the postings offered, through one of the openers:
//
//     platform::form<frmSalesTaxSetup>().openForCustomer(name, key);    // customer window
//     platform::form<frmSalesTaxSetup>().openForDocument(type, number); // "Edit Tax Rate"
//     platform::form<frmSalesTaxSetup>().openForRates();                // the setup menu
//
// Each shows the window modeless (loading it when needed) and sets its controls over what
// an earlier opener left. The back button, a posting to a customer and a copy to the
// document unload it. A posting goes only to the customer, and a copy only to the document,
// the window was opened for: the customer and work-order windows stay usable beside it.
//
// A posting reads the rate again by its record number when pressed: a box the person changed
// since the rate was shown goes as typed, every other as stored now (what another computer
// stored meanwhile), and the boxes then show what was posted. A rate typed over goes with the
// total Save would store for it, and a figure Save refuses is refused there too. A rate deleted
// meanwhile is said, and nothing is posted. So is a database that cannot be opened or read: the
// customer, the document or the company setup could not be saved, and the database's words;
// another computer's lock in the busy words.
//
// Save stores the boxes changed since the rate was shown, over the rate as it stands at the
// write: what another computer stored meanwhile in the other boxes stays, and the total is the
// sum of the two rates stored.
class frmSalesTaxSetup : public platform::Form
{
public:
    frmSalesTaxSetup();

    platform::Label Label11{this, {120, 240, 4815, 495}, QStringLiteral("Setup Sales Tax Rates")};
    platform::CommandButton cmdMainMenu{this, {6120, 120, 615, 615}};
    platform::ListBox lstAllTaxRates{this, {120, 960, 6615, 2220}};

    platform::Frame Frame1{this, {120, 3540, 6615, 3255}};
    platform::Label lblSalesTaxLocation{&Frame1, {120, 270, 1575, 255}, QStringLiteral("Location")};
    platform::TextBox txtSalesTaxLocation{&Frame1, {1800, 240, 2775, 285}};
    platform::Label lblTaxState{&Frame1, {120, 630, 1575, 255}, QStringLiteral("State")};
    platform::ComboBox cboTaxState{
        &Frame1, {1800, 600, 495, 315}, platform::ComboBox::SimpleCombo, true};
    platform::Label lblLocationCodeNumber{
        &Frame1, {120, 990, 1575, 255}, QStringLiteral("Location Code #")};
    platform::TextBox txtLocationCodeNumber{&Frame1, {1800, 960, 1095, 285}};
    platform::Label lblLocalTaxRate{
        &Frame1, {120, 1350, 1575, 255}, QStringLiteral("Local Tax Rate")};
    platform::TextBox txtLocalTaxRate{&Frame1, {1800, 1320, 1095, 285}};
    platform::Label lblStateTaxRate{
        &Frame1, {120, 1710, 1575, 255}, QStringLiteral("State Tax Rate")};
    platform::TextBox txtStateTaxRate{&Frame1, {1800, 1680, 1095, 285}};
    platform::Label lblTotalTaxRate{
        &Frame1, {120, 2070, 1575, 255}, QStringLiteral("Total Sales Tax Rate")};
    platform::TextBox txtTotalTaxRate{&Frame1, {1800, 2040, 1095, 285}};
    platform::Label lblSalesTaxRecordNumber{
        &Frame1, {3000, 2070, 1575, 255}, QStringLiteral("SalesTax Record #")};
    platform::TextBox txtSalesTaxRecordNumber{&Frame1, {4620, 2040, 735, 285}};
    platform::CommandButton cmdAdd{&Frame1, {240, 2400, 735, 735}, QStringLiteral("New")};
    platform::CommandButton cmdSave{&Frame1, {1200, 2400, 735, 735}, QStringLiteral("Save")};
    platform::CommandButton cmdDelete{&Frame1, {2280, 2400, 735, 735}, QStringLiteral("Delete")};
    platform::CommandButton cmdRefresh{&Frame1, {0, 0, 15, 15}, QStringLiteral("Refresh")};
    platform::Label lblCustomerInfo{&Frame1, {3360, 2520, 3135, 615}};
    platform::CommandButton cmdSetAsWorkOrderDefault{
        &Frame1,
        {3840, 1080, 1335, 1335},
        QStringLiteral("Set as the work order default tax rate for ALL new work orders.")};
    platform::CommandButton cmdPostToCustomer{
        &Frame1, {5400, 1080, 1095, 1335}, QStringLiteral("Apply this tax rate to Customer")};
    platform::CommandButton cmdApplyTaxToCurrentInvoice{
        &Frame1,
        {3840, 1260, 2655, 915},
        QStringLiteral("Copy Tax Rate info to the Current Invoice #")};

    // The three openers (see the header comment).
    void openForCustomer(const QString &customerName, const QString &customerRecordNumber);
    // For the document the work-order window shows.
    void openForDocument(const QString &documentType, const QString &documentNumber);
    void openForRates();

    void cmdRefresh_Click();
    void lstAllTaxRates_Click();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void txtSalesTaxRecordNumber_Change();
    void cmdMainMenu_Click();

    // The postings.
    void lstAllTaxRates_DblClick();
    void cmdPostToCustomer_Click();
    void cmdApplyTaxToCurrentInvoice_Click();
    void cmdSetAsWorkOrderDefault_Click();

    // One box of the shown rate and the column it holds.
    using RateField = platform::BoundField<frmSalesTaxSetup>;
    // In the order a load fills them.
    static const QList<RateField> &rateFields();
    // The texts a load shows in the boxes for a row, in the order of rateFields().
    static QStringList shownTexts(const qm::TaxRateFields &row);

protected:
    void Form_Load() override;

private:
    QString connectionString() const;
    void showRate(const QString &recordNumber);
    void showRate(const qm::TaxRateFields &rate);
    QStringList fieldTexts() const;
    void setEditingEnabled(bool enabled);
    bool rateLoaded(); // tells the user when none is
    // Whether the two rates typed can be stored; when not, the user is told and the focus is
    // in the box to mend.
    bool ratesAccepted();
    // The total a posting carries beside the two rates (qm::postedTaxRateTotal); none when a
    // rate is no rate (said): then nothing is posted.
    std::optional<QString> postedTotal();
    // Whether the boxes were shown from the row of this record number.
    bool shownFrom(const QString &key) const;
    // Says that a posting's target was not saved, with the database's words, for a database
    // that could not be opened or read (`failure`, as a rewrite of the target would have
    // failed).
    using NotStoredTeller = std::function<void(const qm::RecordWrite &failure)>;
    // Shows the rate as stored now with the person's changes since it was shown kept over it,
    // the stored row as the new showing; false (said) when it is no longer on file or cannot be
    // read: another computer's lock as every busy read, any other failure by `sayNotStored`.
    bool takeStoredRate(const NotStoredTeller &sayNotStored);
    // takeStoredRate, then postedTotal: the total to post beside the boxes, or none.
    std::optional<QString> rateToPost(const NotStoredTeller &sayNotStored);
    bool customerMode() const;
    void postToCustomer();

    // What the openers were opened for: the customer the customer window showed, and the
    // document the work-order window showed.
    QString customerRecordNumber_;
    QString customerName_;
    ShownDocument document_;
    // The rate as it was last shown, for the save.
    qm::ShownRecord shown_;
};
