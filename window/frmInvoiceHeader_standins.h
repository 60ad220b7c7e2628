#pragma once

#include <QString>

class frmInvoiceHeader;

// Where the work-order window reaches windows of subsystems not built yet (item catalogue,
// vehicles, printout, receivables, reports). Each stand-in says so with a notice and changes
// nothing; when a subsystem lands, its entry here calls the real window instead.
namespace standins {

// Tells the user that a part of the program is not available yet.
void notAvailable(const QString &what);

// Item catalogue: create an item through the item dialog (its save writes the number back
// into txtPartNumber, so the lookup finds it); open the item window aimed at a document;
// set its number search.
void addItemToCatalogue(frmInvoiceHeader &window, const QString &partNumber);
void showItemCatalogue(frmInvoiceHeader &window, const QString &invoiceNumber,
                       const QString &customerName);
void searchCatalogueFor(frmInvoiceHeader &window, const QString &partNumber);

} // namespace standins
