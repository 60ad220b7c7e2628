#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace platform {
class PrinterDialog;
}

// The plain list printout of the PM due list and of the list of new work orders: the
// printer dialog (copies preset to 1; Cancel prints nothing), then per copy one job of
// two empty lines, the date, an empty line, the title (14 pt bold at X 1000), a rule, two
// empty lines, each row (8 pt at X 1000) followed by an empty line, an empty line and
// "End of Report". It sets no orientation. A failure ends it at once; the printer tells the
// person.
namespace qm {

void printPlainList(platform::PrinterDialog &dialog, const QString &title, const QStringList &rows,
                    const QDate &today);

// The title of the PM due list printout for the due window chosen.
QString pmDueListTitle(const QString &countText, const QString &unit);

// The title of the list of new work orders: how many, and when it was printed.
QString newWorkOrdersTitle(int lines, const QDateTime &now);

} // namespace qm
