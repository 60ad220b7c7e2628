/*
 * Builds the SQL, row texts, totals and messages behind the invoice register, the sales report,
 * the sales-tax report and the invoice purge. The register side only composes a query and caption
 * strings. The report side runs a query through readReportRows, which filters each row by close
 * date and hands it to a per-report lambda. Each report has two paths that must give the same
 * texts: one reads whole ReportDocument values and then formats them, and the other
 * (readSalesList, readSalesTaxList) formats straight from the query's rows. SalesTaxListMaker
 * assembles the sales-tax list and needs its rows sorted by tax location code. purgeInvoices
 * deletes documents inside one transaction, with a savepoint per invoice.
 */
#include "reports/reportrules.h"

#include "platform/queryrows.h"
#include "platform/recordset.h"
#include "shared/tables.h"
#include "shared/values.h"

using namespace Qt::StringLiterals;

namespace qm {

namespace I = InvoiceTable;

// ---- Invoice register ----------------------------------------------------------------------

namespace {

// What the register's grid, totals, Retrieve caption and printout read: a shop's whole
// register is read into memory, so only these columns, not the whole rows.
const QString kRegisterColumns =
    u"InvoiceRecordNumber, InvoiceNumber, InvoiceStatus, InvoiceType, InvoiceOpenDate, "
    "InvoiceCloseDate, InvoiceBillToCustomerNumber, InvoiceBillToCustomerName, "
    "InvoiceCustomerPONumber, InvoiceEquipmentRecordNumber, InvoiceEquipmentMake, "
    "InvoiceEquipmentModel, InvoiceEquipmentSerial, InvoiceEquipmentUnitNumber, "
    "InvoiceTotalParts"_s;

} // namespace

// Returns an empty Query, with no SQL and no parameters, for any mode other than closed or work in
// process. For example, closed with customer "C1" and vehicle "V" gives
// "InvoiceBillToCustomerNumber = ? and +InvoiceStatus = ? and InvoiceEquipmentRecordNumber = ?"
// with the parameters [C1, closed, V].
Query registerQuery(const QString &mode, bool byNumber, const QString &customer,
                    const QString &vehicle)
{
    Query query;
    // One customer's documents are found by the bill-to index: "+" keeps the status and type
    // off theirs, which SQLite would otherwise pick and walk nearly every document through.
    const QString plus = customer.isEmpty() ? QString() : u"+"_s;
    QString where;
    if (mode == kRegisterClosed) {
        where = plus + u"InvoiceStatus = ?"_s;
        query.parameters << QString(kStatusClosed);
    } else if (mode == kRegisterWorkInProcess) {
        where = plus + u"InvoiceStatus = ? and "_s + plus + u"InvoiceType = ?"_s;
        query.parameters << QString(kStatusOpen) << QString(kTypeOrder);
    } else {
        return {};
    }
    // The customer's term goes in front of the where text, so its parameter is prepended to keep
    // the "?" placeholders and the parameters in the same order.
    if (!customer.isEmpty()) {
        where = u"InvoiceBillToCustomerNumber = ? and "_s + where;
        query.parameters.prepend(customer);
    }
    if (!vehicle.isEmpty()) {
        where += u" and InvoiceEquipmentRecordNumber = ?"_s;
        query.parameters << vehicle;
    }
    // One customer's documents come by number whichever sort is chosen.
    const QString order = (customer.isEmpty() && !byNumber)
                              ? u"InvoiceBillToCustomerName, -VAL(InvoiceNumber)"_s
                              : u"-VAL(InvoiceNumber)"_s;
    query.sql = u"Select "_s + kRegisterColumns + u" from InvoiceTable where "_s + where +
                u" order by "_s + order;
    return query;
}

// The by-number captions start with " - " and the by-name captions with two spaces. The
// one-customer variants leave out "in". The closed caption is the same in every case.
QString registerTotalText(const QString &mode, bool byNumber, bool oneCustomer)
{
    if (mode == kRegisterClosed)
        return u" Total Sales History  "_s;
    if (byNumber)
        return oneCustomer ? u" - Total Dollars Work In Process  "_s
                           : u" - Total Dollars in Work In Process  "_s;
    return oneCustomer ? u"  Total Dollars Work In Process  "_s
                       : u"  Total Dollars in Work In Process  "_s;
}

// Any status other than open or closed gets no caption, which the caller can use to refuse the
// retrieve.
std::optional<QString> retrieveCaption(const QString &status, const QString &number)
{
    if (status == kStatusOpen)
        return u"Retrieve Work Order # "_s + number;
    if (status == kStatusClosed)
        return u"Retrieve Invoice # "_s + number;
    return std::nullopt;
}

// This assumes 45 rows per printed page. For example, 100 rows give 100 / 45.0 ≈ 2.22, which is
// then passed through formatFixed.
QString registerPrintPrompt(int rowCount)
{
    return u"There are "_s + QString::number(rowCount) + u" records to print\r\n\r\n"_s +
           u"The print-out will consist of approximately "_s + formatFixed(rowCount / 45.0) +
           u" printed pages.\r\n\r\nAre you sure you want to continue?"_s;
}

QString registerVehicleText(const QString &make, const QString &model, const QString &serial,
                            const QString &unitNumber)
{
    return make + u"  Mod: "_s + model + u"  Ser: "_s + serial + u"  Unit #: "_s + unitNumber;
}

QString registerCustomerText(const QString &name)
{
    // Names longer than 20 characters are cut off; shorter ones pass unchanged.
    return name.left(20);
}

// ---- Reading the documents -----------------------------------------------------------------

namespace {

// The order of these columns is the order of ReportColumn below. Adding or moving a column means
// changing both.
const QString kReportColumns =
    u"InvoiceRecordNumber, InvoiceNumber, InvoiceCloseDate, InvoiceBillToCustomerName, "
    "CustomerTaxLocationCode, InvoiceTaxableYesNo, InvoiceTotalParts, InvoiceTaxableItems, "
    "InvoiceNonTaxableItems, InvoiceCostOfSales, InvoiceGrossProfit, InvoiceGPPercent, "
    "InvoiceLocalTaxAmount, InvoiceStateTaxAmount, InvoiceTaxAmount"_s;

// The places of kReportColumns in a row.
enum ReportColumn {
    // The values count from 0 in the order of kReportColumns, so cRecord is 0 and cTax is 14.
    cRecord,
    cNumber,
    cCloseDate,
    cName,
    cCode,
    cFlag,
    cSales,
    cTaxable,
    cNonTaxable,
    cCost,
    cProfit,
    cPercent,
    cLocal,
    cState,
    cTax
};

// Runs a report query; false when the database or the query fails. `row` gets each row whose
// close date lies in the range (read in the row's place) with that date, and returns false to
// stop the reading as failed.
template <typename Row>
bool readReportRows(const QString &connectionString, const QString &sql,
                    const QVariantList &parameters, const QDate &from, const QDate &to, Row row)
{
    // An invalid or reversed range counts as read and empty. No connection is opened and row is
    // never called.
    if (!from.isValid() || !to.isValid() || from > to)
        return true; // nothing can lie in the range
    platform::Connection connection;
    platform::QueryRows rows;
    // If either the connection or the query fails to open, no rows are read.
    if (!connection.open(connectionString) || !rows.open(connection, sql, parameters))
        return false;
    while (rows.next()) {
        // Rows whose close date does not parse are skipped even though the SQL range matched their
        // text.
        const QDate closeDate = rows.date(cCloseDate);
        // The range is selected in SQL on the date text; a text that is no date is no match.
        if (inDateRange(closeDate, from, to))
            row(rows, closeDate);
    }
    // A failure in the middle of stepping makes the whole read fail, even after some rows were
    // delivered.
    return !rows.failed();
}

// Returns the documents in query order. An empty vector means no matches or an invalid range;
// nullopt means the read failed.
std::optional<std::vector<ReportDocument>> readDocuments(const QString &connectionString,
                                                         const QString &sql,
                                                         const QVariantList &parameters,
                                                         const QDate &from, const QDate &to)
{
    std::vector<ReportDocument> documents;
    const bool read = readReportRows(
        connectionString, sql, parameters, from, to,
        [&documents](const platform::QueryRows &rows, const QDate &closeDate) {
            // Every field is kept as the row's text; the numbers are parsed later, by the code
            // that uses them.
            ReportDocument d;
            d.closeDate = closeDate;
            d.recordNumber = rows.text(cRecord);
            d.number = rows.text(cNumber);
            d.customerName = rows.text(cName);
            d.taxLocationCode = rows.text(cCode);
            d.taxableFlag = rows.text(cFlag);
            d.totalParts = rows.text(cSales);
            d.taxableItems = rows.text(cTaxable);
            d.nonTaxableItems = rows.text(cNonTaxable);
            d.costOfSales = rows.text(cCost);
            d.grossProfit = rows.text(cProfit);
            d.gpPercent = rows.text(cPercent);
            d.localTaxAmount = rows.text(cLocal);
            d.stateTaxAmount = rows.text(cState);
            d.taxAmount = rows.text(cTax);
            documents.push_back(std::move(d));
        });
    if (!read)
        return std::nullopt;
    return documents;
}

// A stored value appended as Recordset::text makes it.
void appendValue(QString &text, const platform::QueryRows &rows, int column)
{
    // A text column's bytes are appended as UTF-8 without first building a QString. Other storage
    // classes go through text().
    if (rows.isText(column))
        platform::appendUtf8(text, rows.bytes(column));
    else
        text += rows.text(column);
}

// itemDataOf(rows.text(cRecord)), read from the digits where they are plain.
qint64 itemDataOfRow(const platform::QueryRows &rows)
{
    // The fast path takes only plain digits. Eighteen digits always fit in a qint64, so the loop
    // cannot overflow. Empty values, longer values or non-text values go to itemDataOf.
    const std::string_view digits = rows.bytes(cRecord);
    if (rows.isText(cRecord) && !digits.empty() && digits.size() <= 18) {
        qint64 value = 0;
        for (const char c : digits) {
            // Any non-digit, such as a space or a sign, falls back to itemDataOf, which trims and
            // rejects values that are not positive.
            if (c < '0' || c > '9')
                return itemDataOf(rows.text(cRecord));
            value = value * 10 + (c - '0');
        }
        // "0" or "000" give 0 here, the same value itemDataOf gives for them.
        return value;
    }
    return itemDataOf(rows.text(cRecord));
}

} // namespace

namespace {

// With an account number the customer's bill-to index selects the rows and the status is not
// tested, so that customer's documents of any status whose close date lies in the range are read.
Query salesQuery(const QString &accountNumber, const QDate &from, const QDate &to)
{
    // Dates are stored as "yyyy-MM-dd" text, which orders as the dates do; a document that was
    // never closed has no date and falls outside every range. Ties of the name keep the
    // order the rows were stored in.
    Query query;
    query.sql = u"Select "_s + kReportColumns + u" from InvoiceTable where "_s;
    if (accountNumber.isEmpty()) {
        // "+" keeps the status off its index: the close date's index finds a range at once,
        // while nine documents in ten are closed.
        query.sql += u"+InvoiceStatus = ?"_s;
        query.parameters << QString(kStatusClosed);
    } else {
        query.sql += u"InvoiceBillToCustomerNumber = ?"_s;
        query.parameters << accountNumber;
    }
    query.sql += u" and InvoiceCloseDate >= ? and InvoiceCloseDate <= ? "
                 "order by InvoiceBillToCustomerName, rowid"_s;
    // The bounds are passed as ISO date text to match the stored text.
    query.parameters << toIsoDate(from) << toIsoDate(to);
    return query;
}

// Only closed documents are read. Sorting by the tax location code first is what lets
// SalesTaxListMaker close a group each time the code changes. Within a code, higher numbers come
// first, and rowid settles ties.
Query salesTaxQuery(const QDate &from, const QDate &to)
{
    // A code with no value groups with the empty ones.
    return {u"Select "_s + kReportColumns +
                u" from InvoiceTable where +InvoiceStatus = ? and InvoiceCloseDate >= ? "
                "and InvoiceCloseDate <= ? order by ifnull(CustomerTaxLocationCode, ''), "
                "-VAL(InvoiceNumber), rowid"_s,
            {QString(kStatusClosed), toIsoDate(from), toIsoDate(to)}};
}

} // namespace

std::optional<std::vector<ReportDocument>> readSalesDocuments(const QString &connectionString,
                                                              const QString &accountNumber,
                                                              const QDate &from, const QDate &to)
{
    const Query query = salesQuery(accountNumber, from, to);
    return readDocuments(connectionString, query.sql, query.parameters, from, to);
}

std::optional<std::vector<ReportDocument>> readSalesTaxDocuments(const QString &connectionString,
                                                                 const QDate &from, const QDate &to)
{
    const Query query = salesTaxQuery(from, to);
    return readDocuments(connectionString, query.sql, query.parameters, from, to);
}

// ---- Sales report --------------------------------------------------------------------------

QString salesRowText(const ReportDocument &d)
{
    // The reserve estimates the length: 64 for the fixed parts and formatted amounts, plus the
    // copied fields.
    QString text;
    text.reserve(64 + d.number.size() + d.totalParts.size() + d.gpPercent.size() +
                 d.customerName.size());
    // Each row has seven tab-separated fields: the date followed by five spaces, the number, "$"
    // and the stored total text, cost and profit formatted as currency, the stored percent text,
    // and the name.
    appendShortDate(text, d.closeDate);
    text += u"     \t"_s;
    text += d.number;
    text += u"\t$"_s;
    text += d.totalParts;
    text += u'\t';
    appendCurrency(text, readNumber(d.costOfSales));
    text += u'\t';
    appendCurrency(text, readNumber(d.grossProfit));
    text += u'\t';
    text += d.gpPercent;
    text += u'\t';
    text += d.customerName;
    return text;
}

// list.texts and list.itemData grow together, so the same index names one document in both.
std::optional<SalesList> readSalesList(const QString &connectionString,
                                       const QString &accountNumber, const QDate &from,
                                       const QDate &to)
{
    // As readSalesDocuments, salesRowText and SalesSums::add make it, without a document's
    // texts on the way: each row's text is made from the values where the query left them.
    SalesList list;
    const Query query = salesQuery(accountNumber, from, to);
    const bool read = readReportRows(
        connectionString, query.sql, query.parameters, from, to,
        [&list](const platform::QueryRows &rows, const QDate &closeDate) {
            QString text;
            // The reserve covers the fixed parts plus the name's byte length, which is at least
            // its UTF-16 length.
            text.reserve(96 + qsizetype(rows.bytes(cName).size()));
            appendShortDate(text, closeDate);
            text += u"     \t"_s;
            appendValue(text, rows, cNumber);
            text += u"\t$"_s;
            appendValue(text, rows, cSales);
            text += u'\t';
            // Cost and profit are each read once, and the same value serves both the text and the
            // sums.
            const double cost = rows.number(cCost);
            appendCurrency(text, cost);
            text += u'\t';
            const double profit = rows.number(cProfit);
            appendCurrency(text, profit);
            text += u'\t';
            appendValue(text, rows, cPercent);
            text += u'\t';
            appendValue(text, rows, cName);
            list.texts.append(std::move(text));
            // The item data is the row's record number, or 0 when the record number is not a
            // positive number.
            list.itemData.append(itemDataOfRow(rows));
            SalesSums &sums = list.sums;
            sums.taxable += rows.number(cTaxable);
            sums.nonTaxable += rows.number(cNonTaxable);
            sums.sales += rows.number(cSales);
            sums.cost += cost;
            sums.grossProfit += profit;
            // Each listed row counts as one ticket, whatever its amounts.
            ++sums.tickets;
        });
    if (!read)
        return std::nullopt;
    return list;
}

// Adds one document's five amounts to the sums and counts it as a ticket, as readSalesList does
// for each row.
void SalesSums::add(const ReportDocument &d)
{
    taxable += readNumber(d.taxableItems);
    nonTaxable += readNumber(d.nonTaxableItems);
    sales += readNumber(d.totalParts);
    cost += readNumber(d.costOfSales);
    grossProfit += readNumber(d.grossProfit);
    ++tickets;
}

namespace {

double rounded(double value)
{
    return roundedToCents(value);
}

QString average(double sum, int tickets)
{
    // The sum is rounded to cents before the division and the quotient after it. For example,
    // 100.004 over 3 tickets gives 100.00 / 3 = 33.333…, which is shown as 33.33. When divide
    // gives no quotient, the average shows as 0.
    const std::optional<double> quotient = divide(rounded(sum), tickets);
    return formatCurrency(quotient ? rounded(*quotient) : 0);
}

} // namespace

SalesLabels salesLabels(const SalesSums &sums)
{
    SalesLabels labels;
    // Each total is rounded to cents only here, for display; the sums themselves keep full
    // precision.
    labels.taxable = formatCurrency(rounded(sums.taxable));
    labels.nonTaxable = formatCurrency(rounded(sums.nonTaxable));
    labels.sales = formatCurrency(rounded(sums.sales));
    labels.cost = formatCurrency(rounded(sums.cost));
    labels.grossProfit = formatCurrency(rounded(sums.grossProfit));
    labels.averageCost = average(sums.cost, sums.tickets);
    labels.averageGrossProfit = average(sums.grossProfit, sums.tickets);
    return labels;
}

QString grossProfitPercent(double salesSum, double grossProfitSum)
{
    // Sales of exactly zero give "0.00%" rather than a division by zero.
    if (salesSum == 0)
        return u"0.00%"_s;
    const QString figure = formatFixed(grossProfitSum / salesSum * 100);
    // Negating the figure for negative sales makes the result grossProfitSum / |salesSum| × 100.
    // For example, sales of -200 and a profit of -50 give 25, which is shown negated.
    return (salesSum > 0 ? figure : negateFigure(figure)) + u'%';
}

QString salesAverage(double sum, int tickets)
{
    // Unlike average, neither the sum nor the quotient is rounded here. When divide gives no
    // quotient, the sum itself is shown.
    const std::optional<double> quotient = divide(sum, tickets);
    return formatCurrency(quotient ? *quotient : sum);
}

QString salesDateRangeMessage()
{
    return u"Your date range cannot be calculated because the ''From'' date is greater than "
           "the ''To'' Date.\r\n\r\nPlease correct the date range selection and try again."_s;
}

QString noSalesNotice(const QString &header, const QDate &from, const QDate &to)
{
    return u"No Sales were found for ''"_s + header +
           u"'' from the date range you specified of \r\n\r\n"_s + formatShortDate(from) +
           u" thru "_s + formatShortDate(to);
}

// ---- Sales-tax report ----------------------------------------------------------------------

namespace {

// A non-taxable row is marked with "*" after its number and shows $0.00 for all three taxes
// without reading them. The total is always reparsed and formatted as currency.
QString invoiceRowText(const ReportDocument &d, bool taxable)
{
    QString text;
    text.reserve(96 + d.number.size() + d.taxLocationCode.size() + d.customerName.size());
    appendShortDate(text, d.closeDate);
    text += u"     \t"_s;
    text += d.number;
    if (!taxable)
        text += u'*';
    text += u'\t';
    appendCurrency(text, readNumber(d.totalParts));
    // A tab and four spaces set the location code apart in its column.
    text += u"\t    "_s;
    text += d.taxLocationCode;
    if (taxable) {
        for (const QString *amount : {&d.localTaxAmount, &d.stateTaxAmount, &d.taxAmount}) {
            text += u'\t';
            appendCurrency(text, readNumber(*amount));
        }
    } else {
        text += u"\t$0.00\t$0.00\t$0.00"_s;
    }
    text += u'\t';
    text += d.customerName;
    return text;
}
} // namespace

QString taxableRowText(const ReportDocument &d)
{
    return invoiceRowText(d, true);
}

QString nonTaxableRowText(const ReportDocument &d)
{
    return invoiceRowText(d, false);
}

QString subTotalRowText(double sales, double localTax, double stateTax, double tax)
{
    return u"\t\tSub Total \t"_s + formatCurrency(sales) + u"\t    \t"_s +
           formatCurrency(localTax) + u'\t' + formatCurrency(stateTax) + u'\t' +
           formatCurrency(tax);
}

QString salesTaxRule()
{
    // The rule is 131 underscores; it frames each group's subtotal row.
    return QString(131, u'_');
}

namespace {

// The sales-tax list as its rows come in query order: the groups by tax location code, their
// closing blocks and the sums.
class SalesTaxListMaker
{
public:
    // A document's row; the amounts only count when it is taxable.
    void add(const QString &code, double sales, bool taxable, double local, double state,
             double tax, QString text, qint64 itemData)
    {
        // The first row opens its group without closing one. After that, each change of code
        // closes the previous group, so rows with equal codes must arrive together.
        if (!started) {
            groupCode = code;
            started = true;
        } else if (code != groupCode) {
            closeGroup();
            groupCode = code;
        }
        groupSales += sales;
        // Grand sales and grand tax are rounded to cents after each addition. The local and state
        // grand sums, like the group sums, are kept unrounded.
        list.grandSales = rounded(list.grandSales + sales);
        if (taxable) {
            groupLocal += local;
            list.grandLocalTax += local;
            groupState += state;
            list.grandStateTax += state;
            groupTax += tax;
            list.grandTax = rounded(list.grandTax + tax);
        }
        // A document row keeps its item data; the rows added by closeGroup carry 0 instead.
        list.rows.push_back({std::move(text), itemData});
    }
    SalesTaxList finish()
    {
        // This closes the open group even when no row was added, so an empty list still holds one
        // block with zero subtotals. The list is moved out, so finish should be called only once.
        closeGroup();
        return std::move(list);
    }

private:
    void closeGroup()
    {
        // Each group ends with a rule, its subtotal, another rule and a blank row.
        list.rows.push_back({salesTaxRule(), 0});
        list.rows.push_back({subTotalRowText(groupSales, groupLocal, groupState, groupTax), 0});
        list.rows.push_back({salesTaxRule(), 0});
        list.rows.push_back({QString(), 0});
        // The group sums are reset for the next code; the grand sums keep adding up.
        groupSales = groupLocal = groupState = groupTax = 0;
    }

    SalesTaxList list;
    bool started = false;
    QString groupCode;
    double groupSales = 0, groupLocal = 0, groupState = 0, groupTax = 0;
};

} // namespace

SalesTaxList buildSalesTaxList(const std::vector<ReportDocument> &documents)
{
    SalesTaxListMaker maker;
    for (const ReportDocument &d : documents) {
        // Taxability decides both which row text is used and whether the tax amounts count.
        const bool taxable = isTaxable(d.taxableFlag);
        maker.add(d.taxLocationCode, readNumber(d.totalParts), taxable,
                  readNumber(d.localTaxAmount), readNumber(d.stateTaxAmount),
                  readNumber(d.taxAmount), taxable ? taxableRowText(d) : nonTaxableRowText(d),
                  itemDataOf(d.recordNumber));
    }
    return maker.finish();
}

std::optional<SalesTaxList> readSalesTaxList(const QString &connectionString, const QDate &from,
                                             const QDate &to)
{
    // As readSalesTaxDocuments and buildSalesTaxList make it, without a document's texts on
    // the way.
    SalesTaxListMaker maker;
    const Query query = salesTaxQuery(from, to);
    const bool read = readReportRows(
        connectionString, query.sql, query.parameters, from, to,
        [&maker](const platform::QueryRows &rows, const QDate &closeDate) {
            // For text values, only the exact bytes "Yes" count as taxable, and this must agree
            // with what isTaxable gives the same text. Other storage classes go through isTaxable.
            const bool taxable = rows.isText(cFlag) ? rows.bytes(cFlag) == "Yes"
                                                    : isTaxable(rows.text(cFlag));
            // The code is read once and serves both the row text and the grouping.
            const QString code = rows.text(cCode);
            QString text;
            text.reserve(112 + qsizetype(rows.bytes(cName).size()));
            appendShortDate(text, closeDate);
            text += u"     \t"_s;
            appendValue(text, rows, cNumber);
            if (!taxable)
                text += u'*';
            text += u'\t';
            const double sales = rows.number(cSales);
            appendCurrency(text, sales);
            text += u"\t    "_s;
            text += code;
            // The taxes stay 0 for a non-taxable row, so maker.add gets zeros, which it ignores
            // for such rows in any case.
            double local = 0, state = 0, tax = 0;
            if (taxable) {
                local = rows.number(cLocal);
                state = rows.number(cState);
                tax = rows.number(cTax);
                for (const double amount : {local, state, tax}) {
                    text += u'\t';
                    appendCurrency(text, amount);
                }
            } else {
                text += u"\t$0.00\t$0.00\t$0.00"_s;
            }
            text += u'\t';
            appendValue(text, rows, cName);
            maker.add(code, sales, taxable, local, state, tax, std::move(text),
                      itemDataOfRow(rows));
        });
    if (!read)
        return std::nullopt;
    return maker.finish();
}

QString salesTaxHeader(const QDate &from, const QDate &to)
{
    return u"From "_s + formatShortDate(from) + u"      To "_s + formatShortDate(to);
}

QString recordNumberText(qint64 itemData)
{
    return QString::number(itemData);
}

// The value is trimmed and then parsed. Anything that is not a positive integer gives 0: " 42 "
// gives 42, while "abc", "0" and "-3" give 0.
qint64 itemDataOf(const QString &recordNumber)
{
    bool ok = false;
    const qint64 value = recordNumber.trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

// ---- Purge ---------------------------------------------------------------------------------

PurgeResult purgeInvoices(const QString &connectionString, const std::vector<qint64> &records,
                          const QDate &from, const QDate &to)
{
    // Every record in the list ends up counted either as purged or as not purged.
    PurgeResult result;
    platform::Connection connection;
    // One transaction for the whole purge (a commit a document made a year's purge take
    // minutes), with a savepoint per invoice, so an invoice still goes whole or stays whole.
    std::optional<platform::Transaction> transaction;
    if (connection.open(connectionString))
        transaction.emplace(connection);
    // If the database cannot be opened or the transaction cannot start, nothing is attempted and
    // every record counts as not purged.
    if (!transaction || !transaction->isActive()) {
        result.notPurged = int(records.size());
        return result;
    }
    int deleted = 0;
    for (qint64 record : records) {
        const QString n = recordNumberText(record);
        // If the savepoint cannot be made, that invoice is skipped and counted as not purged, and
        // the loop goes on with the next one.
        if (!connection.execute(u"Savepoint PurgeInvoice"_s)) {
            ++result.notPurged;
            continue;
        }
        // A record number that no longer exists reaches eof and counts as not purged.
        platform::Recordset rs;
        // The list may be older than the document: one re-opened since, or closed again on a
        // day outside the listed range, is no longer what the user chose to purge.
        const bool done =
            rs.open(connection,
                    u"Select InvoiceStatus, InvoiceCloseDate from InvoiceTable where "
                    "InvoiceRecordNumber = ?"_s,
                    {n}) &&
            !rs.eof() && rs.text(I::InvoiceStatus) == kStatusClosed &&
            inDateRange(rs.date(I::InvoiceCloseDate), from, to) &&
            connection.execute(
                u"Delete from PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = ?"_s,
                {n}) &&
            connection.execute(
                u"Delete from CustomerInvoicePaymentTable where InvoiceRecordToPay = ?"_s, {n}) &&
            connection.execute(u"Delete from InvoiceTable where InvoiceRecordNumber = ?"_s, {n});
        if (done) {
            ++deleted;
        } else {
            // Rolling back to the savepoint undoes only this invoice's deletes; the invoices
            // already deleted in the transaction stay deleted.
            connection.execute(u"Rollback to PurgeInvoice"_s);
            ++result.notPurged;
        }
        // The release runs after both success and rollback, so savepoints do not pile up from one
        // invoice to the next.
        connection.execute(u"Release PurgeInvoice"_s);
    }
    // Only a successful commit makes the deletes count as purged. On a failed commit every deleted
    // invoice is counted as not purged instead.
    if (transaction->commit())
        result.purged = deleted;
    else
        result.notPurged += deleted; // nothing of the purge was kept
    return result;
}

QString purgeWarning(int which)
{
    // Warnings 1 and 2 say how many warnings remain; any other value gives the last warning.
    switch (which) {
    case 1:
        return u"You are about to purge (permanently delete) all the invoices in the current "
               "list.\r\n\r\nAre you absolutely sure you want to do this?\r\n\r\nYou will have "
               "two more warnings before purge commences"_s;
    case 2:
        return u"You have chosen to purge (permanently delete) all the invoices in the current "
               "list.\r\n\r\nAre you absolutely sure you want to do this?\r\n\r\nYou will have "
               "one more warning before purge commences"_s;
    default:
        return u"You have chosen to purge (permanently delete) all the invoices in the current "
               "list.\r\n\r\nIf you click OK, you will delete all the invoies in the list!"
               "\r\n\r\nThis is your last warning before purge commences"_s;
    }
}

QString purgeWarningTitle(int which)
{
    // The title always counts out of 3, whatever value is passed.
    return u"PURGE (DELETE) INVOICES - Warning %1 of 3"_s.arg(which);
}

QString purgeDoneText(int count, const QString &header)
{
    return QString::number(count) + u" Inovoices from "_s + header +
           u" have been purged (permenantly deleted)!"_s;
}

QString purgeIncompleteText(int purged, int notPurged, const QString &header)
{
    // The wording switches between singular and plural for exactly 1; 0 uses the plural form.
    const QString done = purged == 1 ? u"1 invoice from "_s + header + u" has been purged"_s
                                     : QString::number(purged) + u" invoices from "_s + header +
                                           u" have been purged"_s;
    const QString left =
        notPurged == 1
            ? u"1 of the invoices in the list could not be purged: it is still in the database, "
              "whole, with its items and payments."_s
            : QString::number(notPurged) +
                  u" of the invoices in the list could not be purged: they are still in the "
                  "database, whole, with their items and payments."_s;
    // The purged and not-purged sentences are separated by a blank line, and the closing sentence
    // explains one reason an invoice is left.
    return done + u" (permanently deleted).\r\n\r\n"_s + left +
           u" An invoice re-opened since the list was made is not purged."_s;
}

} // namespace qm
