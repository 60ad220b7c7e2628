#pragma once

#include <QLatin1StringView>
#include <QString>

#include <functional>
#include <optional>

// The rules of a document's life that need no window and no database: stepping by number,
// the guards of closing, re-opening, converting and editing dates, and the values of a new
// document row.
namespace qm {

// The bill-to name of a document made while no bill-to customer is shown. The doubled
// apostrophes are part of the text; the window shows this name in red.
inline constexpr QLatin1StringView kBillToPlaceholder{"Select a ''Bill-To'' Customer"};

// --- Stepping through documents by number -------------------------------------------------

// What a stepping button does: load a document number through the invoice-search loader,
// refuse at the first document, or offer a new work order at the end of the numbering.
struct StepChoice
{
    enum Kind { LoadNumber, BeginningOfFile, EndOfNumbering };
    Kind kind = LoadNumber;
    // LoadNumber: the number to load, as plain digits ("1006"). BeginningOfFile: the first
    // document's number as stored, which the message quotes.
    QString number;
};

// "<<": `firstStored` is the InvoiceNumber of the first row in numeric order (nullopt when
// there is none, which counts as the number 0). The shown number equal to it, as text, is
// the beginning of the file; otherwise the first document is loaded.
StepChoice firstStep(const std::optional<QString> &firstStored, const QString &shownNumber);

// "<": the same beginning-of-file test as "<<"; otherwise the shown number minus one, without
// asking the database whether that number exists (a gap ends in the loader's notice).
StepChoice previousStep(const std::optional<QString> &firstStored, const QString &shownNumber);

// ">": the shown number equal, as text, to the last number issued (`lastIssued`, the setup
// window's txtLastInvoiceNumber) is the end of the numbering; otherwise the shown number + 1.
StepChoice nextStep(const QString &shownNumber, const QString &lastIssued);

// ">>": the same end test as ">"; past it, `readLastStored` is called (only then) for the
// InvoiceNumber of the last row in numeric order, nullopt when there is none (the number 0).
StepChoice lastStep(const QString &shownNumber, const QString &lastIssued,
                    const std::function<std::optional<QString>()> &readLastStored);

// --- Guards of the document operations ---------------------------------------------------

// Closing asks about a negative gross profit only when the caption is wholly a number below
// zero; an empty or unreadable caption asks nothing.
bool closeAsksNegativeGrossProfit(const QString &grossProfitCaption);

// Re-opening goes on only for a shown CLOSED document with a number.
bool canReopen(const QString &invoiceNumber, const QString &status);

// Converting changes only a shown OPEN estimate with a record number.
bool canConvertEstimate(const QString &status, const QString &type, const QString &recordNumber);

// The dates dialog opens only for a shown CLOSED document with a number.
bool canEditDates(const QString &status, const QString &invoiceNumber);

// --- A new document row (work order or estimate) -----------------------------------------

// The five tax values of a document, or of the company default in the setup window.
struct DocumentTax
{
    QString totalTaxRate; // InvoiceTaxRate
    QString taxState;     // InvoiceTaxState
    QString locationCode; // CustomerTaxLocationCode
    QString localTaxRate; // InvoiceLocalTaxRate
    QString stateTaxRate; // InvoiceStateTaxRate
};

// A new document takes the window's tax values only when its location code and its three
// rates are all filled; otherwise all five come from the company default. The window's tax
// state is not part of the test.
DocumentTax newDocumentTax(const DocumentTax &window, const DocumentTax &companyDefault);

// The bill-to name of a new document: the placeholder while no bill-to customer is shown.
QString newDocumentBillToName(const QString &customerRecordNumber, const QString &customerName);

// --- The estimates list -------------------------------------------------------------------

// One row of the estimates list: open date, five blanks, then type, number, "$" and the
// stored item sub total, and the bill-to name, separated by tabs. A field without a value
// adds nothing.
QString estimateListRow(const std::optional<QString> &openDate, const std::optional<QString> &type,
                        const std::optional<QString> &invoiceNumber,
                        const std::optional<QString> &totalParts,
                        const std::optional<QString> &billToName);

// The record number a list row keeps to open its document; 0 when it is not a whole number
// that fits.
qint64 listItemData(const QString &recordNumber);

} // namespace qm
