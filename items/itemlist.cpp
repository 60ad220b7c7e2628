/*
 * Prints the item list as cards at one left column: a page head, then, for each row of the
 * source's recordset, a bold line of number and description, a smaller price line and a rule. A
 * fresh head follows every kItemCardsPerPage cards. Each helper returns whether the printer took
 * its output, and the results are folded so that every line is still tried after a failure. Only
 * the head and first card of a first copy decide whether the job is kept.
 */
#include "items/itemlist.h"

#include "items/itemrules.h"
#include "platform/datagrid.h"
#include "platform/printer.h"
#include "shared/tables.h"
#include "shared/values.h"

using namespace Qt::StringLiterals;

namespace qm {

namespace {

// The x position every card and head line starts at; each helper sets it before writing.
constexpr double kCardLeft = 2000;

// One line at the card column; the next one follows below it.
bool printLine(platform::Printer &printer, const QString &text, double size, bool bold)
{
    printer.setFontSize(size);
    printer.setFontBold(bold);
    printer.setCurrentX(kCardLeft);
    return printer.print(text);
}

bool emptyLine(platform::Printer &printer)
{
    printer.setCurrentX(kCardLeft);
    return printer.endLine();
}

QString rule()
{
    return QString(97, u'_');
}

// True only if all four lines were taken; each is still tried after a failure, because the call
// stands to the left of &&.
bool pageHead(platform::Printer &printer, const QDate &today, int page)
{
    bool ok = emptyLine(printer);
    ok = printLine(printer,
                   formatShortDate(today) + u" ITEM LIST\t\tPage # "_s + QString::number(page), 11,
                   false) &&
         ok;
    ok = emptyLine(printer) && ok;
    ok = printLine(printer, rule(), 11, false) && ok;
    return ok;
}

} // namespace

bool printItemListCopy(platform::Adodc &source, const QDate &today, bool firstCopy)
{
    namespace C = PartsTable;
    platform::Printer &printer = platform::printer();
    printer.setOrientation(platform::PageOrientation::Portrait);
    // The rows are read where they are stored: walking the shown grid through them would
    // scroll it at every row.
    const platform::Recordset &rows = source.recordset();
    const auto column = [&rows](const char *name) {
        return rows.fieldIndex(QString::fromLatin1(name));
    };
    const int number = column(C::PartsPartNumber);
    const int description = column(C::PartsPartDescription);
    const int cost = column(C::PartsPartCost);
    // The printout has always asked for the mark-up by this spelling; fields match without
    // regard to case.
    const int markUp = rows.fieldIndex(u"PartsPartMarkup"_s);
    const int sellPrice = column(C::PartsPartSellPrice);
    int page = 1;
    // A failed head stops a first copy before any card is printed; later copies go on regardless.
    bool started = pageHead(printer, today, page) || !firstCopy;
    bool firstCardDone = false;
    int cards = 0;
    for (int row = 0; started && row < rows.recordCount(); ++row) {
        const auto field = [&rows, row](int column) { return rows.textAt(row, column); };
        bool ok = printLine(printer, field(number) + u"\t\t"_s + field(description), 11, true);
        ok = printLine(printer,
                       u"Cost: $"_s + field(cost) + u"    Mark-Up: "_s + field(markUp) +
                           u"    Sell Price: $"_s + field(sellPrice),
                       8, false) &&
             ok;
        ok = printLine(printer, rule(), 11, false) && ok;
        // Only the first card's result counts: a first copy whose first card failed is dropped,
        // and later failures are ignored.
        if (!firstCardDone) {
            if (!ok && firstCopy)
                started = false;
            firstCardDone = true;
        }
        if (!started)
            break;
        // After card 20 the counter restarts and page 2 begins with its own head, whose result
        // goes unchecked.
        if (++cards == kItemCardsPerPage) {
            cards = 0;
            ++page;
            printer.newPage();
            pageHead(printer, today, page);
        }
    }
    // Put back on its first row on every path, whether the job is ended or aborted.
    source.moveFirst();
    if (!started) {
        printer.abortDocument();
        return false;
    }
    return printer.endDocument();
}

} // namespace qm
