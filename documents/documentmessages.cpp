/*
 * Builds the title and text of each message box the document operations show, as MessageText
 * pairs. Multi-line texts go through lines(), which joins parts with CR LF, so an empty QString in
 * the list becomes a blank line. The optional `reason` and `storedBefore` arguments either add a
 * paragraph or replace a default sentence, and only when they are non-empty. changedElsewhereWords
 * builds the opening words for both "changed on another computer" boxes. It uses
 * documentOrInvoiceName, which, unlike documentName, names invoices as such.
 */
#include "documents/documentmessages.h"

#include "platform/recordset.h"
#include "shared/counters.h"
#include "shared/values.h"

#include <QStringList>

namespace qm {

namespace {

// Joins with "\r\n". For example, {"A", "", "B"} gives "A\r\n\r\nB": the empty part makes the
// blank line between the two sentences.
QString lines(const QStringList &parts)
{
    return parts.join(QLatin1StringView("\r\n"));
}

// Ten spaces and then OR. Questions place it between blank lines, between their "Yes" and "No"
// lines.
const QString kOr = QStringLiteral("          OR");

} // namespace

// Each '' is two apostrophe characters in the shown text, not an escape. The connection string is
// shown whole between them, whatever it holds, and so is an empty string.
MessageText saveDatabaseErrorMessage(const QString &connectionString)
{
    return {QStringLiteral("Database Error"),
            lines({QStringLiteral("The database connection is ''") + connectionString +
                       QStringLiteral("'' and is causing an error."),
                   QString(),
                   QStringLiteral("Please edit the database connection by clicking on the "
                                  "''Setup My Company'' link.")})};
}

// It relies on the platform's latest failure, so it must be called right after the read that
// failed, before any other database call can change that state.
MessageText databaseReadErrorMessage(const QString &connectionString)
{
    if (platform::lastFailureWasBusy())
        return {QStringLiteral("Database Busy"), databaseBusyReadText()};
    return saveDatabaseErrorMessage(connectionString);
}

// Any type other than kTypeEstimate, an invoice included, is named a work order: (kTypeInvoice,
// "1002") gives "Work Order 1002".
QString documentName(const QString &type, const QString &number)
{
    return (type == kTypeEstimate ? QStringLiteral("Estimate ") : QStringLiteral("Work Order ")) +
           number;
}

// As in documentName, every type but kTypeEstimate reads "work order".
QString documentKindName(const QString &type)
{
    return type == kTypeEstimate ? QStringLiteral("estimate") : QStringLiteral("work order");
}

// The text is inserted as given. retrieve() passes the number already stripped of apostrophes.
MessageText invoiceNotFoundMessage(const QString &searchText)
{
    return {QStringLiteral("Not Found"),
            QStringLiteral("Invoice Number ") + searchText + QStringLiteral(" was not found.")};
}

// The caption and the number are joined by one space: ("Work Order", "1001") gives "Work Order
// 1001 is the First record in the database.".
MessageText beginningOfFileMessage(const QString &frameCaption, const QString &firstNumber)
{
    return {QStringLiteral("Beginning of File"),
            frameCaption + u' ' + firstNumber +
                QStringLiteral(" is the First record in the database.")};
}

MessageText endOfNumberingQuestion(const QString &frameCaption, const QString &shownNumber)
{
    return {QStringLiteral("End of File (Create New Work Order?)"),
            lines({frameCaption + u' ' + shownNumber +
                       QStringLiteral(" is the last record in the database."),
                   QString(), QStringLiteral("Do you want to create a New Work Order?")})};
}

MessageText newWorkOrderCreatedMessage(const QString &newNumber)
{
    return {
        QStringLiteral("New Work Order Created"),
        lines({QStringLiteral("A new Work Order ") + newNumber +
                   QStringLiteral(" has just been created."),
               QString(),
               QStringLiteral("Please select a ''Bill To'' customer for this new Work Order.")})};
}

// The two QString() in a row make two blank lines before the last sentence.
MessageText closeEstimateRefusedMessage()
{
    return {QStringLiteral("CANNOT CLOSE ESTIMATES"),
            lines({QStringLiteral("You cannot close an Estimate."), QString(),
                   QStringLiteral("You may only close a Work Order (which makes it an Invoice)."),
                   QString(), QString(),
                   QStringLiteral("You can convert Estimates to Work Orders in the File menu.")})};
}

// The empty title is part of the message as given.
MessageText closeNoDocumentMessage()
{
    return {QString(), QStringLiteral("There is no open (active) order displayed to close.")};
}

MessageText closeNoSalesQuestion()
{
    return {QStringLiteral("CLOSE WORK ORDER WITH NO SALES?"),
            lines({QStringLiteral("This Work Order has no items sold on it."), QString(),
                   QStringLiteral("Are you sure you want to close this Work Order with no sales?"),
                   QString(), QStringLiteral("Click ''Yes'' to accept."), QString(), kOr, QString(),
                   QStringLiteral("Click ''No'' to abort.")})};
}

MessageText closeNegativeGrossProfitQuestion()
{
    return {QStringLiteral("CLOSE WORK ORDER WITH NEGATIVE GROSS PROFIT?"),
            lines({QStringLiteral("*** WARNING ***"), QString(),
                   QStringLiteral("This Work Order has a NEGATIVE GROSS PROFIT!."), QString(),
                   QStringLiteral("Are you sure you want to close this Work Order with a "
                                  "negative gross profit?"),
                   QString(), QStringLiteral("Click ''Yes'' to accept."), QString(), kOr, QString(),
                   QStringLiteral("Click ''No'' to abort.")})};
}

// The three values are inserted exactly as passed; no formatting or rounding happens here.
MessageText closeFinalCheckQuestion(const QString &salesTotal, const QString &grossProfit,
                                    const QString &gpPercent)
{
    // 33 asterisks joined by single spaces make a line of 65 characters (33 stars plus 32 spaces),
    // placed above and below the heading.
    QStringList stars;
    for (int i = 0; i < 33; ++i)
        stars << QStringLiteral("*");
    const QString starLine = stars.join(u' ');
    return {
        QStringLiteral("CLOSE WORK ORDER WITH THESE DETAILS?"),
        lines({starLine,
               QStringLiteral("* * *  F I N A L   C H E C K   B E F O R E   C L O S I N G  * * *"),
               starLine, QString(), QStringLiteral("The Sales Total is  $") + salesTotal,
               QStringLiteral("The Gross Profit is $") + grossProfit + QStringLiteral("\t\t") +
                   gpPercent + QStringLiteral(" GP Percent"),
               QString(50, u'_'), QString(), QString(),
               QStringLiteral("Are you satisfied with both the Sales AND the Misc Comments "
                              "on this Work Order?"),
               QString(), QStringLiteral("Click ''Yes'' to Accept and close the Work Order."),
               QString(), kOr, QString(), QStringLiteral("Click ''No'' to abort.")})};
}

MessageText closeDuplicateQuestion()
{
    // "inovice" is how the message has always read.
    return {QStringLiteral("DUPLICATE THIS INVOICE UPON CLOSING?"),
            lines({QStringLiteral("Upon closing this inovice, a new invoice will be created with "
                                  "a duplicate header and comment exactly like this invoice."),
                   QString(),
                   QStringLiteral("Are you sure you want to create a new duplicate invoice when "
                                  "this invoice closes?")})};
}

MessageText printClosedInvoiceQuestion(const QString &closedNumber)
{
    return {QStringLiteral("Print Invoice Now?"),
            lines({QStringLiteral("Work Order ") + closedNumber +
                       QStringLiteral(" has been closed and converted to an invoice."),
                   QString(),
                   QStringLiteral("Would you like to print invoice number ") + closedNumber +
                       QStringLiteral(" now?")})};
}

MessageText duplicateNoticeMessage(const QString &closedNumber)
{
    return {
        QStringLiteral("DUPLICATE THE CLOSED INVOICE"),
        lines({QStringLiteral("Work Order ") + closedNumber +
                   QStringLiteral(" has been closed and converted to an invoice."),
               QString(), QStringLiteral("A New 'DUPLICATE' Work Order will be created now.")})};
}

// The number appears in both the title and the text.
MessageText printDuplicateQuestion(const QString &newNumber)
{
    return {QStringLiteral("Print New Work Order ") + newNumber + QStringLiteral(" Now?"),
            QStringLiteral("Would you like to print the new Work Order ") + newNumber +
                QStringLiteral(" now?")};
}

MessageText reopenQuestion(const QString &invoiceNumber)
{
    return {QStringLiteral("RE-OPEN INVOICE?"),
            lines({QStringLiteral("You are about to ''Re-Open'' invoice # ") + invoiceNumber +
                       QStringLiteral(" and convert it back into an OPEN ORDER status."),
                   QString(), QStringLiteral("This will not affect any payments already applied."),
                   QString(),
                   QStringLiteral("However, upon closing the invoice again, the invoice 'close "
                                  "date' will be TODAY'S date."),
                   QString(),
                   QStringLiteral("You can edit the Open-Date, Closed-Date and Date-Paid to any "
                                  "date you choose by clicking the appropriate link in the File "
                                  "menu."),
                   QString(), QString(), QString(),
                   QStringLiteral("Are you sure you want to re-open this closed invoice?")})};
}

MessageText newEstimateQuestion()
{
    return {QStringLiteral("CREATE NEW ESTIMATE?"),
            QStringLiteral("Are you sure you want to create a new Estimate?")};
}

MessageText selectCustomerForEstimateMessage()
{
    return {QStringLiteral("Select Customer"),
            lines({QStringLiteral("A new Estimate has been created"), QString(),
                   QStringLiteral("Please select a customer to apply to the new Estimate by "
                                  "double-clicking the customers name in the list.")})};
}

MessageText convertEstimateQuestion(const QString &estimateNumber)
{
    return {QStringLiteral("CONVERT TO WORK ORDER"),
            lines({QStringLiteral("Estimate Number ") + estimateNumber +
                       QStringLiteral(" will be converted into a Work Order."),
                   QString(),
                   QStringLiteral("Are you sure you want to turn this Estimate into a Work "
                                  "Order?")})};
}

// With an empty number the text says "The document". With an empty `storedBefore`, ("1002", "",
// "") gives "Document number 1002 could not be saved; nothing was changed.". A non-empty
// `storedBefore` follows "could not be saved." after two spaces. A non-empty `reason` comes last,
// after a blank line.
MessageText documentNotSavedMessage(const QString &documentNumber, const QString &reason,
                                    const QString &storedBefore)
{
    const QString what = documentNumber.isEmpty()
                             ? QStringLiteral("The document")
                             : QStringLiteral("Document number ") + documentNumber;
    QStringList parts{storedBefore.isEmpty()
                          ? what + QStringLiteral(" could not be saved; nothing was changed.")
                          : what + QStringLiteral(" could not be saved.  ") + storedBefore};
    if (!reason.isEmpty())
        parts << QString() << reason;
    return {QStringLiteral("Database Error"), lines(parts)};
}

QString lineStoredTotalsNotSavedText(const QString &done, const QString &type)
{
    return done + QStringLiteral(", but the ") + documentKindName(type) +
           QStringLiteral("'s totals were not: Update stores them once it can be saved.");
}

// The text always says "Work Order", whatever was created. For example, ("1005", "its customer and
// vehicle") gives "Work Order 1005 was created empty: its customer and vehicle were not stored on
// it; ...".
QString createdEmptyText(const QString &number, const QString &what)
{
    return QStringLiteral("Work Order ") + number + QStringLiteral(" was created empty: ") + what +
           QStringLiteral(" were not stored on it; Update stores them once it can be saved.");
}

// `kind` is inserted as given, between "The new" and "could not be created".
MessageText documentNotCreatedMessage(const QString &kind, const QString &reason)
{
    QStringList parts{QStringLiteral("The new ") + kind +
                      QStringLiteral(" could not be created; no number was used up.")};
    if (!reason.isEmpty())
        parts << QString() << reason;
    return {QStringLiteral("Database Error"), lines(parts)};
}

MessageText documentNotFoundMessage(const QString &reason)
{
    QStringList parts{QStringLiteral("The document could not be found.  It may have been "
                                     "deleted.")};
    if (!reason.isEmpty())
        parts << QString() << reason;
    return {QStringLiteral("Not Found"), lines(parts)};
}

namespace {

// "Invoice 1002", "Work Order 1002", "Estimate 1002".
QString documentOrInvoiceName(const QString &type, const QString &number)
{
    // Three ways: kTypeInvoice gives "Invoice", kTypeEstimate gives "Estimate", and any other
    // value, including an empty one, gives "Work Order".
    return (type == kTypeInvoice    ? QStringLiteral("Invoice ")
            : type == kTypeEstimate ? QStringLiteral("Estimate ")
                                    : QStringLiteral("Work Order ")) +
           number;
}

// The first words of a box on a document another computer changed: "Invoice 1002 was changed
// on another computer after this window showed it: it is now Work Order 1002, OPEN".
QString changedElsewhereWords(const QString &shownType, const QString &number,
                              const QString &status, const QString &type, const QString &closeDate)
{
    // " on " and the date are added only when a close date is stored. Type work order, status
    // "OPEN" and no date give "Work Order 1002, OPEN".
    QString now = documentOrInvoiceName(type, number) + QStringLiteral(", ") + status;
    if (!closeDate.isEmpty())
        now += QStringLiteral(" on ") + closeDate;
    // The shown type names the document first, so a re-opened invoice reads "Invoice 1002 was
    // changed ... it is now Work Order 1002, OPEN".
    return documentOrInvoiceName(shownType, number) +
           QStringLiteral(" was changed on another computer after this window showed it: it is "
                          "now ") +
           now;
}

} // namespace

MessageText documentChangedElsewhereMessage(const QString &shownType, const QString &number,
                                            const QString &status, const QString &type,
                                            const QString &closeDate, const QString &storedBefore)
{
    // The shared words get the closing period here. A non-empty `storedBefore` replaces "Nothing
    // was stored from this window." and is followed, after two spaces, by the closing sentence.
    return {
        QStringLiteral("Changed on Another Computer"),
        lines({changedElsewhereWords(shownType, number, status, type, closeDate) + u'.', QString(),
               (storedBefore.isEmpty() ? QStringLiteral("Nothing was stored from this window.")
                                       : storedBefore) +
                   QStringLiteral("  The document is shown as it is now; what you typed is "
                                  "still in the window.")})};
}

MessageText closeLinesChangedElsewhereMessage(const QString &number)
{
    return {QStringLiteral("Changed on Another Computer"),
            lines({QStringLiteral("Work Order ") + number +
                       QStringLiteral(" was changed on another computer while it was being "
                                      "closed: its items are no longer those the questions "
                                      "before closing showed."),
                   QString(),
                   QStringLiteral("The work order was not closed, and nothing was stored from "
                                  "this window.  It is shown as it is now; please check its "
                                  "items and totals, and close it again.")})};
}

MessageText duplicateNotMadeMessage(const QString &closedNumber, const QString &reason)
{
    QStringList parts{QStringLiteral("Work Order ") + closedNumber +
                          QStringLiteral(" has been closed and converted to an invoice."),
                      QString(),
                      QStringLiteral("No duplicate was made: the invoice could not be read back.")};
    if (!reason.isEmpty())
        parts << QString() << reason;
    return {QStringLiteral("Database Error"), lines(parts)};
}

// An empty `vehicleNow` reads "no vehicle"; anything else reads "another vehicle, the " followed
// by the text. Naming goes through documentName, so an invoice is named a work order here.
MessageText documentVehicleChangedElsewhereMessage(const QString &shownType, const QString &number,
                                                   const QString &vehicleNow,
                                                   const QString &whatBecameOfIt)
{
    const QString now = vehicleNow.isEmpty() ? QStringLiteral("no vehicle")
                                             : QStringLiteral("another vehicle, the ") + vehicleNow;
    return {QStringLiteral("Changed on Another Computer"),
            lines({documentName(shownType, number) +
                       QStringLiteral(" was changed on another computer after this window "
                                      "showed it: it now carries ") +
                       now + u'.',
                   QString(),
                   whatBecameOfIt + QStringLiteral("  The document is shown as it is now.")})};
}

// Continues the shared words with ", and it has no " plus `dateName` before the period. For
// example: "... it is now Work Order 1002, OPEN, and it has no date closed.".
MessageText editDatesNoSuchDateMessage(const QString &shownType, const QString &number,
                                       const QString &dateName, const QString &status,
                                       const QString &type, const QString &closeDate)
{
    return {QStringLiteral("Changed on Another Computer"),
            lines({changedElsewhereWords(shownType, number, status, type, closeDate) +
                       QStringLiteral(", and it has no ") + dateName + u'.',
                   QString(),
                   QStringLiteral("No date was stored.  The document is shown as it is now.")})};
}

// Takes no arguments: the text names neither document.
MessageText editDatesOtherDocumentMessage()
{
    return {QStringLiteral("Edit Dates"),
            lines({QStringLiteral("The work order window now shows another document than the "
                                  "one these dates belong to."),
                   QString(),
                   QStringLiteral("No date was changed.  The dates shown are now those of the "
                                  "document in the work order window, if it is a closed "
                                  "invoice.")})};
}

} // namespace qm
