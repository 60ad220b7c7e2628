#pragma once

#include "platform/fieldcontrol.h"
#include "platform/forms.h"
#include "shared/counters.h"
#include "shared/recordmerge.h"
#include "startup/setuprecord.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

class frmInvoiceHeader;

namespace qm {
// The groups of the setup window's company boxes that one action fills together
// (qm::FieldGroups bits): the tax-rate window's "Set as the work order default" fills the six
// default-tax boxes.
namespace SetupGroup {
inline constexpr FieldGroups DefaultTax = 1u << 0;
} // namespace SetupGroup
} // namespace qm

// The setup window: the company block, the closing note and the maintenance template of the
// setup record, the starting document number, and the business databases. It lives for the
// whole run, mostly hidden, and holds values every other window reads:
//
//     platform::form<frmCustomSetup>().txtMyConnection.text()   // the connection string
//
// A new record does not copy the company default tax or the template from the boxes alone: its
// write takes them through newRecordDefaults (below), which reads the stored record there.
//
// New keys (the new-key protocol). A creator hands its insert to addNumberedRow, which takes
// the numbers from the stored counters inside the insert's own transaction (another copy of
// the program may have moved them since the boxes were read) and then shows the stored
// pairs in the boxes; a failure stores nothing, moves no counter and is reported by the
// creator:
//
//     const qm::NumberedRow added = platform::form<frmCustomSetup>().addNumberedRow(
//         {qm::Counter::Customer},
//         [&](platform::Connection &connection, const QStringList &keys, QString *error) {
//             ... add the row with keys.at(0) on `connection` ...
//         });
//     if (!added.ok)
//         ... report added.error and stop ...
//
// The next boxes never hold a key that is in use: the reads and the advances skip them.
//
// A creator whose window then shows the new row hands over how (NewRowShown): by reading it
// back, as after every New, or, when another computer took the database the moment the row
// was stored, from what was written; and the rest of its operation, which ends at the first
// read or save that meets the lock. Then the person is told once that the row was stored, by
// its number, and the window holds it as if read, so the next Save or New makes no second
// row and no "nothing to save" message.
class frmCustomSetup : public platform::Form
{
public:
    frmCustomSetup();

    // The start-up step found the database of this connection string locked by another
    // program, and said so. Like a refused connection string it is not used for the run:
    // the window opens unconnected at once instead of waiting on each read. Called before
    // the window is first loaded (the start-up's failure path then loads it).
    static void refuseLockedConnection(const QString &connectionString);

    // The connection string of the run (hidden). It only ever holds a string whose database
    // passed the existence test, or nothing: a refused one is not kept.
    platform::TextBox txtMyConnection{this, {120, 120, 255, 285}};

    platform::Label lblTitle{
        this, {120, 60, 8895, 555}, QStringLiteral("Setup - My Company && Database Connection")};
    platform::CommandButton cmdMainMenu{this, {10440, 60, 855, 615}};

    // Company frame.
    platform::Frame fraCompany{
        this, {120, 720, 6135, 2895}, QStringLiteral("Your Company Info on the Invoices")};
    platform::Label lblForDatabaseName{
        &fraCompany, {120, 300, 2055, 255}, QStringLiteral("For Database Name:")};
    platform::Label lblDatabaseName{
        &fraCompany, {2220, 300, 3795, 255}, QStringLiteral("(Not Conneted to a Database)")};
    platform::Label lblMyCompanyName{
        &fraCompany, {120, 660, 2535, 255}, QStringLiteral("Your Company Name")};
    platform::TextBox txtMyCompanyName{&fraCompany, {2700, 630, 3315, 285}};
    platform::Label lblMyCompanyAddress1{
        &fraCompany, {120, 990, 2535, 255}, QStringLiteral("Your Street && Mailing Address")};
    platform::TextBox txtMyCompanyAddress1{&fraCompany, {2700, 960, 3315, 285}};
    platform::Label lblMyCompanyAddress2{
        &fraCompany, {120, 1320, 2535, 255}, QStringLiteral("Your City, State && Zip-Code")};
    platform::TextBox txtMyCompanyAddress2{&fraCompany, {2700, 1290, 3315, 285}};
    platform::Label lblMyCompanyPhoneNumber{
        &fraCompany, {120, 1650, 2535, 255}, QStringLiteral("Your  Phone and Fax Number")};
    platform::TextBox txtMyCompanyPhoneNumber{&fraCompany, {2700, 1620, 3315, 285}};
    platform::Label lblFooter1{
        &fraCompany, {120, 1980, 2535, 255}, QStringLiteral("Any special ending note")};
    platform::TextBox txtFooter1{&fraCompany, {2700, 1950, 3315, 285}};
    platform::Label lblFooterExample{
        &fraCompany,
        {120, 2280, 4800, 255},
        QStringLiteral("Example:  Thank You for your business!        Terms net 30")};
    platform::CommandButton cmdSave{&fraCompany, {4965, 2220, 1050, 555}, QStringLiteral("Save")};

    // Invoice-number frame, with the hidden record counters inside.
    platform::Frame fraInvoiceNumber{
        this, {120, 3675, 6135, 2175}, QStringLiteral("Edit Invoice Number Sequence")};
    platform::Label lblNextInvoiceNumber{
        &fraInvoiceNumber, {120, 300, 2055, 255}, QStringLiteral("Next Invoice Number:")};
    platform::Label lblYourNextInvoiceNumberWillBe{&fraInvoiceNumber, {2220, 270, 1335, 315}};
    platform::Label lblStartingNumberNote{
        &fraInvoiceNumber,
        {120, 660, 5895, 735},
        QStringLiteral("Your starting invoice # should be 4 to 6 digits long (no letters).  "
                       "This is to ensure that the entire invoice # will appear in the various "
                       "data-grids (and not be cut-off because of it being too long).")};
    platform::Label lblEnterStartingNumber{
        &fraInvoiceNumber,
        {120, 1500, 3495, 255},
        QStringLiteral("Enter the Invoice # you want to start with")};
    platform::TextBox txtMyStartingInvoiceNumber{&fraInvoiceNumber, {3660, 1470, 975, 315}};
    platform::Label lblStartingNumberHint{
        &fraInvoiceNumber, {120, 1830, 3495, 255}, QStringLiteral("Ex: 1001  or  100001")};
    platform::CommandButton cmdCreateStartingInvoiceNumber{
        &fraInvoiceNumber, {4920, 1350, 1095, 555}, QStringLiteral("Save")};

    platform::Frame fraRecordNumbers{
        &fraInvoiceNumber, {120, 300, 5895, 1500}, QStringLiteral("Record Number Generation")};
    platform::TextBox txtLastInvoiceNumber{&fraRecordNumbers, {120, 240, 1335, 285}};
    platform::TextBox txtNextInvoiceNumber{&fraRecordNumbers, {1500, 240, 1335, 285}};
    platform::TextBox txtLastInvoiceRec{&fraRecordNumbers, {2880, 240, 1335, 285}};
    platform::TextBox txtNextInvoiceRec{&fraRecordNumbers, {4260, 240, 1335, 285}};
    platform::TextBox txtLastEquipmentRec{&fraRecordNumbers, {120, 540, 1335, 285}};
    platform::TextBox txtNextEquipmentRec{&fraRecordNumbers, {1500, 540, 1335, 285}};
    platform::TextBox txtLastCustomerRec{&fraRecordNumbers, {2880, 540, 1335, 285}};
    platform::TextBox txtNextCustomerRec{&fraRecordNumbers, {4260, 540, 1335, 285}};
    platform::TextBox txtLastSalesTaxRec{&fraRecordNumbers, {120, 840, 1335, 285}};
    platform::TextBox txtNextSalesTaxRec{&fraRecordNumbers, {1500, 840, 1335, 285}};
    platform::TextBox txtLastPaymentsRec{&fraRecordNumbers, {2880, 840, 1335, 285}};
    platform::TextBox txtNextPaymentsRec{&fraRecordNumbers, {4260, 840, 1335, 285}};
    platform::TextBox txtLastPartsRec{&fraRecordNumbers, {120, 1140, 1335, 285}};
    platform::TextBox txtNextPartsRec{&fraRecordNumbers, {1500, 1140, 1335, 285}};
    platform::TextBox txtLastPartsOnInvoiceRec{&fraRecordNumbers, {2880, 1140, 1335, 285}};
    platform::TextBox txtNextPartsOnInvoiceRec{&fraRecordNumbers, {4260, 1140, 1335, 285}};

    // Template frame.
    platform::Frame fraTemplate{
        this,
        {120, 5910, 6135, 1995},
        QStringLiteral("Template: Common Items/tools required for maintenance on vehicles")};
    platform::Label lblExample{&fraTemplate, {120, 270, 1095, 255}, QStringLiteral("Example:")};
    platform::TextBox txtExample{&fraTemplate, {120, 480, 2355, 735}, platform::TextBox::MultiLine};
    platform::TextBox txtEquipmentCommonPartsList{&fraTemplate,
                                                  {2580, 240, 3435, 975},
                                                  platform::TextBox::MultiLine,
                                                  platform::TextBox::Vertical};
    platform::Label lblTemplateNote{
        &fraTemplate,
        {120, 1230, 4695, 750},
        QStringLiteral("You can modify the text in this text box to create a "
                       "''fill-in-the-blank'' text area that can be useful when new vehicles "
                       "are created.  It can be customized to each vehicle in the Vehicle-Setup "
                       "window.")};
    platform::CommandButton cmdSaveCommonParts{
        &fraTemplate, {4920, 1290, 1095, 555}, QStringLiteral("Save")};

    // Business profiles.
    platform::Frame fraBusinesses{
        this, {6375, 720, 4905, 2655}, QStringLiteral("Manage multiple businesses")};
    platform::CommandButton cmdCreateNewBusinessProfile{
        &fraBusinesses, {120, 300, 4665, 495}, QStringLiteral("Create a New Business Profile")};
    platform::Label lblBusinessesNote1{
        &fraBusinesses,
        {120, 900, 4665, 855},
        QStringLiteral("You can manage multiple businesses with the Quillmere program.  Each "
                       "business profile you create will be saved in the same folder as the "
                       "Quillmere program.  ")};
    platform::Label lblBusinessesNote2{
        &fraBusinesses,
        {120, 1800, 4665, 735},
        QStringLiteral("You can access the file you want to work with by selecting the database "
                       "from the list below, and Click the ''Save Database Connection'' button.")};

    // The database list.
    platform::Frame fraDatabases{
        this, {6375, 3435, 4905, 4470}, QStringLiteral("Available Databases to Connect to")};
    platform::Label lblConnectedTo{
        &fraDatabases, {120, 300, 4665, 255}, QStringLiteral("You are currently connected to:")};
    platform::Label lblCurrentDatabase{
        &fraDatabases, {120, 555, 4665, 285}, QStringLiteral("Database")};
    platform::DriveListBox Drive1{&fraDatabases, {120, 900, 2295, 315}};
    platform::DirListBox Dir1{&fraDatabases, {2460, 900, 2295, 975}};
    platform::FileListBox File1{&fraDatabases, {120, 900, 4665, 2715}, QStringLiteral("*.mdb*")};
    platform::CommandButton cmdSavePath{
        &fraDatabases, {120, 3720, 4665, 615}, QStringLiteral("Save Database Connection")};
    platform::TextBox txtDatabasePath{&fraDatabases, {120, 4260, 255, 285}};
    platform::CommandButton cmdGetpath{
        &fraDatabases, {120, 4260, 255, 285}, QStringLiteral("GetPath")};
    platform::CommandButton cmdToggleDriveAndDir{
        &fraDatabases, {120, 4260, 255, 285}, QStringLiteral("Toggle Drive")};

    // The company default tax, written only by code (hidden).
    platform::Frame fraDefaultTaxHolder{this, {120, 720, 6135, 2895}};
    platform::Frame fraDefaultTax{&fraDefaultTaxHolder,
                                  {120, 120, 5895, 2655},
                                  QStringLiteral("Default Tax Info on Work Order Creation")};
    platform::Label lblSalesTaxLocation{
        &fraDefaultTax, {120, 300, 1935, 255}, QStringLiteral("Location")};
    platform::TextBox txtSalesTaxLocation{&fraDefaultTax, {2100, 270, 3015, 285}};
    platform::Label lblTaxState{&fraDefaultTax, {120, 660, 1935, 255}, QStringLiteral("State")};
    platform::ComboBox cboTaxState{
        &fraDefaultTax, {2100, 630, 855, 315}, platform::ComboBox::DropDownCombo, true};
    platform::Label lblLocationCodeNumber{
        &fraDefaultTax, {120, 1020, 1935, 255}, QStringLiteral("Location Code")};
    platform::TextBox txtLocationCodeNumber{&fraDefaultTax, {2100, 990, 1335, 285}};
    platform::Label lblLocalTaxRate{
        &fraDefaultTax, {120, 1380, 1935, 255}, QStringLiteral("Local Tax Rate")};
    platform::TextBox txtLocalTaxRate{&fraDefaultTax, {2100, 1350, 1335, 285}};
    platform::Label lblStateTaxRate{
        &fraDefaultTax, {120, 1740, 1935, 255}, QStringLiteral("State Tax Rate")};
    platform::TextBox txtStateTaxRate{&fraDefaultTax, {2100, 1710, 1335, 285}};
    platform::Label lblTotalTaxRate{
        &fraDefaultTax, {120, 2100, 1935, 255}, QStringLiteral("Total Sales Tax Rate")};
    platform::TextBox txtTotalTaxRate{&fraDefaultTax, {2100, 2070, 1335, 285}};

    // The load operation: connection file, setup record, counters, database list. Also run
    // by the work-order window's setup entry and by creating a business.
    void Form_Load() override;

    // Stores the company boxes changed since the setup record was shown (and the groups an
    // action wrote), over the record as it stands at the write: what another computer stored
    // meanwhile in the other columns stays, and the boxes then show the record as stored. Shows
    // "Updated" when they were stored, else the error. Returns whether they were stored.
    bool cmdSave_Click();
    void cmdSaveCommonParts_Click();
    void cmdMainMenu_Click();
    void cmdParseConnectionString_Click();
    // A connection string whose database exists clears the work-order window and brings it to
    // the front. When it names another business than the run worked in (another copy of the
    // program switched the connection file, or a business was created), every other window
    // goes, its typing with it, and this window forgets the former setup record: nothing
    // shown of one business is ever stored into the other.
    void txtMyConnection_Change();
    void lblDatabaseName_Change();

    // The record counters: reading the stored pair into the boxes, and the advance. A read
    // returns false only when the database was busy (any other failure keeps the boxes and
    // goes on). The advances report their own failure and return whether the pair was
    // stored.
    bool cmdFindLastInvoice_Click() { return readCounter(qm::Counter::InvoiceNumber); }
    bool cmdFindLastInvoiceRec_Click() { return readCounter(qm::Counter::InvoiceRecord); }
    bool cmdFindLastEquipmentRec_Click() { return readCounter(qm::Counter::Equipment); }
    bool cmdFindLastCustomerRec_Click() { return readCounter(qm::Counter::Customer); }
    bool cmdFindLastSalesTaxRec_Click() { return readCounter(qm::Counter::SalesTax); }
    bool cmdFindLastPaymentsRec_Click() { return readCounter(qm::Counter::Payments); }
    bool cmdFindLastPartsRec_Click() { return readCounter(qm::Counter::Parts); }
    bool cmdFindLastPartsOnInvoiceRec_Click() { return readCounter(qm::Counter::PartsOnInvoice); }
    bool cmdSaveNewInvoiceNumber_Click() { return advanceCounter(qm::Counter::InvoiceNumber); }
    bool cmdSaveNewInvoiceRec_Click() { return advanceCounter(qm::Counter::InvoiceRecord); }
    bool cmdSaveNewEquipmentRec_Click() { return advanceCounter(qm::Counter::Equipment); }
    bool cmdSaveNewCustomerRec_Click() { return advanceCounter(qm::Counter::Customer); }
    bool cmdSaveNewSalesTaxRec_Click() { return advanceCounter(qm::Counter::SalesTax); }
    bool cmdSaveNewPaymentsRec_Click() { return advanceCounter(qm::Counter::Payments); }
    bool cmdSaveNewPartsRec_Click() { return advanceCounter(qm::Counter::Parts); }
    bool cmdSaveNewPartsOnInvoiceRec_Click() { return advanceCounter(qm::Counter::PartsOnInvoice); }

    // The new-key protocol for a creator (see above).
    qm::NumberedRow addNumberedRow(const QList<qm::Counter> &counters,
                                   const qm::NumberedRowWriter &write);

    struct NewRowShown
    {
        // The row for the person, by its number ("Customer 4001").
        std::function<QString(const QStringList &keys)> name;
        // Reads the stored row and shows it, as the window does after every New.
        std::function<void(const QStringList &keys)> read;
        // Shows the row from what was written, reading nothing: every text, enabled state and
        // total as `read` and `then` leave them.
        std::function<void(const QStringList &keys)> showAsWritten;
        // The rest of the operation, in order: its later reads and saves. A step runs only
        // while no read or save of the operation has met the lock.
        std::vector<std::function<void(const QStringList &keys)>> then = {};
        // When the lock ended the operation: what it left unsaved ("the PM dates worked out
        // for it"), said as not saved; a row read back is then left as read. Empty, or none,
        // and the row is shown as written, as for a lock on the read-back.
        std::function<QString()> unsaved = {};
    };
    // The new-key protocol, and the stored row shown (see above). The operation ends at its
    // first lock, which is said once here and in no other box; `readBack` is then false, and
    // the creator reads and saves nothing more.
    qm::NumberedRow addNumberedRow(const QList<qm::Counter> &counters,
                                   const qm::NumberedRowWriter &write, const NewRowShown &shown);

    // The company block of the setup record, as new rows copy it (the default tax, the
    // maintenance template). When another computer's lock stopped the window's load before it,
    // it is read again now; false (after saying so) while the database is still busy, and then
    // nothing may be stored from the boxes.
    bool companySetupRead();

    // What a new record copies of the setup record: the company default tax (a new work order,
    // estimate or customer) and the maintenance template (a new vehicle).
    struct NewRecordDefaults
    {
        QString taxState;
        QString totalTaxRate;
        QString locationCode;
        QString localTaxRate;
        QString stateTaxRate;
        QString commonPartsList;
    };
    // Read on the new record's write connection, inside its transaction (the new-key protocol's
    // writer gets it): a box this computer changed since the setup record was shown, or an
    // action filled (a default rate whose save failed), gives its text; every other box gives
    // the record as stored now, so a default another computer set reaches this one's next New.
    // nullopt, with `error` for the person, when the setup record cannot be read there: the
    // creator then stores nothing.
    std::optional<NewRecordDefaults> newRecordDefaults(platform::Connection &connection,
                                                       QString *error) const;

    // An action of another window has filled these groups of company boxes together.
    void markWrittenTogether(qm::FieldGroups groups) { shown_.markWrittenTogether(groups); }

    // One company box of the setup record: the column it holds, and the group of boxes an action
    // fills with it. In the order the save writes them.
    using CompanyField = platform::BoundField<frmCustomSetup>;
    static const QList<CompanyField> &companyFields();

    platform::TextBox &lastBox(qm::Counter counter);
    platform::TextBox &nextBox(qm::Counter counter);
    bool readCounter(qm::Counter counter);
    bool advanceCounter(qm::Counter counter);

    // The starting document number.
    void txtMyStartingInvoiceNumber_Change();
    void cmdCreateStartingInvoiceNumber_Click();
    void txtNextInvoiceNumber_Change();

    // The business databases.
    //
    // Before the program works in another business, or ends to start in one (switching,
    // creating): the private comments still open are stored in the business they were typed
    // for, as before every end of the program. False when that failed (said, the text kept in
    // their window): then nothing may switch.
    bool businessMayChange();
    void cmdToggleDriveAndDir_Click();
    void Dir1_Change();
    void Drive1_Change();
    void cmdGetpath_Click();
    void File1_Click();
    void cmdSavePath_Click();
    void cmdCreateNewBusinessProfile_Click();

private:
    // The run goes on in another business database: nothing of the former one stays shown or
    // held (see the change of txtMyConnection).
    void leaveFormerBusiness(const frmInvoiceHeader &main);
    // The counter boxes as the window is made, before any database is read.
    void showInitialCounters();

    // Puts the first free number at or after the next box's into it, so the box never
    // offers a key that is in use.
    void skipTakenKeys(qm::Counter counter);

    QStringList companyTexts() const;
    // The company boxes from the setup record's columns read, and remembered as shown.
    void showCompanyFields(const qm::SetupFields &fields);

    // The last connection string whose database the existence test found; txtMyConnection
    // goes back to it when a new one is refused.
    QString connectionInUse_;
    bool refusing_ = false;
    QString lockedConnection_; // see refuseLockedConnection
    // The load met another computer's lock before the company block was read: its boxes hold
    // nothing of the database.
    bool companyUnread_ = false;
    // The company boxes as last shown, for the save. Until the setup record is first read, the
    // boxes as the window was made count as shown: what is typed into them is what a save
    // stores, and the other columns keep what is stored.
    qm::ShownRecord shown_;
};
