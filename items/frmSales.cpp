/*
 * Lists the sale lines of one item number from PartsOnInvoiceTable, newest document first, with
 * totals for sales, cost and gross profit. The hidden item-number box and hidden fetch button are
 * the entry point: filling the box and running the fetch loads the grid, sums its rows into the
 * totals and enables the retrieve button when any line is found. Moving in the grid looks up that
 * line's document status to caption the retrieve button. Retrieving or double-clicking opens the
 * document in the work-order window, and the return button shows the item catalogue again.
 */
#include "items/frmSales.h"

#include "items/frmParts.h"
#include "items/itemrules.h"
#include "platform/recordset.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::StringLiterals;
namespace P = qm::PartsOnInvoiceTable;

namespace {

QString column(const char *name)
{
    return QString::fromLatin1(name);
}

// "$#,##0.00" with negatives in parentheses.
QString money(const QString &stored)
{
    // An empty stored value stays blank in the grid instead of showing as zero.
    return stored.isEmpty() ? QString() : qm::formatCurrency(qm::readNumber(stored));
}

} // namespace

frmSales::frmSales()
{
    setCaption(u"Item Sales"_s);
    setClientSize(11400, 7965);
    setWindowOptions(NoControlBox | NotInTaskbar);

    Label1.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    Label2.setForeColour(platform::colours::DarkRed);
    Label2.setBackColour(platform::colours::Yellow);
    Label2.setAlignment(Qt::AlignCenter);
    lblSalesTitle.setFont(u"Arial"_s, 12, platform::Control::Bold);
    lblSalesTitle.setUseMnemonic(false);
    lblSalesTitle.setBorder(true);
    cmdGo.setFont(u"Arial"_s, 11.25, platform::Control::Bold);
    // Enabled only once a fetch finds at least one line.
    cmdGo.setEnabled(false);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    for (platform::Label *total : {&lblOveralPartsTotal, &lblOveralPartsCost,
                                   &lblOveralPartsGrossProfit, &lblOverallGPPercent}) {
        total->setAlignment(Qt::AlignRight);
        total->setBorder(true);
        total->setForeColour(platform::colours::DarkRed);
        total->setFontBold(true);
    }
    txtPartNumberToSearch.setVisible(false);
    cmdGetPartNumberSales.setVisible(false);

    cmdGetPartNumberSales.onClick = [this] { cmdGetPartNumberSales_Click(); };
    DataGridPartsOnInvoice.onDblClick = [this] { DataGridPartsOnInvoice_DblClick(); };
    DataGridPartsOnInvoice.onRowColChange = [this] { DataGridPartsOnInvoice_RowColChange(); };
    // A click on the row already current raises no row change, so it is routed here too to refresh
    // the button caption.
    DataGridPartsOnInvoice.onClick = [this] { DataGridPartsOnInvoice_RowColChange(); };
    cmdGo.onClick = [this] { cmdGo_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
}

std::vector<platform::GridColumn> frmSales::gridColumns()
{
    std::vector<platform::GridColumn> columns{
        {P::PartsOnInvoiceInvoiceNumber, u"Invoice Number"_s, 1700},
        {P::PartsOnInvoiceCustomerName, u"Customer"_s, 3800},
        {P::PartsOnInvoicePartCost, u"Cost"_s, 1300, Qt::AlignRight, money},
        {P::PartsOnInvoiceQty, u"Qty"_s, 900, Qt::AlignRight},
        {P::PartsOnInvoicePartSellPrice, u"Price"_s, 1300, Qt::AlignRight, money},
        {P::PartsOnInvoiceTotalSellPrice, u"Total"_s, 1400, Qt::AlignRight, money},
    };
    // Six more entries, each titled with its raw field name, width 1005 and no format; the taxable
    // flag appears only here.
    for (const char *field : {P::PartsOnInvoicePartSellPrice, P::PartsOnInvoiceInvoiceNumber,
                              P::PartsOnInvoiceQty, P::PartsOnInvoiceTotalSellPrice,
                              P::PartsOnInvoiceTaxableYesNo, P::PartsOnInvoiceCustomerName})
        columns.emplace_back(column(field), column(field), 1005, Qt::AlignLeft,
                             platform::GridColumn::Format{}, false);
    return columns;
}

void frmSales::Form_Load()
{
    AdodcPartsOnInvoice.setConnectionString(
        platform::form<frmCustomSetup>().txtMyConnection.text());
    setTop(0);
    // The border set in the constructor is turned off once the window loads.
    lblSalesTitle.setBorder(false);
}

void frmSales::cmdGetPartNumberSales_Click()
{
    qm::ItemSalesTotals totals;
    // The negated VAL sorts invoice numbers as numbers, descending: 120 comes before 99, which a
    // plain text sort would reverse.
    AdodcPartsOnInvoice.setRecordSource(
        u"Select * from PartsOnInvoiceTable where PartsOnInvoicePartNumber = ? order by "
        "-VAL(PartsOnInvoiceInvoiceNumber)"_s,
        {txtPartNumberToSearch.text()});
    // A list that cannot be read stays empty; the window stays usable and its return works.
    AdodcPartsOnInvoice.refresh();
    // Summed from the rows: stepping the grid through every row would scroll it each time.
    const platform::Recordset &lines = AdodcPartsOnInvoice.recordset();
    // Field positions are looked up once and reused for every row.
    const int total = lines.fieldIndex(column(P::PartsOnInvoiceTotalSellPrice));
    const int quantity = lines.fieldIndex(column(P::PartsOnInvoiceQty));
    const int cost = lines.fieldIndex(column(P::PartsOnInvoicePartCost));
    for (int row = 0; row < lines.recordCount(); ++row)
        totals.addLine(lines.textAt(row, total), lines.textAt(row, quantity),
                       lines.textAt(row, cost));
    lblOveralPartsTotal.setCaption(qm::formatCurrency(totals.sales));
    lblOveralPartsCost.setCaption(qm::formatCurrency(totals.cost));
    lblOveralPartsGrossProfit.setCaption(qm::formatCurrency(totals.grossProfit));
    // The percent label is written only when grossProfitPercent gives text.
    const QString percent = totals.grossProfitPercent();
    if (!percent.isEmpty())
        lblOverallGPPercent.setCaption(percent);
    // The first row is made current and the caption handler runs, so the retrieve button names
    // that row's document.
    AdodcPartsOnInvoice.moveFirst();
    if (AdodcPartsOnInvoice.recordCount() > 0)
        cmdGo.setEnabled(true);
    DataGridPartsOnInvoice_RowColChange();
}

void frmSales::DataGridPartsOnInvoice_RowColChange()
{
    bool ok = false;
    const QString document =
        AdodcPartsOnInvoice.text(column(P::PartsOnInvoiceInvoiceRecordNumber), &ok);
    // No readable record number, as on an empty list, leaves the caption as it was.
    if (!ok)
        return;
    const QString number = AdodcPartsOnInvoice.text(column(P::PartsOnInvoiceInvoiceNumber));
    // Lines carry no status: it is the status of the line's document now.
    platform::Connection connection;
    platform::Recordset rs;
    // A failed connection, a failed query or a document not on file returns with the caption
    // unchanged.
    if (!connection.open(AdodcPartsOnInvoice.connectionString()) ||
        !rs.open(connection,
                 u"Select InvoiceStatus from InvoiceTable where InvoiceRecordNumber = ?"_s,
                 {document}) ||
        rs.eof())
        return;
    const QString status = rs.text(0);
    // Any status other than open or closed also leaves the caption as it was.
    if (status == qm::kStatusOpen)
        cmdGo.setCaption(u"Retrieve Work Order # "_s + number);
    else if (status == qm::kStatusClosed)
        cmdGo.setCaption(u"Retrieve Invoice # "_s + number);
}

frmSales::Opening frmSales::openCurrentDocument()
{
    // NoDocument for an empty list or a blank invoice number, Stayed when the work-order window
    // declines to open it, Shown otherwise.
    if (AdodcPartsOnInvoice.recordCount() == 0)
        return Opening::NoDocument;
    bool ok = false;
    const QString number = AdodcPartsOnInvoice.text(column(P::PartsOnInvoiceInvoiceNumber), &ok);
    if (!ok || number.isEmpty())
        return Opening::NoDocument;
    return platform::form<frmInvoiceHeader>().openDocument(
               AdodcPartsOnInvoice.text(column(P::PartsOnInvoiceInvoiceRecordNumber)))
               ? Opening::Shown
               : Opening::Stayed;
}

void frmSales::DataGridPartsOnInvoice_DblClick()
{
    // This window closes only when the document was actually shown.
    if (openCurrentDocument() == Opening::Shown)
        platform::unload<frmSales>();
}

void frmSales::cmdGo_Click()
{
    const Opening opening = openCurrentDocument();
    // Stayed keeps both windows open; Shown closes this window and the catalogue; NoDocument
    // closes only the catalogue.
    if (opening == Opening::Stayed)
        return;
    if (opening == Opening::Shown)
        platform::unload<frmSales>();
    platform::unload<frmParts>();
}

void frmSales::cmdMainMenu_Click()
{
    // The catalogue is shown before this window unloads, so a window stays on screen.
    platform::form<frmParts>().showModeless();
    platform::unload<frmSales>();
}
