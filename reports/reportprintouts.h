#pragma once

#include <QDate>
#include <QString>

namespace platform {
class Adodc;
}

// The printed register, sales report and sales-tax report: each prints `copies` copies, one
// job each, in the report frame. The windows ask for the copies first.
namespace qm {

// The rows of the register's data source, from the first, as the window lists them; the
// source's current row stays where it is.
void printRegister(const platform::Adodc &source, const QString &title, const QString &header,
                   const QString &totalCaption, int copies, const QDate &today);

struct SalesPrintRequest
{
    QString connectionString;
    QString header;        // who the report covers
    QString accountNumber; // "" for all customers
    QDate from, to;
    int tickets = 0; // the rows the window listed: the averages divide by it
    QDate today;
};
// Each copy reads the documents anew.
void printSalesReport(const SalesPrintRequest &request, int copies);

struct SalesTaxPrintRequest
{
    QString connectionString;
    QString header; // the range of the window's last Go
    QDate from, to;
    QDate today;
};
void printSalesTaxReport(const SalesTaxPrintRequest &request, int copies);

} // namespace qm
