/*
 * Shows the vehicles owned by the work order's customers and posts the chosen one to that work
 * order. Form_Load records which document the header window shows and fills the grid from
 * customerOwnedVehiclesQuery. Moving to a row or clicking it shows that row's owner and enables
 * Select once the row has a key. Select re-reads the vehicle by its key, copies it onto the header
 * window's vehicle block, and saves when the document is on file. Every exit then unloads the
 * picker.
 */
#include "vehicles/frmFindEquipmentForInvoice.h"

#include "documents/documentsave.h"
#include "platform/messagebox.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/frmEquipmentSearch.h"
#include "vehicles/vehiclerecords.h"
#include "window/frmInvoiceHeader.h"

#include <QStyle>
#include <QWidget>

using namespace Qt::StringLiterals;
namespace E = qm::EquipmentTable;

frmFindEquipmentForInvoice::frmFindEquipmentForInvoice()
{
    setCaption(u"Customer Owned Vehicles"_s);
    setClientSize(11400, 7965);
    setWindowOptions(NoControlBox | NotInTaskbar);

    lblTitle.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    lblTitle.setAlignment(Qt::AlignCenter);
    lblOwnedByCaption.setAlignment(Qt::AlignCenter);
    lblEquipmentOwnedBy.setAlignment(Qt::AlignCenter);
    lblEquipmentOwnedBy.setForeColour(platform::colours::DarkRed);
    lblEquipmentOwnedBy.setFont(u"Arial"_s, 12,
                                platform::Control::Bold | platform::Control::Underline);
    // Owner names are shown as typed, so an "&" in a customer name is not taken as a mnemonic
    // marker.
    lblEquipmentOwnedBy.setUseMnemonic(false);
    lblEquipmentOwnedBy.setBorder(true);
    cmdSelect.setFontBold(true);
    // Only selectRule enables Select, and nothing here disables it again, so it stays enabled once
    // a keyed row has been current.
    cmdSelect.setEnabled(false);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    setDefaultButton(&cmdSelect);

    DataGridEquipment.onRowColChange = [this] { DataGridEquipment_RowColChange(); };
    DataGridEquipment.onClick = [this] { DataGridEquipment_Click(); };
    DataGridEquipment.onDblClick = [this] { DataGridEquipment_DblClick(); };
    cmdSelect.onClick = [this] { cmdSelect_Click(); };
    cmdAllEquipement.onClick = [this] { cmdAllEquipement_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
}

// Columns built by hidden all share width 1005, left alignment, the default format and a false
// last flag; the others give only field, caption and width. The record number column comes first,
// but the key is read from the recordset field, not from the grid.
std::vector<platform::GridColumn> frmFindEquipmentForInvoice::gridColumns()
{
    const auto hidden = [](const char *field, const QString &caption = QString()) {
        return platform::GridColumn(QString::fromLatin1(field), caption, 1005, Qt::AlignLeft,
                                    platform::GridColumn::Format{}, false);
    };
    return {
        hidden(E::EquipmentRecordNumber),
        {E::EquipmentMake, u"Year & Make"_s, 2200},
        {E::EquipmentModel, u"Model"_s, 1500},
        {E::EquipmentSerial, u"Serial / Vin"_s, 2000},
        {E::EquipmentUnitNumber, u"Unit #"_s, 1000},
        hidden(E::EquipmentLastHourMeter, u"Prev Meter"_s),
        hidden(E::EquipmentCurrentHourMeter, u"Current Meter"_s),
        hidden(E::EquipmentServiceInterval),
        hidden(E::EquipmentAttachments),
        hidden(E::EquipmentOwnerCustomerRecordNumber),
        hidden(E::EquipmentCommonPartsList),
        {E::EquipmentEngine, u"Engine"_s, 1300},
        hidden(E::EquipmentMast),
        hidden(E::EquipmentServiceIntervalTime),
        hidden(E::EquipmentLastServiceDate, u"Last PM"_s),
        hidden(E::EquipmentNextServiceDate, u"Next PM"_s),
        {E::EquipmentOwnedByCustomer, u"Customer"_s, 2700},
    };
}

void frmFindEquipmentForInvoice::Form_Load()
{
    AdodcEquipment.setConnectionString(platform::form<frmCustomSetup>().txtMyConnection.text());
    setTop(0);
    // The border set in the constructor is off once the form is loaded.
    lblEquipmentOwnedBy.setBorder(false);
    const frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    // The document shown now is recorded here; cmdSelect_Click checks it with stillShown before
    // posting anything.
    openedFor_ = ShownDocument::now();
    // A bill-to of "12" with a ship-to of "40" lists the vehicles of both customers. A ship-to
    // that is empty or also "12" lists only customer 12's vehicles.
    const qm::VehicleQuery query = qm::customerOwnedVehiclesQuery(
        main.lblCustomerRecordNumber.caption(), main.txtCustomerAccountNumber.text());
    AdodcEquipment.setRecordSource(query.sql, query.values);
    AdodcEquipment.refresh();
}

void frmFindEquipmentForInvoice::showRowOwner()
{
    bool ok = false;
    // The caption changes only when the field was read, so otherwise the owner names set by the
    // opener stay.
    const QString owner = AdodcEquipment.text(QLatin1StringView(E::EquipmentOwnedByCustomer), &ok);
    if (ok)
        lblEquipmentOwnedBy.setCaption(owner);
}

void frmFindEquipmentForInvoice::DataGridEquipment_RowColChange()
{
    // Each row made current by the keys, as by the mouse, can be selected (Enter presses
    // Select).
    selectRule();
}

void frmFindEquipmentForInvoice::DataGridEquipment_Click()
{
    selectRule();
}

void frmFindEquipmentForInvoice::selectRule()
{
    showRowOwner();
    // Both tests must pass, so an empty list, or a row without a record number, leaves Select as
    // it was.
    if (AdodcEquipment.recordCount() != 0 &&
        !AdodcEquipment.text(QLatin1StringView(E::EquipmentRecordNumber)).isEmpty())
        cmdSelect.setEnabled(true);
}

void frmFindEquipmentForInvoice::DataGridEquipment_DblClick()
{
    // Goes straight to the Select handler without selectRule's record-number test; re-reading the
    // vehicle by its key then decides whether anything is posted.
    if (AdodcEquipment.recordCount() != 0)
        cmdSelect_Click();
}

void frmFindEquipmentForInvoice::cmdSelect_Click()
{
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    // The picker is modeless: the work-order window may have moved on to a closed invoice
    // meanwhile, which must keep the vehicle it was closed with.
    if (main.lblInvoiceStatus.caption() == qm::kStatusClosed) {
        platform::msgBox(u"Cannot post vehicle to a CLOSED invoice."_s, platform::IconExclamation,
                         QString());
        return;
    }
    // When stillShown returns false, nothing is posted and the picker stays open.
    if (!openedFor_.stillShown(u"Vehicle Not Posted"_s, u"These vehicles were listed for"_s,
                               u"post a vehicle to it"_s))
        return;
    // Read again by its record number, as the grid keeps its rows as they were read: the
    // document takes the vehicle as stored now (the reading the grid does not show, entered
    // since on another computer, say), and never one deleted since.
    std::optional<qm::VehicleRecord> record;
    if (frmEquipment::readVehicleOnFile(
            AdodcEquipment.text(QLatin1StringView(E::EquipmentRecordNumber)), &record,
            u"it cannot be posted to the work order"_s) != qm::VehicleRead::Found)
        return;
    for (platform::Label *label :
         {&main.lblMake, &main.lblModel, &main.lblSerial, &main.lblUnitNumber})
        label->setCaption(QString());
    main.txtEquipmentRecordNumber.setText(QString());
    main.lblHourMeter.setCaption(QString());

    main.txtEquipmentRecordNumber.setText(record->recordNumber);
    main.lblMake.setCaption(record->make);
    main.lblModel.setCaption(record->model);
    main.lblSerial.setCaption(record->serial);
    main.lblUnitNumber.setCaption(record->unitNumber);
    main.lblHourMeter.setCaption(record->currentHourMeter);
    // The vehicle fields are marked as one group for the save, as the header window's own remove
    // and odometer actions also do.
    main.markWrittenTogether(qm::DocumentGroup::Vehicle);
    // A document not yet on file keeps the vehicle on screen only, until it is saved.
    if (!main.txtInvoiceRecordNumber.text().isEmpty())
        main.cmdSave_Click();
    unload();
}

void frmFindEquipmentForInvoice::cmdAllEquipement_Click()
{
    // Each of the other exits opens its window and then unloads the picker, so the next Find
    // Vehicle builds a fresh one.
    platform::form<frmEquipmentSearch>().showModeless();
    unload();
}

void frmFindEquipmentForInvoice::cmdMainMenu_Click()
{
    platform::form<frmInvoiceHeader>().showModeless();
    unload();
}
