/*
 * Runs the Sales Tax Report window. The constructor styles the controls and routes every click to
 * a handler, and Form_Load sets both date pickers to today. retrieve reads the chosen range into
 * lstTaxes through qm::readSalesTaxList, using the connection text of frmCustomSetup. It stores
 * each row's record number as item data and treats 0 as a row that is not an invoice. It also
 * records the range it read in listedFrom and listedTo, which a later purge uses. Opening a listed
 * invoice hands it to the work-order window and unloads this one, while Print and Purge both work
 * from a fresh or recorded read.
 */
#include "reports/frmSalesTaxReport.h"

#include "platform/clock.h"
#include "platform/messagebox.h"
#include "reports/reportframe.h"
#include "reports/reportprintouts.h"
#include "reports/reportrules.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::msgBox;

frmSalesTaxReport::frmSalesTaxReport()
{
    setCaption(u"Sales Tax Report"_s);
    setClientSize(11340, 7365);
    setWindowOptions(NoControlBox);

    Label1.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    FrameDates.setBorder(true);
    cmdGo.setFont(u"MS Sans Serif"_s, 8.25, platform::Control::Bold);
    cmdPrint.setToolTip(u"Print"_s);
    cmdMainMenu.setToolTip(u"Return to the Work Order"_s);
    cmdPrint.setPicture(platform::standardPicture(QStyle::SP_FileIcon));
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    cmdSelect.setFontBold(true);
    // Stays off until lstTaxes_Click finds a selected row with a record number.
    cmdSelect.setEnabled(false);
    lblSearchHeader.setFont(u"MS Sans Serif"_s, 9.75, platform::Control::Bold);
    lblSearchHeader.setForeColour(platform::colours::DarkRed);
    for (platform::Label *heading :
         {&Label3, &Label4, &Label5, &Label7, &Label8, &Label9, &Label10, &Label11}) {
        heading->setFont(u"MS Sans Serif"_s, 9.75, platform::Control::Bold);
        heading->setWordWrap(true);
    }
    lstTaxes.setFont(u"MS Sans Serif"_s, 9.75);
    Label13.setFont(u"MS Sans Serif"_s, 8.25, platform::Control::Bold);
    Label13.setForeColour(platform::colours::DarkRed);
    Label13.setWordWrap(true);
    Label14.setFont(u"Arial"_s, 18, platform::Control::Bold);
    Label14.setForeColour(platform::colours::DarkRed);
    Label14.setAlignment(Qt::AlignCenter);
    Label12.setFontBold(true);
    Label12.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (platform::Label *total : {&lblInvoiceGrandTotal, &lblLocalTaxGrandTotal,
                                   &lblStateTaxGrandTotal, &lblGrandTotalTax}) {
        total->setFontBold(true);
        total->setBorder(true);
        total->setUseMnemonic(false);
    }

    // Retrieve Invoice and a double click on the list share one path, because cmdSelect_Click only
    // calls lstTaxes_DblClick.
    mnuFilePurge.onClick = [this] { mnuFilePurge_Click(); };
    cmdGo.onClick = [this] { cmdGo_Click(); };
    lstTaxes.onClick = [this] { lstTaxes_Click(); };
    lstTaxes.onDblClick = [this] { lstTaxes_DblClick(); };
    cmdSelect.onClick = [this] { cmdSelect_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    cmdPrint.onClick = [this] { cmdPrint_Click(); };
}

void frmSalesTaxReport::Form_Load()
{
    setTop(0);
    // The constructor gave the four grand totals a border; loading takes it off again, together
    // with the search header's.
    for (platform::Label *label : {&lblSearchHeader, &lblInvoiceGrandTotal, &lblLocalTaxGrandTotal,
                                   &lblStateTaxGrandTotal, &lblGrandTotalTax})
        label->setBorder(false);
    // With both pickers on today, a Go without changing them reads a single day.
    DTPickerFromDate.setValue(platform::today());
    DTPickerToDate.setValue(platform::today());
}

bool frmSalesTaxReport::retrieve()
{
    // Cleared first, so a failed read leaves an empty list rather than the previous range's rows.
    lstTaxes.clear();
    const QDate from = DTPickerFromDate.value();
    const QDate to = DTPickerToDate.value();
    // The header and the recorded range are set before the read. They therefore name the new range
    // even when the read fails.
    lblSearchHeader.setCaption(qm::salesTaxHeader(from, to));
    listedFrom = from;
    listedTo = to;
    const auto read =
        qm::readSalesTaxList(platform::form<frmCustomSetup>().txtMyConnection.text(), from, to);
    if (!read) {
        // Zero totals, or the last range's, would read as the tax due for this range.
        for (platform::Label *total : {&lblInvoiceGrandTotal, &lblLocalTaxGrandTotal,
                                       &lblStateTaxGrandTotal, &lblGrandTotalTax})
            total->setCaption(QString());
        msgBox(u"The invoices could not be read from the business database."_s,
               platform::OkOnly | platform::IconCritical, u"Database Error"_s);
        return false;
    }
    const qm::SalesTaxList &list = *read;
    // Texts and item data are built as parallel lists, so addItems receives them in one call and
    // item data i belongs to text i.
    QStringList texts;
    QList<qint64> itemData;
    texts.reserve(qsizetype(list.rows.size()));
    itemData.reserve(qsizetype(list.rows.size()));
    for (const qm::ListRow &row : list.rows) {
        texts.append(row.text);
        itemData.append(row.itemData);
    }
    lstTaxes.addItems(texts, itemData);
    // Each total is shown with a leading space before the formatted currency.
    lblInvoiceGrandTotal.setCaption(u' ' + qm::formatCurrency(list.grandSales));
    lblLocalTaxGrandTotal.setCaption(u' ' + qm::formatCurrency(list.grandLocalTax));
    lblStateTaxGrandTotal.setCaption(u' ' + qm::formatCurrency(list.grandStateTax));
    lblGrandTotalTax.setCaption(u' ' + qm::formatCurrency(list.grandTax));
    return true;
}

void frmSalesTaxReport::cmdGo_Click()
{
    // The result is dropped: on failure retrieve has already cleared the totals and told the user.
    retrieve();
}

void frmSalesTaxReport::lstTaxes_Click()
{
    const int selected = lstTaxes.listIndex();
    // A negative index, an empty list or a row whose item data is 0 leaves the button off.
    cmdSelect.setEnabled(lstTaxes.listCount() > 0 && selected >= 0 &&
                         lstTaxes.itemData(selected) != 0);
}

void frmSalesTaxReport::lstTaxes_DblClick()
{
    const int selected = lstTaxes.listIndex();
    // Same test as lstTaxes_Click, so a double click on a row without a record number does
    // nothing.
    if (lstTaxes.listCount() == 0 || selected < 0 || lstTaxes.itemData(selected) == 0)
        return;
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    // Typed comments of the document shown that cannot be saved keep it there, and this open.
    if (!main.openDocument(qm::recordNumberText(lstTaxes.itemData(selected))))
        return;
    // Only once the document has opened does the work-order window switch to its first tab and
    // this window unload.
    main.SSTab1.setTab(0);
    platform::unload<frmSalesTaxReport>();
}

void frmSalesTaxReport::cmdSelect_Click()
{
    lstTaxes_DblClick();
}

void frmSalesTaxReport::cmdMainMenu_Click()
{
    // The work-order window is shown before this one unloads, so one of the two is always on
    // screen.
    platform::form<frmInvoiceHeader>().showModeless();
    platform::unload<frmSalesTaxReport>();
}

void frmSalesTaxReport::cmdPrint_Click()
{
    // Print reads the list again first, so the header and the pickers' range used below are the
    // ones just listed. A failed read stops before the printer dialog appears.
    if (!retrieve())
        return;
    // Cancel in the printer dialog prints nothing.
    const std::optional<int> copies = qm::askCopies(CommonDialog1, this);
    if (!copies)
        return;
    qm::SalesTaxPrintRequest request;
    request.connectionString = platform::form<frmCustomSetup>().txtMyConnection.text();
    request.header = lblSearchHeader.caption();
    request.from = DTPickerFromDate.value();
    request.to = DTPickerToDate.value();
    request.today = platform::today();
    // The printout reads its invoices through the connection itself; the list's rows are not
    // passed to it.
    qm::printSalesTaxReport(request, *copies);
}

void frmSalesTaxReport::mnuFilePurge_Click()
{
    // Three confirmations are required: the first two need Yes and the third needs Ok. Any other
    // answer returns before anything is deleted.
    if (msgBox(qm::purgeWarning(1), platform::YesNo | platform::IconExclamation,
               qm::purgeWarningTitle(1)) != Answer::Yes)
        return;
    if (msgBox(qm::purgeWarning(2), platform::YesNo | platform::IconExclamation,
               qm::purgeWarningTitle(2)) != Answer::Yes)
        return;
    if (msgBox(qm::purgeWarning(3), platform::OkCancel | platform::IconCritical,
               qm::purgeWarningTitle(3)) != Answer::Ok)
        return;
    // Only rows with a nonzero record number are purged, which skips the rows the list marks with
    // 0.
    std::vector<qint64> records;
    for (int row = 0; row < lstTaxes.listCount(); ++row)
        if (lstTaxes.itemData(row) != 0)
            records.push_back(lstTaxes.itemData(row));
    // The recorded range is passed instead of the pickers' values, so the purge matches the list
    // the user saw.
    const qm::PurgeResult result = qm::purgeInvoices(
        platform::form<frmCustomSetup>().txtMyConnection.text(), records, listedFrom, listedTo);
    // The list is cleared whatever the outcome, so no row of a purged or partly purged range can
    // still be opened.
    lstTaxes.clear();
    // "RECORDS PURGED" only when the whole list went: a purge that left some behind is not done.
    if (result.notPurged > 0)
        msgBox(qm::purgeIncompleteText(result.purged, result.notPurged, lblSearchHeader.caption()),
               platform::OkOnly | platform::IconCritical, u"PURGE INCOMPLETE"_s);
    else
        msgBox(qm::purgeDoneText(result.purged, lblSearchHeader.caption()),
               platform::OkOnly | platform::IconInformation, u"RECORDS PURGED"_s);
    // The header is cleared only after both messages have quoted it.
    lblSearchHeader.setCaption(QString());
    // The totals show 0.00 after a purge, unlike a failed read, which blanks them.
    for (platform::Label *total :
         {&lblInvoiceGrandTotal, &lblLocalTaxGrandTotal, &lblStateTaxGrandTotal, &lblGrandTotalTax})
        total->setCaption(u"0.00"_s);
    // The list is empty now, so there is no row left to retrieve.
    cmdSelect.setEnabled(false);
}
