/*
 * Prints the invoice register, sales and sales-tax reports, each inside a ReportFrame. Each copy
 * is a separate job. A failure on the first copy abandons that job and ends the printout, while
 * later copies go on regardless. The register takes its rows from a data control's recordset. The
 * sales printouts read their documents again for each copy and add the sums while the rows print.
 * The sales-tax printout also prints a Sub Total whenever the tax location code changes.
 */
#include "reports/reportprintouts.h"

#include "platform/datagrid.h"
#include "platform/printer.h"
#include "reports/reportframe.h"
#include "reports/reportrules.h"
#include "shared/tables.h"
#include "shared/values.h"

using namespace Qt::StringLiterals;

namespace qm {

namespace I = InvoiceTable;

// ---- Invoice register ----------------------------------------------------------------------

void printRegister(const platform::Adodc &source, const QString &title, const QString &header,
                   const QString &totalCaption, int copies, const QDate &today)
{
    platform::Printer &p = platform::printer();
    // All four headings have offset 0, so the register's heading block is one line.
    ReportFrame frame(formatShortDate(today) + u"\t\t"_s + title, {header},
                      {{200, 0, u"Invoice #"_s},
                       {1400, 0, u"Opened"_s},
                       {2800, 0, u"Customer"_s},
                       {5700, 0, u"Make - Model - Serial - Unit#"_s}});
    // The rows are read where they are stored: walking the shown grid through them would
    // scroll it at every row.
    const platform::Recordset &rows = source.recordset();
    // Column positions are looked up once, before any copy is printed, not for each row.
    const auto field = [&rows](const char *name) {
        return rows.fieldIndex(QString::fromLatin1(name));
    };
    const int number = field(I::InvoiceNumber);
    const int opened = field(I::InvoiceOpenDate);
    const int customer = field(I::InvoiceBillToCustomerName);
    const int make = field(I::InvoiceEquipmentMake);
    const int model = field(I::InvoiceEquipmentModel);
    const int serial = field(I::InvoiceEquipmentSerial);
    const int unit = field(I::InvoiceEquipmentUnitNumber);
    for (int copy = 1; copy <= copies; ++copy) {
        frame.startCopy();
        // A failed top on the first copy throws its job away and ends the printout; on later
        // copies the loop goes on.
        if (!frame.printTop() && copy == 1) {
            frame.abandon();
            return;
        }
        frame.printHeadings();
        for (int row = 0; row < rows.recordCount(); ++row) {
            const double rowY = p.currentY();
            p.setFontSize(10);
            p.setFontBold(false);
            printAt(rows.textAt(row, number), 200, rowY);
            // The open date is stored as ISO text; it is parsed and then printed in the short date
            // form.
            printAt(formatShortDate(QDate::fromString(rows.textAt(row, opened), Qt::ISODate)), 1400,
                    rowY);
            printAt(registerCustomerText(rows.textAt(row, customer)), 2800, rowY);
            printAt(registerVehicleText(rows.textAt(row, make), rows.textAt(row, model),
                                        rows.textAt(row, serial), rows.textAt(row, unit)),
                    5700, rowY);
            frame.afterRow(rowY);
        }
        p.setFontSize(12);
        p.setFontBold(true);
        p.setCurrentX(0);
        // No sums are computed here: the total line is the caption the caller passes in.
        p.print(QString(102, u'_'));
        p.endLine();
        p.setCurrentX(200);
        p.print(totalCaption);
        p.endLine();
        frame.printClosingLine();
    }
}

// ---- Sales report --------------------------------------------------------------------------

namespace {

double moneyValue(const QString &stored)
{
    // Each amount is rounded through formatFixed's text before it is summed, so the sums add the
    // rounded amounts rather than the stored ones.
    return readNumber(formatFixed(readNumber(stored)));
}

// A bold, underlined figure ending at `edge`; bold and underline go off after it.
void printFigure(const QString &figure, double edge, double y)
{
    platform::Printer &p = platform::printer();
    p.setFontSize(10);
    p.setFontBold(true);
    p.setFontUnderline(true);
    printRightAligned(figure, edge, y);
    p.setFontBold(false);
    p.setFontUnderline(false);
}

void printLabel(const QString &label, double y)
{
    platform::Printer &p = platform::printer();
    p.setFontSize(10);
    p.setFontBold(true);
    p.setFontUnderline(false);
    printAt(label, 700, y);
}

} // namespace

void printSalesReport(const SalesPrintRequest &request, int copies)
{
    platform::Printer &p = platform::printer();
    ReportFrame frame(
        formatShortDate(request.today),
        {u"Sales Report\t"_s + request.header,
         u"From "_s + formatShortDate(request.from) + u"   To "_s + formatShortDate(request.to)},
        {{200, 0, u"Invoice"_s},
         {1400, 0, u"Invoice"_s},
         {3000, 0, u"Sales"_s},
         {4200, 0, u"Cost"_s},
         {5400, 0, u"Gross"_s},
         {6600, 0, u"GP"_s},
         {200, 250, u"Date"_s},
         {1400, 250, u"Number"_s},
         {3000, 250, u"Total"_s},
         {4200, 250, u"Of Sales"_s},
         {5400, 250, u"Profit"_s},
         {6600, 250, u"Percent"_s},
         {7800, 250, u"Customer"_s}});
    for (int copy = 1; copy <= copies; ++copy) {
        // The sums are reset for each copy, because each copy reads the documents anew and adds
        // them again.
        double sales = 0, cost = 0, grossProfit = 0;
        frame.startCopy();
        const bool headerPrinted = frame.printPageHeader();
        const auto documents = readSalesDocuments(request.connectionString, request.accountNumber,
                                                  request.from, request.to);
        // On a later copy a failed read still prints the header, with totals of zero.
        if (copy == 1 && (!headerPrinted || !documents)) {
            frame.abandon();
            return;
        }
        if (documents) {
            for (const ReportDocument &d : *documents) {
                const double rowY = p.currentY();
                p.setFontSize(10);
                p.setFontBold(false);
                p.setFontUnderline(false);
                printAt(formatShortDate(d.closeDate), 200, rowY);
                printAt(d.number, 1400, rowY);
                printRightAligned(formatCurrency(readNumber(d.totalParts)), 3700, rowY);
                printRightAligned(formatCurrency(readNumber(d.costOfSales)), 4800, rowY);
                printRightAligned(formatCurrency(readNumber(d.grossProfit)), 6000, rowY);
                printRightAligned(d.gpPercent, 7200, rowY);
                printAt(d.customerName, 7800, rowY);
                sales += moneyValue(d.totalParts);
                cost += moneyValue(d.costOfSales);
                grossProfit += moneyValue(d.grossProfit);
                frame.afterRow(rowY);
            }
        }
        p.setCurrentX(0);
        p.print(QString(131, u'_'));
        const double totalY = p.currentY();
        // One percent, computed from the totals, is printed on both the total and the average
        // line.
        const QString percent = grossProfitPercent(sales, grossProfit);
        printLabel(u"Total"_s, totalY);
        printFigure(formatCurrency(sales), 3700, totalY);
        printFigure(formatCurrency(cost), 4800, totalY);
        printFigure(formatCurrency(grossProfit), 6000, totalY);
        printFigure(percent, 7200, totalY);
        const double averageY = totalY + 500;
        printLabel(u"Average Per Ticket"_s, averageY);
        // The average divides by the request's ticket count, not by the number of rows printed.
        printFigure(salesAverage(sales, request.tickets), 3700, averageY);
        printFigure(salesAverage(cost, request.tickets), 4800, averageY);
        printFigure(salesAverage(grossProfit, request.tickets), 6000, averageY);
        printFigure(percent, 7200, averageY);
        // The page line goes at the fixed Y 14000 instead of the print position.
        frame.printClosingLine(14000);
    }
}

// ---- Sales-tax report ----------------------------------------------------------------------

namespace {

struct TaxSums
{
    double sales = 0, local = 0, state = 0, tax = 0;
};

// A Sub Total line at `y`: the label in the size in force, the amounts in 10 pt, all bold;
// then the rule under it and an empty line.
void printSubTotal(const TaxSums &sums, const QString &code, bool withCode, double y)
{
    platform::Printer &p = platform::printer();
    p.setFontBold(true);
    printAt(u"Sub Total"_s, 200, y);
    p.setFontSize(10);
    printRightAligned(formatCurrency(sums.sales), 3700, y);
    if (withCode)
        printAt(code, 4500, y);
    printRightAligned(formatCurrency(sums.local), 6200, y);
    printRightAligned(formatCurrency(sums.state), 7500, y);
    printRightAligned(formatCurrency(sums.tax), 9000, y);
    p.setFontBold(false);
    printAt(QString(131, u'_'), 0, y);
    p.endLine();
}

} // namespace

void printSalesTaxReport(const SalesTaxPrintRequest &request, int copies)
{
    platform::Printer &p = platform::printer();
    ReportFrame frame(formatShortDate(request.today), {u"Sales Tax Report\t"_s + request.header},
                      {{3000, 0, u"Sales"_s},
                       {4500, 0, u"Tax"_s},
                       {5700, 0, u"Local"_s},
                       {6900, 0, u"State"_s},
                       {8500, 0, u"Total"_s},
                       {200, 250, u"Date"_s},
                       {1400, 250, u"Invoice #"_s},
                       {3000, 250, u"Total"_s},
                       {4500, 250, u"Code"_s},
                       {5700, 250, u"Tax"_s},
                       {6900, 250, u"Tax"_s},
                       {8500, 250, u"Tax"_s},
                       {9500, 250, u"Customer"_s}});
    for (int copy = 1; copy <= copies; ++copy) {
        // The group and grand sums start from zero on each copy.
        TaxSums group, grand;
        frame.startCopy();
        const bool headerPrinted = frame.printPageHeader();
        const auto documents =
            readSalesTaxDocuments(request.connectionString, request.from, request.to);
        if (copy == 1 && (!headerPrinted || !documents)) {
            frame.abandon();
            return;
        }
        // The first row is placed 500 below the last heading line, not at the print position the
        // header left.
        double rowY = frame.lastHeadingY() + 500;
        p.setCurrentX(0);
        p.setCurrentY(rowY);
        const std::vector<ReportDocument> none;
        // A later copy whose read failed prints no rows, so it ends with a zero Sub Total and a
        // zero Grand Total.
        const std::vector<ReportDocument> &rows = documents ? *documents : none;
        // The first row's code opens the first group, so no Sub Total comes before the first row.
        QString groupCode = rows.empty() ? QString() : rows.front().taxLocationCode;
        for (const ReportDocument &d : rows) {
            // A Sub Total is printed whenever a row's code differs from the row before it. With
            // codes A, A, B, the A sub total prints before the B row, and a code that returns
            // later starts a new group.
            if (d.taxLocationCode != groupCode) {
                p.setFontSize(10);
                printSubTotal(group, groupCode, true, rowY);
                group = {};
                groupCode = d.taxLocationCode;
            }
            const double sales = readNumber(d.totalParts);
            const bool taxable = isTaxable(d.taxableFlag);
            group.sales += sales;
            // Only grand.sales and grand.tax are rounded through formatFixed after each addition;
            // the group sums and the grand local and state sums are not.
            grand.sales = readNumber(formatFixed(grand.sales + sales));
            if (taxable) {
                group.local += readNumber(d.localTaxAmount);
                group.state += readNumber(d.stateTaxAmount);
                group.tax += readNumber(d.taxAmount);
                grand.local += readNumber(d.localTaxAmount);
                grand.state += readNumber(d.stateTaxAmount);
                grand.tax = readNumber(formatFixed(grand.tax + readNumber(d.taxAmount)));
            }
            // The row goes at the print position; rowY's own count of 250 per row only places the
            // Sub Total lines.
            rowY = p.currentY();
            p.setFontSize(10);
            p.setFontBold(false);
            p.setFontUnderline(false);
            printAt(formatShortDate(d.closeDate), 200, rowY);
            // The asterisk marks a non-taxable invoice, matching the window's legend.
            printAt(d.number + (taxable ? QString() : u"*"_s), 1400, rowY);
            printRightAligned(formatCurrency(sales), 3700, rowY);
            printAt(d.taxLocationCode, 4500, rowY);
            // Only a taxable invoice shows tax; it is all the sums count of an invoice.
            const QString zero = formatCurrency(0);
            printRightAligned(taxable ? formatCurrency(readNumber(d.localTaxAmount)) : zero, 6200,
                              rowY);
            printRightAligned(taxable ? formatCurrency(readNumber(d.stateTaxAmount)) : zero, 7500,
                              rowY);
            printRightAligned(taxable ? formatCurrency(readNumber(d.taxAmount)) : zero, 9000, rowY);
            printAt(d.customerName, 9500, rowY);
            // After a page break the count restarts from the new page's last heading line before
            // the 250 is added.
            if (frame.afterRow(rowY))
                rowY = frame.lastHeadingY();
            rowY += 250;
        }
        // The closing Sub Total prints without a code; it covers the last group.
        printSubTotal(group, groupCode, false, rowY);
        group = {};
        p.setFontSize(12);
        p.setFontBold(true);
        p.setCurrentX(0);
        p.print(QString(102, u'_'));
        p.endLine();
        // The Grand Total goes 350 below the tracked row position, not below the rule just
        // printed.
        rowY += 350;
        printAt(u"Grand Total"_s, 200, rowY);
        p.setFontSize(10);
        p.setFontUnderline(true);
        printRightAligned(formatCurrency(grand.sales), 3700, rowY);
        printRightAligned(formatCurrency(grand.local), 6200, rowY);
        printRightAligned(formatCurrency(grand.state), 7500, rowY);
        printRightAligned(formatCurrency(grand.tax), 9000, rowY);
        p.setFontUnderline(false);
        p.setFontBold(false);
        p.endLine();
        p.endLine();
        // The page line goes at the print position left after two empty lines.
        frame.printClosingLine();
    }
}

} // namespace qm
