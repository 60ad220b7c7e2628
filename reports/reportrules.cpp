#include "reports/reportrules.h"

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

std::optional<QString> retrieveCaption(const QString &status, const QString &number)
{
    if (status == kStatusOpen)
        return u"Retrieve Work Order # "_s + number;
    if (status == kStatusClosed)
        return u"Retrieve Invoice # "_s + number;
    return std::nullopt;
}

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
    return name.left(20);
}

// ---- Reading the documents -----------------------------------------------------------------

namespace {

const QString kReportColumns =
    u"InvoiceRecordNumber, InvoiceNumber, InvoiceCloseDate, InvoiceBillToCustomerName, "
    "CustomerTaxLocationCode, InvoiceTaxableYesNo, InvoiceTotalParts, InvoiceTaxableItems, "
    "InvoiceNonTaxableItems, InvoiceCostOfSales, InvoiceGrossProfit, InvoiceGPPercent, "
    "InvoiceLocalTaxAmount, InvoiceStateTaxAmount, InvoiceTaxAmount"_s;

std::optional<std::vector<ReportDocument>> readDocuments(const QString &connectionString,
                                                         const QString &sql,
                                                         const QVariantList &parameters,
                                                         const QDate &from, const QDate &to)
{
    std::vector<ReportDocument> documents;
    if (!from.isValid() || !to.isValid() || from > to)
        return documents; // nothing can lie in the range
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString) || !rs.open(connection, sql, parameters))
        return std::nullopt;
    documents.reserve(size_t(rs.recordCount()));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ReportDocument d;
        d.closeDate = rs.date(I::InvoiceCloseDate);
        // The range is selected in SQL on the date text; a text that is no date is no match.
        if (!inDateRange(d.closeDate, from, to))
            continue;
        d.recordNumber = rs.text(I::InvoiceRecordNumber);
        d.number = rs.text(I::InvoiceNumber);
        d.customerName = rs.text(I::InvoiceBillToCustomerName);
        d.taxLocationCode = rs.text(I::CustomerTaxLocationCode);
        d.taxableFlag = rs.text(I::InvoiceTaxableYesNo);
        d.totalParts = rs.text(I::InvoiceTotalParts);
        d.taxableItems = rs.text(I::InvoiceTaxableItems);
        d.nonTaxableItems = rs.text(I::InvoiceNonTaxableItems);
        d.costOfSales = rs.text(I::InvoiceCostOfSales);
        d.grossProfit = rs.text(I::InvoiceGrossProfit);
        d.gpPercent = rs.text(I::InvoiceGPPercent);
        d.localTaxAmount = rs.text(I::InvoiceLocalTaxAmount);
        d.stateTaxAmount = rs.text(I::InvoiceStateTaxAmount);
        d.taxAmount = rs.text(I::InvoiceTaxAmount);
        documents.push_back(d);
    }
    return documents;
}

} // namespace

std::optional<std::vector<ReportDocument>> readSalesDocuments(const QString &connectionString,
                                                              const QString &accountNumber,
                                                              const QDate &from, const QDate &to)
{
    // Dates are stored as "yyyy-MM-dd" text, which orders as the dates do; a document that was
    // never closed has no date and falls outside every range. Ties of the name keep the
    // order the rows were stored in.
    QString sql = u"Select "_s + kReportColumns + u" from InvoiceTable where "_s;
    QVariantList parameters;
    if (accountNumber.isEmpty()) {
        // "+" keeps the status off its index: the close date's index finds a range at once,
        // while nine documents in ten are closed.
        sql += u"+InvoiceStatus = ?"_s;
        parameters << QString(kStatusClosed);
    } else {
        sql += u"InvoiceBillToCustomerNumber = ?"_s;
        parameters << accountNumber;
    }
    sql += u" and InvoiceCloseDate >= ? and InvoiceCloseDate <= ? "
           "order by InvoiceBillToCustomerName, rowid"_s;
    parameters << toIsoDate(from) << toIsoDate(to);
    return readDocuments(connectionString, sql, parameters, from, to);
}

std::optional<std::vector<ReportDocument>> readSalesTaxDocuments(const QString &connectionString,
                                                                 const QDate &from, const QDate &to)
{
    // A code with no value groups with the empty ones.
    const QString sql = u"Select "_s + kReportColumns +
                        u" from InvoiceTable where +InvoiceStatus = ? and InvoiceCloseDate >= ? "
                        "and InvoiceCloseDate <= ? order by ifnull(CustomerTaxLocationCode, ''), "
                        "-VAL(InvoiceNumber), rowid"_s;
    return readDocuments(connectionString, sql,
                         {QString(kStatusClosed), toIsoDate(from), toIsoDate(to)}, from, to);
}

// ---- Sales report --------------------------------------------------------------------------

QString salesRowText(const ReportDocument &d)
{
    const QChar tab = u'\t';
    return formatShortDate(d.closeDate) + u"     "_s + tab + d.number + tab + u'$' + d.totalParts +
           tab + formatCurrency(readNumber(d.costOfSales)) + tab +
           formatCurrency(readNumber(d.grossProfit)) + tab + d.gpPercent + tab + d.customerName;
}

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
    return readNumber(formatFixed(value));
}

QString average(double sum, int tickets)
{
    const std::optional<double> quotient = divide(rounded(sum), tickets);
    return formatCurrency(quotient ? rounded(*quotient) : 0);
}

} // namespace

SalesLabels salesLabels(const SalesSums &sums)
{
    SalesLabels labels;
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
    if (salesSum == 0)
        return u"0.00%"_s;
    const QString figure = formatFixed(grossProfitSum / salesSum * 100);
    return (salesSum > 0 ? figure : negateFigure(figure)) + u'%';
}

QString salesAverage(double sum, int tickets)
{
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

QString amount(const QString &stored)
{
    return formatCurrency(readNumber(stored));
}

QString invoiceRowText(const ReportDocument &d, bool taxable)
{
    const QChar tab = u'\t';
    const QString zero = u"$0.00"_s;
    return formatShortDate(d.closeDate) + u"     "_s + tab + d.number +
           (taxable ? QString() : u"*"_s) + tab + amount(d.totalParts) + tab + u"    "_s +
           d.taxLocationCode + tab + (taxable ? amount(d.localTaxAmount) : zero) + tab +
           (taxable ? amount(d.stateTaxAmount) : zero) + tab +
           (taxable ? amount(d.taxAmount) : zero) + tab + d.customerName;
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
    return QString(131, u'_');
}

SalesTaxList buildSalesTaxList(const std::vector<ReportDocument> &documents)
{
    SalesTaxList list;
    double groupSales = 0, groupLocal = 0, groupState = 0, groupTax = 0;
    auto closeGroup = [&] {
        list.rows.push_back({salesTaxRule(), 0});
        list.rows.push_back({subTotalRowText(groupSales, groupLocal, groupState, groupTax), 0});
        list.rows.push_back({salesTaxRule(), 0});
        list.rows.push_back({QString(), 0});
        groupSales = groupLocal = groupState = groupTax = 0;
    };
    QString groupCode = documents.empty() ? QString() : documents.front().taxLocationCode;
    for (const ReportDocument &d : documents) {
        if (d.taxLocationCode != groupCode) {
            closeGroup();
            groupCode = d.taxLocationCode;
        }
        const double sales = readNumber(d.totalParts);
        const bool taxable = isTaxable(d.taxableFlag);
        groupSales += sales;
        list.grandSales = rounded(list.grandSales + sales);
        if (taxable) {
            groupLocal += readNumber(d.localTaxAmount);
            list.grandLocalTax += readNumber(d.localTaxAmount);
            groupState += readNumber(d.stateTaxAmount);
            list.grandStateTax += readNumber(d.stateTaxAmount);
            groupTax += readNumber(d.taxAmount);
            list.grandTax = rounded(list.grandTax + readNumber(d.taxAmount));
        }
        list.rows.push_back(
            {taxable ? taxableRowText(d) : nonTaxableRowText(d), itemDataOf(d.recordNumber)});
    }
    closeGroup();
    return list;
}

QString salesTaxHeader(const QDate &from, const QDate &to)
{
    return u"From "_s + formatShortDate(from) + u"      To "_s + formatShortDate(to);
}

QString recordNumberText(qint64 itemData)
{
    return QString::number(itemData);
}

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
    PurgeResult result;
    platform::Connection connection;
    // One transaction for the whole purge (a commit a document made a year's purge take
    // minutes), with a savepoint per invoice, so an invoice still goes whole or stays whole.
    std::optional<platform::Transaction> transaction;
    if (connection.open(connectionString))
        transaction.emplace(connection);
    if (!transaction || !transaction->isActive()) {
        result.notPurged = int(records.size());
        return result;
    }
    int deleted = 0;
    for (qint64 record : records) {
        const QString n = recordNumberText(record);
        if (!connection.execute(u"Savepoint PurgeInvoice"_s)) {
            ++result.notPurged;
            continue;
        }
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
            connection.execute(u"Rollback to PurgeInvoice"_s);
            ++result.notPurged;
        }
        connection.execute(u"Release PurgeInvoice"_s);
    }
    if (transaction->commit())
        result.purged = deleted;
    else
        result.notPurged += deleted; // nothing of the purge was kept
    return result;
}

QString purgeWarning(int which)
{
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
    return u"PURGE (DELETE) INVOICES - Warning %1 of 3"_s.arg(which);
}

QString purgeDoneText(int count, const QString &header)
{
    return QString::number(count) + u" Inovoices from "_s + header +
           u" have been purged (permenantly deleted)!"_s;
}

} // namespace qm
