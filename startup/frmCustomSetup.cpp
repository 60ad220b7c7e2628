#include "startup/frmCustomSetup.h"

#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/program.h"
#include "platform/recordset.h"
#include "platform/sqlite.h"
#include "shared/connection.h"
#include "shared/tables.h"
#include "startup/DiaUpdated.h"
#include "startup/frmNewBusiness.h"
#include "startup/setuprecord.h"
#include "startup/setuprules.h"
#include "window/frmInvoiceHeader.h"

#include <QDir>
#include <QStyle>

#include <utility>

using namespace Qt::Literals::StringLiterals;
using platform::msgBox;

namespace {

const QString kSavePathTip = u"Save connection to the selected database."_s;

const QString kReservedText =
    u"You cannot use this database, it is reserved by the Quillmere program and it is used as "
    "a framework for internal database management."_s;
const QString kReservedTitle = u"Reserved Database - Access Denied"_s;

void showReserved()
{
    msgBox(kReservedText, platform::IconCritical, kReservedTitle);
}

// A connection string found locked at start-up, for the setup window to come.
QString &lockedAtStartUp()
{
    static QString connectionString;
    return connectionString;
}

} // namespace

frmCustomSetup::frmCustomSetup() : lockedConnection_(std::exchange(lockedAtStartUp(), {}))
{
    setCaption(u"Setup - My Company & Database Connection"_s);
    setClientSize(11400, 7965);
    setWindowOptions(NoControlBox | NoMinimizeButton | NoMaximizeButton);
    // The window's many notes fit its fixed size only in a small dialog font.
    QFont dialogFont = font();
    dialogFont.setPointSizeF(8);
    setFont(dialogFont);

    txtMyConnection.setVisible(false);
    txtMyConnection.setEnabled(false);
    txtMyConnection.onChange = [this] { txtMyConnection_Change(); };

    lblTitle.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    cmdMainMenu.setToolTip(u"Main Menu"_s);
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);

    // Database and company names may hold "&": show them as they are.
    lblDatabaseName.setUseMnemonic(false);
    lblDatabaseName.onChange = [this] { lblDatabaseName_Change(); };
    lblFooterExample.setFontItalic(true);
    cmdSave.setPicture(platform::standardPicture(QStyle::SP_DialogSaveButton));
    cmdSave.setToolTip(u"Save Invoice Header Info"_s);
    cmdSave.onClick = [this] { cmdSave_Click(); };

    lblNextInvoiceNumber.setFont(u"Arial"_s, 9.75, platform::Control::Bold);
    lblYourNextInvoiceNumberWillBe.setBorder(true);
    lblYourNextInvoiceNumberWillBe.setAlignment(Qt::AlignCenter);
    lblStartingNumberNote.setWordWrap(true);
    lblStartingNumberHint.setAlignment(Qt::AlignRight);
    txtMyStartingInvoiceNumber.setMaxLength(6);
    txtMyStartingInvoiceNumber.setFontBold(true);
    txtMyStartingInvoiceNumber.onChange = [this] { txtMyStartingInvoiceNumber_Change(); };
    cmdCreateStartingInvoiceNumber.setPicture(
        platform::standardPicture(QStyle::SP_DialogSaveButton));
    cmdCreateStartingInvoiceNumber.setToolTip(u"Save Next Invoice # to use"_s);
    cmdCreateStartingInvoiceNumber.setEnabled(false);
    cmdCreateStartingInvoiceNumber.onClick = [this] { cmdCreateStartingInvoiceNumber_Click(); };

    fraRecordNumbers.setVisible(false);
    fraRecordNumbers.setEnabled(false);
    showInitialCounters();
    txtNextInvoiceNumber.onChange = [this] { txtNextInvoiceNumber_Change(); };
    // The label mirrors the box from the start, also when the load finds the same number.
    txtNextInvoiceNumber_Change();

    txtExample.setText(u"FILTER SERVICE\r\nAir Filter: \r\nFuel Filter: \r\nEng Oil Filter: "
                       "\r\n\r\nTUNE-UP SERVICE\r\nDistributor Cap:\r\nPoints, Rotor, "
                       "Condensor:  \r\nSpark Plugs: \r\nSpark Plug Wires: \r\n"_s);
    txtExample.setLocked(true);
    txtExample.setEnabled(false);
    txtExample.setFont(u"Arial"_s, 6.75);
    lblTemplateNote.setWordWrap(true);
    cmdSaveCommonParts.setPicture(platform::standardPicture(QStyle::SP_DialogSaveButton));
    cmdSaveCommonParts.setToolTip(u"Save Text Template"_s);
    cmdSaveCommonParts.onClick = [this] { cmdSaveCommonParts_Click(); };

    fraBusinesses.setFontBold(true);
    cmdCreateNewBusinessProfile.setFontBold(false);
    cmdCreateNewBusinessProfile.setToolTip(u"Start a new business"_s);
    cmdCreateNewBusinessProfile.onClick = [this] { cmdCreateNewBusinessProfile_Click(); };
    for (platform::Label *note : {&lblBusinessesNote1, &lblBusinessesNote2}) {
        note->setWordWrap(true);
        note->setFontBold(false);
    }

    fraDatabases.setFontBold(true);
    lblConnectedTo.setForeColour(platform::rgb(192, 0, 0));
    lblConnectedTo.setFontBold(false);
    lblCurrentDatabase.setForeColour(platform::rgb(192, 0, 0));
    lblCurrentDatabase.setFontBold(true);
    lblCurrentDatabase.setUseMnemonic(false);
    File1.setFontBold(false);
    File1.onClick = [this] { File1_Click(); };
    cmdSavePath.setFontBold(false);
    cmdSavePath.setPicture(platform::standardPicture(QStyle::SP_DialogOkButton));
    cmdSavePath.setToolTip(u"Save connection to the selected database"_s);
    cmdSavePath.onClick = [this] { cmdSavePath_Click(); };
    for (platform::Control *hidden : std::initializer_list<platform::Control *>{
             &Drive1, &Dir1, &txtDatabasePath, &cmdGetpath, &cmdToggleDriveAndDir})
        hidden->setVisible(false);
    Drive1.onChange = [this] { Drive1_Change(); };
    Dir1.onChange = [this] { Dir1_Change(); };
    cmdGetpath.onClick = [this] { cmdGetpath_Click(); };
    cmdToggleDriveAndDir.onClick = [this] { cmdToggleDriveAndDir_Click(); };
    // The list shows the program folder from the start: every database the program can
    // open lives there, so it never offers a file of another folder.
    Dir1.setPath(platform::programFolder());
    File1.setPath(platform::programFolder());

    fraDefaultTaxHolder.setVisible(false);
    for (platform::Control *box : std::initializer_list<platform::Control *>{
             &txtSalesTaxLocation, &cboTaxState, &txtLocationCodeNumber, &txtLocalTaxRate,
             &txtStateTaxRate, &txtTotalTaxRate})
        box->setEnabled(false);
    cboTaxState.addItem(u"ID"_s);
    cboTaxState.addItem(u"WA"_s);
    // Nothing of the setup record is shown yet (a load that cannot read it leaves the boxes so).
    shown_.remember(companyTexts());
}

const QList<frmCustomSetup::CompanyField> &frmCustomSetup::companyFields()
{
    namespace S = qm::CustomSetupTable;
    namespace G = qm::SetupGroup;
    using W = frmCustomSetup;
    static const QList<CompanyField> fields{
        {S::MyCompanyName, &W::txtMyCompanyName},
        {S::MyCompanyAddress1, &W::txtMyCompanyAddress1},
        {S::MyCompanyAddress2, &W::txtMyCompanyAddress2},
        {S::MyCompanyPhoneNumber, &W::txtMyCompanyPhoneNumber},
        {S::Footer1, &W::txtFooter1},
        {S::SalesTaxLocation, &W::txtSalesTaxLocation, G::DefaultTax},
        {S::TaxState, &W::cboTaxState, G::DefaultTax},
        {S::TaxLocationCode, &W::txtLocationCodeNumber, G::DefaultTax},
        {S::LocalTaxRate, &W::txtLocalTaxRate, G::DefaultTax},
        {S::StateTaxRate, &W::txtStateTaxRate, G::DefaultTax},
        {S::TotalTaxRate, &W::txtTotalTaxRate, G::DefaultTax},
        {S::EquipmentCommonPartsList, &W::txtEquipmentCommonPartsList},
    };
    return fields;
}

namespace {

const QList<qm::FieldGroups> &companyFieldGroups()
{
    static const QList<qm::FieldGroups> groups =
        platform::fieldGroups(frmCustomSetup::companyFields());
    return groups;
}

// The texts a load leaves in the company boxes, which hold `boxes`: a column's value, or the
// box's text where the column holds none.
QStringList shownCompanyTexts(const qm::SetupFields &stored, const QStringList &boxes)
{
    QStringList texts;
    const QList<frmCustomSetup::CompanyField> &fields = frmCustomSetup::companyFields();
    for (qsizetype i = 0; i < fields.size(); ++i)
        texts << qm::setupField(stored, fields.at(i).column).value_or(boxes.value(i));
    return texts;
}

} // namespace

QStringList frmCustomSetup::companyTexts() const
{
    return platform::fieldTexts(*this, companyFields());
}

void frmCustomSetup::showCompanyFields(const qm::SetupFields &fields)
{
    platform::showFieldTexts(*this, companyFields(), shownCompanyTexts(fields, companyTexts()));
    shown_.remember(companyTexts());
}

void frmCustomSetup::Form_Load()
{
    setTop(0);

    QString line;
    if (qm::readConnectionFile(&line) != qm::ConnectionFileRead::Read) {
        msgBox(u"Could not find a valid connection string.\r\n\r\nPlease select a database from "
               "the list on the next window and save its path by clicking the ''Save Path'' "
               "button."_s,
               platform::IconCritical, u"No Connection String Found"_s);
        showModeless();
        return;
    }
    if (!line.isEmpty()) {
        // A line naming another business (the connection file rewritten by another copy of the
        // program, or by creating one) clears the work-order window for it.
        const bool anotherBusiness = !txtMyConnection.text().isEmpty() &&
                                     line != txtMyConnection.text() &&
                                     qm::databaseExists(qm::databaseNameOf(line));
        if (anotherBusiness && !businessMayChange())
            return;
        txtMyConnection.setText(line);
        // A refused line is not taken (see txtMyConnection_Change): the labels keep naming
        // the database in use, if any.
        if (txtMyConnection.text() == line)
            cmdParseConnectionString_Click();
    }

    if (txtDatabasePath.text().isEmpty()) {
        Drive1.setDrive(platform::DriveListBox::driveOf(platform::programFolder()));
        Dir1.setPath(platform::programFolder());
    }

    // The first read the database is too busy for stops the load, said once: each read after
    // it would fail the same way.
    const auto busy = [] {
        msgBox(u"The database is busy: another computer is saving to it. The company setup "
               "could not be read; please try again in a moment."_s,
               platform::IconCritical, u"Database Busy"_s);
    };
    qm::SetupFields fields;
    const qm::SetupReadOutcome outcome = qm::readSetupFields(txtMyConnection.text(), &fields);
    companyUnread_ = outcome == qm::SetupReadOutcome::Busy;
    if (outcome == qm::SetupReadOutcome::CannotOpen)
        return;
    if (outcome == qm::SetupReadOutcome::Busy) {
        busy();
        return;
    }
    if (outcome == qm::SetupReadOutcome::Read)
        showCompanyFields(fields);

    if (!cmdFindLastInvoice_Click() || !cmdFindLastInvoiceRec_Click() ||
        !cmdFindLastEquipmentRec_Click() || !cmdFindLastCustomerRec_Click() ||
        !cmdFindLastSalesTaxRec_Click() || !cmdFindLastPaymentsRec_Click() ||
        !cmdFindLastPartsRec_Click() || !cmdFindLastPartsOnInvoiceRec_Click()) {
        busy();
        return;
    }

    cmdToggleDriveAndDir_Click();
}

bool frmCustomSetup::cmdSave_Click()
{
    // What the person changed is told from the boxes as they were, before the name loses its
    // apostrophes.
    const QStringList shownNow = companyTexts();
    txtMyCompanyName.setText(txtMyCompanyName.text().remove(u'\''));
    const QList<CompanyField> &fields = companyFields();
    QStringList stored;
    const QString error =
        qm::saveSetupFields(txtMyConnection.text(), [&](const qm::SetupFields &storedNow) {
            stored = shown_.merged(shownNow, shownCompanyTexts(storedNow, shownNow),
                                   companyFieldGroups());
            stored[platform::fieldIndex(fields, qm::CustomSetupTable::MyCompanyName)].remove(u'\'');
            qm::SetupTexts texts;
            for (qsizetype i = 0; i < fields.size(); ++i)
                texts.insert(QLatin1StringView(fields.at(i).column), stored.at(i));
            return texts;
        });
    if (!error.isEmpty()) {
        msgBox(error, platform::IconCritical, u"Database Error"_s);
        return false;
    }
    // The record holds these texts now, what another computer stored meanwhile among them: the
    // boxes show it, and so the creators copy it.
    platform::showFieldTexts(*this, fields, stored);
    shown_.remember(companyTexts());
    companyUnread_ = false;
    DiaUpdated::flash();
    return true;
}

void frmCustomSetup::cmdSaveCommonParts_Click()
{
    cmdSave_Click();
}

void frmCustomSetup::cmdMainMenu_Click()
{
    cmdSavePath.setToolTip(kSavePathTip);
    platform::form<frmInvoiceHeader>().showModeless();
    hide();
}

void frmCustomSetup::cmdParseConnectionString_Click()
{
    const QString name = qm::databaseNameOf(txtMyConnection.text());
    lblDatabaseName.setCaption(name);
    platform::form<frmInvoiceHeader>().lblCurrentDatabase.setCaption(name);
}

void frmCustomSetup::lblDatabaseName_Change()
{
    lblCurrentDatabase.setCaption(lblDatabaseName.caption());
}

void frmCustomSetup::refuseLockedConnection(const QString &connectionString)
{
    if (platform::isLoaded<frmCustomSetup>())
        platform::form<frmCustomSetup>().lockedConnection_ = connectionString;
    else
        lockedAtStartUp() = connectionString;
}

void frmCustomSetup::txtMyConnection_Change()
{
    if (refusing_)
        return;
    if (!lockedConnection_.isEmpty() && txtMyConnection.text() == lockedConnection_) {
        // The start-up has said why; the run stays unconnected, as with no connection file.
        refusing_ = true;
        txtMyConnection.setText(connectionInUse_);
        refusing_ = false;
        return;
    }
    const QString name = qm::databaseNameOf(txtMyConnection.text());
    if (qm::databaseExists(name)) {
        const bool anotherBusiness =
            !connectionInUse_.isEmpty() && txtMyConnection.text() != connectionInUse_;
        connectionInUse_ = txtMyConnection.text();
        frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
        if (anotherBusiness) {
            leaveFormerBusiness(main);
            main.clearForAnotherBusiness();
        } else {
            main.mnuFileClearForm_Click();
        }
        hide();
        main.showModeless();
        main.lblCurrentDatabase.setCaption(name);
        return;
    }
    // Every window reads and writes the database through this box, and a refused line may
    // still name a file that opens (a copy such as Shop.mdb.bak picked from the list): the
    // box goes back to the connection in use, none when nothing was accepted yet.
    refusing_ = true;
    txtMyConnection.setText(connectionInUse_);
    refusing_ = false;
    msgBox(u"The database file ''"_s + name +
               u"'' could not be found.\r\n\r\nPlease establish a database connection on the "
               "next window."_s,
           platform::IconCritical, u"No Database Connection"_s);
    showModeless();
}

void frmCustomSetup::leaveFormerBusiness(const frmInvoiceHeader &main)
{
    // Every window reads and writes through the connection string: one still showing a record
    // or a list of the former business would store it into this one. They go as the end of the
    // program takes them, without their closing operations and with what was typed in them;
    // the next opening reads this business. The work-order window is cleared instead, and the
    // new-business dialog holds only a name: its Create is what brought the new connection in.
    for (platform::Form *window : platform::loadedForms())
        if (window != this && window != &main && !dynamic_cast<frmNewBusiness *>(window))
            platform::discardForm(*window);

    // This window's own: the company block and counters of the former setup record, as when
    // the window was made, so that a load that cannot read the new one leaves nothing of the
    // former to be saved or copied into new records there.
    platform::showFieldTexts(*this, companyFields(), {});
    shown_.remember(companyTexts());
    companyUnread_ = false;
    showInitialCounters();
    txtMyStartingInvoiceNumber.setText(QString());
}

void frmCustomSetup::showInitialCounters()
{
    for (qm::Counter counter : qm::kAllCounters) {
        const qm::CounterColumns &columns = qm::counterColumns(counter);
        lastBox(counter).setText(columns.initialLast);
        nextBox(counter).setText(columns.initialNext);
    }
}

// --- record counters -------------------------------------------------------------------

platform::TextBox &frmCustomSetup::lastBox(qm::Counter counter)
{
    platform::TextBox *boxes[] = {&txtLastInvoiceNumber, &txtLastInvoiceRec,
                                  &txtLastEquipmentRec,  &txtLastCustomerRec,
                                  &txtLastSalesTaxRec,   &txtLastPaymentsRec,
                                  &txtLastPartsRec,      &txtLastPartsOnInvoiceRec};
    return *boxes[int(counter)];
}

platform::TextBox &frmCustomSetup::nextBox(qm::Counter counter)
{
    platform::TextBox *boxes[] = {&txtNextInvoiceNumber, &txtNextInvoiceRec,
                                  &txtNextEquipmentRec,  &txtNextCustomerRec,
                                  &txtNextSalesTaxRec,   &txtNextPaymentsRec,
                                  &txtNextPartsRec,      &txtNextPartsOnInvoiceRec};
    return *boxes[int(counter)];
}

bool frmCustomSetup::readCounter(qm::Counter counter)
{
    // A database that cannot be read leaves the boxes as they were; the caller goes on.
    bool busy = false;
    const std::optional<qm::StoredCounter> stored =
        qm::readCounter(txtMyConnection.text(), counter, nullptr, &busy);
    if (!stored)
        return !busy;
    if (stored->last)
        lastBox(counter).setText(*stored->last);
    if (stored->next)
        nextBox(counter).setText(*stored->next);
    skipTakenKeys(counter);
    return true;
}

void frmCustomSetup::skipTakenKeys(qm::Counter counter)
{
    platform::TextBox &next = nextBox(counter);
    const qint64 number = qm::counterNumber(next.text());
    const std::optional<qint64> free = qm::firstFreeNumber(txtMyConnection.text(), counter, number);
    if (free && *free != number)
        next.setText(qm::counterText(*free));
}

bool frmCustomSetup::advanceCounter(qm::Counter counter)
{
    const qm::CounterResult result =
        qm::advanceCounter(txtMyConnection.text(), counter, nextBox(counter).text());
    if (!result.ok) {
        // The stored pair stays; the number just used must still not be offered again. (Done
        // before the message: a database too busy for the advance fails this at once.)
        skipTakenKeys(counter);
        msgBox(result.error, platform::IconCritical, u"Database Error"_s);
        return false;
    }
    lastBox(counter).setText(result.pair.last);
    nextBox(counter).setText(result.pair.next);
    return true;
}

qm::NumberedRow frmCustomSetup::addNumberedRow(const QList<qm::Counter> &counters,
                                               const qm::NumberedRowWriter &write)
{
    // A counter that holds no number goes on from its box.
    QStringList nextBoxes;
    for (qm::Counter counter : counters)
        nextBoxes << nextBox(counter).text();
    const qm::NumberedRow added =
        qm::addNumberedRow(txtMyConnection.text(), counters, write, nextBoxes);
    for (const auto &[counter, pair] : added.pairs) {
        lastBox(counter).setText(pair.last);
        nextBox(counter).setText(pair.next);
    }
    return added;
}

qm::NumberedRow frmCustomSetup::addNumberedRow(const QList<qm::Counter> &counters,
                                               const qm::NumberedRowWriter &write,
                                               const NewRowShown &shown)
{
    qm::NumberedRow added = addNumberedRow(counters, write);
    if (!added.ok)
        return added;
    bool stopped = !added.readBack;
    bool rowRead = false;
    QString unsaved;
    {
        // The lock may come at the read-back or at any later read or save of the operation;
        // the first one ends it, and its readers and writers leave the telling to this.
        const platform::LockEndsOperation operation;
        if (added.readBack) {
            shown.read(added.keys);
            rowRead = !operation.metLock();
            for (const auto &step : shown.then) {
                if (operation.metLock())
                    break;
                step(added.keys);
            }
            stopped = operation.metLock();
        }
        if (stopped && shown.unsaved)
            unsaved = shown.unsaved();
        if (stopped && (!rowRead || unsaved.isEmpty()))
            shown.showAsWritten(added.keys);
    }
    if (!stopped)
        return added;
    added.readBack = false;
    const QString what = shown.name(added.keys);
    msgBox(unsaved.isEmpty() ? qm::storedButNotReadText(what)
                             : qm::storedButNotSavedText(what, unsaved),
           platform::IconExclamation, u"Database Busy"_s);
    // The person has been told the database is busy: what the action still does after the
    // creation (a line after its new item, a save after its new vehicle) fails at once.
    platform::sqlite::giveUpBusyWaits();
    return added;
}

bool frmCustomSetup::companySetupRead()
{
    if (!companyUnread_)
        return true;
    qm::SetupFields fields;
    const qm::SetupReadOutcome outcome = qm::readSetupFields(txtMyConnection.text(), &fields);
    if (outcome == qm::SetupReadOutcome::Busy) {
        msgBox(u"The database is busy: another computer is saving to it. The company setup "
               "could not be read, so nothing was stored; please try again in a moment."_s,
               platform::IconCritical, u"Database Busy"_s);
        return false;
    }
    companyUnread_ = false;
    if (outcome == qm::SetupReadOutcome::Read)
        showCompanyFields(fields);
    return true;
}

std::optional<frmCustomSetup::NewRecordDefaults>
frmCustomSetup::newRecordDefaults(platform::Connection &connection, QString *error) const
{
    qm::SetupFields stored;
    QString why;
    switch (qm::readSetupFields(connection, &stored, &why)) {
    case qm::SetupReadOutcome::Read:
        break;
    case qm::SetupReadOutcome::Busy:
        *error = u"The database is busy: another computer is saving to it. The company setup "
                 "could not be read, so nothing was stored; please try again in a moment."_s;
        return std::nullopt;
    case qm::SetupReadOutcome::NoRow:
        *error = u"The company setup could not be read, so nothing was stored.\r\n\r\nThe "
                 "setup record is missing."_s;
        return std::nullopt;
    case qm::SetupReadOutcome::CannotOpen:
        *error = u"The company setup could not be read, so nothing was stored.\r\n\r\n"_s + why;
        return std::nullopt;
    }
    // As the save would store them now; a column that holds no value gives the box's text, as a
    // load leaves it.
    const QStringList shownNow = companyTexts();
    const QStringList texts =
        shown_.merged(shownNow, shownCompanyTexts(stored, shownNow), companyFieldGroups());
    const auto text = [&texts](const char *column) {
        return texts.at(platform::fieldIndex(companyFields(), column));
    };
    namespace S = qm::CustomSetupTable;
    return NewRecordDefaults{text(S::TaxState),        text(S::TotalTaxRate),
                             text(S::TaxLocationCode), text(S::LocalTaxRate),
                             text(S::StateTaxRate),    text(S::EquipmentCommonPartsList)};
}

// --- starting document number ---------------------------------------------------------

void frmCustomSetup::txtMyStartingInvoiceNumber_Change()
{
    if (txtMyStartingInvoiceNumber.text().isEmpty()) {
        txtMyStartingInvoiceNumber.setText(u"0"_s);
        return;
    }
    cmdCreateStartingInvoiceNumber.setEnabled(
        qm::startingNumberSaveEnabled(txtMyStartingInvoiceNumber.text()));
}

void frmCustomSetup::cmdCreateStartingInvoiceNumber_Click()
{
    bool busy = false;
    const std::optional<QString> highest = qm::highestInvoiceNumber(txtMyConnection.text(), &busy);
    if (!highest) {
        msgBox(busy ? qm::databaseBusyText()
                    : u"The documents of the database could not be read, so the starting "
                      "invoice number was not saved."_s,
               platform::IconCritical, u"Database Error"_s);
        return;
    }
    const QString refusal = qm::startingNumberRefusal(*highest, txtMyStartingInvoiceNumber.text());
    if (!refusal.isEmpty()) {
        msgBox(refusal, platform::IconCritical, u"Invoice Number Too Low"_s);
        return;
    }
    const qint64 start = qm::counterNumber(txtMyStartingInvoiceNumber.text());
    const QString before = txtNextInvoiceNumber.text();
    txtNextInvoiceNumber.setText(qm::counterText(start - 1));
    if (!cmdSaveNewInvoiceNumber_Click()) {
        // The box must not offer the number before the start (it may be a document's).
        txtNextInvoiceNumber.setText(before);
        return;
    }
    DiaUpdated::flash();
}

void frmCustomSetup::txtNextInvoiceNumber_Change()
{
    lblYourNextInvoiceNumberWillBe.setCaption(txtNextInvoiceNumber.text());
}

// --- business databases ---------------------------------------------------------------

void frmCustomSetup::cmdToggleDriveAndDir_Click()
{
    // Through the root and back, so the list is read afresh even when it showed the folder.
    Dir1.setPath(QDir::rootPath());
    Dir1.setPath(platform::programFolder());
}

void frmCustomSetup::Dir1_Change()
{
    if (!File1.setPath(Dir1.path())) {
        msgBox(u"Drive not available"_s, platform::IconExclamation,
               u"Drive could not be accessed"_s);
        return;
    }
    cmdGetpath_Click();
}

void frmCustomSetup::Drive1_Change()
{
    if (!Dir1.setPath(Drive1.drive())) {
        msgBox(u"Drive not available"_s, platform::IconExclamation,
               u"Drive could not be accessed"_s);
        Drive1.setDrive(platform::DriveListBox::driveOf(Dir1.path()));
        return;
    }
    cmdGetpath_Click();
}

void frmCustomSetup::cmdGetpath_Click()
{
    if (File1.listIndex() < 0)
        return;
    txtDatabasePath.setText(QDir(Dir1.path()).filePath(File1.fileName()));
}

void frmCustomSetup::File1_Click()
{
    if (File1.listIndex() < 0)
        return;
    const QString fileName = File1.fileName();
    if (qm::isReservedDatabaseName(fileName)) {
        showReserved();
        File1.setListIndex(-1);
        return;
    }
    cmdGetpath_Click();
    cmdSavePath.setToolTip(u"Save connection to the ''"_s + fileName + u"'' database."_s);
}

void frmCustomSetup::cmdSavePath_Click()
{
    const bool chosen = File1.listIndex() >= 0;
    const QString fileName = chosen ? File1.fileName() : QString();
    if (chosen && qm::isReservedDatabaseName(fileName)) {
        showReserved();
        File1.setListIndex(-1);
        return;
    }
    if (!chosen) {
        msgBox(u"Path not saved because a database file has not been selected."_s,
               platform::IconCritical, u"No File Specified"_s);
        return;
    }
    if (msgBox(u"You have selected "_s + fileName +
                   u" as the database you want to work with.\r\n\r\nThis will become the "
                   "default connection when you run Quillmere.\r\n\r\n\r\nAre you sure you "
                   "want to make this change?"_s,
               platform::YesNo | platform::IconQuestion,
               u"SWITCH TO "_s + fileName) != platform::Answer::Yes)
        return;
    if (!businessMayChange())
        return;
    if (!qm::writeConnectionFile(fileName)) {
        // The old connection file is untouched; the program goes on with its connection.
        msgBox(u"The database connection could not be saved.  Quillmere will go on with the "
               "database it is connected to."_s,
               platform::IconCritical, u"Database Connection Not Saved"_s);
        return;
    }
    msgBox(u"The Database Connection has been saved.\r\n\r\nQuillmere will now close so that "
           "you can run Quillmere under the new settings.\r\n\r\nWhen you run Quillmere again, "
           "you will be automatically connected to the "_s +
               fileName + u" database."_s,
           platform::IconInformation, QString());
    platform::endProgram();
}

bool frmCustomSetup::businessMayChange()
{
    // The private comments are opened from the work-order window only.
    if (!platform::isLoaded<frmInvoiceHeader>())
        return true;
    return platform::form<frmInvoiceHeader>().privateCommentsStoredBeforeEnd();
}

void frmCustomSetup::cmdCreateNewBusinessProfile_Click()
{
    platform::form<frmNewBusiness>().showModal();
}
