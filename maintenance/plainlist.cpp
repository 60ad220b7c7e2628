/*
 * Prints a titled plain list through the shared printer. printPlainList asks for the printer and
 * the number of copies, then lays out one job per copy with printOneCopy. The two title helpers
 * build the titles that the due list and the new-work-order log pass in.
 */
#include "maintenance/plainlist.h"

#include "platform/printer.h"
#include "platform/printerdialog.h"
#include "shared/values.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

bool printOneCopy(platform::Printer &p, const QString &title, const QStringList &rows,
                  const QDate &today)
{
    // Each printer call reports success. The first false stops the copy at once, so printPlainList
    // can abort the half-made job.
    if (!p.endLine() || !p.endLine() || !p.print(formatShortDate(today)) || !p.endLine())
        return false;
    p.setFontSize(14);
    p.setFontBold(true);
    p.setCurrentX(1000);
    if (!p.print(title))
        return false;
    p.setFontBold(false);
    if (!p.print(QString(136, u'_')) || !p.endLine() || !p.endLine())
        return false;
    for (const QString &row : rows) {
        p.setFontSize(8);
        p.setCurrentX(1000);
        if (!p.print(row) || !p.endLine())
            return false;
    }
    return p.endLine() && p.print(u"End of Report"_s) && p.endDocument();
}

} // namespace

void printPlainList(platform::PrinterDialog &dialog, const QString &title, const QStringList &rows,
                    const QDate &today)
{
    dialog.setCopies(1);
    if (!dialog.showPrinter())
        return;
    platform::Printer &p = platform::printer();
    // Each copy is its own job, closed by endDocument, so choosing 2 copies makes two jobs.
    for (int copy = 1; copy <= dialog.copies(); ++copy) {
        if (!printOneCopy(p, title, rows, today)) {
            // A half-made job is thrown away; the copies after it are not printed.
            p.abortDocument();
            return;
        }
    }
}

QString pmDueListTitle(const QString &countText, const QString &unit)
{
    // Hours and Miles titles leave out the count. Other units give, for example, "PM Service
    // Schedule (due within the next 3 Days)".
    if (unit == u"Hours"_s)
        return u"PM Service Schedule (by assigned hours)"_s;
    if (unit == u"Miles"_s)
        return u"PM Service Schedule (by assigned miles)"_s;
    return u"PM Service Schedule (due within the next "_s + countText + u" "_s + unit + u")"_s;
}

QString newWorkOrdersTitle(int lines, const QDateTime &now)
{
    // The count comes first, as in "3 New Work Orders (created …)", with the date and time taken
    // from the one moment passed in.
    return QString::number(lines) + u" New Work Orders (created "_s + formatShortDate(now.date()) +
           u" "_s + formatTime(now.time()) + u")"_s;
}

} // namespace qm
