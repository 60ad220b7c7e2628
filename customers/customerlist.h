#pragma once

#include <QDate>
#include <QString>

// The printed customer list: every customer of the business, ten cards a page, the bill-to
// block on the left and the ship-to block on the right, on the program's printer.
namespace qm {

// Prints one copy as a job of its own, dated `today`. Fails (nothing sent to the printer)
// when the customers cannot be read; once the cards are printing a failing output is
// skipped and the copy goes on.
bool printCustomerListCopy(const QString &connectionString, const QDate &today,
                           QString *error = nullptr);

} // namespace qm
