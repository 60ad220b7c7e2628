/*
 * Lists the invoices of a mode held in the hidden txtInvoiceStatus, for the customer and equipment
 * shown by the work-order window or for all customers. fill asks registerQuery for SQL, refreshes
 * AdodcRegister, and then either clears the total and flags listUnread_, or sums the total column
 * into the bottom caption. Moving across the grid renames Retrieve, and a double click or Retrieve
 * opens the chosen document in the work-order window, unloading this window once it opens. Print
 * refuses an unread list, then confirms, asks for copies and prints the rows. Form_Load sets the
 * connection string, which fill needs to have been set first.
 */
#include "reports/frmInvoiceRegister.h"

#include "platform/clock.h"
#include "platform/messagebox.h"
#include "reports/reportframe.h"
#include "reports/reportprintouts.h"
#include "reports/reportrules.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

namespace I = qm::InvoiceTable;

// Stored dates are ISO text; the grid shows them as short dates.
QString shortDateOfStored(const QString &stored)
{
    return qm::formatShortDate(qm::fromIsoDate(stored));
}

std::vector<platform::GridColumn> registerColumns()
{
    // Widths are in the same units as the window's client size, and the two date columns are
    // formatted through shortDateOfStored.
    return {{I::InvoiceNumber, u"Invoice #"_s, 795},
            {I::InvoiceBillToCustomerName, u"Customer"_s, 1695},
            {I::InvoiceOpenDate, u"Open Date"_s, 1305, Qt::AlignLeft, shortDateOfStored},
            {I::InvoiceEquipmentMake, u"Year & Make"_s, 1500},
            {I::InvoiceEquipmentModel, u"Model"_s, 1500},
            {I::InvoiceEquipmentSerial, u"Serial / Vin"_s, 1740},
            {I::InvoiceEquipmentUnitNumber, u"Unit Number"_s, 1065},
            {I::InvoiceTotalParts, u"Total Items"_s, 1005, Qt::AlignRight},
            {I::InvoiceCustomerPONumber, u"PO Number"_s, 1005, Qt::AlignLeft, {}, false},
            {I::InvoiceCloseDate, u"Close Date"_s, 1305, Qt::AlignLeft, shortDateOfStored, false},
            {I::InvoiceStatus, u"Status"_s, 1005, Qt::AlignLeft, {}, false}};
}

} // namespace

frmInvoiceRegister::frmInvoiceRegister()
    : DataGridRegister(this, {120, 1920, 11055, 5535}, &AdodcRegister, registerColumns())
{
    setClientSize(11400, 7965);
    setWindowOptions(NoControlBox | NoMaximizeButton | NoMinimizeButton | NotInTaskbar);

    lableTitleHeader.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    lableTitleHeader.setTransparent(true);
    cmdGo.setFont(u"Arial"_s, 11.25, platform::Control::Bold);
    // Retrieve stays disabled until the user clicks a grid that has at least one row.
    cmdGo.setEnabled(false);
    cmdPrint.setToolTip(u"Print"_s);
    cmdMainMenu.setToolTip(u"Return to the Work Order"_s);
    cmdPrint.setPicture(platform::standardPicture(QStyle::SP_FileIcon));
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    lblHeader.setFont(u"Arial"_s, 9.75, platform::Control::Bold | platform::Control::Italic);
    lblHeader.setForeColour(platform::colours::DarkRed);
    lblHeader.setWordWrap(true);
    lblHeader.setTransparent(true);
    lblHeader.setUseMnemonic(false);
    // Sorting by customer is the starting choice.
    optSortByCustomer.setValue(true);
    lblTotalInProcess.setFont(u"Arial"_s, 12, platform::Control::Bold);
    lblTotalInProcess.setForeColour(platform::colours::DarkRed);
    lblTotalInProcess.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalInProcess.setTransparent(true);
    lblTotalInProcess.setUseMnemonic(false);
    lblTotalInProcess.setVisible(false);
    // The mode lives in this hidden box, and the opener sets it; it is not typed by the user.
    txtInvoiceStatus.setVisible(false);
    // Both buttons stay hidden and are reached only through the sort options.
    cmdOpen.setVisible(false);
    cmdClosed.setVisible(false);

    cmdClosed.onClick = [this] { cmdClosed_Click(); };
    cmdOpen.onClick = [this] { cmdOpen_Click(); };
    optSortByCustomer.onClick = [this] { optSortByCustomer_Click(); };
    optSortByInvoice.onClick = [this] { optSortByInvoice_Click(); };
    DataGridRegister.onRowColChange = [this] { DataGridRegister_RowColChange(); };
    DataGridRegister.onClick = [this] { DataGridRegister_Click(); };
    DataGridRegister.onDblClick = [this] { DataGridRegister_DblClick(); };
    cmdGo.onClick = [this] { cmdGo_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    cmdPrint.onClick = [this] { cmdPrint_Click(); };
}

void frmInvoiceRegister::Form_Load()
{
    // Set here, before any fill, because the record source is refreshed over this connection.
    AdodcRegister.setConnectionString(platform::form<frmCustomSetup>().txtMyConnection.text());
    setTop(0);
    lblHeader.setBorder(false);
    lblTotalInProcess.setBorder(false);
}

void frmInvoiceRegister::fill(bool byNumber)
{
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    const QString customer = main.lblCustomerRecordNumber.caption();
    const QString mode = txtInvoiceStatus.text();
    // The query depends on the mode, the sort, the work-order window's customer record number and
    // its equipment record number.
    const qm::Query query =
        qm::registerQuery(mode, byNumber, customer, main.txtEquipmentRecordNumber.text());
    // An empty SQL leaves the list and its total exactly as they were.
    if (query.sql.isEmpty())
        return;
    AdodcRegister.setRecordSource(query.sql, query.parameters);
    // A failed refresh is remembered so that Print can refuse the empty list.
    listUnread_ = !AdodcRegister.refresh();
    if (listUnread_) {
        // The list is left empty. A total of $0.00, or the last fill's, would read as this
        // list's, and an empty register as "nothing on file": no total, and the user is told.
        lblTotalInProcess.setCaption(QString());
        platform::msgBox(u"The documents could not be read from the business database."_s,
                         platform::OkOnly | platform::IconCritical, u"Database Error"_s);
        return;
    }
    // Summed from the rows: stepping the grid through every row would scroll it each time.
    const double total = qm::columnSum(AdodcRegister.recordset(), I::InvoiceTotalParts);
    // The caption reads as the customer name, then the mode's wording from registerTotalText, then
    // the summed total as currency.
    lblTotalInProcess.setCaption(main.lblCustomerName.caption() +
                                 qm::registerTotalText(mode, byNumber, !customer.isEmpty()) +
                                 qm::formatCurrency(total));
}

void frmInvoiceRegister::cmdClosed_Click()
{
    // Open and Closed both refill by customer; the mode in txtInvoiceStatus, not the button,
    // decides which documents come back.
    fill(false);
}

void frmInvoiceRegister::cmdOpen_Click()
{
    fill(false);
}

void frmInvoiceRegister::optSortByCustomer_Click()
{
    // Any mode other than these two leaves the list untouched.
    if (txtInvoiceStatus.text() == qm::kRegisterClosed)
        cmdClosed_Click();
    else if (txtInvoiceStatus.text() == qm::kRegisterWorkInProcess)
        cmdOpen_Click();
}

void frmInvoiceRegister::optSortByInvoice_Click()
{
    // Sorting by number refills whatever the mode, and registerQuery decides what that mode gives.
    fill(true);
}

void frmInvoiceRegister::DataGridRegister_RowColChange()
{
    bool ok = false;
    const QString status = AdodcRegister.text(I::InvoiceStatus, &ok);
    // When the status cannot be read, for example with no current row, Retrieve keeps its caption.
    if (!ok)
        return;
    // retrieveCaption may give none, and then the caption is also kept.
    if (const auto caption = qm::retrieveCaption(status, AdodcRegister.text(I::InvoiceNumber)))
        cmdGo.setCaption(*caption);
}

void frmInvoiceRegister::DataGridRegister_Click()
{
    // Nothing here disables Retrieve again once it is enabled.
    if (AdodcRegister.recordCount() > 0)
        cmdGo.setEnabled(true);
}

void frmInvoiceRegister::DataGridRegister_DblClick()
{
    if (AdodcRegister.recordCount() == 0)
        return;
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    main.hide();
    bool ok = false;
    const QString record = AdodcRegister.text(I::InvoiceRecordNumber, &ok);
    // If the row's record number cannot be read, the work-order window reopens its own current
    // document.
    const bool opened = main.openDocument(ok ? record : main.txtInvoiceRecordNumber.text());
    // The work-order window comes back whether or not the open succeeded.
    main.showModeless();
    // Typed comments of the document shown that cannot be saved keep it there, and this open.
    if (opened)
        platform::unload<frmInvoiceRegister>();
}

void frmInvoiceRegister::cmdGo_Click()
{
    // Retrieve behaves exactly like a double click on the current row.
    DataGridRegister_DblClick();
}

void frmInvoiceRegister::cmdMainMenu_Click()
{
    platform::form<frmInvoiceHeader>().showModeless();
    platform::unload<frmInvoiceRegister>();
}

void frmInvoiceRegister::cmdPrint_Click()
{
    // Printed, the empty list would be a register with no documents on it.
    if (listUnread_) {
        platform::msgBox(u"The documents could not be read from the business database, so the "
                         "list cannot be printed."_s,
                         platform::OkOnly | platform::IconCritical, u"Database Error"_s);
        return;
    }
    if (platform::msgBox(qm::registerPrintPrompt(AdodcRegister.recordCount()),
                         platform::YesNo | platform::IconQuestion,
                         QString()) != platform::Answer::Yes)
        return;
    // None means the user cancelled the copies dialog, so nothing is printed.
    const std::optional<int> copies = qm::askCopies(CommonDialog1, this);
    if (!copies)
        return;
    // The printout reads the rows without moving the list: the row the user chose stays, so
    // Retrieve still opens the document its caption names.
    qm::printRegister(AdodcRegister, lableTitleHeader.caption(), lblHeader.caption(),
                      lblTotalInProcess.caption(), *copies, platform::today());
}
