/*
 * Runs the vehicle search window, which lists vehicle rows and acts on the row that is current.
 * The constructor wires each control's event to its handler, and Form_Load points the data control
 * at the setup window's connection before listing every vehicle. The option buttons choose the
 * search key. Each edit of the search box reruns the query for that key. A row's record number is
 * copied into the hidden txtEquipRec on every move, and that field decides whether the row buttons
 * are enabled. Edit and Post read the vehicle again by that number before handing it to the
 * vehicle window or the work-order window. The window then hides instead of closing. Changing
 * lblCustomerRecordNumber fills the customer labels on the hidden panel.
 */
#include "vehicles/frmEquipmentSearch.h"

#include "documents/documentsave.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/vehiclelist.h"
#include "window/frmInvoiceHeader.h"

#include <QStyle>
#include <QWidget>

using namespace Qt::StringLiterals;
using platform::msgBox;
namespace E = qm::EquipmentTable;
namespace C = qm::CustomerTable;

frmEquipmentSearch::frmEquipmentSearch()
{
    setCaption(u"Search for Vehicles"_s);
    setClientSize(11400, 7965);
    setWindowOptions(NoControlBox);

    Label4.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    Label4.setWordWrap(true);
    optSearchMake.setValue(true);
    lblSearchType.setForeColour(platform::rgb(192, 0, 0));
    lblSearchType.setFontBold(true);
    lblSearchType.setUseMnemonic(false);
    txtSearchEquipment.setBackColour(platform::colours::Yellow);
    txtSearchEquipment.setFontBold(true);
    cmdPostTruck.setToolTip(u"Post Vehicle to Work-Order"_s);
    cmdDelete.setFont(u"Small Fonts"_s, 6.75);
    cmdEquipment.setFont(u"Small Fonts"_s, 6.75);
    cmdEquipment.setToolTip(u"View/Edit Equipment"_s);
    cmdGetCustomerData.setToolTip(u"Refresh"_s);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    // The row buttons start off. They come on only once a moved-to row puts a record number into
    // txtEquipRec.
    setRowButtonsEnabled(false);
    // txtEquipRec and the Refresh button stay hidden. They are still driven from code: txtEquipRec
    // through the move handler below, and the Refresh handler through Form_Load, Delete and
    // callers of the window.
    txtEquipRec.setVisible(false);
    cmdGetCustomerData.setVisible(false);

    // The panel is never shown; it only holds what other windows hand over.
    Frame1.setVisible(false);
    Frame1.setEnabled(false);
    for (platform::TextBox *box :
         {&txtEquipmentMast, &txtEquipmentAttachments, &txtEquipmentCommonParts})
        box->setLocked(true);
    lblDaysLeft.setVisible(false);
    lblWarning.setVisible(false);
    cmdClearResidual.setVisible(false);

    // On every move to a row, its record number goes into txtEquipRec. That field's change handler
    // then applies enablingRule, so the row buttons follow whether the current row has a number.
    AdodcEquipment.onMoveComplete = [this] {
        txtEquipRec.setText(AdodcEquipment.text(QLatin1StringView(E::EquipmentRecordNumber)));
    };
    optSearchMake.onClick = [this] { optSearchMake_Click(); };
    optSearchModel.onClick = [this] { optSearchModel_Click(); };
    optSearchSerial.onClick = [this] { optSearchSerial_Click(); };
    optSearchCustomer.onClick = [this] { optSearchCustomer_Click(); };
    optSearchUnit.onClick = [this] { optSearchUnit_Click(); };
    txtSearchEquipment.onChange = [this] { txtSearchEquipment_Change(); };
    txtEquipRec.onChange = [this] { txtEquipRec_Change(); };
    DataGridEquipment.onRowColChange = [this] { DataGridEquipment_RowColChange(); };
    DataGridEquipment.onClick = [this] { DataGridEquipment_Click(); };
    DataGridEquipment.onDblClick = [this] { DataGridEquipment_DblClick(); };
    cmdEquipment.onClick = [this] { cmdEquipment_Click(); };
    cmdNewEquipment.onClick = [this] { cmdNewEquipment_Click(); };
    cmdDelete.onClick = [this] { cmdDelete_Click(); };
    cmdPostTruck.onClick = [this] { cmdPostTruck_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    cmdPrint.onClick = [this] { cmdPrint_Click(); };
    cmdGetCustomerData.onClick = [this] { cmdGetCustomerData_Click(); };
    cmdClearResidual.onClick = [this] { cmdClearResidual_Click(); };
    lblCustomerRecordNumber.onChange = [this] { lblCustomerRecordNumber_Change(); };
}

std::vector<platform::GridColumn> frmEquipmentSearch::gridColumns()
{
    // The seven visible columns use widths in the same units as the control positions.
    std::vector<platform::GridColumn> columns{
        {E::EquipmentMake, u"Year & Make"_s, 2000},
        {E::EquipmentModel, u"Model"_s, 1500},
        {E::EquipmentSerial, u"Serial / Vin"_s, 2000},
        {E::EquipmentUnitNumber, u"Unit #"_s, 1000},
        {E::EquipmentCurrentHourMeter, u"Odometer"_s, 1000},
        {E::EquipmentEngine, u"Engine"_s, 1200},
        {E::EquipmentOwnedByCustomer, u"Customer"_s, 2400},
    };
    // These ten fields go into the grid's column list after the visible ones. All of them have
    // width 1005 and pass false as the last argument, which the visible columns leave at its
    // default. The record number that onMoveComplete reads is among them.
    for (const char *field :
         {E::EquipmentRecordNumber, E::EquipmentMast, E::EquipmentAttachments,
          E::EquipmentCommonPartsList, E::EquipmentLastHourMeter, E::EquipmentLastServiceDate,
          E::EquipmentServiceInterval, E::EquipmentServiceIntervalTime, E::EquipmentNextServiceDate,
          E::EquipmentOwnerCustomerRecordNumber})
        columns.emplace_back(QString::fromLatin1(field), QString(), 1005, Qt::AlignLeft,
                             platform::GridColumn::Format{}, false);
    return columns;
}

QString frmEquipmentSearch::connectionString() const
{
    // The connection text is read from the setup window on every call. Delete and the owner lookup
    // therefore use its current value, while AdodcEquipment keeps the one it was given in
    // Form_Load.
    return platform::form<frmCustomSetup>().txtMyConnection.text();
}

void frmEquipmentSearch::Form_Load()
{
    AdodcEquipment.setConnectionString(connectionString());
    setTop(0);
    // The first opening lists every vehicle with the search box empty and the row buttons off.
    cmdGetCustomerData_Click();
}

qm::VehicleSearchKey frmEquipmentSearch::searchKey() const
{
    // The option buttons are checked in this order. Make is returned when none of the other four
    // is set, so optSearchSerial set gives Serial.
    if (optSearchModel.value())
        return qm::VehicleSearchKey::Model;
    if (optSearchSerial.value())
        return qm::VehicleSearchKey::Serial;
    if (optSearchCustomer.value())
        return qm::VehicleSearchKey::Customer;
    if (optSearchUnit.value())
        return qm::VehicleSearchKey::UnitNumber;
    return qm::VehicleSearchKey::Make;
}

void frmEquipmentSearch::runQuery(const qm::VehicleQuery &query)
{
    // A failed query leaves the grid empty; the search goes on without a message.
    AdodcEquipment.setRecordSource(query.sql, query.values);
    AdodcEquipment.refresh();
}

void frmEquipmentSearch::setRowButtonsEnabled(bool enabled)
{
    // cmdViewCustomer sits on the hidden panel but is switched along with the three visible row
    // buttons.
    for (platform::CommandButton *button :
         {&cmdEquipment, &cmdPostTruck, &cmdDelete, &cmdViewCustomer})
        button->setEnabled(enabled);
}

// ---- the list ---------------------------------------------------------------------------------

void frmEquipmentSearch::cmdGetCustomerData_Click()
{
    // Always the full list, whatever key is selected. Any search text is dropped.
    runQuery(qm::allVehiclesQuery());
    txtSearchEquipment.setText(QString());
    setRowButtonsEnabled(false);
}

void frmEquipmentSearch::switchKey(const QString &label)
{
    // lblSearchType is drawn bold red and shows which key the box now searches.
    lblSearchType.setCaption(label);
    txtSearchEquipment.setText(QString());
    // The query runs for the new key with empty search text. The old text is cleared just before
    // this, so it never carries over to the new key.
    runQuery(qm::vehicleSearchQuery(searchKey(), QString()));
    txtSearchEquipment.setFocus();
}

void frmEquipmentSearch::optSearchMake_Click()
{
    switchKey(u"Search Make"_s);
}

void frmEquipmentSearch::optSearchModel_Click()
{
    switchKey(u"Search Model"_s);
}

void frmEquipmentSearch::optSearchSerial_Click()
{
    switchKey(u"Search Serial"_s);
}

void frmEquipmentSearch::optSearchCustomer_Click()
{
    switchKey(u"Search Customer"_s);
}

void frmEquipmentSearch::optSearchUnit_Click()
{
    switchKey(u"Search Unit Number"_s);
}

void frmEquipmentSearch::txtSearchEquipment_Change()
{
    // Apostrophes are stripped from the search text. For example, O'Brien becomes OBrien.
    const QString stripped = qm::removeApostrophes(txtSearchEquipment.text());
    // If anything was removed, writing the stripped text back raises another change, and that
    // second call runs the search. Returning here keeps the query from running twice for one edit.
    if (stripped != txtSearchEquipment.text()) {
        txtSearchEquipment.setText(stripped); // its change runs the search
        return;
    }
    runQuery(qm::vehicleSearchQuery(searchKey(), stripped));
    // The row buttons go off because the list has changed. They come back only through
    // enablingRule.
    setRowButtonsEnabled(false);
}

void frmEquipmentSearch::enablingRule()
{
    // This is the single rule for the row buttons: on exactly when txtEquipRec holds text. The
    // record-number change, a row/column change and a grid click all come here.
    setRowButtonsEnabled(!txtEquipRec.text().isEmpty());
}

void frmEquipmentSearch::txtEquipRec_Change()
{
    enablingRule();
}

void frmEquipmentSearch::DataGridEquipment_RowColChange()
{
    enablingRule();
}

void frmEquipmentSearch::DataGridEquipment_Click()
{
    enablingRule();
}

void frmEquipmentSearch::DataGridEquipment_DblClick()
{
    // A double click with no rows listed does nothing.
    if (AdodcEquipment.recordCount() > 0)
        cmdEquipment_Click();
}

// ---- the row buttons ----------------------------------------------------------------------------

void frmEquipmentSearch::cmdEquipment_Click()
{
    // No current row (nothing listed, or a list that could not be read): no vehicle to open.
    // A blank window with Save on would invite a save that can only fail.
    if (AdodcEquipment.eof())
        return;
    // Read again by its record number, as the grid keeps its rows as they were read: the
    // window shows the vehicle as stored now, and one deleted since is said.
    std::optional<qm::VehicleRecord> record;
    // A vehicle read that does not report Found ends the click. The search window stays as it was,
    // and any message comes from readVehicleOnFile with the text passed to it.
    if (frmEquipment::readVehicleOnFile(
            AdodcEquipment.text(QLatin1StringView(E::EquipmentRecordNumber)), &record,
            qm::kVehicleCannotBeOpened) != qm::VehicleRead::Found)
        return;
    lblDaysLeft.setVisible(false);
    lblWarning.setVisible(false);
    frmEquipment &vehicle = platform::form<frmEquipment>();
    vehicle.loadVehicle(*record);
    // Delete stays off while the vehicle is opened from here. It is turned back on only by
    // enablingRule.
    cmdDelete.setEnabled(false);
    vehicle.showModeless();
    // The tag is written after the vehicle window is shown. It names this window as the one that
    // opened it.
    vehicle.txtCameFrom.setText(u"frmEquipmentSearch"_s);
    // Hidden, not closed, so the next opening shows the same key, text and list.
    hide();
}

void frmEquipmentSearch::cmdNewEquipment_Click()
{
    frmEquipment &vehicle = platform::form<frmEquipment>();
    // A new vehicle starts with both service dates set to today. Its residual and customer fields
    // are cleared, and Save, Delete and the three frames are off before the window is shown.
    // cmdAdd_Click runs only after showModeless.
    vehicle.DTPickerEquipmentLastServiceDate.setValue(platform::today());
    vehicle.DTPickerEquipmentNextServiceDate.setValue(platform::today());
    vehicle.cmdClearResidual_Click();
    vehicle.cmdClearCustomerInfo_Click();
    vehicle.cmdSave.setEnabled(false);
    vehicle.cmdDelete.setEnabled(false);
    vehicle.Frame1.setEnabled(false);
    vehicle.Frame2.setEnabled(false);
    vehicle.Frame3.setEnabled(false);
    vehicle.showModeless();
    vehicle.cmdAdd_Click();
    hide();
}

void frmEquipmentSearch::cmdDelete_Click()
{
    if (msgBox(u"THE CURRENT VEHICLE WILL BE DELETED!\r\n\r\nAre you sure you want to delete "
               "this record?"_s,
               platform::YesNo | platform::IconCritical, u"DELETE"_s) != platform::Answer::Yes)
        return;
    // The key comes from the current row at the moment of the click.
    const QString key = AdodcEquipment.text(QLatin1StringView(E::EquipmentRecordNumber));
    const QString error = qm::deleteVehicle(connectionString(), key);
    // A failed delete shows the error with a note that nothing changed.
    if (!error.isEmpty())
        msgBox(error + u"\r\n\r\nNothing was changed."_s, platform::IconCritical,
               u"Database Error"_s);
    // On success or failure, the list reloads as every vehicle and the search text is lost.
    cmdGetCustomerData_Click();
}

void frmEquipmentSearch::cmdPostTruck_Click()
{
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    const QString status = main.lblInvoiceStatus.caption();
    // A closed invoice is refused before the row is even checked.
    if (status == qm::kStatusClosed) {
        msgBox(u"Cannot post vehicle to a CLOSED invoice."_s, platform::IconExclamation, QString());
        return;
    }
    if (AdodcEquipment.eof())
        return;
    // Read again by its record number, as the grid keeps its rows as they were read: the
    // document takes the vehicle as stored now (a new odometer reading entered since, say),
    // and never one deleted since.
    std::optional<qm::VehicleRecord> record;
    if (frmEquipment::readVehicleOnFile(
            AdodcEquipment.text(QLatin1StringView(E::EquipmentRecordNumber)), &record,
            u"it cannot be posted to the work order"_s) != qm::VehicleRead::Found)
        return;
    // Only an open invoice is checked for an existing vehicle. Any other status that is not closed
    // goes straight to posting.
    if (status == qm::kStatusOpen) {
        // Asked of the vehicle as the document's save would store it: another computer may have
        // posted one to a document this window shows without.
        const std::optional<QStringList> texts = main.fieldTextsAsSaveWouldStore();
        // If the save-time field texts cannot be produced, posting stops with no message here.
        if (!texts)
            return;
        if (!texts->value(qm::saveFieldIndex(qm::InvoiceTable::InvoiceEquipmentRecordNumber))
                 .isEmpty() &&
            msgBox(u"THE CURRENT INVOICE ALREADY HAS A VEHICLE POSTED TO IT!\r\n\r\nAre you "
                   "sure you want to overwrite the existing information?"_s,
                   platform::YesNo | platform::IconCritical,
                   u"OVERWRITE EXISTING VEHICLE ON THE CURRENT INVOICE"_s) != platform::Answer::Yes)
            return;
    }

    // The vehicle block is blanked first, then filled from the record that was read again.
    for (platform::Label *label :
         {&main.lblMake, &main.lblModel, &main.lblSerial, &main.lblUnitNumber})
        label->setCaption(QString());
    main.txtEquipmentRecordNumber.setText(QString());
    main.lblHourMeter.setCaption(QString());

    const qm::VehicleRecord &row = *record;
    main.txtEquipmentRecordNumber.setText(row.recordNumber);
    main.lblMake.setCaption(row.make);
    main.lblModel.setCaption(row.model);
    main.lblSerial.setCaption(row.serial);
    main.lblUnitNumber.setCaption(row.unitNumber);
    main.lblHourMeter.setCaption(row.currentHourMeter);
    // After the fields are filled, the vehicle group is marked and cmdFakeUpdate_Click is run, in
    // that order. Then the search resets and the work-order window comes back.
    main.markWrittenTogether(qm::DocumentGroup::Vehicle);
    main.cmdFakeUpdate_Click();
    cmdMainMenu_Click();
}

void frmEquipmentSearch::cmdMainMenu_Click()
{
    // Leaving resets the search box and the key to Make. The next opening therefore starts from
    // Make, but the grid keeps the rows last listed.
    txtSearchEquipment.setText(QString());
    optSearchMake.setValue(true);
    platform::form<frmInvoiceHeader>().showModeless();
    setRowButtonsEnabled(false);
    lblDaysLeft.setVisible(false);
    lblWarning.setVisible(false);
    hide();
}

// ---- the vehicle list ---------------------------------------------------------------------------

void frmEquipmentSearch::cmdPrint_Click()
{
    // The page count is worked out from the number of records the current query returned.
    if (msgBox(u"Your vehicle list will consist of "_s +
                   qm::vehicleListPageCount(AdodcEquipment.recordCount()) +
                   u" printed pages.\r\n\r\nAre you sure you want to continue?"_s,
               platform::YesNo | platform::IconQuestion,
               u"PRINT RECORDS"_s) != platform::Answer::Yes)
        return;
    // The copy count is reset to 1 before each printer dialog, so an earlier choice does not carry
    // over.
    CommonDialog1.setCopies(1);
    if (!CommonDialog1.showPrinter(this))
        return;
    // The heading names the key that is selected now.
    const QString head = qm::vehicleListHeadText(qm::searchKeyCaption(searchKey()));
    // Only a failure on the first copy stops the loop. With three copies, if copy 2 fails, copy 3
    // is still printed.
    for (int copy = 1; copy <= CommonDialog1.copies(); ++copy)
        if (!qm::printVehicleListCopy(AdodcEquipment, head, platform::today()) && copy == 1)
            return;
}

// ---- the hidden panel ---------------------------------------------------------------------------

void frmEquipmentSearch::cmdClearResidual_Click()
{
    // This clears the vehicle fields of the hidden panel, the owner record number and the
    // days-left text. The visibility of lblDaysLeft is left as it was.
    txtEquipmentRecordNumber.setText(QString());
    for (platform::TextBox *box : {&txtEquipmentMake, &txtEquipmentModel, &txtEquipmentSerial,
                                   &txtEquipmentUnit, &txtEquipmentEngine, &txtEquipmentMast,
                                   &txtEquipmentAttachments, &txtEquipmentCommonParts})
        box->setText(QString());
    lblCustomerRecordNumber.setCaption(QString());
    lblDaysLeft.setCaption(QString());
}

void frmEquipmentSearch::lblCustomerRecordNumber_Change()
{
    // Every customer label is blanked first. A lookup that is not Found then leaves them empty
    // rather than showing the previous owner.
    for (platform::Label *label :
         {&lblCustomerAccountNumber, &lblCustomerName, &lblCustomerAddress1, &lblCustomerAddress2,
          &lblCustomerCityStateZip, &lblCustomerPhoneFax, &lblCustomerContact})
        label->setCaption(QString());
    QHash<QString, QString> owner;
    if (qm::readOwner(connectionString(), lblCustomerRecordNumber.caption(), &owner) !=
        qm::OwnerRead::Found)
        return;
    // A column missing from the result reads as an empty string.
    const auto column = [&owner](const char *name) { return owner.value(QLatin1StringView(name)); };
    lblCustomerAccountNumber.setCaption(column(C::CustomerAccountNumber));
    lblCustomerName.setCaption(column(C::CustomerName));
    lblCustomerAddress1.setCaption(column(C::CustomerAddress1));
    lblCustomerAddress2.setCaption(column(C::CustomerAddress2));
    // For example, a city of Dayton, state OH and zip 45402 gives "Dayton, OH  45402", with two
    // spaces before the zip.
    lblCustomerCityStateZip.setCaption(column(C::CustomerCity) + u", "_s +
                                       column(C::CustomerState) + u"  "_s + column(C::CustomerZip));
    lblCustomerPhoneFax.setCaption(u"Ph "_s + column(C::CustomerPhoneNumber) + u" / Fax "_s +
                                   column(C::CustomerFaxNumber));
    lblCustomerContact.setCaption(u"Contact: "_s + column(C::CustomerContactName));
}
