/*
 * Prints the vehicle list, one copy per call, from a recordset's rows by index. Each page opens
 * with a head line (short date, head text, page number) and a rule. Up to kVehicleCardsPerPage
 * cards follow, each of four lines plus a rule, all starting at X kLeft.
 */
#include "vehicles/vehiclelist.h"

#include "platform/datagrid.h"

#include "platform/printer.h"
#include "shared/tables.h"
#include "shared/values.h"
#include <QWidget>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

namespace E = EquipmentTable;

constexpr double kLeft = 2000;
// A rule of 97 underscores closes the head and each card.
const QString kRule = QString(97, u'_');

bool printLine(platform::Printer &p, double points, bool bold, const QString &text)
{
    p.setFontSize(points);
    p.setFontBold(bold);
    p.setCurrentX(kLeft);
    // Returns the printer's result so that callers can fold the results of several lines together.
    return p.print(text);
}

bool printHead(platform::Printer &p, const QString &headText, const QDate &today, int page)
{
    // Each later step is written as "call && ok", with the call first, so every line is still
    // output after an earlier one fails. The result is false if any of them failed.
    bool ok = p.endLine();
    ok = printLine(p, 11, false, formatShortDate(today) + headText + QString::number(page)) && ok;
    ok = p.endLine() && ok;
    ok = printLine(p, 11, false, kRule) && ok;
    return ok;
}

bool printCard(platform::Printer &p, const platform::Recordset &rows, int row)
{
    const auto field = [&rows, row](const char *name) {
        return rows.textAt(row, rows.fieldIndex(QLatin1StringView(name)));
    };
    // As Recordset::date: an ISO date, or none.
    const auto date = [&rows, row](const char *name) {
        return QDate::fromString(
            rows.valueAt(row, rows.fieldIndex(QLatin1StringView(name))).toString(), Qt::ISODate);
    };
    const QString fourBlanks = u"    "_s;
    // The owner name is printed as a bold 11-point line, and the detail lines at 8 points.
    bool ok = printLine(p, 11, true, field(E::EquipmentOwnedByCustomer));
    ok = printLine(p, 8, false,
                   u"Make: "_s + field(E::EquipmentMake) + fourBlanks + u"Model: "_s +
                       field(E::EquipmentModel) + fourBlanks + u"Serial: "_s +
                       field(E::EquipmentSerial) + fourBlanks + u"Unit: "_s +
                       field(E::EquipmentUnitNumber) + fourBlanks + u"Engine: "_s +
                       field(E::EquipmentEngine)) &&
         ok;
    ok = printLine(p, 8, false,
                   u"PM Service Interval: "_s + field(E::EquipmentServiceInterval) + u" "_s +
                       field(E::EquipmentServiceIntervalTime)) &&
         ok;
    ok =
        printLine(p, 8, false,
                  u"Last PM Service Done: "_s + formatShortDate(date(E::EquipmentLastServiceDate)) +
                      fourBlanks + u"Next PM Service Due: "_s +
                      formatShortDate(date(E::EquipmentNextServiceDate))) &&
        ok;
    ok = printLine(p, 11, false, kRule) && ok;
    return ok;
}

} // namespace

QString vehicleListHeadText(const QString &keyCaption)
{
    return u" VEHICLE LIST   (sorted by ''"_s + keyCaption + u"'')     Page # "_s;
}

bool printVehicleListCopy(platform::Adodc &source, const QString &headText, const QDate &today)
{
    platform::Printer &p = platform::printer();
    p.setOrientation(platform::PageOrientation::Portrait);
    int page = 1;
    bool early = true; // until the first card is complete a failure ends the printout
    if (!printHead(p, headText, today, page)) {
        p.abortDocument();
        return false;
    }
    // The rows are read where they are stored: walking the shown grid through them would
    // scroll it at every row.
    const platform::Recordset &rows = source.recordset();
    int cards = 0;
    // Rows are read by index from the recordset, so the source's current record does not move
    // during the loop.
    for (int row = 0; row < rows.recordCount(); ++row) {
        const bool printed = printCard(p, rows, row);
        if (early && !printed) {
            p.abortDocument();
            source.moveFirst();
            return false;
        }
        early = false;
        // With 27 rows, pages 1 and 2 each get 13 cards and page 3 gets one. Each new page prints
        // its head with the next page number.
        if (++cards == kVehicleCardsPerPage) {
            cards = 0;
            ++page;
            p.newPage();
            // The head's result is not checked here: after the first card, a failed output no
            // longer stops the copy.
            printHead(p, headText, today, page);
        }
    }
    // Both return paths leave the source on its first record.
    source.moveFirst();
    p.endDocument();
    return true;
}

} // namespace qm
