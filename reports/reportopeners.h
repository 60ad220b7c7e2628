#pragma once

// The work-order window's entries that open the report windows, after the guard that saves
// what was typed into the shown document has run.
namespace reports {

// "Invoice Register (closed invoices)" (F4) and "Work In Process (open work orders)" (F3).
void openInvoiceRegister();
void openWorkInProcess();
// "Sales (...)": the sales of the shown bill-to customer, or of all customers.
void openSalesReport();
// "Sales Tax".
void openSalesTaxReport();

} // namespace reports
