#pragma once

#include <QString>

// The titles and texts of the messages the document operations show, composed in one place
// so that the windows and their tests use the very same words. Lines are joined by CR LF.
// Each function names the buttons and icon its box takes; the window chooses them.
namespace qm {

struct MessageText
{
    QString title;
    QString text;
};

// Save: the payments could not be read (OK, critical icon).
MessageText saveDatabaseErrorMessage(const QString &connectionString);

// A read that failed, in the words its cause needs: another computer's lock is said as such
// ("Database Busy", try again), anything else as the connection's fault
// (saveDatabaseErrorMessage). Tells them apart by the platform's latest failure.
MessageText databaseReadErrorMessage(const QString &connectionString);

// A document as the person names it by its type and number: "Work Order 1003",
// "Estimate 1004".
QString documentName(const QString &type, const QString &number);
// The kind of the document in a sentence: "estimate" or "work order".
QString documentKindName(const QString &type);

// Invoice-search loader: no document has the number (OK, no icon).
MessageText invoiceNotFoundMessage(const QString &searchText);

// "<<" and "<" on the first document (OK, critical icon). `frameCaption` is Frame8's caption.
MessageText beginningOfFileMessage(const QString &frameCaption, const QString &firstNumber);

// ">" and ">>" at the last number issued (Yes/No, critical icon).
MessageText endOfNumberingQuestion(const QString &frameCaption, const QString &shownNumber);

// After that offer was accepted (OK, no icon).
MessageText newWorkOrderCreatedMessage(const QString &newNumber);

// Closing an estimate is refused (OK, critical icon).
MessageText closeEstimateRefusedMessage();

// Closing with no document shown (OK, no icon, empty title).
MessageText closeNoDocumentMessage();

// Closing a work order without item lines (Yes/No, exclamation icon).
MessageText closeNoSalesQuestion();

// Closing a work order with a negative gross profit (Yes/No, exclamation icon).
MessageText closeNegativeGrossProfitQuestion();

// The final check before closing (Yes/No, critical icon); the captions of lblTotalSales,
// lblTotalGrossProfit and lblGPPercent as shown.
MessageText closeFinalCheckQuestion(const QString &salesTotal, const QString &grossProfit,
                                    const QString &gpPercent);

// "Duplicate" checked (Yes/No, critical icon).
MessageText closeDuplicateQuestion();

// The print offer for the closed invoice (Yes/No, question icon).
MessageText printClosedInvoiceQuestion(const QString &closedNumber);

// Before the duplicate is made (OK, no icon).
MessageText duplicateNoticeMessage(const QString &closedNumber);

// The print offer for the duplicate (Yes/No, question icon).
MessageText printDuplicateQuestion(const QString &newNumber);

// Re-opening a closed invoice (Yes/No, critical icon).
MessageText reopenQuestion(const QString &invoiceNumber);

// A new estimate (Yes/No, question icon).
MessageText newEstimateQuestion();

// After the new estimate is made and the customer picker opened (OK, no icon).
MessageText selectCustomerForEstimateMessage();

// Converting an estimate (Yes/No, critical icon).
MessageText convertEstimateQuestion(const QString &estimateNumber);

// --- Our own messages, where the program used to stay silent or claim success -------------

// A save, a new date or a status change that could not be written (OK, critical icon).
// `documentNumber` may be empty; `reason` is the database's own words. `storedBefore`, a
// sentence, says what the action stored elsewhere before the document's write (a reading
// stored for the vehicle only), in place of "nothing was changed".
MessageText documentNotSavedMessage(const QString &documentNumber, const QString &reason,
                                    const QString &storedBefore = QString());

// The sentence of a document save's box, as documentNotSavedMessage takes it in
// `storedBefore`, after an item line was stored and the document's totals then could not be:
// `done` says what was stored ("Item # OIL was added as line 8012").
QString lineStoredTotalsNotSavedText(const QString &done, const QString &type);

// The sentence of a document save's box, as documentNotSavedMessage takes it in
// `storedBefore`, after a new work order was created empty and the save that was to store
// what the action filled it with (`what`, "its customer and vehicle") stored nothing.
QString createdEmptyText(const QString &number, const QString &what);

// A new work order or estimate whose row could not be stored (OK, critical icon). `kind` is
// "Work Order" or "Estimate".
MessageText documentNotCreatedMessage(const QString &kind, const QString &reason);

// A document asked for by its record number that no row has, or that could not be read
// (OK, exclamation icon). The window is emptied rather than left half old, half new.
MessageText documentNotFoundMessage(const QString &reason);

// A save or an item-line change that stored nothing because another computer closed,
// re-opened or converted the document after this window showed it (OK, exclamation icon).
// The type and number as the window showed them; the status, type and close date as stored;
// `storedBefore` as documentNotSavedMessage takes it, in place of "Nothing was stored from
// this window.".
MessageText documentChangedElsewhereMessage(const QString &shownType, const QString &number,
                                            const QString &status, const QString &type,
                                            const QString &closeDate,
                                            const QString &storedBefore = QString());

// A close that stored nothing because another computer changed the work order's item lines
// after its questions were asked (OK, exclamation icon). The number as the window showed it.
MessageText closeLinesChangedElsewhereMessage(const QString &number);

// A close with "Duplicate" whose invoice could not be read back as the close stored it: the
// invoice is closed, and no duplicate was made (OK, critical icon). `reason` is the
// database's words.
MessageText duplicateNotMadeMessage(const QString &closedNumber, const QString &reason);

// An action refused because another computer put another vehicle on the document, or took
// its vehicle off, after this window showed it (OK, exclamation icon). The type and number as
// the window showed them; the vehicle the document carries now ("" for none); what became of
// the action, in a sentence.
MessageText documentVehicleChangedElsewhereMessage(const QString &shownType, const QString &number,
                                                   const QString &vehicleNow,
                                                   const QString &whatBecameOfIt);

// "Save" in the dates dialog where the document as stored no longer has the date the
// work-order window showed, as when another computer re-opened it (which empties its close
// date) (OK, exclamation icon). Nothing is written. The type and number as the window showed
// them; `dateName` the date in a sentence ("date closed"); the status, type and close date as
// stored.
MessageText editDatesNoSuchDateMessage(const QString &shownType, const QString &number,
                                       const QString &dateName, const QString &status,
                                       const QString &type, const QString &closeDate);

// "Save" in the dates dialog while the work-order window shows another document than the
// one the dialog was opened for (OK, exclamation icon). Nothing is written.
MessageText editDatesOtherDocumentMessage();

} // namespace qm
