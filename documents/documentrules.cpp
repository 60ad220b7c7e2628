/*
 * Pure decisions for the document window, with no window or database behind them: what each
 * stepping button loads or refuses, the guards of the document operations, a new document's tax
 * and bill-to values, and one estimates-list row. The backward steps share beginningOfFile's text
 * test against the first stored number. The forward steps test against the last number issued.
 * Every number to load passes through stepNumber.
 */
#include "documents/documentrules.h"

#include "shared/values.h"

#include <cmath>
#include <limits>

namespace qm {

namespace {

// Stepping hands the loader plain digits, whatever form the number was stored or shown in.
QString stepNumber(const QString &number, double offset)
{
    // The offset is added after the number is read, so a shown "1006" with -1 asks for 1005. An
    // offset of 0 only rewrites the text as plain digits.
    return formatGeneralNumber(readNumber(number) + offset);
}

StepChoice load(const QString &number)
{
    return {StepChoice::LoadNumber, number};
}

// "<<" and "<" share the query for the first row and its test.
std::optional<StepChoice> beginningOfFile(const std::optional<QString> &firstStored,
                                          const QString &shownNumber, QString *first)
{
    *first = firstStored.value_or(QStringLiteral("0"));
    // The test compares text, so a shown "0100" against a stored "100" is not the beginning.
    // *first is filled either way, because firstStep loads it when the test fails.
    if (*first == shownNumber)
        return StepChoice{StepChoice::BeginningOfFile, *first};
    return std::nullopt;
}

} // namespace

StepChoice firstStep(const std::optional<QString> &firstStored, const QString &shownNumber)
{
    QString first;
    if (auto refused = beginningOfFile(firstStored, shownNumber, &first))
        return *refused;
    return load(stepNumber(first, 0));
}

StepChoice previousStep(const std::optional<QString> &firstStored, const QString &shownNumber)
{
    QString first;
    if (auto refused = beginningOfFile(firstStored, shownNumber, &first))
        return *refused;
    // A shown 7 with a first of 3 loads 6, whether or not a row 6 exists.
    return load(stepNumber(shownNumber, -1));
}

StepChoice nextStep(const QString &shownNumber, const QString &lastIssued)
{
    if (shownNumber == lastIssued)
        return {StepChoice::EndOfNumbering, {}};
    return load(stepNumber(shownNumber, 1));
}

StepChoice lastStep(const QString &shownNumber, const QString &lastIssued,
                    const std::function<std::optional<QString>()> &readLastStored)
{
    if (shownNumber == lastIssued)
        return {StepChoice::EndOfNumbering, {}};
    // An empty function counts as no last row, so the step loads 0.
    const std::optional<QString> last = readLastStored ? readLastStored() : std::nullopt;
    return load(stepNumber(last.value_or(QStringLiteral("0")), 0));
}

bool closeAsksNegativeGrossProfit(const QString &grossProfitCaption)
{
    const std::optional<double> grossProfit = strictNumber(grossProfitCaption);
    // The test is strictly below zero, so a caption reading exactly 0 asks nothing.
    return grossProfit && *grossProfit < 0;
}

bool canReopen(const QString &invoiceNumber, const QString &status)
{
    return !invoiceNumber.isEmpty() && status == kStatusClosed;
}

bool canConvertEstimate(const QString &status, const QString &type, const QString &recordNumber)
{
    return status == kStatusOpen && type == kTypeEstimate && !recordNumber.isEmpty();
}

bool canEditDates(const QString &status, const QString &invoiceNumber)
{
    return status == kStatusClosed && !invoiceNumber.isEmpty();
}

DocumentTax newDocumentTax(const DocumentTax &window, const DocumentTax &companyDefault)
{
    const bool windowComplete = !window.locationCode.isEmpty() && !window.localTaxRate.isEmpty() &&
                                !window.stateTaxRate.isEmpty() && !window.totalTaxRate.isEmpty();
    // Suppose the window has its location code, total rate and state rate filled but its local
    // rate empty. Then all five values come from the default, including the window's filled ones.
    return windowComplete ? window : companyDefault;
}

QString newDocumentBillToName(const QString &customerRecordNumber, const QString &customerName)
{
    // A shown customer name is ignored while no record number is shown.
    return customerRecordNumber.isEmpty() ? QString(kBillToPlaceholder) : customerName;
}

QString estimateListRow(const std::optional<QString> &openDate, const std::optional<QString> &type,
                        const std::optional<QString> &invoiceNumber,
                        const std::optional<QString> &totalParts,
                        const std::optional<QString> &billToName)
{
    const QString tab(u'\t');
    // A missing field still keeps its tab and the "$" is always there, so the columns stay in
    // place.
    return openDate.value_or(QString()) + QLatin1StringView("     ") + tab +
           type.value_or(QString()) + tab + invoiceNumber.value_or(QString()) + tab + u'$' +
           totalParts.value_or(QString()) + tab + billToName.value_or(QString());
}

qint64 listItemData(const QString &recordNumber)
{
    // Read as digits, not through a double, so long record numbers keep every digit.
    bool ok = false;
    const qint64 number = recordNumber.trimmed().toLongLong(&ok);
    // A record number of " 42 " gives 42. Text such as "12.5", or a number past the qint64 range,
    // gives 0.
    return ok ? number : 0;
}

} // namespace qm
