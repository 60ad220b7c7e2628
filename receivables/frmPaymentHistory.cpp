/*
 * Lists one customer's payments in a grid bound to an Adodc, with the highest document number
 * first, and opens the document a payment belongs to. listPaymentsOf sets the query and refreshes
 * it. It sets listing_ around the refill so that the row-change handler leaves the Retrieve
 * button's caption alone until the user moves in the grid. A click on a non-empty grid enables
 * Retrieve, and a double click or Retrieve opens the current row's document in the work-order
 * window and unloads this window.
 */
#include "receivables/frmPaymentHistory.h"

#include "shared/tables.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::StringLiterals;
namespace P = qm::CustomerInvoicePaymentTable;

namespace {

QString moneyCell(const QString &stored)
{
    // The stored amount goes through readNumber into the currency form, as the printout's amounts
    // do.
    return qm::formatCurrency(qm::readNumber(stored));
}

QString dateCell(const QString &stored)
{
    const QDate date = qm::fromIsoDate(stored);
    // Text that is not an ISO date is shown as stored rather than as a blank cell.
    return date.isValid() ? qm::formatShortDate(date) : stored;
}

} // namespace

frmPaymentHistory::frmPaymentHistory()
{
    setCaption(u"Payment History"_s);
    setClientSize(11340, 7905);
    setWindowOptions(NoControlBox | NotInTaskbar);

    lblPartsOnInvoiceHeader.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    lblPartsOnInvoiceHeader.setTransparent(true);
    cmdGo.setFont(u"Arial"_s, 11.25, platform::Control::Bold);
    cmdGo.setEnabled(false);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    cmdMainMenu.setToolTip(u"Return"_s);
    lblHelp.setFont(u"Arial"_s, 12, platform::Control::Bold);
    lblHelp.setForeColour(platform::colours::DarkRed);
    lblHelp.setTransparent(true);
    lblHelp.setUseMnemonic(false);

    DataGrid1.onRowColChange = [this] { DataGrid1_RowColChange(); };
    DataGrid1.onClick = [this] { DataGrid1_Click(); };
    DataGrid1.onDblClick = [this] { DataGrid1_DblClick(); };
    cmdGo.onClick = [this] { cmdGo_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
}

std::vector<platform::GridColumn> frmPaymentHistory::gridColumns()
{
    // The last three columns hold record keys and are not shown. The double click reads the
    // document's record number from InvoiceRecordToPay.
    return {
        {P::InvoiceNumberToPay, u"Invoice Number"_s, 1740},
        {P::PaymentAmount, u"Payment Amount"_s, 1740, Qt::AlignRight, moneyCell},
        {P::PaymentDate, u"Payment Date"_s, 1740, Qt::AlignRight, dateCell},
        {P::PaymentMethod, u"Payment Method"_s, 1740},
        {P::CheckOrPaymentNumber, u"Check Number"_s, 1815},
        {P::CustomerInvoicePaymentRecordNumber, {}, 1005, Qt::AlignLeft, {}, false},
        {P::CustomerRecordNumber, u"Customer Number"_s, 1005, Qt::AlignLeft, {}, false},
        {P::InvoiceRecordToPay, {}, 1005, Qt::AlignLeft, {}, false},
    };
}

void frmPaymentHistory::Form_Load()
{
    // The connection is taken once, at load. Later reads use the setup window's text as it was
    // then.
    AdodcPaymentHistory.setConnectionString(
        platform::form<frmCustomSetup>().txtMyConnection.text());
    setTop(0);
    lblHelp.setCaption(QString());
}

int frmPaymentHistory::listPaymentsOf(const QString &customerRecordNumber)
{
    // The customer number is bound as a parameter. Sorting on the negated numeric value puts
    // "1001" above "999", which a text sort would reverse.
    AdodcPaymentHistory.setRecordSource(
        u"Select * from CustomerInvoicePaymentTable where CustomerRecordNumber = ? "
        "order by -VAL(InvoiceNumberToPay)"_s,
        {customerRecordNumber});
    listing_ = true;
    // moveFirst runs only after a successful read. Both steps happen while listing_ is set, so
    // their row changes leave the button's caption alone.
    const bool read = AdodcPaymentHistory.refresh();
    if (read)
        AdodcPaymentHistory.moveFirst();
    listing_ = false;
    // A list read again names no document of the list before.
    cmdGo.setCaption(u"Retrieve"_s);
    if (!read)
        return -1;
    // A successful read with no rows returns 0, which the caller handles differently from the -1
    // returned for a failed read.
    return AdodcPaymentHistory.recordCount();
}

void frmPaymentHistory::DataGrid1_RowColChange()
{
    if (listing_)
        return;
    bool ok = false;
    // ok is false when there is no current row, and the caption then stays as it is.
    const QString number =
        AdodcPaymentHistory.text(QString::fromLatin1(P::InvoiceNumberToPay), &ok);
    if (ok)
        cmdGo.setCaption(u"Retrieve Invoice # "_s + number);
}

void frmPaymentHistory::DataGrid1_Click()
{
    // Retrieve stays disabled until the user clicks in a grid that has rows.
    if (AdodcPaymentHistory.recordCount() >= 1)
        cmdGo.setEnabled(true);
}

void frmPaymentHistory::DataGrid1_DblClick()
{
    if (AdodcPaymentHistory.recordCount() < 1)
        return;
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    // Without a current row there is no document to name: the shown one keeps its key
    // rather than lose it to an empty one.
    bool ok = false;
    const QString record =
        AdodcPaymentHistory.text(QString::fromLatin1(P::InvoiceRecordToPay), &ok);
    // Labour text typed in the work-order window while this window was open and that cannot
    // be saved keeps that window on its document, and this one open.
    if (!main.openDocument(ok ? record : main.txtInvoiceRecordNumber.text()))
        return;
    platform::unload<frmPaymentHistory>();
}

void frmPaymentHistory::cmdGo_Click()
{
    // Retrieve opens the current row's document exactly as a double click does.
    DataGrid1_DblClick();
}

void frmPaymentHistory::cmdMainMenu_Click()
{
    platform::unload<frmPaymentHistory>();
}
