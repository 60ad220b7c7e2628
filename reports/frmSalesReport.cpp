/*
 * Shows the sales between two picked dates for the account number held in a hidden label. retrieve
 * clears the list, rejects a reversed range, and then reads the rows and sums through
 * readSalesList. On a failed read it blanks every figure; otherwise it fills the list and the
 * seven figure labels. Print runs retrieve first and stops only if the read fails. It then hands
 * the range, header and row count to printSalesReport, which does the printing. A double click
 * opens the selected row's document in the work-order window and unloads this window.
 */
#include "reports/frmSalesReport.h"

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
using platform::msgBox;

frmSalesReport::frmSalesReport()
{
    setCaption(u"Sales"_s);
    setClientSize(11340, 7905);
    setWindowOptions(NoControlBox);

    for (platform::Label *title : {&lblTitle, &lblSearchHeader})
        title->setFont(u"Arial"_s, 21.75, platform::Control::Bold | platform::Control::Italic);
    lblSearchHeader.setForeColour(platform::colours::DarkRed);
    lblSearchHeader.setUseMnemonic(false);
    // These hidden labels carry values set from outside; the account number filters the read.
    lblCustomerAccountNumber.setVisible(false);
    lblCustomerRecordNumber.setVisible(false);
    cmdPrint.setToolTip(u"Print"_s);
    cmdMainMenu.setToolTip(u"Return to the Work Order"_s);
    cmdPrint.setPicture(platform::standardPicture(QStyle::SP_FileIcon));
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    // All seven column headings share one bold, word-wrapped font.
    for (platform::Label *heading : {&lblHeadDate, &lblHeadNumber, &lblHeadSales, &lblHeadCost,
                                     &lblHeadProfit, &lblHeadPercent, &lblHeadCustomer}) {
        heading->setFont(u"MS Sans Serif"_s, 9.75, platform::Control::Bold);
        heading->setWordWrap(true);
    }
    LstSales.setFont(u"MS Sans Serif"_s, 9.75);
    // The seven figure labels are right-aligned and bordered, the same seven that retrieve fills
    // or blanks.
    for (platform::Label *value :
         {&lblTaxableSales2, &lblNonTaxableSales2, &lblTotalSales2, &lblAvgCostOfSales,
          &lblAvgGrossProfit, &lblOverallCostOfSales, &lblOverallGrossProfit}) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setBorder(true);
        value->setUseMnemonic(false);
    }
    for (platform::Label *sales : {&lblSalesTotal, &lblTotalSales2}) {
        sales->setForeColour(platform::colours::DarkRed);
        sales->setFontBold(true);
    }
    for (platform::Label *heading : {&lblAverage, &lblOverall})
        heading->setFont(u"Arial"_s, 12, platform::Control::Bold);

    cmdGo.onClick = [this] { cmdGo_Click(); };
    LstSales.onDblClick = [this] { LstSales_DblClick(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    cmdPrint.onClick = [this] { cmdPrint_Click(); };
}

void frmSalesReport::Form_Load()
{
    setTop(0);
    lblCustomerRecordNumber.setCaption(QString());
    lblSearchHeader.setBorder(false);
    // Both pickers start on today, so the first range covers a single day.
    DTPickerFromDate.setValue(platform::today());
    DTPickerToDate.setValue(platform::today());
}

bool frmSalesReport::retrieve()
{
    // Clearing first means that a refused range or a failed read leaves no old rows on screen.
    LstSales.clear();
    const QDate from = DTPickerFromDate.value();
    const QDate to = DTPickerToDate.value();
    if (from > to) {
        msgBox(qm::salesDateRangeMessage(), platform::OkOnly | platform::IconCritical,
               u"Date Range is not Logical"_s);
        return true;
    }
    const auto list = qm::readSalesList(platform::form<frmCustomSetup>().txtMyConnection.text(),
                                        lblCustomerAccountNumber.caption(), from, to);
    if (!list) {
        // Not "no sales": the sales could not be looked at, so no figure is shown for them
        // (zeros, or the last range's figures, would read as this range's).
        for (platform::Label *figure :
             {&lblTaxableSales2, &lblNonTaxableSales2, &lblTotalSales2, &lblOverallCostOfSales,
              &lblOverallGrossProfit, &lblAvgCostOfSales, &lblAvgGrossProfit})
            figure->setCaption(QString());
        msgBox(u"The sales could not be read from the business database."_s,
               platform::OkOnly | platform::IconCritical, u"Database Error"_s);
        return false;
    }
    // The texts and itemData run in parallel; itemData carries each row's record number, or 0 for
    // a row without a document.
    LstSales.addItems(list->texts, list->itemData);
    const qm::SalesSums &sums = list->sums;
    const qm::SalesLabels labels = qm::salesLabels(sums);
    lblTaxableSales2.setCaption(labels.taxable);
    lblNonTaxableSales2.setCaption(labels.nonTaxable);
    lblTotalSales2.setCaption(labels.sales);
    lblOverallCostOfSales.setCaption(labels.cost);
    lblOverallGrossProfit.setCaption(labels.grossProfit);
    lblAvgCostOfSales.setCaption(labels.averageCost);
    lblAvgGrossProfit.setCaption(labels.averageGrossProfit);
    // The no-sales notice follows only a read that succeeded and came back empty.
    if (LstSales.listCount() == 0)
        msgBox(qm::noSalesNotice(lblSearchHeader.caption(), from, to),
               platform::OkOnly | platform::IconInformation, QString());
    return true;
}

void frmSalesReport::cmdGo_Click()
{
    retrieve();
}

void frmSalesReport::LstSales_DblClick()
{
    if (LstSales.listCount() == 0)
        return;
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    // listIndex is negative when no row is selected, and then the work-order window's own record
    // is used.
    const int selected = LstSales.listIndex();
    // A row without a document number (0) opens nothing of its own.
    const QString record = selected >= 0 && LstSales.itemData(selected) != 0
                               ? qm::recordNumberText(LstSales.itemData(selected))
                               : main.txtInvoiceRecordNumber.text();
    // Typed comments of the document shown that cannot be saved keep it there, and this open.
    if (!main.openDocument(record))
        return;
    // On a successful open the work-order window is switched to its first tab.
    main.SSTab1.setTab(0);
    platform::unload<frmSalesReport>();
}

void frmSalesReport::cmdMainMenu_Click()
{
    platform::form<frmInvoiceHeader>().showModeless();
    platform::unload<frmSalesReport>();
}

void frmSalesReport::cmdPrint_Click()
{
    // Re-reading before printing refreshes the screen from the same range that the request below
    // passes on.
    if (!retrieve())
        return;
    const std::optional<int> copies = qm::askCopies(CommonDialog1, this);
    if (!copies)
        return;
    qm::SalesPrintRequest request;
    request.connectionString = platform::form<frmCustomSetup>().txtMyConnection.text();
    request.header = lblSearchHeader.caption();
    request.accountNumber = lblCustomerAccountNumber.caption();
    request.from = DTPickerFromDate.value();
    request.to = DTPickerToDate.value();
    // The ticket count is the number of rows that retrieve just listed.
    request.tickets = LstSales.listCount();
    request.today = platform::today();
    qm::printSalesReport(request, *copies);
}
