#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

// The rules of the register, the sales report and the sales-tax report: which documents they
// select, the texts of their list rows and labels, and their sums. Plain functions, so the
// windows and printouts only read controls, call these and write the results back.
namespace qm {

// ---- Invoice register ----------------------------------------------------------------------

// The two register modes, as the window keeps them in txtInvoiceStatus.
inline constexpr QLatin1StringView kRegisterClosed{"CLOSED"};
inline constexpr QLatin1StringView kRegisterWorkInProcess{"ORDER"};

struct Query
{
    QString sql;
    QVariantList parameters;
};

// The register's selection: closed invoices (mode "CLOSED") or open work orders (mode
// "ORDER"), of one bill-to customer and one vehicle when given ("" means any), by document
// number highest first; for all customers ordered by bill-to name first unless `byNumber`.
// Another mode gives an empty query.
Query registerQuery(const QString &mode, bool byNumber, const QString &customer,
                    const QString &vehicle);

// The text between the customer name and the amount in the register's total label.
QString registerTotalText(const QString &mode, bool byNumber, bool oneCustomer);

// The Retrieve button's caption for the current row's status and number; empty for another
// status (the caption then stays as it was).
std::optional<QString> retrieveCaption(const QString &status, const QString &number);

// The page-count question before the register prints.
QString registerPrintPrompt(int rowCount);

// The vehicle text of a printed register line; an empty column adds nothing.
QString registerVehicleText(const QString &make, const QString &model, const QString &serial,
                            const QString &unitNumber);

// A customer name as the register prints it: at most its first 20 characters.
QString registerCustomerText(const QString &name);

// ---- Rows read for the sales and sales-tax reports -----------------------------------------

// What the two reports read of one document.
struct ReportDocument
{
    QString recordNumber;
    QString number;
    QDate closeDate;
    QString customerName;
    QString taxLocationCode;
    QString taxableFlag; // InvoiceTaxableYesNo
    QString totalParts;
    QString taxableItems;
    QString nonTaxableItems;
    QString costOfSales;
    QString grossProfit;
    QString gpPercent;
    QString localTaxAmount; // the stored number as text ("" when none)
    QString stateTaxAmount;
    QString taxAmount;
};

// The documents of the sales report: closed invoices of every customer, or every document of
// the customer with the account number, closed between `from` and `to` (both days counted),
// ordered by bill-to name. Empty when the database or the query fails.
std::optional<std::vector<ReportDocument>> readSalesDocuments(const QString &connectionString,
                                                              const QString &accountNumber,
                                                              const QDate &from, const QDate &to);

// The documents of the sales-tax report: closed invoices closed between `from` and `to` (both
// days counted), by tax location code, then by number highest first.
std::optional<std::vector<ReportDocument>>
readSalesTaxDocuments(const QString &connectionString, const QDate &from, const QDate &to);

// ---- Sales report --------------------------------------------------------------------------

// One row of the sales list: the seven fields joined by tabs.
QString salesRowText(const ReportDocument &document);

struct SalesSums
{
    double taxable = 0;
    double nonTaxable = 0;
    double sales = 0;
    double cost = 0;
    double grossProfit = 0;
    int tickets = 0;

    void add(const ReportDocument &document);
};

// The sales window's list as readSalesDocuments, salesRowText and SalesSums::add make it, read
// in one pass: the rows' texts, their record numbers as item data (itemDataOf), and the sums.
// Empty when the database or the query fails.
struct SalesList
{
    QStringList texts;
    QList<qint64> itemData;
    SalesSums sums;
};
std::optional<SalesList> readSalesList(const QString &connectionString,
                                       const QString &accountNumber, const QDate &from,
                                       const QDate &to);

// What the window's seven labels show for the sums.
struct SalesLabels
{
    QString taxable, nonTaxable, sales, averageCost, averageGrossProfit, cost, grossProfit;
};
SalesLabels salesLabels(const SalesSums &sums);

// The gross-profit percentage of the printed report, from the sums: the profit over the
// size of the sales, so a negative sales sum never gives a figure with two minus signs.
QString grossProfitPercent(double salesSum, double grossProfitSum);

// The printed average: the sum over the number of tickets in the currency format; with no
// tickets the total figure itself.
QString salesAverage(double sum, int tickets);

// The "From later than To" message and the no-sales notice.
QString salesDateRangeMessage();
QString noSalesNotice(const QString &header, const QDate &from, const QDate &to);

// ---- Sales-tax report ----------------------------------------------------------------------

struct ListRow
{
    QString text;
    qint64 itemData = 0;
};

QString taxableRowText(const ReportDocument &document);
QString nonTaxableRowText(const ReportDocument &document);
QString subTotalRowText(double sales, double localTax, double stateTax, double tax);
// The rule of the closing blocks.
QString salesTaxRule();

struct SalesTaxList
{
    std::vector<ListRow> rows;
    double grandSales = 0;
    double grandLocalTax = 0;
    double grandStateTax = 0;
    double grandTax = 0;
};

// The sales-tax list of the documents (in query order): their rows grouped by tax location
// code, a closing block after each group and after the last, and the grand sums.
SalesTaxList buildSalesTaxList(const std::vector<ReportDocument> &documents);

// buildSalesTaxList(readSalesTaxDocuments(...)) read in one pass; empty when the database or
// the query fails.
std::optional<SalesTaxList> readSalesTaxList(const QString &connectionString, const QDate &from,
                                             const QDate &to);

// The range header of the sales-tax window.
QString salesTaxHeader(const QDate &from, const QDate &to);

// The record number an item number stands for, as decimal digits.
QString recordNumberText(qint64 itemData);

// The number a record-number text gives as item data; 0 (no document) when it is not digits.
qint64 itemDataOf(const QString &recordNumber);

// ---- Purge ---------------------------------------------------------------------------------

struct PurgeResult
{
    int purged = 0;
    int notPurged = 0;
};

// Deletes each invoice with its item lines and its payments, each invoice whole or not at
// all, in one transaction. Only an invoice still as it was listed goes: closed, with its close
// date in the listed range [from, to]; any other is left alone and counted as not purged.
PurgeResult purgeInvoices(const QString &connectionString, const std::vector<qint64> &records,
                          const QDate &from, const QDate &to);

QString purgeWarning(int which); // 1, 2 or 3
QString purgeWarningTitle(int which);
QString purgeDoneText(int count, const QString &header);
// In place of the done text when some invoices of the list were not purged.
QString purgeIncompleteText(int purged, int notPurged, const QString &header);

} // namespace qm
