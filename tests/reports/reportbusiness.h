#pragma once

// A business with a few documents for the report tests: the work-order window open and
// empty, the clock at 3/14/2026.
#include "tests/documents/documentbusiness.h"
#include "tests/support/fixedclock.h"

#include <QDate>

struct ReportBusiness : DocumentBusiness
{
    testsupport::FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 30))};

    // A closed invoice; the money columns as given, the rest empty.
    bool addInvoice(const QString &record, const QString &number, const QString &customer,
                    const QString &name, const QString &closed, const QString &sales,
                    const QList<QPair<QString, QVariant>> &more = {})
    {
        QList<QPair<QString, QVariant>> columns{{"InvoiceBillToCustomerNumber", customer},
                                                {"InvoiceBillToCustomerName", name},
                                                {"InvoiceCloseDate", closed},
                                                {"InvoiceOpenDate", "2026-03-01"},
                                                {"InvoiceTotalParts", sales}};
        columns += more;
        return addDocument(record, number, "INVOICE", "CLOSED", columns);
    }
    int rows(const QString &sql, const QVariantList &values = {})
    {
        return query(sql, values).toInt();
    }
};
