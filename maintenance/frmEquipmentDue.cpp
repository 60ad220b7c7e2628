/*
 * Drives the PM due list window. Show, or the no-PM button, fills the multi-select list, and each
 * row's item data is its vehicle record number. A row click sets the help label, and that label's
 * change handler enables the row buttons. The view and work-order buttons load a row's vehicle
 * into the vehicle window and open a PM work order from it. The batch path visits the selected
 * rows once per vehicle and logs each work order made in the new-work-order log. The hidden
 * txtPrintAll box carries the batch's print choice to each row's step, and the return button
 * clears it.
 */
#include "maintenance/frmEquipmentDue.h"

#include "documents/documentmessages.h"
#include "maintenance/diaNewWorkOrderList.h"
#include "maintenance/plainlist.h"
#include "maintenance/pmduelist.h"
#include "maintenance/pmworkorder.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/printer.h"
#include "platform/recordset.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"
#include "vehicles/frmEquipment.h"
#include "window/frmInvoiceHeader.h"

#include <QSet>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// The setup window's text box is read on every call, so a changed setting applies to the next
// read.
QString connectionString()
{
    return platform::form<frmCustomSetup>().txtMyConnection.text();
}

// The vehicles of a selection, in its order; nothing when the database cannot be read.
std::optional<QList<qm::VehicleRecord>> selectVehicles(const QString &sql)
{
    QList<qm::VehicleRecord> vehicles;
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString()) || !rs.open(connection, sql, {}))
        return std::nullopt;
    // Rows are appended in the order the query returns them; for the no-PM list that is by owning
    // customer.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        vehicles.append(qm::vehicleFromRecordset(rs));
    return vehicles;
}

// A list that could not be read is not a list of none.
void reportUnreadableVehicles()
{
    const qm::MessageText message = qm::databaseReadErrorMessage(connectionString());
    platform::msgBox(message.text, platform::IconCritical, message.title);
}

} // namespace

frmEquipmentDue::frmEquipmentDue()
{
    setCaption(u"Search Vehicles Coming Due for Service"_s);
    setClientSize(11400, 7965);
    setWindowOptions(NoControlBox);

    lblTitle.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    lblPrompt.setFontBold(true);
    lblPrompt.setWordWrap(true);
    cboEquipmentServiceInterval.setFontBold(true);
    cboEquipmentServiceIntervalTime.setFontBold(true);
    for (int count = 1; count <= 10; ++count)
        cboEquipmentServiceInterval.addItem(QString::number(count));
    // 3 is the starting count; the unit is set to Days in Form_Load.
    cboEquipmentServiceInterval.setText(u"3"_s);
    for (const QString &unit : {u"Hours"_s, u"Days"_s, u"Weeks"_s, u"Months"_s, u"Miles"_s})
        cboEquipmentServiceIntervalTime.addItem(unit);
    lstEquipmentDue.setFont(u"Arial"_s, 8.25);
    lblHelp.setUseMnemonic(false);

    cmdRefresh.setToolTip(u"Refresh (clear selections)"_s);
    cmdRefresh.setFont(u"Small Fonts"_s, 6.75);
    cmdRefresh.setPicture(platform::standardPicture(QStyle::SP_BrowserReload));
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    cmdEquipment.setPicture(platform::standardPicture(QStyle::SP_FileDialogDetailedView));
    cmdPrint.setPicture(platform::standardPicture(QStyle::SP_FileIcon));
    cmdOpenPMWorkOrder.setPicture(platform::standardPicture(QStyle::SP_FileDialogNewFolder));
    cmdOpenPMWorkOrder.setToolTip(u"Open New Work Order"_s);
    cmdOpenAndPrintAll.setPicture(platform::standardPicture(QStyle::SP_DirOpenIcon));

    // Row buttons start disabled; only a filled list, a row click or a current row enable them.
    for (platform::CommandButton *off :
         {&cmdSelectAll, &cmdUnSelectAll, &cmdEquipment, &cmdPrint, &cmdOpenPMWorkOrder,
          &cmdOpenAndPrintAll, &cmdOpenAndPrint})
        off->setEnabled(false);
    // The hidden controls still hold state. lblHelp's caption drives lblHelp_Change, txtPrintAll
    // carries the batch print choice, and Frame1's pickers hold Show's dates.
    for (platform::Control *hidden : std::initializer_list<platform::Control *>{
             &lblHelp, &cmdOpenAndPrint, &txtPrintAll, &Frame1})
        hidden->setVisible(false);

    cmdGo.onClick = [this] { cmdGo_Click(); };
    cmdListNoPmEquipment.onClick = [this] { cmdListNoPmEquipment_Click(); };
    cmdRefresh.onClick = [this] { cmdRefresh_Click(); };
    cmdSelectAll.onClick = [this] { cmdSelectAll_Click(); };
    cmdUnSelectAll.onClick = [this] { cmdUnSelectAll_Click(); };
    lstEquipmentDue.onClick = [this] { lstEquipmentDue_Click(); };
    lstEquipmentDue.onDblClick = [this] { lstEquipmentDue_DblClick(); };
    lblHelp.onChange = [this] { lblHelp_Change(); };
    cmdEquipment.onClick = [this] { cmdEquipment_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    cmdPrint.onClick = [this] { cmdPrint_Click(); };
    cmdOpenPMWorkOrder.onClick = [this] { cmdOpenPMWorkOrder_Click(); };
    cmdOpenAndPrintAll.onClick = [this] { cmdOpenAndPrintAll_Click(); };
    cmdOpenAndPrint.onClick = [this] { cmdOpenAndPrint_Click(); };
}

void frmEquipmentDue::Form_Load()
{
    setTop(0);
    // Show sets today's date again itself, so this value only stands until the first Show.
    DTPickerTodaysDate.setValue(platform::today());
    cboEquipmentServiceIntervalTime.setText(u"Days"_s);
}

// ---- the list -----------------------------------------------------------------------------------

void frmEquipmentDue::cmdGo_Click()
{
    // A count cut short by its leading number ("1,000" as 1) would list another window and
    // say that nothing is due within the one typed. The list shown stays as it is.
    const QString why = qm::typedFigureRefusal(cboEquipmentServiceInterval.text(), u"Count"_s,
                                               qm::FigureKind::Number);
    if (!why.isEmpty()) {
        platform::msgBox(why, platform::IconExclamation, u"Invalid Count"_s);
        cboEquipmentServiceInterval.setFocus();
        return;
    }
    // Landscape is set here for a later Print List, because the plain list printout sets no
    // orientation.
    platform::printer().setOrientation(platform::PageOrientation::Landscape);
    // Clearing the caption lets lblHelp_Change disable the row buttons while the list that enabled
    // them is replaced.
    lblHelp.setCaption(QString());
    lstEquipmentDue.clear();

    const double count = qm::typedFigure(cboEquipmentServiceInterval.text());
    const QString unit = cboEquipmentServiceIntervalTime.text();
    // The window stays loaded, over midnight too: days are counted from the day of this list,
    // not from the day the window was made.
    DTPickerTodaysDate.setValue(platform::today());
    const QDate today = DTPickerTodaysDate.value();
    QDate end = DTPickerEndSearchDate.value();
    // For a unit that isCalendarWindowUnit accepts, the end date is derived from today, count and
    // unit, and stored in the hidden picker. For any other unit the picker keeps its earlier
    // value, which is passed as it stands.
    if (qm::isCalendarWindowUnit(unit)) {
        end = qm::dueWindowEnd(today, count, unit);
        DTPickerEndSearchDate.setValue(end);
    }
    // The texts and record numbers go in together, so each shown row carries its vehicle record
    // number as item data for the view and open paths.
    const std::optional<qm::PmDueList> list =
        qm::readPmDueList(connectionString(), count, unit, today, end);
    if (list)
        lstEquipmentDue.addItems(list->texts, list->recordNumbers);

    // The three outcomes are kept apart. An unreadable database gets the error box, a read with no
    // rows gets the none-due box with the count as typed, and a filled list gets neither.
    if (!list)
        reportUnreadableVehicles();
    else if (lstEquipmentDue.listCount() == 0)
        platform::msgBox(qm::noneDueMessage(cboEquipmentServiceInterval.text(), unit),
                         platform::OkOnly, u"None Found"_s);
    // Select All and Un-Select All follow whether any row exists; the open buttons wait for a row
    // click.
    const bool rows = lstEquipmentDue.listCount() > 0;
    cmdSelectAll.setEnabled(rows);
    cmdUnSelectAll.setEnabled(rows);
}

void frmEquipmentDue::cmdListNoPmEquipment_Click()
{
    platform::printer().setOrientation(platform::PageOrientation::Landscape);
    lblHelp.setCaption(QString());
    lstEquipmentDue.clear();
    // Record number '0' is left out; every other vehicle with service interval '0' is listed.
    const std::optional<QList<qm::VehicleRecord>> vehicles =
        selectVehicles(u"Select * from EquipmentTable where EquipmentRecordNumber <> '0' AND "
                       "EquipmentServiceInterval = '0' ORDER BY EquipmentOwnedByCustomer"_s);
    // value_or turns an unreadable result into zero rows here, and the check after the loop tells
    // the two cases apart.
    for (const qm::VehicleRecord &vehicle : vehicles.value_or(QList<qm::VehicleRecord>())) {
        const qm::PmDueRow row = qm::unscheduledRow(vehicle);
        lstEquipmentDue.addItem(row.text, row.recordNumber);
    }
    if (!vehicles)
        reportUnreadableVehicles();
    else if (lstEquipmentDue.listCount() == 0)
        platform::msgBox(u"No vehicle found that is NOT set up on PM Service."_s, platform::OkOnly,
                         u"None Found"_s);
}

// ---- rows and buttons ---------------------------------------------------------------------------

void frmEquipmentDue::cmdRefresh_Click()
{
    lstEquipmentDue.clear();
    lblHelp.setCaption(QString());
}

void frmEquipmentDue::cmdSelectAll_Click()
{
    for (int row = 0; row < lstEquipmentDue.listCount(); ++row)
        lstEquipmentDue.setSelected(row, true);
}

void frmEquipmentDue::cmdUnSelectAll_Click()
{
    for (int row = 0; row < lstEquipmentDue.listCount(); ++row)
        lstEquipmentDue.setSelected(row, false);
}

void frmEquipmentDue::lstEquipmentDue_Click()
{
    // A listIndex below zero means no current row. Otherwise the current row's text becomes the
    // caption, which enables the row buttons through lblHelp_Change.
    lblHelp.setCaption(lstEquipmentDue.listIndex() < 0 ? QString() : lstEquipmentDue.text());
    const int selected = lstEquipmentDue.selCount();
    // These run after the caption is set, so they narrow what lblHelp_Change enabled. One selected
    // row enables only the single open, two or more enable only the batch, and none disables both.
    cmdOpenPMWorkOrder.setEnabled(selected == 1);
    cmdOpenAndPrintAll.setEnabled(selected > 1);
}

void frmEquipmentDue::lblHelp_Change()
{
    // Any non-empty caption, meaning a current row, enables all five row buttons at once; an empty
    // one disables them.
    const bool row = !lblHelp.caption().isEmpty();
    for (platform::CommandButton *button :
         {&cmdEquipment, &cmdOpenPMWorkOrder, &cmdOpenAndPrint, &cmdOpenAndPrintAll, &cmdPrint})
        button->setEnabled(row);
}

void frmEquipmentDue::lstEquipmentDue_DblClick()
{
    // A vehicle deleted since the list was made is said; the list stays for another row.
    loadCurrentVehicle(qm::kVehicleCannotBeOpened);
}

frmEquipmentDue::RowVehicle frmEquipmentDue::loadCurrentVehicle(const QString &consequence)
{
    const int current = lstEquipmentDue.listIndex();
    if (current < 0)
        return RowVehicle::NotLoaded;
    // The row's item data is the vehicle record number, turned into text as the key for
    // readVehicleOnFile.
    const QString key = QString::number(lstEquipmentDue.itemData(current));
    std::optional<qm::VehicleRecord> record;
    // Each of the three read results maps onto a RowVehicle value, and only Found goes on to load
    // the vehicle window.
    switch (frmEquipment::readVehicleOnFile(key, &record, consequence)) {
    case qm::VehicleRead::Failed:
        return RowVehicle::NotLoaded;
    case qm::VehicleRead::NotFound:
        return RowVehicle::Gone;
    case qm::VehicleRead::Found:
        break;
    }
    frmEquipment &vehicle = platform::form<frmEquipment>();
    vehicle.loadVehicle(*record);
    vehicle.txtCameFrom.setText(u"frmEquipmentDue"_s);
    vehicle.showModeless();
    // This window is hidden, not unloaded, so its list and selection are still there when it is
    // shown again.
    hide();
    return RowVehicle::Loaded;
}

void frmEquipmentDue::tellVehicleGone(int row)
{
    // The row's own text follows the sentence, so the person can see which vehicle of a batch was
    // passed over.
    platform::msgBox(u"No work order was made for this row: its vehicle is no longer on file."
                     "\r\n\r\n"_s +
                         lstEquipmentDue.list(row),
                     platform::IconExclamation, qm::kVehicleNotOnFileTitle);
}

void frmEquipmentDue::cmdEquipment_Click()
{
    // Viewing takes the same path as a double click, so a deleted vehicle is reported with
    // kVehicleCannotBeOpened here too.
    lstEquipmentDue_DblClick();
}

void frmEquipmentDue::cmdMainMenu_Click()
{
    // Clearing txtPrintAll ends a batch's print choice, so a later single open-and-print does not
    // print.
    txtPrintAll.setText(QString());
    lstEquipmentDue.clear();
    lblHelp.setCaption(QString());
    platform::form<frmInvoiceHeader>().showModeless();
    cmdSelectAll.setEnabled(false);
    cmdUnSelectAll.setEnabled(false);
    cmdEquipment.setEnabled(false);
    // The window is hidden, not unloaded, and stays for the next search.
    hide();
}

// ---- printing and work orders -------------------------------------------------------------------

void frmEquipmentDue::cmdPrint_Click()
{
    // Every row is printed, whether or not it is selected.
    QStringList rows;
    for (int row = 0; row < lstEquipmentDue.listCount(); ++row)
        rows << lstEquipmentDue.list(row);
    qm::printPlainList(CommonDialog1,
                       qm::pmDueListTitle(cboEquipmentServiceInterval.text(),
                                          cboEquipmentServiceIntervalTime.text()),
                       rows, platform::today());
}

void frmEquipmentDue::cmdOpenPMWorkOrder_Click()
{
    // The row the person sees highlighted: a click that takes a row's highlight away still
    // leaves that row current.
    if (lstEquipmentDue.selCount() != 1) {
        platform::msgBox(u"Please select one vehicle from the list."_s, platform::IconExclamation,
                         u"No Vehicle Selected"_s);
        lstEquipmentDue.setFocus();
        return;
    }
    // selCount is 1 here, so the loop stops at the one selected row. That row then becomes the
    // current row that loadCurrentVehicle reads.
    int highlighted = 0;
    while (!lstEquipmentDue.selected(highlighted))
        ++highlighted;
    lstEquipmentDue.setListIndex(highlighted);
    // With an empty consequence, loadCurrentVehicle stays silent about a missing vehicle, and
    // tellVehicleGone reports it in work-order wording.
    const RowVehicle load = loadCurrentVehicle(QString());
    if (load == RowVehicle::Gone)
        tellVehicleGone(highlighted);
    if (load != RowVehicle::Loaded)
        return;
    // A work order that could not be made has said why; the list stays for another try.
    if (!openPmWorkOrder(platform::form<frmEquipment>()))
        return;
    // Once the work order is open, the list is cleared and this window hidden, returning to the
    // work-order window.
    cmdMainMenu_Click();
}

void frmEquipmentDue::cmdOpenAndPrintAll_Click()
{
    // A vehicle can stand on two rows (a meter vehicle at or past its interval): it gets one
    // work order, for its first selected row.
    QSet<qint64> vehicles;
    for (int row = 0; row < lstEquipmentDue.listCount(); ++row)
        if (lstEquipmentDue.selected(row))
            vehicles.insert(lstEquipmentDue.itemData(row));
    const QString count = QString::number(vehicles.size());
    if (platform::msgBox(u"You are about to open "_s + count +
                             u" new Work Orders.\r\n\r\nAre you sure you want to continue?"_s,
                         platform::YesNo | platform::IconCritical,
                         u"CONFIRM REQUEST"_s) != platform::Answer::Yes)
        return;
    // Answering No leaves txtPrintAll empty, as the return button cleared it at the end of any
    // earlier batch.
    if (platform::msgBox(u"Do you want to print the new work orders as they are created?"_s,
                         platform::YesNo | platform::IconQuestion,
                         u"CONFIRM PRINT"_s) == platform::Answer::Yes)
        txtPrintAll.setText(u"Yes"_s);
    const int rows = lstEquipmentDue.listCount();
    QSet<qint64> done;
    for (int row = 0; row < rows; ++row) {
        // The row is made current first because openAndPrintCurrentRow works on the current row,
        // not on a row number.
        lstEquipmentDue.setListIndex(row);
        if (!lstEquipmentDue.selected(row))
            continue;
        const qint64 vehicle = lstEquipmentDue.itemData(row);
        // done skips later rows of a vehicle already handled, whether its work order was made or
        // it was passed over.
        if (done.contains(vehicle))
            continue;
        done.insert(vehicle);
        // A work order that could not be made has said why; the ones after it would fail
        // the same way, so the batch ends there with what it has logged. A vehicle no longer
        // on file is told and passed over.
        if (openAndPrintCurrentRow() == RowResult::Failed)
            break;
    }
    // The return button clears the list and print flag and hides this window before the log
    // appears.
    cmdMainMenu_Click();
    diaNewWorkOrderList &log = platform::form<diaNewWorkOrderList>();
    log.showModeless();
    log.lstNewWorkOrders.setFocus();
}

void frmEquipmentDue::cmdOpenAndPrint_Click()
{
    openAndPrintCurrentRow();
}

frmEquipmentDue::RowResult frmEquipmentDue::openAndPrintCurrentRow()
{
    // The row number is kept for tellVehicleGone, which quotes that row's text.
    const int current = lstEquipmentDue.listIndex();
    const RowVehicle load = loadCurrentVehicle(QString());
    if (load == RowVehicle::Gone) {
        tellVehicleGone(current);
        return RowResult::PassedOver;
    }
    if (load != RowVehicle::Loaded)
        return RowResult::Failed;
    if (!openPmWorkOrder(platform::form<frmEquipment>()))
        return RowResult::Failed;
    // The work-order window is read for the work order just opened. Its print button runs only
    // when the batch answered Yes to printing.
    frmInvoiceHeader &w = platform::form<frmInvoiceHeader>();
    if (txtPrintAll.text() == u"Yes"_s)
        w.cmdPrint_Click();
    const QString gap = u"   "_s;
    // Fields are separated by three spaces, giving for example "New Work Order # 1042   For: …
    // Make: …" through "Unit # …".
    platform::form<diaNewWorkOrderList>().lstNewWorkOrders.addItem(
        u"New Work Order # "_s + w.lblInvoiceNumber.caption() + gap + u"For: "_s +
        w.lblCustomerName.caption() + gap + u"Make: "_s + w.lblMake.caption() + gap + u"Model: "_s +
        w.lblModel.caption() + gap + u"Serial: "_s + w.lblSerial.caption() + gap + u"Unit # "_s +
        w.lblUnitNumber.caption());
    // loadCurrentVehicle hid this window, so it is shown again for the next row of the batch.
    showModeless();
    return RowResult::Made;
}
