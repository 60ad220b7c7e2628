/*
 * Runs the customer setup window. It lists customers, either all of them or those matching the
 * search box, and shows one customer's row in the boxes. It adds, saves, deletes and prints
 * customers through the qm record functions. customerFields() ties each box to a column, and its
 * order is the index order of every text list built here (shownTexts, fieldTexts, showFieldTexts
 * and the save), so position i always means the same box. showCustomer stores the texts as shown
 * in shown_; Save merges the current boxes against that snapshot over the row read at write time.
 * cmdClearResidual_Click empties the boxes and forgets the snapshot, and each list refresh and
 * load runs it first.
 */
#include "customers/frmCustomerSetup.h"

#include "customers/customerlist.h"
#include "customers/customerrecords.h"
#include "customers/customerrules.h"
#include "customers/frmCustomerSearch.h"
#include "customers/frmSalesTaxSetup.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/DiaUpdated.h"
#include "startup/failedread.h"
#include "startup/frmCustomSetup.h"
#include "vehicles/frmEquipmentSearch.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::StringLiterals;
using platform::msgBox;
namespace C = qm::CustomerTable;

// Sets up looks, keeps both frames disabled until a record number arrives, hides the helper
// controls that other windows drive, and wires each control event to its handler.
frmCustomerSetup::frmCustomerSetup()
{
    setCaption(u"Setup Customers"_s);
    setClientSize(11400, 7965);
    setWindowOptions(NoControlBox);

    txtSearchCustomer.setBackColour(platform::colours::Yellow);
    txtSearchCustomer.setFontBold(true);
    lstCustomers.setBackColour(platform::colours::Grey);
    lstCustomers.setForeColour(platform::colours::White);
    lstCustomers.setFontBold(true);

    // txtCustomerRecordNumber_Change turns these frames on once a non-empty record number is
    // shown, and off again when it is emptied.
    Frame1.setEnabled(false);
    Frame3.setEnabled(false);
    for (platform::TextBox *box : {&txtTaxState, &txtTotalTaxRate, &txtLocalTaxRate,
                                   &txtStateTaxRate, &txtCustomerDefaultTaxableYesNo})
        box->setEnabled(false);
    lblTaxLocationCode.setBorder(true);
    lblTaxLocationCode.setUseMnemonic(false);
    // The account number is shown but cannot be edited here.
    txtCustomerAccountNumber.setEnabled(false);
    txtCustomerAccountNumber.setLocked(true);
    txtMiscCustomerInformation.setForeColour(platform::colours::DarkRed);
    lblMiscCaption.setForeColour(platform::colours::DarkRed);
    cmdEditTax.setToolTip(u"Edit Customers Tax Rate"_s);
    cmdPrint.setToolTip(u"Print Customer List A thru Z"_s);
    cmdEditTax.setPicture(platform::standardPicture(QStyle::SP_FileDialogDetailedView));
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    cmdSave.setPicture(platform::standardPicture(QStyle::SP_DialogSaveButton));
    cmdAdd.setPicture(platform::standardPicture(QStyle::SP_FileIcon));
    cmdPrint.setPicture(platform::standardPicture(QStyle::SP_FileDialogDetailedView));
    cmdDelete.setPicture(platform::standardPicture(QStyle::SP_TrashIcon));
    cmdDelete.setEnabled(false);
    // These stay hidden but keep working: they hold keys and routines, such as the last record
    // viewed and txtCameFrom, that this window and other windows set or run.
    for (platform::Control *hidden : std::initializer_list<platform::Control *>{
             &txtSalesTaxRecordNumber, &lblCustomerBalanceDue, &cmdGetCustomerData,
             &cmdClearResidual, &cmdFindCustomer, &cmdCustEquipment, &txtLastRecordViewed,
             &txtCustomerRecordNumber, &txtCameFrom})
        hidden->setVisible(false);

    cmdAdd.onClick = [this] { cmdAdd_Click(); };
    cmdSave.onClick = [this] { cmdSave_Click(); };
    cmdDelete.onClick = [this] { cmdDelete_Click(); };
    cmdPrint.onClick = [this] { cmdPrint_Click(); };
    cmdGetCustomerData.onClick = [this] { cmdGetCustomerData_Click(); };
    cmdClearResidual.onClick = [this] { cmdClearResidual_Click(); };
    cmdFindCustomer.onClick = [this] { cmdFindCustomer_Click(); };
    cmdCustEquipment.onClick = [this] { cmdCustEquipment_Click(); };
    txtSearchCustomer.onChange = [this] { txtSearchCustomer_Change(); };
    lstCustomers.onClick = [this] { lstCustomers_Click(); };
    lstCustomers.onDblClick = [this] { lstCustomers_DblClick(); };
    cmdCopy.onClick = [this] { cmdCopy_Click(); };
    cmdDefaultTaxableYes.onClick = [this] { cmdDefaultTaxableYes_Click(); };
    cmdDefaultTaxableNo.onClick = [this] { cmdDefaultTaxableNo_Click(); };
    cmdEditTax.onClick = [this] { cmdEditTax_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    // Record number and name changes keep the frames and Delete in step with what is shown.
    txtCustomerRecordNumber.onChange = [this] { txtCustomerRecordNumber_Change(); };
    txtCustomerName.onChange = [this] { txtCustomerName_Change(); };
}

void frmCustomerSetup::Form_Load()
{
    setTop(0);
    // Opening the window shows the full list with no customer in the boxes.
    cmdGetCustomerData_Click();
}

QString frmCustomerSetup::connectionString() const
{
    // Read from the company setup window on each call, so every read and write uses that box's
    // current text.
    return platform::form<frmCustomSetup>().txtMyConnection.text();
}

const QList<frmCustomerSetup::CustomerField> &frmCustomerSetup::customerFields()
{
    namespace G = qm::CustomerGroup;
    using W = frmCustomerSetup;
    // The record number first, so the frames are enabled before the rest arrives.
    static const QList<CustomerField> fields{
        {C::CustomerRecordNumber, &W::txtCustomerRecordNumber},
        {C::CustomerAccountNumber, &W::txtCustomerAccountNumber},
        {C::CustomerName, &W::txtCustomerName},
        {C::CustomerAddress1, &W::txtCustomerAddress1},
        {C::CustomerAddress2, &W::txtCustomerAddress2},
        {C::CustomerCity, &W::txtCustomerCity},
        {C::CustomerState, &W::txtCustomerState},
        {C::CustomerZip, &W::txtCustomerZip},
        {C::CustomerPhoneNumber, &W::txtCustomerPhoneNumber},
        {C::CustomerFaxNumber, &W::txtCustomerFaxNumber},
        {C::CustomerContactName, &W::txtCustomerContactName},
        {C::CustomerDefaultTaxableYesNo, &W::txtCustomerDefaultTaxableYesNo},
        {C::CustomerSalesTaxExemptNumber, &W::txtCustomerSalesTaxExemptNumber},
        {C::CustomerSalesTaxExemptState, &W::txtCustomerSalesTaxExemptState},
        {C::CustomerTaxState, &W::txtTaxState, G::TaxRate},
        {C::CustomerTotalTaxRate, &W::txtTotalTaxRate, G::TaxRate},
        {C::CustomerSalesTaxRecordNumber, &W::txtSalesTaxRecordNumber, G::TaxRate},
        {C::MiscCustomerInformation, &W::txtMiscCustomerInformation},
        {C::CustomerTaxLocationCode, &W::lblTaxLocationCode, G::TaxRate},
        {C::CustomerLocalTaxRate, &W::txtLocalTaxRate, G::TaxRate},
        {C::CustomerStateTaxRate, &W::txtStateTaxRate, G::TaxRate},
        {C::CustomerBalanceDue, &W::lblCustomerBalanceDue, 0, false},
        {C::CustomerNameShip, &W::txtCustomerNameShip, G::ShipTo},
        {C::CustomerAddress1Ship, &W::txtCustomerAddress1Ship, G::ShipTo},
        {C::CustomerAddress2Ship, &W::txtCustomerAddress2Ship, G::ShipTo},
        {C::CustomerCityShip, &W::txtCustomerCityShip, G::ShipTo},
        {C::CustomerStateShip, &W::txtCustomerStateShip, G::ShipTo},
        {C::CustomerZipShip, &W::txtCustomerZipShip, G::ShipTo},
        {C::CustomerPhoneNumberShip, &W::txtCustomerPhoneNumberShip, G::ShipTo},
        {C::CustomerFaxNumberShip, &W::txtCustomerFaxNumberShip, G::ShipTo},
        {C::CustomerContactNameShip, &W::txtCustomerContactNameShip, G::ShipTo},
    };
    // Built once. A field with saved false, the balance, is shown but never written; the TaxRate
    // and ShipTo tags let an action mark a whole block as written together.
    return fields;
}

QStringList frmCustomerSetup::shownTexts(const qm::CustomerFields &row)
{
    QStringList texts;
    // One text per field in table order, so texts.at(i) belongs to customerFields().at(i).
    for (const CustomerField &field : customerFields())
        texts << row.value(QLatin1StringView(field.column));
    return texts;
}

QStringList frmCustomerSetup::fieldTexts() const
{
    return platform::fieldTexts(*this, customerFields());
}

namespace {

const QList<qm::FieldGroups> &customerFieldGroups()
{
    // Computed once from the field table and passed to the merge, so a group marked written
    // together is taken as a whole from the boxes.
    static const QList<qm::FieldGroups> groups =
        platform::fieldGroups(frmCustomerSetup::customerFields());
    return groups;
}

} // namespace

// --- New, Save, Delete -------------------------------------------------------------------

void frmCustomerSetup::cmdAdd_Click()
{
    // A new customer needs the company setup row read: its default tax goes into the new record.
    frmCustomSetup &setup = platform::form<frmCustomSetup>();
    if (!setup.companySetupRead())
        return;
    // The company default tax as the write finds it stored, where this computer did not change
    // it: one set on another computer since start-up is the one taken.
    qm::CustomerTaxDefaults defaults;
    // The write callback gets the new key from the customer counter. The second callback rereads
    // the list and shows the new row; the third shows it from the defaults when that reread fails.
    const qm::NumberedRow added = setup.addNumberedRow(
        {qm::Counter::Customer},
        [&](platform::Connection &connection, const QStringList &keys, QString *error) {
            // Read on the write's own connection, so the defaults are those stored at the moment
            // of the write.
            const std::optional<frmCustomSetup::NewRecordDefaults> setupNow =
                setup.newRecordDefaults(connection, error);
            if (!setupNow)
                return false;
            defaults = {setupNow->taxState, setupNow->totalTaxRate, setupNow->locationCode,
                        setupNow->localTaxRate, setupNow->stateTaxRate};
            *error = qm::addCustomer(connection, keys.at(0), defaults);
            // An empty error means the row was added; false makes addNumberedRow report the
            // failure.
            return error->isEmpty();
        },
        {[](const QStringList &keys) { return u"Customer "_s + keys.at(0); },
         [this](const QStringList &keys) {
             txtLastRecordViewed.setText(keys.at(0));
             cmdGetCustomerData_Click();
             cmdFindCustomer_Click();
         },
         [this, &defaults](const QStringList &keys) {
             // The list stays as it was: reading it is what failed.
             txtLastRecordViewed.setText(keys.at(0));
             showCustomer(qm::newCustomerFields(keys.at(0), defaults));
         }});
    if (!added.ok) {
        // No counter moved, so the number is offered again.
        msgBox(added.error, platform::IconCritical, u"Database Error"_s);
        return;
    }
    // The new row is shown by now, so the name box is ready to be typed over.
    txtCustomerName.setFocus();
    txtCustomerName.selectAll();
}

void frmCustomerSetup::cmdSave_Click()
{
    // What the person changed is told from the boxes as they were, before the names lose their
    // apostrophes.
    const QStringList shownNow = fieldTexts();
    // Both names lose their apostrophes before any check or question, so a message shows the
    // stripped name.
    txtCustomerName.setText(qm::removeApostrophes(txtCustomerName.text()));
    txtCustomerNameShip.setText(qm::removeApostrophes(txtCustomerNameShip.text()));

    // Without a record number there is no row to write; only New creates one.
    if (txtCustomerRecordNumber.text().isEmpty()) {
        msgBox(u"You must create a new record in order to save it."_s, platform::OkOnly,
               u"Customer Name Required"_s);
        txtCustomerName.setFocus();
        return;
    }

    // Cancel stops the save; No opens the tax window and still saves now; Yes saves with the tax
    // data as it stands.
    if (qm::customerTaxQuestionNeeded(txtTotalTaxRate.text(),
                                      txtCustomerDefaultTaxableYesNo.text())) {
        const platform::Answer answer = msgBox(
            qm::customerTaxQuestion(txtCustomerName.text(), txtCustomerDefaultTaxableYesNo.text()),
            platform::YesNoCancel | platform::IconCritical, u"Tax Information"_s);
        if (answer == platform::Answer::Cancel)
            return;
        if (answer == platform::Answer::No)
            cmdEditTax_Click(); // the customer is stored now and again when a rate is posted
    }

    const QString key = txtCustomerRecordNumber.text();
    // Boxes not shown from this customer's row have nothing to tell apart: they are stored as
    // they stand.
    const bool fromShowing =
        shown_.known() && shown_.textsAtShowing().value(platform::fieldIndex(
                              customerFields(), C::CustomerRecordNumber)) == key;
    // saveCustomer hands the row as stored now to this callback and writes what it returns.
    const QString error =
        qm::saveCustomer(connectionString(), key, [&](const qm::CustomerFields &storedNow) {
            // Example: after showing, the person edits only the phone while another computer
            // changes the city; the merge keeps the typed phone and the stored city. Rows not
            // shown here go as typed.
            const QStringList texts =
                fromShowing ? shown_.merged(shownNow, shownTexts(storedNow), customerFieldGroups())
                            : shownNow;
            qm::CustomerFields values;
            const QList<CustomerField> &fields = customerFields();
            // Indexes line up because the texts follow customerFields(); unsaved fields such as
            // the balance are left out.
            for (qsizetype i = 0; i < fields.size(); ++i)
                if (fields.at(i).saved)
                    values.insert(QLatin1StringView(fields.at(i).column), texts.at(i));
            // The merge can take a name from the stored row, so both names are stripped again
            // here.
            for (const char *name : {C::CustomerName, C::CustomerNameShip}) {
                QString &text = values[QLatin1StringView(name)];
                text = qm::removeApostrophes(text);
            }
            return values;
        });
    if (!error.isEmpty()) {
        // The boxes keep what was typed, so nothing is lost.
        msgBox(error, platform::IconCritical, u"Database Error"_s);
        return;
    }

    // Shown as stored, with what another computer stored meanwhile.
    cmdGetCustomerData_Click();
    // The key was taken before the refresh, which clears the boxes; cmdFindCustomer_Click then
    // reloads that row from txtLastRecordViewed.
    txtLastRecordViewed.setText(key);
    cmdFindCustomer_Click();
    DiaUpdated::flash();
}

void frmCustomerSetup::cmdDelete_Click()
{
    // Taken before the delete so the messages can still name the customer.
    const QString name = txtCustomerName.text();
    if (msgBox(name + u" WILL BE DELETED!\r\n\r\nAre you sure you want to continue?"_s,
               platform::YesNo | platform::IconCritical, u"DELETE"_s) != platform::Answer::Yes)
        return;
    const QString key = txtCustomerRecordNumber.text();
    // With no record number shown there is nothing to delete, even after a Yes.
    if (key.isEmpty())
        return;

    // The result holds an error text, empty on success, and how many vehicle rows lost this owner.
    const qm::CustomerDeleteResult result = qm::deleteCustomer(connectionString(), key);
    if (!result.error.isEmpty()) {
        msgBox(result.error + u"\r\n\r\nNothing was changed."_s, platform::IconCritical,
               u"Database Error"_s);
        return;
    }
    if (result.vehiclesDetached > 0) {
        const QString count = QString::number(result.vehiclesDetached);
        msgBox(count + u" Vehicle records were found with ''"_s + name +
                   u"'' ownership.\r\n\r\nThese "_s + count +
                   u" vehicle records now have no ownership."_s,
               platform::IconCritical, u"Equipment File Changed"_s);
    }
    // Reloads the list and clears the boxes, so the deleted customer is no longer shown.
    cmdGetCustomerData_Click();
    msgBox(u"Customer has been deleted."_s, platform::IconCritical, u"Customer Deleted"_s);
}

// --- the customer list printout --------------------------------------------------------------

void frmCustomerSetup::cmdPrint_Click()
{
    // The page count is worked out from the number of entries in the list box.
    const QString pages = qm::customerListPageCount(lstCustomers.listCount());
    if (msgBox(u"Your customer list will consist of "_s + pages +
                   u" printed pages.\r\n\r\nPlease make sure you have enough paper in your "
                   "printer, then click 'Yes' to continue, or 'No' to abort."_s,
               platform::YesNo | platform::IconInformation,
               u"PRINT CUSTOMER LIST"_s) != platform::Answer::Yes)
        return;
    // Reset before the dialog, so each print starts from one copy unless the person changes it.
    CommonDialog1.setCopies(1);
    if (!CommonDialog1.showPrinter(this))
        return;
    // Each copy is read and printed on its own; the first failure stops the rest.
    for (int copy = 1; copy <= CommonDialog1.copies(); ++copy) {
        QString error;
        if (!qm::printCustomerListCopy(connectionString(), platform::today(), &error)) {
            msgBox(u"The customer list could not be printed: "_s + error, platform::IconCritical,
                   u"Database Error"_s);
            return;
        }
    }
}

// --- listing and loading --------------------------------------------------------------------

void frmCustomerSetup::fillList(const QString &searchText, bool search)
{
    // entries is empty (no value) when the read failed, which is not the same as a read that found
    // no customers.
    const auto entries = search ? qm::searchCustomers(connectionString(), searchText)
                                : qm::listCustomers(connectionString());
    if (!entries) {
        // An empty list would read as "no customers".
        qm::answerFailedRead(qm::ConnectionFault::ShowNothing);
        return;
    }
    // Each item's data is the record number that lstCustomers_Click loads.
    for (const qm::ListEntry &entry : *entries)
        lstCustomers.addItem(entry.text, entry.itemData);
}

void frmCustomerSetup::cmdGetCustomerData_Click()
{
    // Emptying the search box can run its change handler; the clear below replaces whatever that
    // listed with the full list.
    txtSearchCustomer.setText(QString());
    cmdClearResidual_Click();
    lstCustomers.clear();
    fillList({}, false);
}

void frmCustomerSetup::txtSearchCustomer_Change()
{
    // Apostrophes are removed from searches as they are from saved names.
    const QString stripped = qm::removeApostrophes(txtSearchCustomer.text());
    if (stripped != txtSearchCustomer.text()) {
        txtSearchCustomer.setText(stripped); // its change runs the search
        // Writing back the stripped text runs this handler again, so returning here avoids a
        // second search.
        return;
    }
    cmdClearResidual_Click();
    lstCustomers.clear();
    fillList(stripped, true);
}

void frmCustomerSetup::cmdClearResidual_Click()
{
    // With no texts the boxes are emptied, and forgetting the snapshot makes a later Save store
    // the boxes as they stand.
    platform::showFieldTexts(*this, customerFields(), QStringList());
    shown_.forget();
}

void frmCustomerSetup::loadCustomer(const QString &recordNumber)
{
    // A failed or empty read leaves the boxes as the caller cleared them.
    const std::optional<qm::CustomerFields> fields =
        qm::readCustomer(connectionString(), recordNumber);
    if (fields)
        showCustomer(*fields);
}

void frmCustomerSetup::showCustomer(const qm::CustomerFields &fields)
{
    platform::showFieldTexts(*this, customerFields(), shownTexts(fields));
    // The snapshot is read back from the controls, not from the row, so it matches exactly what
    // the boxes hold.
    shown_.remember(fieldTexts());
}

void frmCustomerSetup::lstCustomers_Click()
{
    cmdClearResidual_Click();
    const int index = lstCustomers.listIndex();
    // -1 means nothing is selected; the boxes stay cleared.
    if (index < 0)
        return;
    loadCustomer(QString::number(lstCustomers.itemData(index)));
}

void frmCustomerSetup::cmdFindCustomer_Click()
{
    cmdClearResidual_Click();
    // txtLastRecordViewed is set by New and Save before they call this.
    loadCustomer(txtLastRecordViewed.text());
}

void frmCustomerSetup::lstCustomers_DblClick()
{
    cmdCustEquipment_Click();
}

void frmCustomerSetup::cmdCustEquipment_Click()
{
    const QString key = txtCustomerRecordNumber.text();
    // Without a shown customer there is no owner to list vehicles for.
    if (key.isEmpty())
        return;
    frmEquipmentSearch &search = platform::form<frmEquipmentSearch>();
    search.cmdClearResidual_Click();
    search.lstEquipment.clear();
    const auto vehicles = qm::customerVehicles(connectionString(), key);
    // On a failed read the equipment list stays emptied and neither window changes.
    if (!vehicles)
        return;
    for (const qm::ListEntry &entry : *vehicles)
        search.lstEquipment.addItem(entry.text, entry.itemData);
    if (!vehicles->empty()) {
        // Tells the equipment window which window to return to.
        search.txtUserCameFromPage.setText(u"CustomerSetup"_s);
        search.showModeless();
        hide();
        return;
    }
    // With no vehicles the equipment window opens with its own data, and this window is unloaded,
    // not just hidden.
    msgBox(u"This customer does not currently own any vehicles.\r\n\r\nYou can search for "
           "vehicles on the next screen.\r\nThen click ''Edit Vehicle'' to display it.\r\n"
           "You can then select a vehicle owner from the drop-down list."_s,
           platform::OkOnly, u"No vehicles for this customer"_s);
    search.showModeless();
    search.cmdGetCustomerData_Click();
    platform::unload<frmCustomerSetup>();
}

// --- editing ----------------------------------------------------------------------------------

void frmCustomerSetup::cmdCopy_Click()
{
    // The nine bill-to boxes are copied one to one onto the ship-to boxes.
    txtCustomerNameShip.setText(txtCustomerName.text());
    txtCustomerAddress1Ship.setText(txtCustomerAddress1.text());
    txtCustomerAddress2Ship.setText(txtCustomerAddress2.text());
    txtCustomerCityShip.setText(txtCustomerCity.text());
    txtCustomerStateShip.setText(txtCustomerState.text());
    txtCustomerZipShip.setText(txtCustomerZip.text());
    txtCustomerPhoneNumberShip.setText(txtCustomerPhoneNumber.text());
    txtCustomerFaxNumberShip.setText(txtCustomerFaxNumber.text());
    txtCustomerContactNameShip.setText(txtCustomerContactName.text());
    // The ship-to block is this window's whole, also where a box already held its bill-to text.
    shown_.markWrittenTogether(qm::CustomerGroup::ShipTo);
}

void frmCustomerSetup::cmdDefaultTaxableYes_Click()
{
    // Sets the same flag text that the Save question checks.
    txtCustomerDefaultTaxableYesNo.setText(QString(qm::kYes));
}

void frmCustomerSetup::cmdDefaultTaxableNo_Click()
{
    txtCustomerDefaultTaxableYesNo.setText(QString(qm::kNo));
}

void frmCustomerSetup::cmdEditTax_Click()
{
    // The tax window posts a rate back only while this window still shows the same record number
    // it was opened with.
    platform::form<frmSalesTaxSetup>().openForCustomer(txtCustomerName.text(),
                                                       txtCustomerRecordNumber.text());
}

void frmCustomerSetup::cmdMainMenu_Click()
{
    // txtCameFrom chooses the window to return to; any other value leads to the invoice header.
    if (txtCameFrom.text() == u"frmCustomerSearch"_s) {
        frmCustomerSearch &search = platform::form<frmCustomerSearch>();
        search.showModeless();
        search.txtSearchCustomerName.setText(txtCustomerName.text());
    } else {
        platform::form<frmInvoiceHeader>().showModeless();
    }
    // Cleared so a later return goes to the invoice header unless a caller sets it again.
    txtCameFrom.setText(QString());
    hide();
}

void frmCustomerSetup::txtCustomerRecordNumber_Change()
{
    // Any non-empty record number counts as loaded, including one from New before a save.
    const bool loaded = !txtCustomerRecordNumber.text().isEmpty();
    Frame1.setEnabled(loaded);
    Frame3.setEnabled(loaded);
}

void frmCustomerSetup::txtCustomerName_Change()
{
    // Delete depends on the name box only; cmdDelete_Click still refuses to act without a record
    // number.
    cmdDelete.setEnabled(!txtCustomerName.text().isEmpty());
}
