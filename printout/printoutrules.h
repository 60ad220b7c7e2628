#pragma once

#include <QString>

// The texts and tests of the printed work order, estimate and invoice, apart from the printer:
// what the page header, the item rows and the totals block put on paper for a window's values.
namespace qm {

// Whether the PM batch's "print as they are created" flag puts the print run in batch mode
// (one copy, no printer dialog): only the exact text "Yes" does.
bool isBatchPrintFlag(const QString &printAll);

// The page header's status line for a document type and balance text: "Status: Un-Paid" and
// the like, or "" when the header prints none (another type, or an invoice whose balance is
// not a number).
QString headerStatusLine(const QString &type, const QString &balanceText);

// "Invoice # 1001", "Work Order # 1001", "Estimate # 1001"; "" for any other type.
QString headerTitle(const QString &type, const QString &number);

// "Invoice Date " and the close date for an invoice, "Opened Date " and the open date for a
// work order or an estimate; "" for any other type.
QString headerDocumentDate(const QString &type, const QString &openDate, const QString &closedDate);

// Item row cells: the item number's first 16 characters, the description's first 36.
QString printedItemNumber(const QString &partNumber);
QString printedItemDescription(const QString &description);

// A money text as the printout shows it: its leading number in the currency form ("" and
// unreadable text print as $0.00).
QString printedAmount(const QString &moneyText);

// "Sales Tax 6.5%" for the rate text ".065"; an empty or unreadable rate is 0%.
QString salesTaxLine(const QString &rateText);

// The thank-you line prints only for a balance of exactly "0.00" and a date paid.
bool printsThankYouLine(const QString &balance, const QString &datePaid);

// The exemption line prints only when the document's taxable flag is exactly "No".
bool printsExemptionLine(const QString &taxableYesNo);

// The width the comment box lays its text out in at a given outer width: inside its two
// borders and its vertical scroll bar.
double commentTextWidth(double boxWidth);

} // namespace qm
