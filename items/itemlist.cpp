#include "items/itemlist.h"

#include "items/itemrules.h"
#include "platform/datagrid.h"
#include "platform/printer.h"
#include "shared/tables.h"
#include "shared/values.h"

using namespace Qt::StringLiterals;

namespace qm {

namespace {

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
    int page = 1;
    bool started = pageHead(printer, today, page) || !firstCopy;
    bool firstCardDone = false;
    int cards = 0;
    source.moveFirst();
    while (started && !source.eof()) {
        const auto field = [&source](const char *name) {
            return source.text(QString::fromLatin1(name));
        };
        bool ok = printLine(printer,
                            field(C::PartsPartNumber) + u"\t\t"_s + field(C::PartsPartDescription),
                            11, true);
        // The printout has always asked for the mark-up by this spelling; fields match
        // without regard to case.
        ok = printLine(printer,
                       u"Cost: $"_s + field(C::PartsPartCost) + u"    Mark-Up: "_s +
                           source.text(u"PartsPartMarkup"_s) + u"    Sell Price: $"_s +
                           field(C::PartsPartSellPrice),
                       8, false) &&
             ok;
        ok = printLine(printer, rule(), 11, false) && ok;
        if (!firstCardDone) {
            if (!ok && firstCopy)
                started = false;
            firstCardDone = true;
        }
        if (!started)
            break;
        if (++cards == kItemCardsPerPage) {
            cards = 0;
            ++page;
            printer.newPage();
            pageHead(printer, today, page);
        }
        source.moveNext();
    }
    source.moveFirst();
    if (!started) {
        printer.abortDocument();
        return false;
    }
    return printer.endDocument();
}

} // namespace qm
