#pragma once

#include <QString>

class frmInvoiceHeader;

// Where the work-order window reaches windows of subsystems not built yet (item catalogue,
// vehicles, printout, receivables, reports). Each stand-in says so with a notice and changes
// nothing; when a subsystem lands, its entry here calls the real window instead.
namespace standins {

// Tells the user that a part of the program is not available yet.
void notAvailable(const QString &what);

} // namespace standins
