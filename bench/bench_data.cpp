// Times the queries the windows run most, on a large shop made by make_shop:
//
//     make_shop build/Quillmere/MasterQuillmere.mdb /tmp/shop/Shop.mdb
//     bench_data /tmp/shop/Shop.mdb [rounds]
//
// Each line prints the median of the rounds in milliseconds. Every query opens its own
// connection and reads its rows whole, as the program does.
#include "platform/files.h"
#include "platform/recordset.h"
#include "shared/connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The connection string every query opens with, set once in main before any timing.
QString g_connection;

// A single failed round ends the case and returns -1. The median is the element at size/2 after
// sorting: of 4 rounds it is the third fastest, of 5 the third. main keeps rounds at least 1, so
// times is never empty.
double medianMs(int rounds, const std::function<bool()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!work()) {
            std::fprintf(stderr, "query failed\n");
            return -1;
        }
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A fresh connection each call puts the connecting inside the timing; the row count is read only
// when asked for.
bool query(const QString &sql, const QVariantList &params, int *rows = nullptr)
{
    platform::Connection connection;
    if (!connection.open(g_connection))
        return false;
    platform::Recordset rs;
    if (!rs.open(connection, sql, params))
        return false;
    if (rows)
        *rows = rs.recordCount();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_data <shop.mdb> [rounds]\n");
        return 2;
    }
    const QFileInfo database(QString::fromLocal8Bit(argv[1]));
    // A count of 0 or one that is not a number gives 1 round; no count gives 5.
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    // The database's folder becomes the program folder, and only the file name goes into the
    // connection string.
    platform::setProgramFolder(database.absolutePath());
    g_connection = qm::connectionStringFor(database.fileName());

    struct Case
    {
        const char *name;
        QString sql;
        QVariantList params;
    };
    // The document cases all look up the text "50000" as record number, document number or payment
    // key.
    const std::vector<Case> cases = {
        {"open a connection and read the setup row", "Select * from CustomSetupTable", {}},
        {"highest document number",
         "Select InvoiceNumber from InvoiceTable ORDER BY VAL(InvoiceNumber) DESC, rowid DESC "
         "LIMIT 1",
         {}},
        {"one document by record number",
         "Select * from InvoiceTable where InvoiceRecordNumber = ?",
         {"50000"}},
        {"one document by document number",
         "Select * from InvoiceTable where InvoiceNumber = ?",
         {"50000"}},
        {"item lines of a document",
         "Select * from PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = ? "
         "order by -VAL(PartsOnInvoiceRecordNumber)",
         {"50000"}},
        {"payments of a document",
         "Select * from CustomerInvoicePaymentTable where InvoiceNumberToPay = ?",
         {"50000"}},
        {"customers whose name contains a text",
         "Select * from CustomerTable where CustomerName like ? escape '\\' order by CustomerName",
         {platform::containsPattern("son")}},
        {"unpaid invoices of all customers",
         "Select * from InvoiceTable where InvoiceBalance <> '0.00' and InvoiceStatus = 'CLOSED' "
         "and InvoiceType <> 'ESTIMATE' order by InvoiceBillToCustomerName",
         {}},
        {"item catalogue", "Select * from PartsTable order by PartsPartNumber", {}},
        {"whole item-line table", "PartsOnInvoiceTable", {}},
    };
    for (const Case &c : cases) {
        int rows = 0;
        // One untimed run first gives the row count and warms the file cache; its failure shows
        // only as 0 rows.
        query(c.sql, c.params, &rows);
        const double ms = medianMs(rounds, [&] { return query(c.sql, c.params); });
        // A case whose timed runs failed prints -1.00 ms.
        std::printf("%-45s %8d rows %10.2f ms\n", c.name, rows, ms);
    }
    return 0;
}
